#pragma once
#include <cstdint>
#include <map>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/EventInterfaces.h"

namespace Tintery {

// Tap handler of a picture object (UI image on a rectangle with its pivot at the centre, the image
// covering the whole rectangle): a tap release fills the tapped region with the selected brush's
// color.
class Shape : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    // Texture pixel (fraction kept) under a point of the rectangle's local space, whose origin is the
    // pivot: the centre of the rectangle maps to the centre of the texture, row 0 at the bottom.
    static engine::Vec2 LocalPointToPixel(engine::Vec2 local, engine::Vec2 rectSize, int width, int height);

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void Update() override;

private:
    // A press that shared the screen with a second finger was a pinch, even when its last finger
    // lifts after the other.
    bool PinchedSincePress(int pointerId) const;

    std::map<int, int64_t> pressFrame_;  // by pointer id
    int64_t lastMultiTouchFrame_ = -1;
};

}  // namespace Tintery
