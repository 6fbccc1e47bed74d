#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Tintery {

class Group;

// A page indicator: a small button per page, named "Pointer-01", "Pointer-02", ...
class Pointer : public engine::Component {
public:
    engine::Ref<Group> group;  // the page it shows

    // Where an indicator's click goes: the scene's user-interface handler sets it (its
    // PointerButtonEvent). Clicks are dropped while it is empty.
    static std::function<void(Pointer&)> clickHandler;

    // Builds the indicator of page `groupIndex` (the page object `levelsGroup`) under `pointersParent`.
    // Does nothing when the page, the template or the parent is missing.
    static void CreatePointer(int groupIndex, engine::GameObject* levelsGroup,
                              const engine::Template& pointerPrefab, engine::Transform* pointersParent);
};

}  // namespace Tintery
