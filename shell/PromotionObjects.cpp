#include "shell/PromotionObjects.h"

#include "platform/core/Statics.h"

engine::Ref<engine::GameObject> PromotionObjects::item;
engine::Ref<engine::GameObject> PromotionObjects::list;

ENGINE_STATIC_RESET(PromotionObjects_objects) {
    PromotionObjects::item.reset();
    PromotionObjects::list.reset();
}

void PromotionObjects::ShowItem(bool show) {
    if (item) item->SetActive(show);
}

void PromotionObjects::ShowList(bool show) {
    if (list) list->SetActive(show);
}
