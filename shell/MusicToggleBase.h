#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class AudioSource;
class Image;
class Sprite;
}  // namespace engine
class AudioChannels;

// What the music on/off buttons share: the two sprites and the button image showing the one that
// applies, refreshed at start. Each kind names its channel set and says what a press does.
class MusicToggleBase : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> musicOn;
    std::shared_ptr<engine::Sprite> musicOff;
    engine::Ref<engine::Image> musicButton;

    // Shows `musicOff` while the music is muted, `musicOn` otherwise; nothing without button or music.
    void SetImageStatus();

    void Start() override;

protected:
    // With `followsSoundSwitch` the start also stores the switch as on when it is absent and mutes
    // the music to match it.
    explicit MusicToggleBase(bool followsSoundSwitch) : followsSoundSwitch_(followsSoundSwitch) {}

    // The channel set whose music this button switches; null while it is missing.
    virtual AudioChannels* Channels() const = 0;
    engine::AudioSource* Music() const;
    // Flips the music's mute; returns the music, null when there is none.
    engine::AudioSource* FlipMute();

private:
    bool followsSoundSwitch_;
};
