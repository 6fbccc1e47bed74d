/*
 * Fills the panel's slots from the shared feed and slides the panel out and back. Init records the
 * closed position and starts Fill; a press on the handle runs MoveToPosition, which calls Init
 * again once the panel is back in. Init must therefore run only while the panel is closed, since
 * OpenX measures from startPos.
 */
#include "promo/PushList.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "promo/PushController.h"
#include "promo/PushItem.h"

namespace Push {

void PushList::Start() {
    if (putImage) putImage->sprite = outSprite;
}

void PushList::OnEnable() {
    if (isMoving) {
        isMoving = false;
        transform().setLocalPosition({startPos.x, transform().localPosition().y, 0});
        if (putImage) putImage->sprite = outSprite;
        // Runs after the panel is put back, so startPos is taken from the closed position.
        Init();
    } else if (!isLoaded && started() && !fillTask_.running()) {
        // The started() test leaves out the first enable, when the controller has not yet placed
        // the panel and called Init.
        fillTask_ = StartCoroutine(Fill());
    }
}

void PushList::Init() {
    startPos = transform().localPosition();
    isLoaded = false;
    StopCoroutine(fillTask_);
    fillTask_ = StartCoroutine(Fill());
}

engine::Task PushList::Fill() {
    co_await engine::WaitUntil(
        [] { return PushController::instance && PushController::instance->isGetPushInfo; });
    std::vector<PushInfo>& entries = PushController::instance->pushInfoList;
    std::vector<PushItem*> slots;
    if (itemParent) slots = itemParent->gameObject().GetComponentsInChildren<PushItem>();
    for (std::size_t k = 1; k <= slots.size(); ++k) {
        PushItem* slot = slots[k - 1];
        // Stops an entry from appearing twice in one batch and keeps front() off an empty list:
        // two entries fill two slots and hide the third.
        if (entries.size() < k) {
            slot->gameObject().SetActive(false);
            continue;
        }
        const PushInfo& first = entries.front();
        slot->Init(first.icon, first.id, first.name, false);
        // Moves the used entry to the back of the shared list. With A B C D E and three slots, A B
        // C are shown and D E A B C is left, so the next batch is D E A. `first` refers to the
        // front element, so Init has to come before this.
        std::rotate(entries.begin(), entries.begin() + 1, entries.end());
    }
    isLoaded = true;
}

void PushList::OnPutEvent() {
    if (isMoving || !isLoaded) return;
    StartCoroutine(MoveToPosition());
}

float PushList::OpenX() const {
    const auto* rt = gameObject().rectTransform();
    const float w = rt ? rt->rect().width : 0;
    // A panel 180 wide at scale 1.1, closed at -640, opens at -442.
    return startPos.x + w * transform().localScale().x;
}

engine::Task PushList::MoveToPosition() {
    isMoving = true;
    const float openX = OpenX();
    engine::Vec3 pos = transform().localPosition();
    const engine::Vec3 target{pos.x >= openX - kOpenSlack ? startPos.x : openX, pos.y, 0};
    while (pos.x != target.x || pos.y != target.y || pos.z != target.z) {
        const engine::Vec3 towards = target - pos;
        const float distance = towards.magnitude();
        const float step = kSpeed * engine::Time::deltaTime();
        // Landing exactly on the target lets the equality tests end the loop. At 0.02 s a frame
        // the step is 40, so 198 units take five steps.
        pos = distance <= step ? target : pos + towards * (step / distance);
        transform().setLocalPosition(pos);
        if (pos.x == target.x && pos.y == target.y && pos.z == target.z) break;
        co_await engine::NextFrame();
    }
    isMoving = false;
    if (transform().localPosition().x >= openX - kOpenSlack) {
        if (putImage) putImage->sprite = inSprite;
    } else {
        if (putImage) putImage->sprite = outSprite;
        Init();
    }
}

}  // namespace Push
