#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "promo/PushController.h"

namespace testing_support {

// Makes `item` and `list` (either may be null) the promotion controller's objects, as the scenes
// see them, without the controller's feed task: its holder stays inactive and survives scene loads.
inline Push::PushController& UsePromotion(engine::World& w, engine::GameObject* item,
                                          engine::GameObject* list) {
    engine::GameObject& holder = w.CreateObject("FakePushController");
    holder.SetActive(false);
    w.DontDestroyOnLoad(&holder);
    auto& controller = holder.AddComponent<Push::PushController>();
    controller.itemObj = item;
    controller.listObj = list;
    Push::PushController::instance = &controller;
    return controller;
}

}  // namespace testing_support
