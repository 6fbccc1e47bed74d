/*
 * Plays the kit's two clips through Tintery::AudioSources and does nothing while there are no
 * channels. Awake settles `instance` before Start compares against it, so a surplus bank starts no
 * music.
 */
#include "shell/Tintery/AudioClips.h"

#include "platform/audio/AudioClip.h"
#include "shell/Tintery/AudioSources.h"

namespace Tintery {

engine::Ref<AudioClips> AudioClips::instance;

void AudioClips::Awake() {
    KeepFirstForProcess(instance, *this);
}

void AudioClips::Start() {
    if (instance.get() == this) PlayBackgroundMusic();
}

void AudioClips::PlayBackgroundMusic() {
    if (AudioSources* channels = AudioSources::instance.get()) channels->StartMusic(backgroundMusic, false);
}

void AudioClips::PlayPoppingBubbleSFX() {
    AudioSources* channels = AudioSources::instance.get();
    if (channels && channels->AudibleMusic()) channels->PlaySFXClip(poppingBubble, false);
}

}  // namespace Tintery
