#pragma once

// What the scenes do with the promotion controller's item and list (Push::PushController::itemObj
// and listObj): show or hide them, each only when it exists.
class PromotionObjects {
public:
    static void ShowItem(bool show);
    static void ShowList(bool show);
};
