#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class AudioClip;
}

namespace Tintery {

// The coloring kit's clip bank, played on Tintery::AudioSources; one per process.
class AudioClips : public engine::Component {
public:
    static engine::Ref<AudioClips> instance;

    std::shared_ptr<engine::AudioClip> backgroundMusic;
    std::shared_ptr<engine::AudioClip> poppingBubble;

    // Starts the background music from its start unless the music is muted; the looping setting of
    // the source is left as the scene made it.
    void PlayBackgroundMusic();
    // Silenced by muted music, not only by the effect source.
    void PlayPoppingBubbleSFX();

    void Awake() override;
    void Start() override;
};

}  // namespace Tintery
