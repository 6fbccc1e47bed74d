#pragma once
#include <memory>
#include <vector>

#include "paintpad/EP_PaintPad.h"

namespace engine {
class Texture2D;
}

// The finger-paint pad that paints soft discs into a texture on the CPU. The canvas colors live in
// `nowTexture`, so blending never reads the texture back; each stamp writes only its own block, and
// the texture goes up once per paint step.
class EP_DrawPad : public EP_PaintPad {
public:
    std::shared_ptr<engine::Texture2D> texture;
    // One color per canvas pixel, index x + y x width, row 0 at the bottom.
    std::vector<engine::Color> nowTexture;
    // Curve stamps per canvas pixel of curve chord.
    int smoothness = 2;

    void Start() override;

    void OnClickClear() override;
    void ChangeCanvasColorTo(engine::Color newColor, engine::Texture2D& targetTex);
    void ClearCanvas();

    void PaintOnPos(engine::Vec2 targetPos) override;
    void PaintOnPos(engine::Vec2 targetPos, engine::Texture2D& targetTex);
    void ColorThePointOnCurve(engine::Vec2 startPos, engine::Vec2 endPos, engine::Vec2 control1, int segments,
                              float radius, engine::Texture2D& targetTex);
    // A soft disc: full `currentColor` at `pos`, fading linearly to the canvas as it was at `radius`.
    void ColorThePoint(engine::Vec2 pos, float radius, engine::Texture2D& targetTex);
};
