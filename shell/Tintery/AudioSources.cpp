/*
 * Awake applies the stored volumes from the instance KeepFirstAndCollect accepts; a later copy
 * skips that.
 */
#include "shell/Tintery/AudioSources.h"

namespace Tintery {

engine::Ref<AudioSources> AudioSources::instance;

void AudioSources::Awake() {
    if (KeepFirstAndCollect(instance)) SetUpVolumeValues();
}

void AudioSources::SetUpVolumeValues() {
    ApplyStoredVolumes();
}

}  // namespace Tintery
