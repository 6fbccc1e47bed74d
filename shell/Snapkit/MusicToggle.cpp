#include "shell/Snapkit/MusicToggle.h"

#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "shell/Snapkit/AudioClips.h"
#include "shell/Snapkit/AudioSources.h"
#include "shell/SoundSwitch.h"

namespace Snapkit {
namespace {
engine::AudioSource* Music() {
    AudioSources* channels = AudioSources::instance.get();
    return channels ? channels->MusicAudioSource() : nullptr;
}
}  // namespace

void MusicToggle::Start() {
    if (!SoundSwitch::IsStored()) SoundSwitch::Store(true);
    engine::AudioSource* music = Music();
    if (!music) return;
    music->setMute(SoundSwitch::MusicOff());
    SetImageStatus();
}

void MusicToggle::ToggleMusic() {
    engine::AudioSource* music = Music();
    if (!music) return;
    if (AudioClips* clips = AudioClips::instance.get()) clips->ButtonSFX();
    music->setMute(!music->mute());
    const bool muted = music->mute();
    SoundSwitch::Store(!muted);
    if (AudioClips* clips = AudioClips::instance.get()) clips->PlayBackgroundMusic();
    if (muted)
        music->Pause();
    else
        music->Play();
    SetImageStatus();
}

void MusicToggle::SetImageStatus() {
    engine::AudioSource* music = Music();
    if (!musicButton || !music) return;
    musicButton->sprite = music->mute() ? musicOff : musicOn;
}

}  // namespace Snapkit
