#include "shell/Letterpath/AudioSources.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioHelper.h"
#include "platform/core/World.h"

namespace Letterpath {

engine::Ref<AudioSources> AudioSources::instance;

void AudioSources::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    audioSources.clear();
    for (engine::AudioSource* s : gameObject().GetComponents<engine::AudioSource>())
        audioSources.emplace_back(s);
    engine::DontDestroyOnLoad(&gameObject());
}

engine::AudioSource* AudioSources::MusicAudioSource() const {
    return audioSources.size() > 0 ? audioSources[0].get() : nullptr;
}

engine::AudioSource* AudioSources::SFXAudioSource() const {
    return audioSources.size() > 1 ? audioSources[1].get() : nullptr;
}

void AudioSources::PlayBubbleSFX() {
    engine::AudioSource* sfx = SFXAudioSource();
    if (!bubbleSFX || !sfx) return;
    engine::AudioHelper::PlayClipAtPoint(bubbleSFX, engine::Vec3{0, 0, 0}, sfx->volume());
}

}  // namespace Letterpath
