#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace engine {

class GameObject;
class Transform;
class World;

// Behaviour attached to a game object. The world calls the hooks in the frame order of World::Step.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, and its object is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Resumable tasks; they end when they return, when stopped, or with this component.
    TaskHandle StartCoroutine(Task task);
    void StopCoroutine(const TaskHandle& handle);
    void StopAllCoroutines();

    // Delayed and repeating calls, cancelled by name or all at once; they end with this component.
    void Invoke(const std::string& name, std::function<void()> fn, float delaySeconds);
    void InvokeRepeating(const std::string& name, std::function<void()> fn, float delaySeconds, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    // Hooks. Awake and OnEnable run when the object first becomes active; Start before its first Update.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Lifecycle state, read by the world.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool destroyPending() const { return destroyPending_; }

    // Per-frame hooks the concrete class may override (found by AddComponent); the world skips calls to
    // the empty defaults.
    static constexpr uint8_t kUpdateHook = 1, kLateUpdateHook = 2, kGuiHook = 4, kAllHooks = 7;

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyPending_ = false;
    bool destroying_ = false;  // OnDisable/OnDestroy under way: a second destroy must not repeat them
    uint8_t hooks_ = kAllHooks;
    size_t slot_ = static_cast<size_t>(-1);  // index in the world's behaviour list
};

}  // namespace engine
