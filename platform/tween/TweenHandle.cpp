/*
 * Moves one transform property from the value it has when motion begins to a fixed target. Step
 * drives it: it waits out the delay, captures the start through Read, writes eased values through
 * Write and ends in Complete. Each value is computed from the clock, not accumulated, so a long
 * frame loses no distance.
 */
#include "platform/tween/TweenHandle.h"

#include <cmath>
#include <exception>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {
namespace {
// Durations arrive as floats (0.3f is 0.30000001) and frame times add up in doubles: within a
// microsecond counts as reached.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// A zero, negative or non-finite duration becomes 0, which makes the first Step after the delay
// jump to the target. Time counts from construction, not from the first Step.
TweenHandle::TweenHandle(GameObject& target, TweenProperty property, Space space, Vec3 to, float seconds,
                         Ease ease)
    : target_(&target),
      property_(property),
      space_(space),
      to_(to),
      duration_(std::isfinite(seconds) && seconds > 0 ? seconds : 0.0),
      ease_(ease),
      createdAt_(target.world().time().now) {}

TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (completed_) {
        if (fn) fn();
    } else {
        // A killed tween gets here too, but its callback is stored and never run. A second call
        // replaces the first callback.
        onComplete_ = std::move(fn);
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (!started_ && std::isfinite(seconds)) delay_ = std::max(0.0, static_cast<double>(seconds));
    return *this;
}

Vec3 TweenHandle::Read() const {
    const Transform& t = target_->transform();
    switch (property_) {
        case TweenProperty::Position:
            return space_ == Space::World ? t.position() : t.localPosition();
        case TweenProperty::Rotation:
            return space_ == Space::World ? t.eulerAngles() : t.localEulerAngles();
        case TweenProperty::Scale:
            return t.localScale();
    }
    return {};
}

void TweenHandle::Write(Vec3 v) const {
    Transform& t = target_->transform();
    switch (property_) {
        case TweenProperty::Position:
            space_ == Space::World ? t.setPosition(v) : t.setLocalPosition(v);
            break;
        case TweenProperty::Rotation:
            space_ == Space::World ? t.setEulerAngles(v) : t.setLocalEulerAngles(v);
            break;
        case TweenProperty::Scale:
            t.setLocalScale(v);
            break;
    }
}

void TweenHandle::Step(double now) {
    if (done_) return;
    if (!target_) {
        done_ = true;
        return;
    }
    const double elapsed = now - createdAt_ - delay_;
    // Created at 1.0 with a delay of 0.5, a tween at time 1.2 has elapsed -0.3 and keeps waiting.
    if (elapsed < -kTimeEpsilon) return;
    if (!started_) {
        from_ = Read();
        started_ = true;
    }
    if (duration_ <= 0 || elapsed + kTimeEpsilon >= duration_) {
        Write(to_);  // exactly, not from + (to - from) * 1
        Complete();
        return;
    }
    // The tolerance above admits an elapsed time just below zero, hence the max. With a duration
    // of 2, an elapsed 0.5 gives t = 0.25.
    const float e = EaseValue(ease_, static_cast<float>(std::max(elapsed, 0.0) / duration_));
    Write(from_ + (to_ - from_) * e);
}

void TweenHandle::Complete() {
    // Both flags are set before the callback runs, so an OnComplete call made inside it fires at
    // once instead of being stored and lost.
    done_ = true;
    completed_ = true;
    auto fn = std::move(onComplete_);
    onComplete_ = nullptr;
    if (!fn) return;
    // An exception stops here, so the other tweens of the frame are still stepped.
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string("tween completion failed: ") + e.what());
    } catch (...) {
        Log::Error("tween completion failed");
    }
}

}  // namespace engine
