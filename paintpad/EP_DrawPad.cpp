#include "paintpad/EP_DrawPad.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"

using namespace engine;

namespace {
// A stroke far outside the canvas must not stall a frame on stamps that land nowhere.
constexpr int kMaxSegments = 100000;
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
    const Color brush = currentColor;
    Color32* px = targetTex.data();
    for (int n = 0; n < blockHeight; ++n) {
        const float dy = pos.y - (minY + static_cast<float>(n));
        const float dy2 = dy * dy;
        if (!(dy2 < r2)) continue;
        const float half = std::sqrt(r2 - dy2);
        const int i0 = std::max(0, static_cast<int>(std::floor(pos.x - half - minX)));
        const int i1 = std::min(blockWidth - 1, static_cast<int>(std::ceil(pos.x + half - minX)));
        const size_t row = static_cast<size_t>(y0 + n) * static_cast<size_t>(width) + static_cast<size_t>(x0);
        for (int i = i0; i <= i1; ++i) {
            const float dx = pos.x - (minX + static_cast<float>(i));
            const float d2 = dx * dx + dy2;
            if (!(d2 < r2)) continue;
            const float t = std::sqrt(d2) / radius;
            Color& c = nowTexture[row + static_cast<size_t>(i)];
            c = {brush.r + (c.r - brush.r) * t, brush.g + (c.g - brush.g) * t, brush.b + (c.b - brush.b) * t,
                 brush.a + (c.a - brush.a) * t};
            px[row + static_cast<size_t>(i)] = c.to32();
        }
    }
    targetTex.MarkDirty(x0, y0, blockWidth, blockHeight);
}
