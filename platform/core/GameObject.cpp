/*
 * Builds a game object around its transform and keeps the cached active state of a whole subtree
 * up to date. The object owns its components, and the world hears of each one that goes through
 * Attach. SetActive changes the object's own flag, then RefreshActiveInHierarchy works out the
 * result here and in the children.
 */
#include "platform/core/GameObject.h"

#include "platform/core/RectTransform.h"
#include "platform/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name, bool rectTransform) : world_(&world), name_(std::move(name)) {
    std::unique_ptr<Transform> t;
    if (rectTransform)
        t = std::make_unique<RectTransform>();
    else
        t = std::make_unique<Transform>();
    // The transform does not go through Attach, so no OnComponentAdded is sent for it here.
    t->gameObject_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

RectTransform* GameObject::rectTransform() const { return dynamic_cast<RectTransform*>(transform_); }

Scene* GameObject::scene() const {
    const GameObject* g = this;
    while (g->transform_->parent()) g = &g->transform_->parent()->gameObject();
    return g->scene_;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_->OnComponentAdded(ref);
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    Transform* p = transform_->parent();
    RefreshActiveInHierarchy(p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    bool now = parentActive && activeSelf_;
    bool was = activeInHierarchy_;
    // Stored before the world is told, so hooks that ask already see the new state.
    activeInHierarchy_ = now;
    if (now && !was) world_->OnActivated(*this);
    if (!now && was) world_->OnDeactivated(*this);
    // Copy: hooks may reparent children.
    auto kids = transform_->children();
    for (Transform* c : kids) c->gameObject().RefreshActiveInHierarchy(now);
}

}  // namespace engine
