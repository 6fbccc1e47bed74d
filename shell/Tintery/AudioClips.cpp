#include "shell/Tintery/AudioClips.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/World.h"
#include "shell/Tintery/AudioSources.h"

namespace Tintery {

engine::Ref<AudioClips> AudioClips::instance;

void AudioClips::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void AudioClips::Start() {
    if (instance.get() == this) PlayBackgroundMusic();
}

void AudioClips::PlayBackgroundMusic() {
    AudioSources* channels = AudioSources::instance.get();
    engine::AudioSource* music = channels ? channels->MusicAudioSource() : nullptr;
    if (!music || music->mute()) return;
    music->setClip(backgroundMusic);
    music->Play();
}

void AudioClips::PlayPoppingBubbleSFX() {
    AudioSources* channels = AudioSources::instance.get();
    engine::AudioSource* music = channels ? channels->MusicAudioSource() : nullptr;
    if (!music || music->mute()) return;
    channels->PlaySFXClip(poppingBubble, false);
}

}  // namespace Tintery
