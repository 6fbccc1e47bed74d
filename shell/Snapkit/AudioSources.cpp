/*
 * Awake resets the volumes just when KeepFirstAndCollect accepts this instance, so a later copy
 * leaves the stored values alone. Both values are stored before ApplyStoredVolumes puts them to
 * use.
 */
#include "shell/Snapkit/AudioSources.h"

#include "platform/storage/SettingsStore.h"

namespace Snapkit {

engine::Ref<AudioSources> AudioSources::instance;

void AudioSources::Awake() {
    if (KeepFirstAndCollect(instance)) SetUpVolumeValues();
}

void AudioSources::SetUpVolumeValues() {
    auto& store = engine::SettingsStore::Instance();
    store.SetFloat(musicAudioSourceVolumeKey, 0.5f);
    store.SetFloat(sfxAudioSourceVolumeKey, 1.0f);
    ApplyStoredVolumes();
}

}  // namespace Snapkit
