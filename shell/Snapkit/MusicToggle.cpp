#include "shell/Snapkit/MusicToggle.h"

#include "platform/audio/AudioSource.h"
#include "shell/Snapkit/AudioClips.h"
#include "shell/Snapkit/AudioSources.h"
#include "shell/SoundSwitch.h"

namespace Snapkit {

AudioChannels* MusicToggle::Channels() const {
    return AudioSources::instance.get();
}

void MusicToggle::ToggleMusic() {
    engine::AudioSource* music = FlipMute();
    if (!music) return;
    // Clicks before the switch is stored, so turning the sound off is still heard.
    if (AudioClips* clips = AudioClips::instance.get()) clips->ButtonSFX();
    const bool muted = music->mute();
    SoundSwitch::Store(!muted);
    if (AudioClips* clips = AudioClips::instance.get()) clips->PlayBackgroundMusic();
    if (muted)
        music->Pause();
    else
        music->Play();
    SetImageStatus();
}

}  // namespace Snapkit
