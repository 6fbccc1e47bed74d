/*
 * Builds the small indicator of one page and links it to that page's Group. A click passes through
 * one handler shared by all indicators, which is looked up at click time, so it may be set after
 * they are built.
 */
#include "coloring/Pointer.h"

#include "coloring/Group.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Statics.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"

namespace Tintery {

std::function<void(Pointer&)> Pointer::clickHandler;

ENGINE_STATIC_RESET(Tintery_Pointer) {
    Pointer::clickHandler = nullptr;
}

void Pointer::CreatePointer(int groupIndex, engine::GameObject* levelsGroup,
                            const engine::Template& pointerPrefab, engine::Transform* pointersParent) {
    if (!levelsGroup || !pointerPrefab || !pointersParent) return;
    engine::GameObject* obj = engine::Resources::Instantiate(pointerPrefab, pointersParent);
    if (!obj) return;
    obj->setName(PageObjectName("Pointer-", groupIndex));
    obj->setTag("Pointer");
    obj->transform().setLocalScale({1, 1, 1});
    if (engine::RectTransform* rt = obj->rectTransform()) {
        rt->setOffsetMin({0, 0});
        rt->setOffsetMax({0, 0});
    }
    Pointer* pointer = obj->GetComponent<Pointer>();
    if (!pointer) pointer = &obj->AddComponent<Pointer>();
    // Null when the page has no Group, so the page should come from Group::CreateGroup.
    pointer->group = levelsGroup->GetComponent<Group>();
    if (auto* button = obj->GetComponent<engine::Button>()) {
        // The listener holds a Ref rather than a bare pointer, and checks it before each call in
        // case the indicator is gone.
        engine::Ref<Pointer> self = pointer;
        button->onClick.AddListener([self] {
            if (self && clickHandler) clickHandler(*self);
        });
    }
}

}  // namespace Tintery
