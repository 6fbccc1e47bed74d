#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Texture2D;
class World;

// Look of an immediate-mode control: an optional background texture and text colour.
struct GUIStyle {
    std::shared_ptr<Texture2D> normal;
    std::shared_ptr<Texture2D> active;  // while pressed
    Color textColor = Color::white();
    int fontSize = 0;
    float fixedWidth = 0;   // slider thumbs: 0 means as wide as the track is high
    float fixedHeight = 0;
    bool empty() const { return !normal && !active; }
};

// One thing the GUI pass asked to draw, in call order; the drawing backend paints them over the scene.
struct GUIDrawCommand {
    enum class Kind { Texture, Box, Label, SliderThumb };
    Kind kind = Kind::Texture;
    Rect rect;  // GUI pixels, origin top left
    std::shared_ptr<Texture2D> texture;
    Color color = Color::white();
    std::string text;
};

// Immediate-mode controls for OnGUI. Coordinates are GUI pixels (origin top left, y down); the pointer is
// the mouse, which a touch of the first finger drives on phones.
class GUI {
public:
    static void DrawTexture(Rect r, const std::shared_ptr<Texture2D>& tex);
    static void Label(Rect r, const std::string& text);
    static void Box(Rect r, const std::string& text = "");
    // True on the frame the pointer is released inside `r` after being pressed inside it.
    static bool Button(Rect r, const std::string& text = "", const GUIStyle* style = nullptr);
    static bool Button(Rect r, const std::shared_ptr<Texture2D>& image, const GUIStyle* style = nullptr);
    // Dragging anywhere on the track sets the value; the result stays within [left, right].
    static float HorizontalSlider(Rect r, float value, float left, float right, const GUIStyle* slider = nullptr,
                                  const GUIStyle* thumb = nullptr);

    static Color color;  // tint of the following draws
    static bool enabled;  // disabled controls draw but do not react

    // Adds the per-frame hooks to a world (once per world).
    static void Install(World& world);
    static const std::vector<GUIDrawCommand>& commands();
    static void BeginPass();  // clears the draw list and numbers the controls afresh
    static void Reset();      // drops all state (tests)

private:
    static int NextControlId();
    static Vec2 PointerGui();
    static bool PressedInside(Rect r);
};

}  // namespace engine
