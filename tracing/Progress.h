#pragma once
#include <array>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "tracing/WinDialog.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace Letterpath {

class GameManager;

// The time bar and the three stars the play is worth so far.
class Progress : public engine::Component {
public:
    static constexpr engine::Color kGreen{0, 1, 0, 1};
    static constexpr engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};
    static constexpr engine::Color kRed{1, 0, 0, 1};

    std::shared_ptr<engine::Sprite> starOff, starOn;
    std::array<engine::Ref<engine::Image>, 3> levelStars;
    engine::Ref<GameManager> gameManager;
    engine::Ref<engine::Image> progressImage;
    WinDialog::StarsNumber starsNumber = WinDialog::StarsNumber::THREE;

    // `t` seconds since the shape was created, against the shape's two limits.
    void SetProgress(float t);

    void Awake() override;
};

}  // namespace Letterpath
