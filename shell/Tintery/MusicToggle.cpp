#include "shell/Tintery/MusicToggle.h"

#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "shell/SoundSwitch.h"
#include "shell/Tintery/AudioClips.h"
#include "shell/Tintery/AudioSources.h"

namespace Tintery {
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
    music->setMute(!music->mute());
    const bool muted = music->mute();
    SoundSwitch::Store(!muted);
    if (muted) {
        music->Pause();
    } else {
        if (AudioClips* clips = AudioClips::instance.get()) music->setClip(clips->backgroundMusic);
        music->Play();
    }
    SetImageStatus();
}

void MusicToggle::SetImageStatus() {
    engine::AudioSource* music = Music();
    if (!musicButton || !music) return;
    musicButton->sprite = music->mute() ? musicOff : musicOn;
}

}  // namespace Tintery
