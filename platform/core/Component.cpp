/*
 * Passes a component's requests on to its game object and its world, which keeps the tasks and
 * delayed calls. gameObject_ is null until the component is attached, so calls that go through it
 * do not belong in a constructor. SetWait has no component to ask and uses the current world
 * instead.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }
const std::string& Component::name() const { return gameObject_->name(); }

void Component::setEnabled(bool on) {
    // Setting the same value again tells the world nothing.
    if (enabled_ == on) return;
    enabled_ = on;
    world().OnComponentEnabled(*this, on);
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

TaskHandle Component::StartCoroutine(Task task) { return world().StartTask(*this, std::move(task)); }
void Component::StopCoroutine(const TaskHandle& handle) { world().StopTask(handle); }
void Component::StopAllCoroutines() { world().StopTasksOf(*this); }

void Component::Invoke(const std::string& n, std::function<void()> fn, float delay) {
    world().AddInvoke(*this, n, std::move(fn), Time::FromFloatSeconds(delay), -1);
}
void Component::InvokeRepeating(const std::string& n, std::function<void()> fn, float delay, float rate) {
    // A rate of 0 or less passes the same -1 as Invoke does, so it is queued just like a single
    // call.
    const double every = rate > 0 ? Time::FromFloatSeconds(rate) : -1;
    world().AddInvoke(*this, n, std::move(fn), Time::FromFloatSeconds(delay), every);
}
// A null name stands for all of this component's calls, here and in IsInvoking.
void Component::CancelInvoke() { world().CancelInvokes(*this, nullptr); }
void Component::CancelInvoke(const std::string& n) { world().CancelInvokes(*this, &n); }
bool Component::IsInvoking(const std::string& n) const { return world().IsInvoking(*this, &n); }
bool Component::IsInvoking() const { return world().IsInvoking(*this, nullptr); }

namespace detail {
void SetWait(TaskRecord& r, WaitKind kind, double seconds, std::function<bool()> predicate) {
    if (World* w = World::Current()) w->SetWaitFor(r, kind, seconds, std::move(predicate));
}
}  // namespace detail

}  // namespace engine
