#pragma once
#include <memory>

#include "platform/core/Object.h"
#include "shell/AudioChannels.h"

namespace engine {
class AudioClip;
}

namespace Letterpath {

// The letter-tracing music and effect sources. One per process, like the other channel sets, but
// nothing about it is stored: the stored volumes are neither reset nor read.
class AudioSources : public AudioChannels {
public:
    static engine::Ref<AudioSources> instance;

    std::shared_ptr<engine::AudioClip> bubbleSFX;

    // Plays the bubble once at the scene origin at the effect source's volume; the stored sound
    // switch does not apply here.
    void PlayBubbleSFX();

    void Awake() override;
};

}  // namespace Letterpath
