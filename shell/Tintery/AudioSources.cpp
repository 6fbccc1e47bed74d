#include "shell/Tintery/AudioSources.h"

#include "platform/core/World.h"

namespace Tintery {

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
    ApplyStoredVolumes();
}

}  // namespace Tintery
