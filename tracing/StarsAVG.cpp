/*
 * Waits one frame, then lights stars from the album's stored total and shape count; an album
 * manager that is not found lights none.
 */
#include "tracing/StarsAVG.h"

#include <cmath>

#include "platform/ui/Image.h"
#include "tracing/DataManager.h"
#include "tracing/ShapesManager.h"

namespace Letterpath {

int StarsAVG::Rate(int collected, int shapes) {
    if (shapes <= 0) return 0;  // an empty album has no mean
    // Seven stars over three shapes give 7 / 9 * 3 = 2.33, so two are lit; the result is held
    // within 0 to 3.
    const float rate = std::floor(static_cast<float>(collected) / (3.f * static_cast<float>(shapes)) * 3.f);
    return rate < 0 ? 0 : static_cast<int>(std::fmin(rate, 3.f));
}

void StarsAVG::Start() {
    StartCoroutine(Show());
}

engine::Task StarsAVG::Show() {
    co_await engine::NextFrame();
    const ShapesManager* m = ShapesManager::Find(shapesManagerReference);
    const int rate = m ? Rate(DataManager::GetCollectedStars(m), m->count()) : 0;
    for (int i = 0; i < 3; ++i)
        if (engine::Image* star = stars[static_cast<size_t>(i)].get())
            star->sprite = i < rate ? starOn : starOff;
}

}  // namespace Letterpath
