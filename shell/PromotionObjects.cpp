/*
 * Each call fetches the controller anew through its static reference, so calling before it exists,
 * or before the object does, changes nothing.
 */
#include "shell/PromotionObjects.h"

#include "platform/core/GameObject.h"
#include "promo/PushController.h"

void PromotionObjects::ShowItem(bool show) {
    if (Push::PushController* c = Push::PushController::instance.get(); c && c->itemObj)
        c->itemObj->SetActive(show);
}

void PromotionObjects::ShowList(bool show) {
    if (Push::PushController* c = Push::PushController::instance.get(); c && c->listObj)
        c->listObj->SetActive(show);
}
