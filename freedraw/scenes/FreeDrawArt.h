#pragma once
#include <memory>
#include <string>

#include "platform/render/Gradient.h"

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

// Pictures of the drawing board that the content does not carry, drawn once per process: the
// paint drops and crayons of each color (their gradient from top to bottom), the thickness dots and
// the crayon's paper grain.
namespace freedraw_scenes::art {

// A drop of paint with a drip, for the paint tool's colors; the pivot is its middle.
std::shared_ptr<engine::Sprite> PaintDrop(const std::string& name, const engine::Gradient& colour);
// A crayon pointing up-left; the pivot is its tip, so a cursor showing it draws at the tip.
std::shared_ptr<engine::Sprite> Crayon(const std::string& name, const engine::Gradient& colour);
// A white disc `fraction` of the picture wide with a soft rim, tinted by its image.
std::shared_ptr<engine::Sprite> Dot(float fraction);
// White with uneven alpha: strokes wearing it look drawn on paper with wax.
std::shared_ptr<engine::Texture2D> CrayonGrain();

inline std::string Stamp(const std::string& name) {
    return "freedraw/stamps/" + name;
}
inline std::string Icon(const std::string& name) {
    return "freedraw/icons/" + name;
}
inline std::string Texture(const std::string& name) {
    return "freedraw/textures/" + name;
}
inline constexpr const char* kStampSound = "freedraw/sounds/stamp";

}  // namespace freedraw_scenes::art
