/*
 * Matches the button picture to the mute flag of the music source, which is looked up through
 * Channels() on each use. FlipMute changes only the flag, so its caller must refresh the picture.
 */
#include "shell/MusicToggleBase.h"

#include "platform/audio/AudioSource.h"
#include "platform/ui/Image.h"
#include "shell/AudioChannels.h"
#include "shell/SoundSwitch.h"

void MusicToggleBase::Start() {
    if (followsSoundSwitch_) {
        // Stored first, so that MusicOff below reads a switch that exists.
        if (!SoundSwitch::IsStored()) SoundSwitch::Store(true);
        if (engine::AudioSource* music = Music()) music->setMute(SoundSwitch::MusicOff());
    }
    SetImageStatus();
}

engine::AudioSource* MusicToggleBase::Music() const {
    AudioChannels* channels = Channels();
    return channels ? channels->MusicAudioSource() : nullptr;
}

engine::AudioSource* MusicToggleBase::FlipMute() {
    engine::AudioSource* music = Music();
    if (music) music->setMute(!music->mute());
    return music;
}

void MusicToggleBase::SetImageStatus() {
    engine::AudioSource* music = Music();
    if (!musicButton || !music) return;
    musicButton->sprite = music->mute() ? musicOff : musicOn;
}
