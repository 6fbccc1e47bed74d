#pragma once
#include "platform/core/Transform.h"

namespace engine {

// A transform laid out inside its parent's rectangle by anchors, pivot and size.
class RectTransform : public Transform {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void setAnchoredPosition(Vec2 p) { anchoredPosition_ = p; }

    // The rectangle in local space, relative to the pivot.
    Rect rect() const;
    Vec2 size() const { return rect().size(); }

    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);
    enum class Axis { Horizontal, Vertical };
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Corners in world space: bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vec3 out[4]) const;
    // Whether a world point (projected on the rectangle's plane) lies inside.
    bool ContainsWorldPoint(Vec3 world) const;

    Vec3 localPosition() const override;
    void setLocalPosition(Vec3 p) override;

private:
    Vec2 ParentSize() const;
    Vec2 AnchorReference() const;
    Vec2 anchoredPosition_{};
    float z_ = 0;
};

}  // namespace engine
