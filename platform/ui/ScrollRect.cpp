/*
 * Moves content inside a viewport by dragging, by inertia and by a spring at the edges. The drag
 * handlers turn the pointer's travel since OnBeginDrag into a content position; LateUpdate moves
 * the content when no drag is on, measures velocity while one is, and reports changes. Edge
 * handling goes through CalculateOffset, which compares both rectangles in the viewport's local
 * space. prevPosition_ links the frames: it yields the drag speed and shows whether to raise
 * onValueChanged.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransformUtility.h"

namespace engine {

namespace {

float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Pull past an edge grows ever slower, approaching one view size.
float RubberDelta(float overStretch, float viewSize) {
    if (!(viewSize > 0)) return 0;
    // A stretch of 100 in a view of 100 gives (1 - 1 / 1.55) * 100, about 35.5. The sign follows
    // the stretch.
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize *
           (overStretch < 0 ? -1.f : 1.f);
}

// Critically damped spring towards `target`; never overshoots.
float SmoothDamp(float current, float target, float& vel, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for any positive step, so a long frame can't
    // make the spring blow up.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (vel + omega * change) * dt;
    vel = (vel - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step has crossed the target from either side; the value then snaps to it and
    // the motion ends.
    if ((target - current > 0) == (out > target)) {
        out = target;
        vel = 0;
    }
    return out;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return gameObject().rectTransform();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* v = viewRect();
    if (!v) return {};
    Rect r = v->rect();
    return {r.min(), r.max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* v = viewRect();
    RectTransform* c = content.get();
    if (!v || !c) return {};
    Vec3 corners[4];
    c->GetWorldCorners(corners);
    Mat4 toView = v->worldToLocalMatrix();
    // Starts inside out so that the first corner sets both ends. Taking all four corners gives
    // rotated content its enclosing box.
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (Vec3 w : corners) {
        Vec3 p = toView.MultiplyPoint(w);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    RectTransform* c = content.get();
    if (movementType == MovementType::Unrestricted || !c) return offset;
    const Bounds view = ViewBounds();
    Bounds b = ContentBounds();
    b.min += delta;
    b.max += delta;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        // Content smaller than the view is treated as view-sized, placed by its pivot.
        float extra = At(view.size(), axis) - At(b.size(), axis);
        // Content of 60 with pivot 1 in a view of 100 has extra 40, all added below, so content
        // resting at the top counts as in place.
        if (extra > 0) {
            At(b.min, axis) -= extra * At(c->pivot, axis);
            At(b.max, axis) += extra * (1 - At(c->pivot, axis));
        }
        // Content from 10 to 210 in a view from 0 to 100 gives -10. The content now spans at least
        // the view, so it can't fall short at both edges.
        if (At(b.min, axis) > At(view.min, axis))
            At(offset, axis) = At(view.min, axis) - At(b.min, axis);
        else if (At(b.max, axis) < At(view.max, axis))
            At(offset, axis) = At(view.max, axis) - At(b.max, axis);
    }
    return offset;
}

// Drags and LateUpdate move the content through here: a disabled axis keeps its value, and a
// position with a non-finite part is dropped whole.
void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
    RectTransform* c = content.get();
    if (!c) return;
    Vec2 cur = c->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    if (p != cur) c->setAnchoredPosition(p);
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    if (!content) return 0;
    const Bounds view = ViewBounds(), b = ContentBounds();
    const float hidden = At(b.size(), axis) - At(view.size(), axis);
    if (hidden <= 0) return At(view.min, axis) > At(b.min, axis) ? 1.f : 0.f;
    // A view from 0 to 100 over content from -50 to 150 hides 100, of which 50 lie before the
    // view, so 0.5. With nothing hidden the line above picks 0 or 1 and avoids the division.
    return (At(view.min, axis) - At(b.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedOnAxis(int axis, float v) {
    RectTransform* c = content.get();
    if (!c || !std::isfinite(v)) return;
    const Bounds view = ViewBounds(), b = ContentBounds();
    const float hidden = At(b.size(), axis) - At(view.size(), axis);
    // The inverse of NormalizedOnAxis. v is not clamped, so values outside 0..1 place the content
    // past an edge.
    const float newMin = At(view.min, axis) - v * hidden;
    const float delta = newMin - At(b.min, axis);
    if (std::fabs(delta) < 1e-4f) return;
    Vec2 p = c->anchoredPosition();
    // delta is measured in the viewport's space but added to a position in the parent's, which is
    // why the content should be the viewport's child.
    At(p, axis) += delta;
    c->setAnchoredPosition(p);
}

void ScrollRect::setNormalizedPosition(Vec2 v) {
    SetNormalizedOnAxis(0, v.x);
    SetNormalizedOnAxis(1, v.y);
}

void ScrollRect::OnEnable() {
    if (RectTransform* c = content.get()) prevPosition_ = c->anchoredPosition();
}

void ScrollRect::OnDisable() {
    // A drag left open would block the next OnBeginDrag and keep LateUpdate from moving the
    // content.
    dragging_ = false;
    velocity = {};
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button == PointerEventData::InputButton::Left) velocity = {};  // a touch catches a fling
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* v = viewRect();
    // One pointer drags at a time: a second finger is ignored until the first ends, and
    // dragPointer_ filters the later events.
    if (e.button != PointerEventData::InputButton::Left || !content || !v || dragging_) return;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, e.position, e.pressEventCamera,
                                                                  pointerStartLocal_))
        return;
    contentStartPosition_ = content->anchoredPosition();
    dragPointer_ = e.pointerId;
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* v = viewRect();
    if (!dragging_ || e.pointerId != dragPointer_ || !content || !v) return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, e.position, e.pressEventCamera, local))
        return;
    // Measured from the start of the drag, not from the last event, so errors don't add up and the
    // content stays under the pointer.
    Vec2 pos = contentStartPosition_ + (local - pointerStartLocal_);
    const Vec2 offset = CalculateOffset(pos - content->anchoredPosition());
    pos += offset;
    // The offset has already put the content back at the edge; part of the overshoot is now
    // returned. Pulling 100 past the edge of a view of 100 shows about 35.5.
    if (movementType == MovementType::Elastic) {
        const Bounds view = ViewBounds();
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, view.size().x);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, view.size().y);
    }
    SetContentAnchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.pointerId == dragPointer_) dragging_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    const float dt = static_cast<float>(world().time().delta);
    // A step of zero would divide by zero in the velocity below.
    if (!(dt > 0)) return;
    const Vec2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vec2{} || velocity != Vec2{})) {
        Vec2 pos = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& vel = At(velocity, axis);
            // The spring takes over the fling's velocity, so a fast fling can run past the edge
            // before it returns. It works with inertia off too.
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                At(pos, axis) =
                    SmoothDamp(At(pos, axis), At(pos, axis) + At(offset, axis), vel, elasticity, dt);
                if (std::fabs(vel) < 1) vel = 0;
            } else if (inertia) {
                // The power makes the slowdown independent of frame rate: at 0.135, two
                // half-second steps leave 0.367 * 0.367, again about 0.135.
                vel *= std::pow(decelerationRate, dt);
                // Exponential decay alone would creep on almost endlessly, so slow motion is cut
                // to zero.
                if (std::fabs(vel) < 1) vel = 0;
                At(pos, axis) += vel * dt;
            } else {
                vel = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            const Vec2 back = CalculateOffset(pos - c->anchoredPosition());
            pos += back;
            if (back.x != 0) velocity.x = 0;  // hit the edge: the fling ends there
            if (back.y != 0) velocity.y = 0;
        }
        SetContentAnchoredPosition(pos);
    }
    if (dragging_ && inertia) {
        // Smoothed so one jerky frame at release doesn't decide the fling.
        Vec2 frameVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        // At a dt of 0.02 the newest frame weighs 20 percent.
        velocity = Vec2::Lerp(velocity, frameVelocity, dt * 10);
    }
    // Must follow the velocity step, which needs the old prevPosition_. It is updated before the
    // event, so a move made by a listener is noticed in a later frame.
    if (c->anchoredPosition() != prevPosition_) {
        prevPosition_ = c->anchoredPosition();
        onValueChanged.Invoke(normalizedPosition());
    }
}

}  // namespace engine
