/*
 * Declares an object's place in the hierarchy: links to parent and children, and a local position,
 * rotation and scale from which world values are computed on demand. The setters for world values
 * convert to the parent's space and then store local ones. The links go both ways, so they must
 * change together.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

// Position, rotation and scale relative to the parent; children in sibling order.
class Transform : public Component {
public:
    ~Transform() override;

    Transform* parent() const { return parent_; }
    Transform* root();
    // worldPositionStays keeps world position, rotation and scale across the change.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;  // nullptr when out of range
    // Direct child by name, or a path "a/b" of names; inactive children included.
    Transform* Find(const std::string& nameOrPath) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* other) const;

    // Virtual, so a subclass can derive the position from other data; the world conversions go
    // through these two rather than localPosition_.
    virtual Vec3 localPosition() const { return localPosition_; }
    virtual void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 position() const;
    void setPosition(Vec3 p);

    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(Vec3 deg);
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 deg);
    void Rotate(Vec3 eulerDeg);

    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 lossyScale() const;

    // Moves along the world axes, whatever the object's rotation.
    void Translate(Vec3 delta) { setPosition(position() + delta); }

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vec3 TransformPoint(Vec3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vec3 InverseTransformPoint(Vec3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
    Vec3 TransformVector(Vec3 v) const { return localToWorldMatrix().MultiplyVector(v); }

    // A live reference: reparenting or destroying a child while looping over it invalidates the
    // iterators.
    const std::vector<Transform*>& children() const { return children_; }

private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();

    // Non-owning; while it is set, the parent's children_ holds this transform.
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    Vec3 eulerHint_{};
    // True while eulerHint_ describes localRotation_; starts true with zero angles.
    bool hasEulerHint_ = true;
};

}  // namespace engine
