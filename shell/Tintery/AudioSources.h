#pragma once
#include "platform/core/Object.h"
#include "shell/AudioChannels.h"

namespace Tintery {

// The coloring kit's own music and effect channels: one per process, like the app-wide set, but it
// only reads the stored volumes, it never resets them.
class AudioSources : public AudioChannels {
public:
    static engine::Ref<AudioSources> instance;

    void SetUpVolumeValues();

    void Awake() override;
};

}  // namespace Tintery
