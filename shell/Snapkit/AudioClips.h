#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class AudioClip;
}

namespace Snapkit {

// The app-wide clip bank and its named effects, played on Snapkit::AudioSources. Like the channels,
// the first bank lives for the process and later copies remove themselves.
class AudioClips : public engine::Component {
public:
    static engine::Ref<AudioClips> instance;

    std::shared_ptr<engine::AudioClip> backgroundMusic;
    std::shared_ptr<engine::AudioClip> poppingBubble;
    std::shared_ptr<engine::AudioClip> rocketMusic;
    std::shared_ptr<engine::AudioClip> win;
    std::shared_ptr<engine::AudioClip> explode;
    std::shared_ptr<engine::AudioClip> select;
    std::shared_ptr<engine::AudioClip> bubble;

    // Loops the background music from its start, unless the music channel is muted.
    void PlayBackgroundMusic();

    void PlayPoppingBubbleSFX();
    void BubbleSFX();
    void RocketSFX();
    void ExplodeSFX();
    void PlayFinishSFX();
    void ButtonSFX();
    // Effects named by an audio resource path.
    void JigsawSFX(const std::string& clip);
    void BlocksSFX(const std::string& clip);

    void Awake() override;
    void Start() override;

private:
    static void PlayEffect(const std::shared_ptr<engine::AudioClip>& clip);
};

}  // namespace Snapkit
