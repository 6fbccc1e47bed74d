#include "coloring/FloodFill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "coloring/ShapesManager.h"
#include "platform/core/Log.h"
#include "platform/core/Statics.h"
#include "platform/core/World.h"
#include "platform/render/Texture2D.h"
#include "shell/Snapkit/AudioClips.h"

namespace Tintery {

using engine::Color32;

engine::Ref<FloodFill> FloodFill::instance;

ENGINE_STATIC_RESET(Tintery_FloodFill_instance) {
    FloodFill::instance.reset();
}

namespace {

uint32_t Bits(Color32 c) {
    uint32_t v;
    std::memcpy(&v, &c, sizeof v);
    return v;
}

uint32_t Load(const Color32* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Truncation toward zero of a tap coordinate, or false when it lands outside 0..size-1. Tested in
// double first: a NaN, an infinity or a huge value must never reach an integer conversion.
bool SeedCoordinate(float v, int size, int& out) {
    if (!std::isfinite(v)) return false;
    const double t = std::trunc(static_cast<double>(v));
    if (t < 0 || t >= static_cast<double>(size)) return false;
    out = static_cast<int>(t);
    return true;
}

struct Seed {
    int x, y;
};

// The scans below test four pixels per branch; open regions are long runs, so most of a fill's time
// is spent here.

// First column at or after x (below end) whose pixel is not `bits`, or end.
int SkipEqual(const Color32* row, int x, int end, uint32_t bits) {
    // Narrow corridors end at once; test the next pixels alone before going four at a time.
    if (x >= end || Load(row + x) != bits) return x;
    if (++x >= end || Load(row + x) != bits) return x;
    ++x;
    const uint64_t two = (uint64_t{bits} << 32) | bits;
    while (x + 4 <= end) {
        uint64_t a, b;
        std::memcpy(&a, row + x, sizeof a);
        std::memcpy(&b, row + x + 2, sizeof b);
        if (a != two || b != two) break;
        x += 4;
    }
    while (x < end && Load(row + x) == bits) ++x;
    return x;
}

// First column at or after x (below end) whose pixel is `bits`, or end.
int SkipOther(const Color32* row, int x, int end, uint32_t bits) {
    if (x >= end || Load(row + x) == bits) return x;
    ++x;
    while (x + 4 <= end) {
        const bool any = (Load(row + x) == bits) | (Load(row + x + 1) == bits) | (Load(row + x + 2) == bits) |
                         (Load(row + x + 3) == bits);
        if (any) break;
        x += 4;
    }
    while (x < end && Load(row + x) != bits) ++x;
    return x;
}

// Last column at or before x whose pixel is not `bits` (-1 when the row starts with them).
int SkipEqualLeft(const Color32* row, int x, uint32_t bits) {
    if (x < 0 || Load(row + x) != bits) return x;
    if (--x < 0 || Load(row + x) != bits) return x;
    --x;
    const uint64_t two = (uint64_t{bits} << 32) | bits;
    while (x >= 3) {
        uint64_t a, b;
        std::memcpy(&a, row + x - 3, sizeof a);
        std::memcpy(&b, row + x - 1, sizeof b);
        if (a != two || b != two) break;
        x -= 4;
    }
    while (x >= 0 && Load(row + x) == bits) --x;
    return x;
}

// Enqueues the first column of every run of `oldBits` pixels in row[x0, x1).
void SeedRuns(const Color32* row, int x0, int x1, int y, uint32_t oldBits, std::vector<Seed>& queue) {
    int x = x0;
    while (x < x1) {
        x = SkipOther(row, x, x1, oldBits);
        if (x == x1) break;
        queue.push_back({x, y});
        x = SkipEqual(row, x, x1, oldBits);
    }
}

}  // namespace

FloodFill::Region FloodFill::FillPixels(Color32* pixels, int width, int height, engine::Vec2 seed,
                                        Color32 newColor, Color32 oldColor) {
    Region region;
    int sx = 0, sy = 0;
    if (!pixels || width <= 0 || height <= 0 || !SeedCoordinate(seed.x, width, sx) ||
        !SeedCoordinate(seed.y, height, sy))
        return region;
    region.inside = true;
    const uint32_t oldBits = Bits(oldColor);
    // Refilling with the same color would re-seed forever.
    if (oldBits == Bits(newColor)) return region;
    // The picture changed between the request and the fill (two fingers on one region in one frame,
    // an undo and a tap together): the region tapped is gone, and a neighbour was never touched.
    if (Load(pixels + static_cast<size_t>(sx) + static_cast<size_t>(sy) * static_cast<size_t>(width)) != oldBits)
        return region;

    // Working memory kept between fills: a replay runs thousands of them in one frame.
    static thread_local std::vector<Seed> queue;
    queue.clear();
    size_t head = 0;
    queue.push_back({sx, sy});
    const size_t stride = static_cast<size_t>(width);

    while (head < queue.size()) {
        const Seed s = queue[head++];
        // Drop the consumed front now and then so a long fill does not hold every seed it made.
        if (head >= 4096 && head * 2 >= queue.size()) {
            queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(head));
            head = 0;
        }
        const int y = s.y;
        Color32* row = pixels + static_cast<size_t>(y) * stride;
        int xValue = s.x;
        // Left scan; a seed filled meanwhile by another run yields an empty run.
        xValue = SkipEqualLeft(row, xValue, oldBits) + 1;
        const int runStart = xValue;
        // Right scan, then the run is painted in one go.
        xValue = SkipEqual(row, xValue, width, oldBits);
        std::fill(row + runStart, row + xValue, newColor);
        // One seed where each run of old-color pixels begins in the rows below and above, within the
        // run's columns. Neither row was touched by this run, so looking after painting it sees
        // what a pixel-by-pixel walk would, and the region filled is the same.
        if (xValue > runStart) {
            if (y > 0) SeedRuns(row - stride, runStart, xValue, y - 1, oldBits, queue);
            if (y < height - 1) SeedRuns(row + stride, runStart, xValue, y + 1, oldBits, queue);
            if (region.empty()) {
                region.xMin = runStart, region.xMax = xValue - 1, region.yMin = region.yMax = y;
            } else {
                region.xMin = std::min(region.xMin, runStart);
                region.xMax = std::max(region.xMax, xValue - 1);
                region.yMin = std::min(region.yMin, y);
                region.yMax = std::max(region.yMax, y);
            }
        }
    }
    return region;
}

FloodFill::Region FloodFill::FillTexture(engine::Texture2D& texture, engine::Vec2 seed, Color32 newColor,
                                         Color32 oldColor) {
    const Region region =
        FillPixels(texture.data(), texture.width(), texture.height(), seed, newColor, oldColor);
    // Only changed pixels go up; an unchanged texture needs no upload at all.
    if (!region.empty()) {
        texture.MarkDirty(region.xMin, region.yMin, region.xMax - region.xMin + 1,
                          region.yMax - region.yMin + 1);
        texture.Apply();
    }
    return region;
}

void FloodFill::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

bool FloodFill::Accepts(Color32 newColor, Color32 oldColor) const {
    return oldColor != newColor &&
           std::find(allowedColors.begin(), allowedColors.end(), oldColor) != allowedColors.end();
}

void FloodFill::Fill(std::shared_ptr<engine::Texture2D> texture2D, engine::Vec2 clickPoint, Color32 newColor,
                     Color32 oldColor, bool addToHistory, bool playFillSFX) {
    if (!Accepts(newColor, oldColor)) return;
    StartCoroutine(FillCoroutine(std::move(texture2D), engine::Vec3(clickPoint.x, clickPoint.y, 0), newColor,
                                 oldColor, addToHistory, playFillSFX));
}

engine::Task FloodFill::FillCoroutine(std::shared_ptr<engine::Texture2D> texture2D, engine::Vec3 clickPoint,
                                      Color32 newColor, Color32 oldColor, bool addToHistory,
                                      bool playFillSFX) {
    // The fill is recorded on the picture whose texture it paints, taken now: the picture shown may
    // change before the fill runs.
    ShapesManager::ShapeRef target;
    if (addToHistory) target = ShapesManager::FindShape(texture2D.get());
    co_await engine::NextFrame{};
    if (!texture2D) co_return;
    const Region region = FillTexture(*texture2D, {clickPoint.x, clickPoint.y}, newColor, oldColor);
    if (!region.inside || region.empty()) co_return;

    if (addToHistory) {
        ShapesManager::Shape* shape = target.get();
        if (!shape) {
            if (target.store)
                engine::Log::Warning("FloodFill: no picture " + std::to_string(target.shape) + " in album " +
                                     std::to_string(target.album) + " to record the fill in");
            co_return;
        }
        shape->history.AddToHistory({{clickPoint.x, clickPoint.y}, newColor, oldColor});
        target.store->SaveShapeSoon(target.album, target.shape);
    }
    if (playFillSFX) {
        if (Snapkit::AudioClips* clips = Snapkit::AudioClips::instance.get()) clips->PlayPoppingBubbleSFX();
    }
}

}  // namespace Tintery
