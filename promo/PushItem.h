#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace engine {
class Graphic;
class Image;
}  // namespace engine

namespace Push {

// One tappable promoted-app icon: the promotion item, and each slot of the list. The item rotates
// through the feed on its own; a tap asks the host to open the shown app's page.
class PushItem : public engine::Component {
public:
    int32_t changeTime = 10;  // seconds between rotations
    engine::Ref<engine::Image> icon;
    std::string id;
    std::string name;
    bool isCanTouch = false;  // the icon of the current entry has arrived
    // Shown with the first icon, so an item whose icons never come leaves no empty button.
    engine::Ref<engine::Graphic> face;

    void Init(const std::string& iconName, const std::string& ID, const std::string& Name, bool isChange);
    void onBtnEvent();

    engine::Task LoadImage(std::string iconName, bool isChange);
    engine::Task F5();

    // Hiding an object stops its tasks; shown again, the item picks up where it was cut off.
    void OnEnable() override;

private:
    std::string iconName_;  // of the current entry
    bool isChange_ = false;
    bool iconFailed_ = false;  // a failed icon stays failed; only a cut-off load is picked up again
    // A newer entry replaces the one still loading: its icon must not arrive under the new id.
    engine::TaskHandle iconTask_;
    engine::TaskHandle rotationTask_;
};

}  // namespace Push
