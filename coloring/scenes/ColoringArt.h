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
