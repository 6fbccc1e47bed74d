/*
 * Declares the named object that owns components, with the templates that add and find them.
 * AddComponent builds a component, records which per-frame hooks its class overrides and hands it
 * to Attach, which stores it and tells the world. Lookups use dynamic_cast, so T may also be a
 * base class of the component, and they skip components waiting to be destroyed. The walks down
 * and up the hierarchy are defined at the end, after Transform.h, because they need the complete
 * type.
 */
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {

class Transform;
class RectTransform;
class World;
class Scene;

namespace detail {
// Which per-frame hooks T may override. Name lookup of &T::Update finds Component's own member only when
// nothing between T and Component declares one; anything unclear (overloads, private overrides) counts
// as overridden.
template <class T>
constexpr uint8_t OverriddenFrameHooks() {
    using Hook = void (Component::*)();
    uint8_t m = 0;
    // A class derived directly from Component that declares just LateUpdate gives 2:
    // &T::LateUpdate is then a pointer to a member of T, while &T::Update and &T::OnGUI still have
    // the type Hook.
    if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Hook>; })
        m |= Component::kUpdateHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Hook>; })
        m |= Component::kLateUpdateHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::OnGUI), Hook>; }) m |= Component::kGuiHook;
    return m;
}
}  // namespace detail

class GameObject : public Object {
public:
    // Objects are made by the world (World::CreateObject) so they always belong to a scene.
    GameObject(World& world, std::string name, bool rectTransform);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer = 0;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    Transform& transform() const { return *transform_; }
    RectTransform* rectTransform() const;
    World& world() const { return *world_; }
    Scene* scene() const;

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        // Set before Attach, because that is where the world learns of the component, and until
        // then hooks_ is kAllHooks. The cast reaches Component's own field even if T declares a
        // member of the same name.
        static_cast<Component&>(*c).hooks_ = detail::OverriddenFrameHooks<T>();
        // Taken before the move empties c; the component keeps its address when ownership passes
        // to components_.
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }

    // The first match in the order components were added, or null when there is none.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
        return out;
    }
    // Depth-first, this object first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitDepthFirst(includeInactive, [&](const GameObject& g) {
            if (!found) found = g.GetComponent<T>();
            // False ends the whole walk, so no object after the first match is visited.
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitDepthFirst(includeInactive, [&](const GameObject& g) {
            for (T* t : g.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // Starts with this object and then goes up to the root; inactive objects are searched too.
    template <class T>
    T* GetComponentInParent() const;

    // Unlike GetComponents, this includes components waiting to be destroyed.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Used by the world.
    bool destroyPending() const { return destroyPending_; }
    uint64_t creationOrder() const { return order_; }

private:
    friend class World;
    friend class Transform;
    void Attach(std::unique_ptr<Component> c);
    template <class F>
    bool VisitDepthFirst(bool includeInactive, F&& f) const;
    void RefreshActiveInHierarchy(bool parentActive);

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    // Cached: true when activeSelf_ is set here and in every ancestor, as RefreshActiveInHierarchy
    // works it out.
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool destroying_ = false;  // inside World::DestroyNow: re-entrant destroys leave it to that call
    Transform* transform_ = nullptr;  // components_[0]
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;  // the scene of a root object; children take their root's
    // InstanceList sorts by this to list objects in the order they were created.
    uint64_t order_ = 0;
    size_t slot_ = 0;  // index in the world's object list
};

}  // namespace engine

#include "platform/core/Transform.h"

namespace engine {

// Calls f on this object, then on its children in order, and returns false once f has asked to
// stop. An inactive object returns true instead, so its subtree is skipped but the walk goes on
// with its siblings.
template <class F>
bool GameObject::VisitDepthFirst(bool includeInactive, F&& f) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!f(*this)) return false;
    for (int i = 0; i < transform_->childCount(); ++i)
        if (!transform_->GetChild(i)->gameObject().VisitDepthFirst(includeInactive, f)) return false;
    return true;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject().template GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
