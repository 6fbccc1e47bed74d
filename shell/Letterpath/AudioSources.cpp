/*
 * Keeps one letter-tracing channel set per process and plays its bubble sound outside the two
 * sources.
 */
#include "shell/Letterpath/AudioSources.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioHelper.h"

namespace Letterpath {

engine::Ref<AudioSources> AudioSources::instance;

void AudioSources::Awake() {
    KeepFirstAndCollect(instance);
}

void AudioSources::PlayBubbleSFX() {
    engine::AudioSource* sfx = SFXAudioSource();
    if (!bubbleSFX || !sfx) return;
    // The effect source lends only its volume; its mute flag is not consulted.
    engine::AudioHelper::PlayClipAtPoint(bubbleSFX, engine::Vec3{0, 0, 0}, sfx->volume());
}

}  // namespace Letterpath
