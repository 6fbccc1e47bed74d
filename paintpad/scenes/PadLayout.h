#pragma once
#include <string>

#include "platform/core/Math.h"
#include "shell/scenes/UiKit.h"

class EP_PaintPad;

namespace engine {
class Transform;
class World;
}  // namespace engine

// The scene data both pads share: the camera, the canvas quad, the side buttons and the toolbox of
// color buttons.
namespace paintpad_scenes {

// The colors of the toolbox, left to right; the pads start with the last one, black.
inline constexpr engine::Color kPalette[] = {
    {0.93f, 0.20f, 0.20f, 1}, {1.00f, 0.55f, 0.10f, 1}, {1.00f, 0.84f, 0.10f, 1}, {0.55f, 0.85f, 0.20f, 1},
    {0.10f, 0.62f, 0.32f, 1}, {0.30f, 0.75f, 1.00f, 1}, {0.15f, 0.35f, 0.90f, 1}, {0.56f, 0.32f, 0.86f, 1},
    {1.00f, 0.46f, 0.72f, 1}, {0.56f, 0.34f, 0.18f, 1}, {0.55f, 0.56f, 0.60f, 1}, {0.00f, 0.00f, 0.00f, 1},
};
inline constexpr float kBrushSize = 16;

// The main camera, one unit high, and the pad's object: a unit quad its renderer fills with the
// canvas. Returns the pad's object, for the pad component.
engine::GameObject& MakePadObject(engine::World& w, const std::string& name);

// Home, pen, eraser and clear at the sides, the toolbox at the bottom with its switch, bound to
// `pad`; pen is the current tool and black the current color. Returns the canvas, for more buttons.
engine::Transform* MakePadControls(engine::World& w, EP_PaintPad& pad);

// A round button in the column at the left or right edge, `row` places from the top.
shell_scenes::PictureButton MakeSideButton(engine::World& w, engine::Transform* root, const std::string& name,
                                           const std::string& face, const std::string& icon, bool right,
                                           int row);

}  // namespace paintpad_scenes
