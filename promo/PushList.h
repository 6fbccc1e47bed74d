#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace engine {
class Image;
class Sprite;
class Transform;
}  // namespace engine

namespace Push {

// A panel of promoted-app slots that slides out from the left edge when its handle is pressed and
// shows the next batch of the feed each time it has slid back.
class PushList : public engine::Component {
public:
    engine::Ref<engine::Image> putImage;        // the handle
    std::shared_ptr<engine::Sprite> inSprite;   // handle while the panel is out
    std::shared_ptr<engine::Sprite> outSprite;  // handle while the panel is in
    engine::Ref<engine::Transform> itemParent;  // the slots, each with a PushItem
    engine::Vec3 startPos;
    bool isMoving = false;
    bool isLoaded = false;

    static constexpr float kSpeed = 2000;  // units per second
    static constexpr float kOpenSlack = 10;

    void Init();
    void OnPutEvent();
    engine::Task MoveToPosition();

    void Start() override;
    // Hiding the panel stops its tasks; shown again, a cut-off filling runs again and a cut-off
    // slide ends closed, refilled.
    void OnEnable() override;

private:
    engine::Task Fill();
    float OpenX() const;

    engine::TaskHandle fillTask_;
};

}  // namespace Push
