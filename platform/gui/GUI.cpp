/*
 * Controls drawn in immediate mode: each call appends draw commands to a shared list and answers
 * the pointer on the spot. A hook at the start of the world's GUI phase empties the list and
 * restarts the control ids, while the held control's id carries over so that a press in one pass
 * can be matched to its release in a later one. Ids are just call order, so controls must be
 * called in the same sequence from pass to pass while one is held.
 */
#include "platform/gui/GUI.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Input.h"
#include "platform/core/Statics.h"
#include "platform/core/World.h"

namespace engine {
namespace {
std::vector<GUIDrawCommand> g_commands;
int g_nextId = 0;
int g_hot = 0;  // control holding the pointer since its press, 0 for none
// The hook owns the token, so an entry expires with its world's hooks and a later world at the same
// address installs afresh.
struct Installed {
    const World* world;
    std::weak_ptr<int> token;
};
std::vector<Installed> g_installed;

// A point lies in (x, y, w, h) when x <= px < x + w and y <= py < y + h: an empty rectangle holds nothing.
bool Contains(Rect r, Vec2 p) { return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height; }
}  // namespace

ENGINE_STATIC_RESET(gui_state) { GUI::Reset(); }

Color GUI::color = Color::white();
bool GUI::enabled = true;

void GUI::Reset() {
    g_commands.clear();
    g_nextId = 0;
    g_hot = 0;
    color = Color::white();
    enabled = true;
    g_installed.clear();
}

void GUI::Install(World& world) {
    std::erase_if(g_installed, [](const Installed& e) { return e.token.expired(); });
    for (const auto& e : g_installed)
        if (e.world == &world) return;
    auto token = std::make_shared<int>(0);
    g_installed.push_back({&world, token});
    world.AddHook(Phase::GuiBegin, [token](World&) { BeginPass(); });
}

// A reference to the live list: its contents last until the next BeginPass or Reset.
const std::vector<GUIDrawCommand>& GUI::commands() { return g_commands; }

// The hold survives the pass in which the button comes up, because the controls called after this
// still need it to recognise their release.
void GUI::BeginPass() {
    g_commands.clear();
    g_nextId = 0;
    color = Color::white();
    enabled = true;
    // A release anywhere ends the hold, even over no control.
    if (!Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0)) g_hot = 0;
}

int GUI::NextControlId() { return ++g_nextId; }

// Flips y from bottom-up to top-down: on a 720 high screen, mouse y 700 becomes 20.
Vec2 GUI::PointerGui() {
    Vec3 m = Input::mousePosition();
    World* w = World::Current();
    float h = w ? static_cast<float>(w->screenHeight()) : 0.f;
    return {m.x, h - m.y};
}

void GUI::DrawTexture(Rect r, const std::shared_ptr<Texture2D>& tex) {
    if (!tex) return;
    g_commands.push_back({GUIDrawCommand::Kind::Texture, r, tex, color, {}});
}

void GUI::Label(Rect r, const std::string& text) {
    g_commands.push_back({GUIDrawCommand::Kind::Label, r, nullptr, color, text});
}

void GUI::Box(Rect r, const std::string& text) {
    g_commands.push_back({GUIDrawCommand::Kind::Box, r, nullptr, color, text});
}

bool GUI::PressedInside(Rect r) { return Input::GetMouseButtonDown(0) && Contains(r, PointerGui()); }

bool GUI::Button(Rect r, const std::string& text, const GUIStyle* style) {
    // Taken even when disabled, so toggling one control does not renumber those after it.
    const int id = NextControlId();
    // A null style draws a box, an empty one draws nothing.
    if (style && !style->empty()) {
        auto tex = (g_hot == id && style->active) ? style->active : style->normal;
        if (tex) g_commands.push_back({GUIDrawCommand::Kind::Texture, r, tex, color, text});
    } else if (!style) {
        g_commands.push_back({GUIDrawCommand::Kind::Box, r, nullptr, color, text});
    }
    if (!enabled) return false;
    if (PressedInside(r)) g_hot = id;
    // A click needs press and release inside the same control; releasing outside just drops the
    // hold.
    if (g_hot == id && Input::GetMouseButtonUp(0)) {
        g_hot = 0;
        return Contains(r, PointerGui());
    }
    return false;
}

bool GUI::Button(Rect r, const std::shared_ptr<Texture2D>& image, const GUIStyle* style) {
    if (image) g_commands.push_back({GUIDrawCommand::Kind::Texture, r, image, color, {}});
    // Passing null on would add a box on top of the image.
    GUIStyle none;
    return Button(r, "", style ? style : &none);
}

float GUI::HorizontalSlider(Rect r, float value, float left, float right, const GUIStyle* slider,
                            const GUIStyle* thumb) {
    const int id = NextControlId();
    const float lo = std::min(left, right), hi = std::max(left, right);
    // NaN would pass through clamp unchanged.
    if (std::isnan(value)) value = lo;
    value = std::clamp(value, lo, hi);
    const float thumbW = thumb && thumb->fixedWidth > 0 ? thumb->fixedWidth : r.height;
    const float travel = std::max(r.width - thumbW, 0.f);

    if (enabled) {
        if (PressedInside(r)) g_hot = id;
        if (g_hot == id && (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0))) {
            // Subtracting half the thumb centres it on the pointer: with x 100, width 220 and
            // thumb 20, pointer 160 gives 50 / 200 = 0.25.
            float t = travel > 0 ? (PointerGui().x - r.x - thumbW / 2) / travel : 0.f;
            t = std::clamp(t, 0.f, 1.f);
            value = left + (right - left) * t;
            // Rounding in the interpolation could land just past an end.
            value = std::clamp(value, lo, hi);
            if (Input::GetMouseButtonUp(0)) g_hot = 0;
        }
    }

    if (slider && slider->normal)
        g_commands.push_back({GUIDrawCommand::Kind::Texture, r, slider->normal, color, {}});
    else
        g_commands.push_back({GUIDrawCommand::Kind::Box, r, nullptr, color, {}});
    // Also works for reversed ranges: 2.5 between 10 and 0 gives 0.75. Equal ends would divide by
    // zero, so the thumb stays at the left.
    float t = right != left ? (value - left) / (right - left) : 0.f;
    Rect thumbRect{r.x + travel * t, r.y, thumbW, thumb && thumb->fixedHeight > 0 ? thumb->fixedHeight : r.height};
    g_commands.push_back({GUIDrawCommand::Kind::SliderThumb, thumbRect, thumb ? thumb->normal : nullptr, color, {}});
    return value;
}

}  // namespace engine
