/*
 * Finds a stroke's fill image, start collider and number markers among its children, animates its
 * fill and maps a share of the stroke to a world point. GameManager sets the fill during a drag;
 * afterwards AutoFill completes it or Reset unwinds it. Both use the one fillTask_, so starting
 * either stops the other.
 */
#include "tracing/Path.h"

#include <cmath>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Transform.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "tracing/Shape.h"

namespace Letterpath::Letterpath {

namespace {
constexpr float kDeg = 3.14159265358979f / 180.f;
}

void Path::Awake() {
    // The leading :: is needed because a plain Letterpath:: would name the inner namespace
    // Letterpath::Letterpath here.
    if (!shape) shape = gameObject().GetComponentInParent<::Letterpath::Shape>();
}

engine::Image* Path::FillImage() const {
    for (engine::Transform* c : transform().children())
        if (c->gameObject().CompareTag("Fill"))
            if (auto* image = c->gameObject().GetComponent<engine::Image>()) return image;
    return nullptr;
}

engine::Collider2D* Path::StartCollider() const {
    engine::Transform* start = transform().Find("Start");
    return start ? start->gameObject().GetComponent<engine::Collider2D>() : nullptr;
}

std::vector<engine::GameObject*> Path::Markers() const {
    std::vector<engine::GameObject*> out;
    if (engine::Transform* numbers = transform().Find("Numbers"))
        for (engine::Transform* c : numbers->children())
            if (c->gameObject().CompareTag("Number")) out.push_back(&c->gameObject());
    return out;
}

// The extra %c catches trailing text: "Path-1-2" yields two fields and passes, "Path-1-2b" yields
// three and fails. On false, `from` and `to` may already be partly written.
bool Path::Numbers(int& from, int& to) const {
    char rest = 0;
    return std::sscanf(gameObject().name().c_str(), "Path-%d-%d%c", &from, &to, &rest) == 2;
}

// Without a fixed order, an unfinished path keeps its start collider even when status is false, so
// it can still be pressed. In an ordered shape the collider goes off and the markers fade to 0.3.
void Path::SetNumbersStatus(bool status) {
    const bool ordered = shape ? shape->enablePriorityOrder : true;
    if (status) {
        EnableStartCollider();
    } else if (ordered || completed) {
        DisableStartCollider();
    }
    for (engine::GameObject* marker : Markers()) {
        auto* animator = marker->GetComponent<engine::Animator>();
        auto* image = marker->GetComponent<engine::Image>();
        if (status) {
            if (animator) animator->SetBool("Select", true);
            if (image) image->color = engine::Color::white();
        } else {
            if (ordered && animator) animator->SetBool("Select", false);
            if (image) image->color.a = ordered ? 0.3f : 1.f;
        }
    }
}

void Path::SetNumbersVisibility(bool visible) {
    for (engine::GameObject* marker : Markers()) marker->SetActive(visible);
}

void Path::EnableStartCollider() {
    if (engine::Collider2D* c = StartCollider()) c->setEnabled(true);
}

void Path::DisableStartCollider() {
    if (engine::Collider2D* c = StartCollider()) c->setEnabled(false);
}

void Path::StopFillTask() {
    StopCoroutine(fillTask_);
}

// The sign of `step` picks the direction and the end test; going from 0.9 to 1 by 0.02 takes about
// five steps. The Ref is read again after each wait, so the loop ends if the image is gone.
engine::Task Path::FillTo(float target, float step, float every) {
    // Bound to this path's own image when it starts.
    engine::Ref<engine::Image> image = FillImage();
    while (engine::Image* i = image.get()) {
        const float now = i->fillAmount;
        if (step > 0 ? now >= target : now <= target) break;
        i->fillAmount = now + step;
        co_await engine::WaitForSeconds(every);
    }
}

void Path::AutoFill() {
    StopFillTask();
    fillTask_ = StartCoroutine(FillTo(1, 0.02f, 0.001f));
}

void Path::Reset() {
    SetNumbersVisibility(true);
    completed = false;
    // An ordered shape keeps its number status as it was; otherwise the start and markers come
    // back on at once.
    if (shape && !shape->enablePriorityOrder) SetNumbersStatus(true);
    StopFillTask();
    fillTask_ = StartCoroutine(FillTo(0, -0.02f, 0.005f));
}

// Works in world units, like the pointer, by scaling the rect with lossyScale. A Horizontal path
// at (5,0) with a width of 4 and an angle of 90 after `offset` gets d = (2,0), so it runs from
// (3,0) to (7,0), or back if flipped.
void Path::LinearEnds(engine::Vec2& start, engine::Vec2& end) const {
    const engine::Vec3 p = transform().position();
    const float a = (transform().eulerAngles().z - offset) * kDeg;
    engine::Vec2 size{0, 0};
    if (const engine::RectTransform* rt = gameObject().rectTransform()) size = rt->size();
    const engine::Vec3 scale = transform().lossyScale();
    const float w = size.x * scale.x, h = size.y * scale.y;
    engine::Vec2 d = type == ShapeType::Horizontal ? engine::Vec2{std::sin(a), std::cos(a)} * (w / 2)
                                                   : engine::Vec2{std::cos(a), std::sin(a)} * (h / 2);
    const engine::Vec2 c{p.x, p.y};
    start = c - d;
    end = c + d;
    if (flip) std::swap(start, end);
}

engine::Vec3 Path::GuidePoint(float t) const {
    const engine::Vec3 p = transform().position();
    if (fillMethod == FillMethod::Linear) {
        engine::Vec2 s, e;
        LinearEnds(s, e);
        const engine::Vec2 q = s + (e - s) * t;
        return {q.x, q.y, p.z};
    }
    engine::Collider2D* start = StartCollider();
    if (fillMethod == FillMethod::Point || !start) return start ? start->transform().position() : p;
    // The inverse of the radial angle: the world angle from the image's fill origin, in its direction.
    const engine::Image* image = FillImage();
    const bool clockwise = image ? image->fillClockwise : true;
    const float sign = clockwise ? 1.f : -1.f;
    const int origin = image ? image->fillOrigin : 0;
    const float angleOffset = origin == 1 ? sign * 90 : origin == 2 ? -180 : origin == 3 ? sign * -90 : 0;
    // Undoes RadialFill's steps in reverse. Clockwise with origin 2, no radialAngleOffset, an arc
    // of 360 and t = 0.25, phi is 90 + 180 = 270 degrees, which puts the point straight right of
    // the centre.
    const float phi = (radialAngleOffset + t * arc - angleOffset) * kDeg;
    const engine::Vec3 scale = transform().lossyScale();
    const float r = radius * scale.x;
    return {p.x - sign * std::sin(phi) * r, p.y - std::cos(phi) * r, p.z};
}

}  // namespace Letterpath::Letterpath
