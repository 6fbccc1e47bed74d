#include "shell/Snapkit/AudioSources.h"

#include "platform/core/World.h"
#include "platform/storage/SettingsStore.h"

namespace Snapkit {

engine::Ref<AudioSources> AudioSources::instance;

void AudioSources::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    CollectSources();
    SetUpVolumeValues();
    engine::DontDestroyOnLoad(&gameObject());
}

void AudioSources::SetUpVolumeValues() {
    auto& store = engine::SettingsStore::Instance();
    store.SetFloat(musicAudioSourceVolumeKey, 0.5f);
    store.SetFloat(sfxAudioSourceVolumeKey, 1.0f);
    ApplyStoredVolumes();
}

}  // namespace Snapkit
