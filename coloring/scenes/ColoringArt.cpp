/*
 * Draws the button glyphs and brush discs in code as 128-pixel sprites. A glyph is a distance
 * function put together by Shape from simple parts; Paint evaluates a colour at each pixel centre,
 * Coverage turns distance into a soft edge, and Over stacks the layers from the rim upwards. Paint
 * keeps finished sprites by name, so a name has to stand for everything that affects the picture.
 */
#include "coloring/scenes/ColoringArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

namespace coloring_scenes::art {

namespace {

using engine::Color32;
using engine::Vec2;

// The glyph and disc coordinates are written out for 128, so changing this alone would crop or
// misplace the drawings.
constexpr int kSize = 128;
constexpr float kRim = 5;  // dark rim around a glyph, pixels

// Signed distance (pixels, negative inside) of a glyph part.
using Sdf = std::function<float(Vec2)>;

Sdf Capsule(Vec2 a, Vec2 b, float r) {
    return [=](Vec2 p) {
        const Vec2 pa = p - a, ba = b - a;
        // h is how far along the segment the nearest point lies; the clamp gives round ends. From
        // {30, 64} to {78, 64} with r 11, the point {54, 80} has h 0.5 and distance 16 - 11 = 5.
        // The ends must differ, or this divides by zero.
        const float h = std::clamp((pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y), 0.f, 1.f);
        return (pa - ba * h).magnitude() - r;
    };
}

Sdf Polygon(std::vector<Vec2> v) {
    return [v](Vec2 p) {
        float d = 1e9f;
        bool inside = false;
        // j trails i by one, so the first edge handled is the one that closes the outline from
        // last corner to first.
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            const Vec2 e = v[j] - v[i], w = p - v[i];
            const float h = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.f, 1.f);
            d = std::min(d, (w - e * h).magnitude());
            // Counts the edges crossed to the right of p; an odd count means inside. The first
            // test passes only if the edge's ends lie on different sides in height, so e.y is not
            // zero in the division.
            if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < v[i].x + e.x * (p.y - v[i].y) / e.y)
                inside = !inside;
        }
        return inside ? -d : d;
    };
}

// Part of a ring between angles a0 and a1 (radians, counter-clockwise), ends cut square.
Sdf Arc(Vec2 c, float radius, float width, float a0, float a1) {
    // As y grows downwards here, -pi/2 is the top of the ring and pi/2 the bottom; Undo's arc
    // between them covers the right half.
    return [=](Vec2 p) {
        const Vec2 q = p - c;
        float a = std::atan2(q.y, q.x);
        while (a < a0) a += 6.2831853f;
        // Within the angles the distance is to the ring's middle line. Beyond them it is to the
        // nearer end point, which rounds the end with radius width / 2.
        if (a <= a1) return std::fabs(q.magnitude() - radius) - width / 2;
        const Vec2 e0{c.x + std::cos(a0) * radius, c.y + std::sin(a0) * radius};
        const Vec2 e1{c.x + std::cos(a1) * radius, c.y + std::sin(a1) * radius};
        return std::min((p - e0).magnitude(), (p - e1).magnitude()) - width / 2;
    };
}

Sdf Ring(Vec2 c, float radius, float width) {
    return [=](Vec2 p) { return std::fabs((p - c).magnitude() - radius) - width / 2; };
}

Sdf Union(std::vector<Sdf> parts) {
    return [parts](Vec2 p) {
        float d = 1e9f;
        for (const Sdf& s : parts) d = std::min(d, s(p));
        return d;
    };
}

Sdf Mirror(Sdf s) {
    // Reflects the point asked about, not the shape: a query at x 30 reads the original at 98.
    // Distances are unchanged, so the rim stays equally wide.
    return [s](Vec2 p) { return s({kSize - p.x, p.y}); };
}

// Coordinates: pixels from the top-left of a 128 square, as the glyph is drawn on paper.
Sdf Shape(Glyph g) {
    switch (g) {
        case Glyph::ArrowRight:
            return Union({Capsule({30, 64}, {78, 64}, 11), Polygon({{66, 30}, {104, 64}, {66, 98}})});
        case Glyph::ArrowLeft:
            return Mirror(Shape(Glyph::ArrowRight));
        case Glyph::Undo:
            // A hook: the arc runs over the top and down the right, the head points left at its start.
            return Union({Arc({68, 70}, 30, 18, -3.1416f / 2, 3.1416f / 2), Capsule({68, 100}, {48, 100}, 9),
                          Polygon({{50, 20}, {22, 40}, {50, 60}})});
        case Glyph::Redo:
            return Mirror(Shape(Glyph::Undo));
        case Glyph::Trash:
            return Union({Polygon({{36, 44}, {92, 44}, {86, 108}, {42, 108}}),
                          Capsule({28, 34}, {100, 34}, 6),
                          Polygon({{52, 20}, {76, 20}, {76, 30}, {52, 30}})});
        case Glyph::ZoomIn:
        case Glyph::ZoomOut: {
            std::vector<Sdf> parts{Ring({54, 54}, 28, 12), Capsule({76, 76}, {104, 104}, 9),
                                   Capsule({40, 54}, {68, 54}, 6)};
            if (g == Glyph::ZoomIn) parts.push_back(Capsule({54, 40}, {54, 68}, 6));
            return Union(parts);
        }
        case Glyph::Fit: {
            // Four corners of a frame around a square: "all of the picture".
            std::vector<Sdf> parts;
            for (float sx : {-1.f, 1.f})
                for (float sy : {-1.f, 1.f}) {
                    // For sx and sy of -1 the corner is {24, 24}, with arms running inwards to
                    // {46, 24} and {24, 46}.
                    const Vec2 corner{64 + sx * 40, 64 + sy * 40};
                    parts.push_back(Capsule(corner, {corner.x - sx * 22, corner.y}, 6));
                    parts.push_back(Capsule(corner, {corner.x, corner.y - sy * 22}, 6));
                }
            parts.push_back(Polygon({{50, 50}, {78, 50}, {78, 78}, {50, 78}}));
            return Union(parts);
        }
        case Glyph::Check:
            return Union({Capsule({30, 66}, {54, 92}, 10), Capsule({54, 92}, {100, 38}, 10)});
    }
    // A value outside the cases is far from everything, which paints a fully transparent sprite.
    return [](Vec2) { return 1e9f; };
}

float Coverage(float d) {
    // The edge fades over one pixel: distance -0.5 gives 1, 0 gives 0.5, and 0.5 gives 0.
    return std::clamp(0.5f - d, 0.f, 1.f);
}

std::shared_ptr<engine::Sprite> Paint(const std::string& name, const std::function<Color32(Vec2)>& colourAt) {
    // Kept for the process: drawing is the slow part, and the sprites belong to no scene.
    static std::map<std::string, std::shared_ptr<engine::Sprite>> cache;
    // A known name returns its sprite without calling colourAt, so a different drawing under the
    // same name would never appear.
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::vector<Color32> px(static_cast<size_t>(kSize * kSize));
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)  // texture rows run from the bottom
            px[static_cast<size_t>(x + (kSize - 1 - y) * kSize)] = colourAt({x + 0.5f, y + 0.5f});
    auto tex = engine::Texture2D::FromPixels(kSize, kSize, std::move(px));
    auto sprite = engine::Sprite::Create(tex, {0, 0, kSize, kSize});
    sprite->name = name;
    cache[name] = sprite;
    return sprite;
}

Color32 Over(Color32 top, float a, Color32 under) {
    // The weight a alone decides how much of top shows; top's own alpha is not read.
    auto mix = [a](uint8_t t, uint8_t u) { return static_cast<uint8_t>(std::lround(t * a + u * (1 - a))); };
    const float outA = a + under.a / 255.f * (1 - a);
    if (outA <= 0) return {0, 0, 0, 0};
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b),
            static_cast<uint8_t>(std::lround(outA * 255))};
}

}  // namespace

std::shared_ptr<engine::Sprite> GlyphSprite(Glyph glyph) {
    // Indexed by the glyph's enum value, so the order must follow the enum. Each name is also the
    // cache key and must be unique.
    static const char* names[] = {"arrow_left", "arrow_right", "undo", "redo", "trash",
                                  "zoom_in",    "zoom_out",    "fit",  "check"};
    const Sdf sdf = Shape(glyph);
    constexpr Color32 kInk{60, 50, 110, 255};
    return Paint(names[static_cast<int>(glyph)], [&](Vec2 p) {
        const float d = sdf(p);
        // The rim is the same shape grown by 5 pixels: at distance 3 the white is gone and the ink
        // is still full, and at 5.5 both have faded out.
        const Color32 rim{kInk.r, kInk.g, kInk.b, static_cast<uint8_t>(255 * Coverage(d - kRim))};
        return Over({255, 255, 255, 255}, Coverage(d), rim);
    });
}

std::shared_ptr<engine::Sprite> BrushDisc(Color32 c) {
    // Alpha is left out of the key because it does not affect the drawing: colours that differ
    // only in alpha share one disc.
    const std::string name =
        "brush_" + std::to_string(c.r) + "_" + std::to_string(c.g) + "_" + std::to_string(c.b);
    return Paint(name, [c](Vec2 p) {
        const float r = (p - Vec2{64, 64}).magnitude();
        const float rimA = Coverage(r - 60);                                       // dark outline
        const float whiteA = Coverage(r - 56);                                     // white ring
        const float paintA = Coverage(r - 46);                                     // the paint
        const float shine = Coverage((p - Vec2{50, 48}).magnitude() - 9) * 0.55f;  // a soft highlight
        Color32 out{70, 60, 110, static_cast<uint8_t>(255 * rimA)};
        // Layers go on from the widest to the narrowest, radius 60, 56, then 46, so each leaves a
        // ring of the one below. The highlight comes last, at 0.55 strength at most: over black
        // paint it gives 140 of 255.
        out = Over({255, 255, 255, 255}, whiteA, out);
        out = Over(c, paintA, out);
        return Over({255, 255, 255, 255}, shine * paintA, out);
    });
}

}  // namespace coloring_scenes::art
