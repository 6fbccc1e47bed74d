#pragma once
#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

// Colour keys over 0..1; between keys the colour is interpolated linearly.
struct Gradient {
    std::vector<std::pair<float, Color>> keys;  // (time, colour)

    // White when there are no keys; the end keys hold beyond their times.
    Color Evaluate(float t) const;
    static Gradient TwoColor(Color start, Color end) { return {{{0.f, start}, {1.f, end}}}; }
};

}  // namespace engine
