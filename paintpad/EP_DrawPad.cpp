#include "paintpad/EP_DrawPad.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"

using namespace engine;

namespace {
// A stroke far outside the canvas must not stall a frame on stamps that land nowhere.
constexpr int kMaxSegments = 100000;

// One canvas color moved toward the brush by t = d / radius, and its bytes. The vector path does the
// same operations in the same order, so both give the same bits.
inline void Blend(Color& c, Color32& out, Color brush, float t) {
    c = {brush.r + (c.r - brush.r) * t, brush.g + (c.g - brush.g) * t, brush.b + (c.b - brush.b) * t,
         brush.a + (c.a - brush.a) * t};
    out = c.to32();
}

// Columns i0..i1 of a row, all inside the disc: column i lies at minX + i, the centre at centreX.
void BlendSpan(Color* now, Color32* px, int i0, int i1, float minX, float centreX, float dy2, float radius,
               Color brush) {
    int i = i0;
#if defined(__SSE2__)
    const __m128 vBrush = _mm_loadu_ps(&brush.r), vZero = _mm_setzero_ps(), vOne = _mm_set1_ps(1),
                 v255 = _mm_set1_ps(255), vMinX = _mm_set1_ps(minX), vCentre = _mm_set1_ps(centreX),
                 vDy2 = _mm_set1_ps(dy2),
                 vRadius = _mm_set1_ps(radius);
    for (; i + 3 <= i1; i += 4) {
        const __m128 column = _mm_cvtepi32_ps(_mm_setr_epi32(i, i + 1, i + 2, i + 3));
        const __m128 dx = _mm_sub_ps(vCentre, _mm_add_ps(vMinX, column));
        const __m128 t4 = _mm_div_ps(_mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(dx, dx), vDy2)), vRadius);
        alignas(16) float t[4];
        _mm_store_ps(t, t4);
        for (int k = 0; k < 4; ++k) {
            float* c = &now[i + k].r;
            __m128 v = _mm_add_ps(vBrush, _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(c), vBrush), _mm_set1_ps(t[k])));
            _mm_storeu_ps(c, v);
            v = _mm_mul_ps(_mm_min_ps(_mm_and_ps(_mm_cmpgt_ps(v, vZero), v), vOne), v255);
            const __m128i b = _mm_cvttps_epi32(v);
            const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(b, b), _mm_setzero_si128());
            const auto bytes = static_cast<uint32_t>(_mm_cvtsi128_si32(packed));
            px[i + k] = {static_cast<uint8_t>(bytes), static_cast<uint8_t>(bytes >> 8),
                         static_cast<uint8_t>(bytes >> 16), static_cast<uint8_t>(bytes >> 24)};
        }
    }
#endif
    for (; i <= i1; ++i) {
        const float dx = centreX - (minX + static_cast<float>(i));
        Blend(now[i], px[i], brush, std::sqrt(dx * dx + dy2) / radius);
    }
}

}  // namespace

void EP_DrawPad::Start() {
    SetUpPad();
    const int w = std::max(1, math::SafeTruncToInt(textureW));
    const int h = std::max(1, math::SafeTruncToInt(textureH));
    texture = std::make_shared<Texture2D>(w, h, "DrawPadCanvas");
    if (auto* sr = gameObject().GetComponent<SpriteRenderer>()) {
        if (!sr->material) sr->material = std::make_shared<Material>();
        sr->material->setMainTexture(texture);
    }
    nowTexture.assign(static_cast<size_t>(w) * static_cast<size_t>(h), canvasColorRaw);
    ChangeCanvasColorTo(canvasColorRaw, *texture);
}

void EP_DrawPad::OnClickClear() {
    ClearCanvas();
}

void EP_DrawPad::ClearCanvas() {
    if (texture) ChangeCanvasColorTo(canvasColorRaw, *texture);
}

void EP_DrawPad::ChangeCanvasColorTo(Color newColor, Texture2D& targetTex) {
    nowTexture.assign(static_cast<size_t>(targetTex.width()) * static_cast<size_t>(targetTex.height()), newColor);
    std::fill(targetTex.pixels().begin(), targetTex.pixels().end(), newColor.to32());
    targetTex.MarkDirty(0, 0, targetTex.width(), targetTex.height());
    targetTex.Apply();
}

void EP_DrawPad::PaintOnPos(Vec2 targetPos) {
    if (texture) PaintOnPos(targetPos, *texture);
}

void EP_DrawPad::PaintOnPos(Vec2 /*targetPos*/, Texture2D& targetTex) {
    const float radius = static_cast<float>(math::SafeTruncToInt(currentBrushSize * 0.5f));
    PaintStroke(
        [&](float chord) {
            const int whole = math::SafeTruncToInt(std::min(chord, static_cast<float>(kMaxSegments)));
            return static_cast<int>(std::min<long long>(kMaxSegments, static_cast<long long>(smoothness) * whole));
        },
        [&](Vec2 p) { ColorThePoint(p, radius, targetTex); });
    targetTex.Apply();
}

void EP_DrawPad::ColorThePointOnCurve(Vec2 startPos, Vec2 endPos, Vec2 control1, int segments, float radius,
                                      Texture2D& targetTex) {
    WalkCurve(startPos, endPos, control1, segments, [&](Vec2 p) { ColorThePoint(p, radius, targetTex); });
}

void EP_DrawPad::ColorThePoint(Vec2 pos, float radius, Texture2D& targetTex) {
    const int width = targetTex.width(), height = targetTex.height();
    if (nowTexture.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) return;
    if (!std::isfinite(pos.x) || !std::isfinite(pos.y) || !(radius > 0)) return;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const float minX = std::clamp(pos.x - radius, 0.f, w), minY = std::clamp(pos.y - radius, 0.f, h);
    const float maxX = std::clamp(pos.x + radius, 0.f, w), maxY = std::clamp(pos.y + radius, 0.f, h);
    const int blockWidth = static_cast<int>(maxX - minX), blockHeight = static_cast<int>(maxY - minY);
    if (blockWidth <= 0 || blockHeight <= 0) return;
    const int x0 = static_cast<int>(minX), y0 = static_cast<int>(minY);

    // Pixels at or beyond the radius keep their color, so only the disc inside the block is visited
    // and written; the texture already holds the rest.
    const float r2 = radius * radius;
    Color32* px = targetTex.data();
    for (int n = 0; n < blockHeight; ++n) {
        const float dy = pos.y - (minY + static_cast<float>(n));
        const float dy2 = dy * dy;
        if (!(dy2 < r2)) continue;
        // The disc's span in this row: guessed, then settled with the exact test (the distance grows
        // steadily away from the centre, so the span has no holes).
        auto inside = [&](int i) {
            const float dx = pos.x - (minX + static_cast<float>(i));
            return dx * dx + dy2 < r2;
        };
        const float half = std::sqrt(r2 - dy2);
        int i0 = std::clamp(static_cast<int>(std::floor(pos.x - half - minX)), 0, blockWidth - 1);
        int i1 = std::clamp(static_cast<int>(std::ceil(pos.x + half - minX)), 0, blockWidth - 1);
        while (i0 <= i1 && !inside(i0)) ++i0;
        while (i1 >= i0 && !inside(i1)) --i1;
        if (i0 > 0 && inside(i0 - 1)) i0 = 0;  // a guess short of the span (never seen): walk it all
        if (i1 < blockWidth - 1 && inside(i1 + 1)) i1 = blockWidth - 1;
        while (i0 <= i1 && !inside(i0)) ++i0;
        while (i1 >= i0 && !inside(i1)) --i1;
        const size_t row = static_cast<size_t>(y0 + n) * static_cast<size_t>(width) + static_cast<size_t>(x0);
        BlendSpan(nowTexture.data() + row, px + row, i0, i1, minX, pos.x, dy2, radius, currentColor);
    }
    targetTex.MarkDirty(x0, y0, blockWidth, blockHeight);
}
