/*
 * Finds the two keys around a time and blends their colours, accepting keys in any order without
 * modifying them.
 */
#include "platform/render/Gradient.h"

#include <algorithm>

namespace engine {

Color Gradient::Evaluate(float t) const {
    if (keys.empty()) return Color::white();
    auto byTime = [](const std::pair<float, Color>& a, const std::pair<float, Color>& b) {
        return a.first < b.first;
    };
    // Keys are usually written in order; sort a copy only when they are not.
    std::vector<std::pair<float, Color>> sorted;
    const auto* k = &keys;
    if (!std::is_sorted(keys.begin(), keys.end(), byTime)) {
        sorted = keys;
        std::stable_sort(sorted.begin(), sorted.end(), byTime);
        k = &sorted;
    }
    // Negated so that a NaN time also yields the first colour.
    if (!(t > k->front().first)) return k->front().second;
    if (t >= k->back().first) return k->back().second;
    for (size_t i = 1; i < k->size(); ++i) {
        const auto& [t1, c1] = (*k)[i];
        // The first key not before t closes the segment: between keys at 0 and 0.5, t = 0.25
        // blends halfway.
        if (t > t1) continue;
        const auto& [t0, c0] = (*k)[i - 1];
        float span = t1 - t0;
        return span > 0 ? Color::Lerp(c0, c1, (t - t0) / span) : c1;
    }
    return k->back().second;
}

}  // namespace engine
