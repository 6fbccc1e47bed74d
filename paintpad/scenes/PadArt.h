#pragma once

// Resource paths of the finger-paint pictures, in one place so the content pipeline's names are easy
// to follow.
namespace paintpad_scenes::art {

inline constexpr const char* kPen = "paintpad/pen";
inline constexpr const char* kEraser = "paintpad/eraser";
inline constexpr const char* kClear = "paintpad/clear";
inline constexpr const char* kUndo = "paintpad/undo";
inline constexpr const char* kRedo = "paintpad/redo";
inline constexpr const char* kToolbox = "paintpad/toolbox";
inline constexpr const char* kSwatch = "paintpad/swatch";
inline constexpr const char* kSwatchRing = "paintpad/swatch_ring";
inline constexpr const char* kToolboxPanel = "paintpad/toolbox_panel";
// The two pads as the menu shows them.
inline constexpr const char* kPadSoft = "paintpad/pad_soft";
inline constexpr const char* kPadUndo = "paintpad/pad_undo";

}  // namespace paintpad_scenes::art
