/*
 * Gives the channel sets their shared playback, where the position in audioSources decides the
 * role: index 0 is music, index 1 effects. CollectSources fills that list, and while it is empty
 * both accessors return null and playback requests do nothing. Music is gated by the source's own
 * mute flag, effects by the stored sound switch.
 */
#include "shell/AudioChannels.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/storage/SettingsStore.h"
#include "shell/SoundSwitch.h"

using engine::AudioSource;
using engine::SettingsStore;

const std::string AudioChannels::musicAudioSourceVolumeKey = "MusicAudioSourceMute";
const std::string AudioChannels::sfxAudioSourceVolumeKey = "SFXAudioSourceMute";

AudioSource* AudioChannels::MusicAudioSource() const {
    return audioSources.size() > 0 ? audioSources[0].get() : nullptr;
}

AudioSource* AudioChannels::SFXAudioSource() const {
    return audioSources.size() > 1 ? audioSources[1].get() : nullptr;
}

AudioSource* AudioChannels::AudibleMusic() const {
    AudioSource* music = MusicAudioSource();
    return music && !music->mute() ? music : nullptr;
}

void AudioChannels::StartMusic(const std::shared_ptr<engine::AudioClip>& clip, bool turnLoopOn) {
    AudioSource* music = AudibleMusic();
    if (!music) return;
    music->setClip(clip);
    if (turnLoopOn) music->setLoop(true);
    music->Play();
}

void AudioChannels::PlaySFXClip(const std::shared_ptr<engine::AudioClip>& clip, bool stopCurrentClip) {
    if (!clip || !SoundSwitch::EffectsOn()) return;
    AudioSource* sfx = SFXAudioSource();
    if (!sfx) return;
    // The stop has to come first; after PlayOneShot it would cut off the new clip too.
    if (stopCurrentClip) sfx->Stop();
    sfx->PlayOneShot(clip, 1);
}

void AudioChannels::CollectSources() {
    // Without the clear, a second call on an object with one source would list it twice, and the
    // music source would also serve as the effect source.
    audioSources.clear();
    for (AudioSource* s : gameObject().GetComponents<AudioSource>()) audioSources.emplace_back(s);
}

void AudioChannels::ApplyStoredVolumes() {
    auto& store = SettingsStore::Instance();
    // An absent key leaves the source at the volume it already has.
    if (AudioSource* music = MusicAudioSource(); music && store.HasKey(musicAudioSourceVolumeKey))
        music->setVolume(store.GetFloat(musicAudioSourceVolumeKey, music->volume()));
    if (AudioSource* sfx = SFXAudioSource(); sfx && store.HasKey(sfxAudioSourceVolumeKey))
        sfx->setVolume(store.GetFloat(sfxAudioSourceVolumeKey, sfx->volume()));
}
