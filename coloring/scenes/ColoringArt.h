#pragma once
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace engine {
class Sprite;
}

// Pictures of the coloring screens that the content does not carry: the button glyphs (white with a
// dark rim, to sit on the round coloured faces) and the brush discs. Drawn once per process.
namespace coloring_scenes::art {

enum class Glyph { ArrowLeft, ArrowRight, Undo, Redo, Trash, ZoomIn, ZoomOut, Fit, Check };

std::shared_ptr<engine::Sprite> GlyphSprite(Glyph glyph);
// A round paint drop of `color` with a white rim, as big as the round button faces.
std::shared_ptr<engine::Sprite> BrushDisc(engine::Color32 color);

// The coloring screen's palette, the same for both album families; white paints a region back to
// white.
inline constexpr engine::Color32 kBrushColours[] = {
    {231, 76, 60, 255},  {255, 146, 43, 255}, {255, 212, 59, 255}, {148, 216, 45, 255},
    {47, 158, 68, 255},  {32, 201, 151, 255}, {77, 171, 247, 255}, {54, 79, 199, 255},
    {151, 117, 250, 255}, {247, 131, 172, 255}, {156, 102, 68, 255}, {255, 255, 255, 255}};

// Content paths.
inline constexpr const char* kBackground = "ui/background";
inline constexpr const char* kPanel = "ui/panel";
inline constexpr const char* kBack = "ui/back";
inline constexpr const char* kClose = "ui/close";
inline constexpr const char* kMusicOn = "ui/music_on";
inline constexpr const char* kMusicOff = "ui/music_off";
inline std::string Round(const std::string& colour) {
    return "ui/round_" + colour;
}
inline std::string AlbumPicture(int album, int index) {
    return "coloring/album" + std::to_string(album) + "/" + std::to_string(index);
}
inline std::string AlbumCover(int album) {
    return "coloring/covers/album" + std::to_string(album);
}

}  // namespace coloring_scenes::art
