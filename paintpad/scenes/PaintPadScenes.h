#pragma once

namespace engine {
class World;
}

// The two finger-paint pads' scene paths, as the menu opens them.
inline constexpr const char* kDrawPadScene = "PaintPad/DrawPad";
inline constexpr const char* kDrawPadRTScene = "PaintPad/DrawPadRT";

// Registers both pad scenes.
void RegisterPaintPadScenes();

// The soft-brush texture pad: canvas, pen, eraser, clear, twelve colors in a sliding toolbox.
void BuildDrawPadScene(engine::World& world);
// The render-target pad: the same controls plus undo and redo over ten snapshots.
void BuildDrawPadRTScene(engine::World& world);
