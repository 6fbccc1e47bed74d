/*
 * Paints strokes into a render target by stamping a tinted brush, and steps through canvas
 * snapshots for undo and redo. Start has to run first, since filling and stamping do nothing until
 * the target and materials exist. A press stores the canvas before the stroke, the base class's
 * paint steps stamp onto it, and the release stores the result. totalHistoryRT is the snapshot
 * index that undo and redo move.
 */
#include "paintpad/EP_DrawPadRT.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Shader.h"
#include "platform/render/SpriteRenderer.h"

using namespace engine;

namespace {
// A stroke far outside the canvas must not stall a frame on stamps that land nowhere.
constexpr int kMaxSegments = 100000;

std::shared_ptr<Material> MakeMaterial(const Shader* shader, const Shader& fallback) {
    return std::make_shared<Material>((shader ? *shader : fallback).name());
}
}  // namespace

// SetUpPad goes first because the target takes its size from textureW and textureH. The color
// calls go last because they write into the materials and target made before them.
void EP_DrawPadRT::Start() {
    SetUpPad();
    canvasTexMat = MakeMaterial(canvasShader, Shader::Fill());
    brushTexMat = MakeMaterial(brushShader, Shader::TintedBrush());
    rtSource = RenderTarget::Create(math::SafeTruncToInt(textureW), math::SafeTruncToInt(textureH), "DrawPadRT");
    if (auto* sr = gameObject().GetComponent<SpriteRenderer>()) {
        if (!sr->material) sr->material = std::make_shared<Material>();
        sr->material->SetRenderTarget("_MainTex", rtSource);
    }
    brushTexMat->setMainTexture(brush);
    ChangeCurrentColorTo(Color::black());
    ChangeCanvasColorTo(canvasColorRaw);
}

void EP_DrawPadRT::ChangeCurrentColorTo(Color newColor) {
    currentColor = newColor;
    if (brushTexMat) brushTexMat->setColor(newColor);
}

void EP_DrawPadRT::ChangeCanvasColorTo(Color newColor) {
    if (!canvasTexMat || !rtSource) return;
    canvasTexMat->SetVector("initialValue", {newColor.r, newColor.g, newColor.b, newColor.a});
    rtSource->Blit(*canvasTexMat);
}

void EP_DrawPadRT::ClearCanvas() {
    ChangeCanvasColorTo(canvasColorRaw);
}

// The snapshot must precede the first stamp, which Update paints right after this call.
void EP_DrawPadRT::OnPressDownDrawPad(Vec2 pos) {
    KeepForUndo();
    EP_PaintPad::OnPressDownDrawPad(pos);
}

void EP_DrawPadRT::OnPressUpDrawPad() {
    AddToHistoryRT();
    EP_PaintPad::OnPressUpDrawPad();
}

void EP_DrawPadRT::PaintOnPos(Vec2 /*targetPos*/) {
    PaintStroke(
        [](float chord) { return math::SafeTruncToInt(std::min(2 * chord, static_cast<float>(kMaxSegments))); },
        [&](Vec2 p) { ColorThePoint(p); });
}

void EP_DrawPadRT::ColorThePointOnCurve(Vec2 startPos, Vec2 endPos, Vec2 control1, int segments) {
    WalkCurve(startPos, endPos, control1, segments, [&](Vec2 p) { ColorThePoint(p); });
}

void EP_DrawPadRT::ColorThePoint(Vec2 pos) {
    if (!rtSource || !brushTexMat) return;
    const float half = currentBrushSize / 2;
    // The rectangle is measured from the top, so y is flipped: with textureH 100, pos.y 30 and
    // brush size 6 it spans 67 to 73, centred on 70.
    rtSource->DrawTexture({pos.x - half, textureH - pos.y - half, currentBrushSize, currentBrushSize},
                          *brushTexMat);
}

void EP_DrawPadRT::AddToHistoryRT() {
    if (!rtSource) return;
    if (!historyRT.empty() && static_cast<int>(historyRT.size()) >= maxHistoryRT) historyRT.erase(historyRT.begin());
    auto snapshot = RenderTarget::Create(rtSource->width(), rtSource->height(), "DrawPadRTSnapshot");
    snapshot->CopyFrom(*rtSource);
    historyRT.push_back(std::move(snapshot));
}

// A new stroke discards the redo branch. After three strokes (snapshots 0 to 3) and two undos the
// index is 1: snapshots 1 to 3 go, the current canvas becomes 1, and the release adds the new
// stroke as 2.
void EP_DrawPadRT::KeepForUndo() {
    if (!historyRT.empty()) {
        const size_t from = static_cast<size_t>(std::clamp<int>(totalHistoryRT, 0, static_cast<int>(historyRT.size())));
        historyRT.erase(historyRT.begin() + static_cast<std::ptrdiff_t>(from), historyRT.end());
    }
    AddToHistoryRT();
    // With a limit of 10 the index stops at 9, where the release puts the newest snapshot after
    // dropping the oldest.
    totalHistoryRT = std::min(totalHistoryRT + 1, maxHistoryRT - 1);
}

void EP_DrawPadRT::KeepForRedo() {
    AddToHistoryRT();
}

void EP_DrawPadRT::OnClickUndo() {
    if (historyRT.empty() || !rtSource) return;
    totalHistoryRT = std::max(totalHistoryRT - 1, 0);
    rtSource->CopyFrom(*historyRT[static_cast<size_t>(std::min<int>(totalHistoryRT, static_cast<int>(historyRT.size()) - 1))]);
}

void EP_DrawPadRT::OnClickRedo() {
    if (historyRT.empty() || !rtSource) return;
    totalHistoryRT = std::min(totalHistoryRT + 1, static_cast<int>(historyRT.size()) - 1);
    rtSource->CopyFrom(*historyRT[static_cast<size_t>(std::max(totalHistoryRT, 0))]);
}

// Dropping the snapshots means a clear cannot be undone.
void EP_DrawPadRT::OnClickClear() {
    ClearCanvas();
    historyRT.clear();
    totalHistoryRT = 0;
}
