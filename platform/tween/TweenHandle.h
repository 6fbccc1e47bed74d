#pragma once
#include <functional>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/tween/Ease.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

enum class TweenProperty { Position, Rotation, Scale };

// One running tween. The start value is read when it begins moving (after its delay), so motion
// made meanwhile is not undone. Time is the world clock.
class TweenHandle {
public:
    TweenHandle(GameObject& target, TweenProperty property, Space space, Vec3 to, float seconds, Ease ease);

    // Stops where it is; the completion callback does not run.
    void Kill() { done_ = true; }
    // Finished, killed, or its object is gone.
    bool isDone() const { return done_; }
    // Runs once when the target is reached; at once when it already was.
    TweenHandle& OnComplete(std::function<void()> fn);
    // Seconds to wait before moving; only before the tween has begun.
    TweenHandle& SetDelay(float seconds);

    GameObject* target() const { return target_.get(); }
    TweenProperty property() const { return property_; }

private:
    friend class TweenSystem;
    // Moves to the value for world time `now`.
    void Step(double now);
    Vec3 Read() const;
    void Write(Vec3 v) const;
    void Complete();

    Ref<GameObject> target_;
    TweenProperty property_;
    Space space_;
    Vec3 from_{};
    Vec3 to_;
    double duration_;
    Ease ease_;
    double createdAt_;
    double delay_ = 0;
    bool started_ = false;
    bool done_ = false;
    bool completed_ = false;
    std::function<void()> onComplete_;
};

}  // namespace engine
