/*
 * Keeps parent and child links in step and converts between local and world space. Rotation and
 * scale are stored relative to the parent; world values are worked out on each call by walking up
 * the parents, so moving a parent needs no update of its children, and a deep tree costs more to
 * read. Beside the quaternion sits a set of Euler angles, used while hasEulerHint_ is true so that
 * angles read back as they were set, apart from wrapping.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {

Transform::~Transform() {
    // The world detaches children and parent before deleting; this only guards direct deletes.
    for (Transform* c : children_) c->parent_ = nullptr;
    if (parent_) {
        auto& s = parent_->children_;
        s.erase(std::remove(s.begin(), s.end(), this), s.end());
    }
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    parent_ = nullptr;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // World values are read before the links change, since they depend on the old parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    // Read while still attached: a child's own scene_ is null, so an object turned into a root
    // must be given the scene its tree was in.
    Scene* oldScene = gameObject().scene();
    DetachFromParent();
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(this);
        gameObject().scene_ = nullptr;
    } else {
        gameObject().scene_ = oldScene;
    }
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // World scale 2 under a parent of 4 gives local 0.5; under a parent scale of 0 the value
        // is kept as it is rather than divided.
        auto safeDiv = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
        localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
    }
    gameObject().RefreshActiveInHierarchy(parent_ ? parent_->gameObject().activeInHierarchy() : true);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        Transform* next = nullptr;
        // The first child with the name is followed and there is no way back: with two children
        // "a", "a/b" is looked for only under the first.
        for (Transform* c : cur->children_)
            if (!c->gameObject().destroyPending() && c->gameObject().name() == part) {
                next = c;
                break;
            }
        if (slash == std::string::npos) return next;
        cur = next;
        start = slash + 1;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // Clamped after the removal, so index is the final place: among 3 children, 9 becomes 2, the
    // last.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

Mat4 Transform::localToWorldMatrix() const {
    Mat4 local = Mat4::TRS(localPosition(), localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition()) : localPosition(); }

void Transform::setPosition(Vec3 p) { setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p); }

void Transform::setLocalRotation(Quat q) {
    localRotation_ = q;
    // The stored angles no longer describe this rotation.
    hasEulerHint_ = false;
}

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

// World is parent times local, so local is the parent's inverse times world.
void Transform::setRotation(Quat q) { setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q); }

Vec3 Transform::localEulerAngles() const { return hasEulerHint_ ? eulerHint_ : localRotation_.eulerAngles(); }

void Transform::setLocalEulerAngles(Vec3 deg) {
    localRotation_ = Quat::Euler(deg);
    // Brings degrees into 0 to 360: 450 becomes 90 and -90 becomes 270.
    auto wrap = [](float d) {
        d = std::fmod(d, 360.f);
        return d < 0 ? d + 360.f : d;
    };
    eulerHint_ = {wrap(deg.x), wrap(deg.y), wrap(deg.z)};
    hasEulerHint_ = true;
}

Vec3 Transform::eulerAngles() const { return parent_ ? rotation().eulerAngles() : localEulerAngles(); }

void Transform::setEulerAngles(Vec3 deg) {
    if (!parent_) {
        setLocalEulerAngles(deg);
        return;
    }
    setRotation(Quat::Euler(deg));
}

void Transform::Rotate(Vec3 eulerDeg) {
    // Adding to the angles avoids the quaternion round trip: 350 plus 20 is stored as 10.
    if (!parent_ && hasEulerHint_ && eulerDeg.x == 0 && eulerDeg.y == 0) {
        setLocalEulerAngles(eulerHint_ + eulerDeg);  // keep pure 2D spins exact
        return;
    }
    setLocalRotation(localRotation_ * Quat::Euler(eulerDeg));
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    // Rotation is left out of the product, so under a turned, unevenly scaled parent the result is
    // approximate.
    if (parent_) s = Vec3::Scale(parent_->lossyScale(), s);
    return s;
}

}  // namespace engine
