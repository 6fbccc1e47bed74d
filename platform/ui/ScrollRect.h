#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Event.h"
#include "platform/ui/EventInterfaces.h"

namespace engine {

class RectTransform;

// Lets the pointer drag `content` around inside `viewport`, with a fling that slows down after
// release and an elastic or hard stop at the edges. The content should be a child of the viewport.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // empty: this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back from past an edge
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the velocity left after one second
    Vec2 velocity;                    // content units per second
    Event<Vec2> onValueChanged;       // the normalized position, whenever the content moved

    // 0..1 per axis: 0 shows the left / bottom edge of the content, 1 the right / top edge.
    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void setNormalizedPosition(Vec2 v);
    float horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
    void setHorizontalNormalizedPosition(float v) { SetNormalizedOnAxis(0, v); }
    float verticalNormalizedPosition() const { return NormalizedOnAxis(1); }
    void setVerticalNormalizedPosition(float v) { SetNormalizedOnAxis(1, v); }

    void StopMovement() { velocity = {}; }
    bool dragging() const { return dragging_; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
    };
    RectTransform* viewRect() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;  // in the viewport's local space
    // How far the content, moved by `delta`, must go back to sit within the viewport.
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 p);
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(int axis, float v);

    bool dragging_ = false;
    int dragPointer_ = 0;
    Vec2 pointerStartLocal_;
    Vec2 contentStartPosition_;
    Vec2 prevPosition_;
};

}  // namespace engine
