#include "shell/Letterpath/MusicToggle.h"

#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "shell/Letterpath/AudioSources.h"

namespace Letterpath {
namespace {
engine::AudioSource* Music() {
    AudioSources* channels = AudioSources::instance.get();
    return channels ? channels->MusicAudioSource() : nullptr;
}
}  // namespace

void MusicToggle::Start() {
    SetImageStatus();
}

void MusicToggle::ToggleMusic() {
    engine::AudioSource* music = Music();
    if (!music) return;
    music->setMute(!music->mute());
    SetImageStatus();
}

void MusicToggle::SetImageStatus() {
    engine::AudioSource* music = Music();
    if (!musicButton || !music) return;
    musicButton->sprite = music->mute() ? musicOff : musicOn;
}

}  // namespace Letterpath
