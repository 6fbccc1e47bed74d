/*
 * Turns an image's rectangle, sprite and fill settings into a flat list of triangles. DrawRect
 * picks the area, UVRect the part of the texture, and BuildFillGeometry puts both in a QuadMap
 * that turns unit-square points into vertices. Position and UV come from the same fraction, so a
 * partial fill cuts the picture off rather than squeezing it. Linear fills emit one quad, the
 * radial fill a fan.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/Sprite.h"

namespace engine {

namespace {

// Maps a point of the unit square (0..1 on both axes) into the draw rect and the UV rect.
struct QuadMap {
    Rect pos, uv;
    Color color;
    UIVertex At(float fx, float fy) const {
        return {{pos.x + pos.width * fx, pos.y + pos.height * fy, 0},
                {uv.x + uv.width * fx, uv.y + uv.height * fy},
                color};
    }
    void Quad(std::vector<UIVertex>& out, float x0, float y0, float x1, float y1) const {
        UIVertex a = At(x0, y0), b = At(x1, y0), c = At(x1, y1), d = At(x0, y1);
        out.insert(out.end(), {a, b, c, a, c, d});
    }
};

// Radial fill as a fan from the centre. Angles are in degrees, 0 pointing right, counter-clockwise
// positive; the square's corners split the boundary into straight runs so the fan is exact.
void RadialFan(const QuadMap& m, std::vector<UIVertex>& out, int origin, bool clockwise, float amount) {
    static constexpr float kStart[4] = {270.f, 0.f, 90.f, 180.f};  // bottom, right, top, left
    // An origin outside 0 to 3 is clamped, so the table is not read out of bounds.
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float sign = clockwise ? -1.f : 1.f;
    const float sweep = amount * 360.f;
    auto point = [&](float s) {
        float a = (start + sign * s) * kDeg2Rad;
        float cx = std::cos(a), cy = std::sin(a);
        // Dividing by the larger component pushes the circle point out to the square's edge: at 45
        // degrees both are about 0.707, which gives the corner (1, 1). Sine and cosine are never
        // zero together, so k is not zero.
        float k = std::max(std::fabs(cx), std::fabs(cy));
        return m.At(0.5f + 0.5f * cx / k, 0.5f + 0.5f * cy / k);
    };
    std::vector<float> stops{0.f};
    std::vector<float> corners;
    for (float c : {45.f, 135.f, 225.f, 315.f}) {
        // How far into the sweep this corner is met. Adding 720 keeps fmod's input positive:
        // clockwise from the bottom, the corner at 225 gives 45 + 720 = 765, so 45.
        float s = std::fmod((c - start) * sign + 720.f, 360.f);
        if (s < sweep) corners.push_back(s);
    }
    std::sort(corners.begin(), corners.end());
    stops.insert(stops.end(), corners.begin(), corners.end());
    // Neighbouring stops make one triangle each: an amount of 0.25 from the bottom sweeps 90
    // degrees, with stops 0, 45 and 90, so two triangles.
    stops.push_back(sweep);
    const UIVertex centre = m.At(0.5f, 0.5f);
    for (size_t i = 0; i + 1 < stops.size(); ++i) {
        if (stops[i + 1] <= stops[i]) continue;
        out.insert(out.end(), {centre, point(stops[i]), point(stops[i + 1])});
    }
}

}  // namespace

Rect Image::UVRect() const {
    return sprite ? sprite->uvRect() : Rect{0, 0, 1, 1};
}

Rect Image::DrawRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    if (!preserveAspect || !sprite) return r;
    Rect sr = sprite->rect();
    // Empty or NaN sides would spoil the divisions below, so the rectangle stays as it is.
    if (!(sr.width > 0 && sr.height > 0 && r.width > 0 && r.height > 0)) return r;
    float spriteAspect = sr.width / sr.height;
    // A sprite of relatively wider shape keeps the width and loses height: 200 by 100 in a 100 by
    // 100 rectangle gives h = 50, and a pivot of 0.5 moves y up by 25.
    if (spriteAspect > r.width / r.height) {
        float h = r.width / spriteAspect;
        r.y += (r.height - h) * rt->pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteAspect;
        r.x += (r.width - w) * rt->pivot.x;
        r.width = w;
    }
    return r;
}

std::vector<UIVertex> Image::BuildFillGeometry() const {
    std::vector<UIVertex> out;
    const QuadMap m{DrawRect(), UVRect(), drawColor()};
    if (type != Type::Filled) {
        m.Quad(out, 0, 0, 1, 1);
        return out;
    }
    const float a = fillAmount;
    if (a <= 0) return out;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            if (fillOrigin == 1)
                m.Quad(out, 1 - a, 0, 1, 1);
            else
                m.Quad(out, 0, 0, a, 1);
            break;
        case FillMethod::Vertical:
            if (fillOrigin == 1)
                m.Quad(out, 0, 1 - a, 1, 1);
            else
                m.Quad(out, 0, 0, 1, a);
            break;
        case FillMethod::Radial360:
            RadialFan(m, out, fillOrigin, fillClockwise, a);
            break;
    }
    return out;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    // Stretched anchors would add their own span to sizeDelta, so they are brought together first.
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = sprite->rect().size();
}

}  // namespace engine
