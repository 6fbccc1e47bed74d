#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

// Pixel buffers of dropped textures kept for the next textures of about their size, so a scene that
// makes and drops big textures (a puzzle level after level) reuses warm memory instead of paying the
// page faults of fresh memory each time. Only big buffers are kept, and no more than a bounded total;
// any thread may take and give. Kept buffers are poisoned for AddressSanitizer, so a texture's pixels
// read after it is gone are still reported.
class PixelPool {
public:
    // Buffers smaller than this (pixels) are left to the allocator.
    static constexpr size_t kMinPixels = 4096;
    // Most bytes kept at once; the oldest buffers go first.
    static constexpr size_t kMaxBytes = size_t{8} << 20;

    // A buffer of `count` pixels. Zeros when `clear` or when freshly made; otherwise a reused buffer
    // holds whatever its last texture left, for callers that write every pixel.
    static std::vector<Color32> Take(size_t count, bool clear);
    // Keeps `pixels`' storage when it is big enough; `pixels` is left empty either way.
    static void Give(std::vector<Color32>&& pixels);

    static size_t keptBytes();
    // Frees every kept buffer.
    static void Clear();
};

}  // namespace engine
