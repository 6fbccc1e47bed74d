/*
 * Computes small pictures pixel by pixel, from the distance to a few simple shapes, layering
 * colors by coverage. The sprite functions pass a color function to Draw, which rasterizes it and
 * caches the sprite under its name. CrayonGrain fills its own texture and keeps it in a static.
 * Callers share the cached objects, so changing one changes it for everyone.
 */
#include "freedraw/scenes/FreeDrawArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

namespace freedraw_scenes::art {

namespace {

using engine::Color;
using engine::Vec2;

constexpr int kSize = 128;
const Color kRim{0.27f, 0.24f, 0.43f, 1};

// Coverage of a pixel by a shape at signed distance d (pixels, negative inside).
float Cover(float d) {
    // The edge ramp is one pixel wide: d = -0.5 gives 1, d = 0 gives 0.5 and d = 0.5 gives 0.
    return std::clamp(0.5f - d, 0.f, 1.f);
}

Color Blend(Color top, float a, Color under) {
    const float outA = a * top.a + under.a * (1 - a * top.a);
    // Channels are divided by outA below to undo the alpha weighting, so a fully clear result must
    // return before that division.
    if (outA <= 0) return {0, 0, 0, 0};
    auto ch = [&](float t, float u) { return (t * a * top.a + u * under.a * (1 - a * top.a)) / outA; };
    return {ch(top.r, under.r), ch(top.g, under.g), ch(top.b, under.b), outA};
}

float Segment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    // Clamping keeps the nearest point between the two ends, which rounds them. The ends must
    // differ, or this divides zero by zero.
    const float h = std::clamp(Vec2::Dot(pa, ba) / Vec2::Dot(ba, ba), 0.f, 1.f);
    return (pa - ba * h).magnitude();
}

// Pixels from the top-left, as drawn on paper; `pivot` in pixels from the top-left too.
std::shared_ptr<engine::Sprite> Draw(const std::string& name, Vec2 pivot,
                                     const std::function<Color(Vec2)>& at) {
    static std::map<std::string, std::shared_ptr<engine::Sprite>> cache;
    // The name alone is the key: a second call with the same name gets the first picture, whatever
    // its color function, so the name must reflect everything that changes the look.
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::vector<engine::Color32> px(static_cast<size_t>(kSize * kSize));
    // y counts down from the top but rows are stored bottom first, so y = 0 lands in row 127; the
    // pivot is flipped likewise.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            px[static_cast<size_t>(x + (kSize - 1 - y) * kSize)] = at({x + 0.5f, y + 0.5f}).to32();
    auto sprite = engine::Sprite::Create(engine::Texture2D::FromPixels(kSize, kSize, std::move(px)),
                                         {0, 0, kSize, kSize}, {pivot.x / kSize, 1 - pivot.y / kSize});
    sprite->name = name;
    cache[name] = sprite;
    return sprite;
}

}  // namespace

std::shared_ptr<engine::Sprite> PaintDrop(const std::string& name, const engine::Gradient& colour) {
    return Draw("drop_" + name, {64, 64}, [colour](Vec2 p) {
        // A round blob with a drip running down from it.
        const float blob = (p - Vec2{64, 58}).magnitude() - 42;
        const float drip = Segment(p, {84, 70}, {84, 112}) - 9;
        const float d = std::min(blob, drip);
        Color c = Blend(kRim, Cover(d - 5), Color::clear());
        c = Blend(Color::white(), Cover(d - 2), c);
        // The paint stops 2 pixels inside the outline, within white and rim rings. The gradient
        // runs from y = 16, the blob's top (58 - 42), to y = 112.
        c = Blend(colour.Evaluate(std::clamp((p.y - 16) / 96, 0.f, 1.f)), Cover(d + 2), c);
        return Blend(Color::white(), Cover((p - Vec2{48, 42}).magnitude() - 9) * 0.6f * Cover(d), c);
    });
}

std::shared_ptr<engine::Sprite> Crayon(const std::string& name, const engine::Gradient& colour) {
    // Along the diagonal from the tip (top-left) to the end (bottom-right).
    const Vec2 tip{14, 14}, shoulder{36, 36}, end{112, 112};
    return Draw("crayon_" + name, tip, [=](Vec2 p) {
        const Vec2 axis = (end - tip).normalized();
        const float along = Vec2::Dot(p - tip, axis);
        // The second vector is the axis turned by 90 degrees, so this is the distance from the
        // crayon's center line.
        const float across = std::fabs(Vec2::Dot(p - tip, {-axis.y, axis.x}));
        const float shoulderAt = (shoulder - tip).magnitude();
        const float length = (end - tip).magnitude();
        const float half = 17;
        // The cone narrows to the tip; the body is a band with a rounded end.
        const float coneHalf = half * std::clamp(along / shoulderAt, 0.f, 1.f);
        // The largest of the three distances is negative only where all are, which intersects the
        // side limit with both ends.
        const float body =
            std::max({across - (along < shoulderAt ? coneHalf : half), -along, along - length});
        const float d = body;
        Color c = Blend(kRim, Cover(d - 4), Color::clear());
        const float t = std::clamp(along / length, 0.f, 1.f);
        Color paint = colour.Evaluate(t);
        // A paper wrapper around the middle, with two stripes.
        const bool wrapper = along > 52 && along < 122;
        if (wrapper) paint = Blend(Color::white(), 0.35f, paint);
        if (std::fabs(along - 60) < 3 || std::fabs(along - 114) < 3) paint = Blend(kRim, 0.5f, paint);
        return Blend(paint, Cover(d), c);
    });
}

std::shared_ptr<engine::Sprite> Dot(float fraction) {
    const float r = std::clamp(fraction, 0.05f, 1.f) * (kSize / 2 - 6);
    // The radius in the key is truncated, so fractions giving the same whole radius share a
    // picture: 0.18 gives 10.44 and "dot_10".
    return Draw("dot_" + std::to_string(static_cast<int>(r)), {64, 64}, [r](Vec2 p) {
        const float d = (p - Vec2{64, 64}).magnitude() - r;
        return Blend(Color::white(), Cover(d), Color::clear());
    });
}

std::shared_ptr<engine::Texture2D> CrayonGrain() {
    static std::shared_ptr<engine::Texture2D> grain;
    if (grain) return grain;
    constexpr int w = 64, h = 32;
    std::vector<engine::Color32> px(static_cast<size_t>(w * h));
    // A fixed little hash, so the grain is the same every run.
    uint32_t s = 2166136261u;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Each value feeds the next, so changing the loop order or size changes the grain.
            s = (s ^ (static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u)) *
                16777619u;
            const float edge = std::min(y, h - 1 - y) < 3 ? 0.55f : 1.f;
            const float speck = static_cast<float>((s >> 8) & 255) / 255.f;
            const float a = edge * (speck < 0.22f ? 0.35f : 0.92f);
            px[static_cast<size_t>(x + y * w)] = {255, 255, 255, static_cast<uint8_t>(a * 255)};
        }
    grain = engine::Texture2D::FromPixels(w, h, std::move(px));
    return grain;
}

}  // namespace freedraw_scenes::art
