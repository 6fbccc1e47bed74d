#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class AudioClip;
}

namespace Letterpath {

// The letter-tracing music and effect sources (first two audio sources of the object, in order).
// One per process; nothing about it is stored.
class AudioSources : public engine::Component {
public:
    static engine::Ref<AudioSources> instance;

    std::vector<engine::Ref<engine::AudioSource>> audioSources;
    std::shared_ptr<engine::AudioClip> bubbleSFX;

    engine::AudioSource* MusicAudioSource() const;
    engine::AudioSource* SFXAudioSource() const;

    // Plays the bubble once at the scene origin at the effect source's volume; the stored sound
    // switch does not apply here.
    void PlayBubbleSFX();

    void Awake() override;
};

}  // namespace Letterpath
