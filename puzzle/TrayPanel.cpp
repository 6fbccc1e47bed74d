/*
 * Waits until the engine reports tray slots that differ from the last fitted ones, then takes
 * their bounding box in the panel's parent space, pads it, clips it to the parent's rectangle and
 * applies it. Unchanged slots cost only the comparison.
 */
#include "puzzle/TrayPanel.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "puzzle/PuzzleModule.h"

using namespace engine;

void TrayPanel::LateUpdate() {
    RectTransform* rt = panel.get();
    PuzzleModule* engine = PuzzleModule::Instance.get();
    if (!rt || !engine) return;
    std::vector<Rect> slots = engine->TraySlots();
    if (slots.empty() || slots == fitted_) return;
    fitted_ = slots;
    Transform* parent = rt->parent();
    if (!parent) return;
    // Slots are converted corner by corner; the seeds are inverted so that the first corner
    // replaces both.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Rect& r : slots)
        for (Vec2 k : {r.min(), r.max()}) {
            const Vec3 local = parent->InverseTransformPoint({k.x, k.y, 0});
            lo = {std::min(lo.x, local.x), std::min(lo.y, local.y)};
            hi = {std::max(hi.x, local.x), std::max(hi.y, local.y)};
        }
    // Grown by the padding, then kept on the screen.
    lo = lo - Vec2{padding, padding};
    hi = hi + Vec2{padding, padding};
    const RectTransform* screen = parent->gameObject().rectTransform();
    if (screen && screen->rect().width > 0) {
        const Rect r = screen->rect();
        lo = {std::max(lo.x, r.xMin() + screenMargin), std::max(lo.y, r.yMin() + screenMargin)};
        hi = {std::min(hi.x, r.xMax() - screenMargin), std::min(hi.y, r.yMax() - screenMargin)};
    }
    // With the anchors at one point, `sizeDelta` is the size itself: x from 80 to 320 gives a
    // width of 240 centred at 200.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
    rt->sizeDelta = hi - lo;
    rt->setAnchoredPosition((lo + hi) / 2);
}
