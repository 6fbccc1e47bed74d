/*
 * Works out the rectangle and local position from the parent's rectangle on every call. Nothing
 * derived is stored, so a parent's change shows at once and nested rectangles recurse up through
 * their parents. The anchored position is the stored form: localPosition adds the anchor reference
 * and setLocalPosition subtracts it again.
 */
#include "platform/core/RectTransform.h"

namespace engine {

Vec2 RectTransform::ParentSize() const {
    if (auto* p = dynamic_cast<RectTransform*>(parent())) return p->rect().size();
    return {0, 0};
}

Rect RectTransform::rect() const {
    Vec2 ps = ParentSize();
    // Anchors 0 to 1 in a parent 200 wide with sizeDelta -20 give 180; equal anchors make
    // sizeDelta the size itself.
    Vec2 size{ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference() const {
    auto* p = dynamic_cast<RectTransform*>(parent());
    if (!p) return {0, 0};
    Rect pr = p->rect();
    // Anchors that are apart have no single point, so the pivot picks a place between them.
    Vec2 a{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x, anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Vec3 RectTransform::localPosition() const {
    Vec2 ref = AnchorReference();
    return {ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, z_};
}

void RectTransform::setLocalPosition(Vec3 p) {
    Vec2 ref = AnchorReference();
    anchoredPosition_ = {p.x - ref.x, p.y - ref.y};
    z_ = p.z;
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition_ - Vec2::Scale(sizeDelta, pivot); }

Vec2 RectTransform::offsetMax() const { return anchoredPosition_ + Vec2::Scale(sizeDelta, Vec2{1, 1} - pivot); }

void RectTransform::setOffsetMin(Vec2 v) {
    // Moves the minimum corner and keeps the maximum one: a delta of 10 with pivot 0.5 cuts the
    // size by 10 and shifts the position by 5.
    Vec2 delta = v - offsetMin();
    sizeDelta -= delta;
    anchoredPosition_ += Vec2::Scale(delta, Vec2{1, 1} - pivot);
}

void RectTransform::setOffsetMax(Vec2 v) {
    Vec2 delta = v - offsetMax();
    sizeDelta += delta;
    anchoredPosition_ += Vec2::Scale(delta, pivot);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vec2 ps = ParentSize();
    if (axis == Axis::Horizontal)
        sizeDelta.x = size - ps.x * (anchorMax.x - anchorMin.x);
    else
        sizeDelta.y = size - ps.y * (anchorMax.y - anchorMin.y);
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    Rect r = rect();
    Mat4 m = localToWorldMatrix();
    out[0] = m.MultiplyPoint({r.xMin(), r.yMin(), 0});
    out[1] = m.MultiplyPoint({r.xMin(), r.yMax(), 0});
    out[2] = m.MultiplyPoint({r.xMax(), r.yMax(), 0});
    out[3] = m.MultiplyPoint({r.xMax(), r.yMin(), 0});
}

bool RectTransform::ContainsWorldPoint(Vec3 world) const {
    Vec3 local = InverseTransformPoint(world);
    Rect r = rect();
    // Local z is ignored, and both edges count as inside, unlike in Rect::Contains.
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
