#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextAnchor.h"
#include "shell/MusicToggleBase.h"
#include "shell/scenes/SceneArt.h"

namespace engine {
class GridLayoutGroup;
class Image;
class RectTransform;
class Text;
class Transform;
class World;
}  // namespace engine

// Building blocks of the shell's screens, in the app's look: pictures on round faces, the rounded
// font, soft colours.
namespace shell_scenes {

inline constexpr engine::Vec2 kReferenceResolution{1280, 720};
inline constexpr engine::Color kInk{0.25f, 0.22f, 0.45f, 1};  // text on the light backgrounds
inline constexpr engine::Color kSoftSky{0.85f, 0.94f, 1, 1};  // background when its picture is missing

// A screen-overlay canvas scaled from the reference resolution, following the height (match 1), so
// the layout keeps its rows and only gains or loses room at the sides from 4:3 to 21:9.
engine::GameObject& MakeCanvas(engine::World& w, const std::string& name);

// Anchors a rectangle at `anchor` (fractions of the parent), with the same pivot, at `pos`.
engine::RectTransform& Place(engine::GameObject& go, engine::Vec2 anchor, engine::Vec2 pos,
                             engine::Vec2 size);
// Fills the parent.
engine::RectTransform& Stretch(engine::GameObject& go);

engine::GameObject& MakeBox(engine::World& w, const std::string& name, engine::Transform* parent);
// A placed box laying its children out in `cell`-sized cells, `spacing` apart.
engine::GridLayoutGroup& MakeGrid(engine::World& w, const std::string& name, engine::Transform* parent,
                                  engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size, engine::Vec2 cell,
                                  engine::Vec2 spacing);
// An image showing the sprite at `spritePath`, or a plain `fallback` colour when there is none.
engine::Image& MakeImage(engine::World& w, const std::string& name, engine::Transform* parent,
                         const std::string& spritePath, engine::Color fallback = engine::Color::white());
// The soft full-screen background picture.
engine::Image& MakeBackground(engine::World& w, engine::Transform* parent);
engine::Text& MakeLabel(engine::World& w, const std::string& name, engine::Transform* parent,
                        const std::string& text, int fontSize,
                        engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);

struct PictureButton {
    engine::GameObject* root = nullptr;
    engine::Button* button = nullptr;
    engine::Image* face = nullptr;  // the round face; it takes the taps and the pressed look
    engine::Image* icon = nullptr;
};
// A round face with a picture on it; size it with Place afterwards. `iconScale` is the picture's
// share of the face.
PictureButton MakePictureButton(engine::World& w, const std::string& name, engine::Transform* parent,
                                const std::string& facePath, const std::string& iconPath,
                                float iconScale = 0.72f);

// Calls `fn` on `target` for every click, as long as the target lives.
template <class C>
void Bind(engine::Button& button, engine::Ref<C> target, void (C::*fn)()) {
    button.onClick.AddListener([target, fn] {
        if (C* c = target.get()) (c->*fn)();
    });
}
template <class C>
void Bind(engine::Button& button, C& target, void (C::*fn)()) {
    Bind(button, engine::Ref<C>(&target), fn);
}

// Gives the toggle its on and off pictures, shown on `icon`.
void ShowMusicPictures(MusicToggleBase& toggle, engine::Image& icon);

// The placed music on/off button on a `facePath` face; `Toggle` is the activity's kind of toggle.
template <class Toggle>
Toggle& MakeMusicToggle(engine::World& w, engine::Transform* parent, const std::string& facePath,
                        engine::Vec2 anchor, engine::Vec2 pos, engine::Vec2 size) {
    PictureButton b = MakePictureButton(w, "MusicToggle", parent, facePath, art::kMusicOn, 0.66f);
    Place(*b.root, anchor, pos, size);
    auto& toggle = b.root->AddComponent<Toggle>();
    ShowMusicPictures(toggle, *b.icon);
    Bind(*b.button, toggle, &Toggle::ToggleMusic);
    return toggle;
}

}  // namespace shell_scenes
