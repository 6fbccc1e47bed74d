/*
 * Turns elapsed seconds into a bar length, a bar color and a star rating. The two limits are read
 * from the game manager's shape at each call, with 10 and 20 seconds standing in when there is
 * none. The rating is stored even when the bar or the star images are missing.
 */
#include "tracing/Progress.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "tracing/GameManager.h"
#include "tracing/Shape.h"

namespace Letterpath {

void Progress::Awake() {
    if (!progressImage) progressImage = gameObject().GetComponent<engine::Image>();
}

void Progress::SetProgress(float t) {
    int t3 = 10, t2 = 20;
    if (GameManager* gm = gameManager.get())
        if (Shape* s = gm->shape.get()) {
            t3 = s->threeStarsTimePeriod;
            t2 = s->twoStarsTimePeriod;
        }
    engine::Image* bar = progressImage.get();
    // With a limit of 20 the divisor is 21: the bar still shows 1/21 at t = 20 and is empty at 21.
    if (bar) bar->fillAmount = 1 - t / static_cast<float>(t2 + 1);
    int lit = 3;
    engine::Color color = kGreen;
    if (t >= 0 && t <= static_cast<float>(t3)) {
        starsNumber = WinDialog::StarsNumber::THREE;
    } else if (t > static_cast<float>(t3) && t <= static_cast<float>(t2)) {
        starsNumber = WinDialog::StarsNumber::TWO;
        lit = 2;
        color = kYellow;
    } else {
        // A negative t also ends here, since the first case asks for t >= 0.
        starsNumber = WinDialog::StarsNumber::ONE;
        lit = 1;
        color = kRed;
    }
    if (bar) bar->color = color;
    for (int i = 0; i < 3; ++i)
        if (engine::Image* star = levelStars[static_cast<size_t>(i)].get())
            star->sprite = i < lit ? starOn : starOff;
}

}  // namespace Letterpath
