#pragma once
#include <memory>
#include <vector>

#include "paintpad/EP_PaintPad.h"

namespace engine {
class Material;
class RenderTarget;
class Shader;
class Texture2D;
}  // namespace engine

// The finger-paint pad whose canvas is a render target: each stamp is the brush drawn into it, and a
// bounded list of canvas snapshots gives undo and redo.
class EP_DrawPadRT : public EP_PaintPad {
public:
    std::shared_ptr<engine::RenderTarget> rtSource;
    std::shared_ptr<engine::Material> canvasTexMat;
    const engine::Shader* canvasShader = nullptr;
    std::shared_ptr<engine::Material> brushTexMat;
    std::shared_ptr<engine::Texture2D> brush;
    const engine::Shader* brushShader = nullptr;
    // Snapshots, oldest first; the one at totalHistoryRT matches the canvas after a stroke.
    std::vector<std::shared_ptr<engine::RenderTarget>> historyRT;
    int maxHistoryRT = 10;
    int totalHistoryRT = 0;

    void Start() override;

    void OnClickClear() override;
    void OnClickUndo();
    void OnClickRedo();

    void ChangeCurrentColorTo(engine::Color newColor) override;
    void ChangeCanvasColorTo(engine::Color newColor);
    void ClearCanvas();

    void OnPressDownDrawPad(engine::Vec2 pos) override;
    void OnPressUpDrawPad() override;
    void PaintOnPos(engine::Vec2 targetPos) override;
    void ColorThePointOnCurve(engine::Vec2 startPos, engine::Vec2 endPos, engine::Vec2 control1, int segments);
    // The brush, `currentBrushSize` square, centred on `pos` (canvas pixels from the bottom-left).
    void ColorThePoint(engine::Vec2 pos);

    void KeepForUndo();
    void KeepForRedo();
    void AddToHistoryRT();
};
