/*
 * Builds the scene of the pad that has undo and redo. The pad component must exist before
 * MakePadControls runs, since that call writes the first tool, color and brush size into it and
 * binds the shared buttons to it. The canvas transform it returns is then the parent of the two
 * extra buttons.
 */
#include <algorithm>
#include <cmath>
#include <memory>

#include "paintpad/EP_DrawPadRT.h"
#include "paintpad/scenes/PadArt.h"
#include "paintpad/scenes/PadLayout.h"
#include "paintpad/scenes/PaintPadScenes.h"
#include "platform/core/GameObject.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"

using namespace engine;

namespace {

// White, opaque at the centre and fading linearly to nothing at the rim: the soft round brush.
std::shared_ptr<Texture2D> SoftBrush(int size) {
    auto tex = std::make_shared<Texture2D>(size, size, "SoftBrush");
    const float r = static_cast<float>(size) / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Measured from the texel's centre, hence the added 0.5.
            const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
            // At size 32, r is 16: texel (16, 16) has d = 0.71 and alpha 243, while the corner (0,
            // 0) has d = 21.9 and would go negative without the clamp.
            const float a = std::clamp(1 - d / r, 0.f, 1.f);
            tex->SetPixel32(x, y, {255, 255, 255, static_cast<uint8_t>(a * 255)});
        }
    return tex;
}

}  // namespace

void BuildDrawPadRTScene(World& world) {
    auto& pad = paintpad_scenes::MakePadObject(world, "DrawPadRT").AddComponent<EP_DrawPadRT>();
    pad.canvasShader = &Shader::Fill();
    pad.brushShader = &Shader::TintedBrush();
    pad.brush = SoftBrush(32);
    pad.maxHistoryRT = 10;
    Transform* root = paintpad_scenes::MakePadControls(world, pad);
    namespace shell = shell_scenes::art;
    // Rows 1 and 2, because the clear button already holds row 0 at the right.
    shell_scenes::PictureButton undo =
        paintpad_scenes::MakeSideButton(world, root, "UndoButton", shell::kRoundGreen, paintpad_scenes::art::kUndo, true, 1);
    shell_scenes::PictureButton redo =
        paintpad_scenes::MakeSideButton(world, root, "RedoButton", shell::kRoundGreen, paintpad_scenes::art::kRedo, true, 2);
    shell_scenes::Bind(*undo.button, pad, &EP_DrawPadRT::OnClickUndo);
    shell_scenes::Bind(*redo.button, pad, &EP_DrawPadRT::OnClickRedo);
}
