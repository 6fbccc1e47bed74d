#pragma once

namespace engine {

// Easing curves over normalised time. Every curve gives exactly 0 at t = 0 and 1 at t = 1; the Back
// and Elastic ones overshoot in between.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    OutCubic,
    InOutCubic,
    OutExpo,
    InOutExpo,
    OutBack,
    OutBounce,
    OutElastic,
};

// t is clamped to 0..1 (NaN counts as 0).
float EaseValue(Ease ease, float t);

}  // namespace engine
