/*
 * Flips the mute state, stores it as the sound switch, then makes playback and the button picture
 * follow. With no music source to flip, nothing is stored.
 */
#include "shell/Tintery/MusicToggle.h"

#include "platform/audio/AudioSource.h"
#include "shell/SoundSwitch.h"
#include "shell/Tintery/AudioClips.h"
#include "shell/Tintery/AudioSources.h"

namespace Tintery {

AudioChannels* MusicToggle::Channels() const {
    return AudioSources::instance.get();
}

void MusicToggle::ToggleMusic() {
    engine::AudioSource* music = FlipMute();
    if (!music) return;
    const bool muted = music->mute();
    SoundSwitch::Store(!muted);
    if (muted) {
        music->Pause();
    } else {
        // Set before Play, so the source plays the bank's music whatever clip it held.
        if (AudioClips* clips = AudioClips::instance.get()) music->setClip(clips->backgroundMusic);
        music->Play();
    }
    SetImageStatus();
}

}  // namespace Tintery
