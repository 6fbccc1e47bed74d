#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

// The promotion item and list as the scenes see them. The promotion controller publishes the objects
// here when it creates them; until then the handles are empty and every "if it exists" test is false.
class PromotionObjects {
public:
    static engine::Ref<engine::GameObject> item;
    static engine::Ref<engine::GameObject> list;

    // Show or hide, when the object exists.
    static void ShowItem(bool show);
    static void ShowList(bool show);
};
