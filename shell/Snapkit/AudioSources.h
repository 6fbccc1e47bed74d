#pragma once
#include "platform/core/Object.h"
#include "shell/AudioChannels.h"

namespace Snapkit {

// The app-wide music and effect channels. The first one made lives for the process; later copies
// destroy their own object so the music is never interrupted by a scene change.
class AudioSources : public AudioChannels {
public:
    static engine::Ref<AudioSources> instance;

    // Resets the stored volumes (music 0.5, effects 1.0), then applies them.
    void SetUpVolumeValues();

    void Awake() override;
};

}  // namespace Snapkit
