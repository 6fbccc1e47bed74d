/*
 * Creates the objects the shell's screens are made of, each under a given parent, and returns
 * references so the caller can go on adjusting them. A screen starts with MakeCanvas and passes
 * its transform down as the parent. Images, labels and buttons come back without a size or
 * position, which Place or Stretch sets afterwards.
 */
#include "shell/scenes/UiKit.h"

#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/scenes/SceneArt.h"

using namespace engine;

namespace shell_scenes {

GameObject& MakeCanvas(World& w, const std::string& name) {
    GameObject& go = w.CreateUIObject(name);
    go.AddComponent<Canvas>();
    auto& scaler = go.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = kReferenceResolution;
    // At 1920x1080 the scale is 1080 / 720 = 1.5; at 1440x1080 it is 1.5 as well, and the layout
    // is 960 units wide instead of 1280.
    scaler.matchWidthOrHeight = 1;
    return go;
}

RectTransform& Place(GameObject& go, Vec2 anchor, Vec2 pos, Vec2 size) {
    RectTransform& rt = *go.rectTransform();
    rt.anchorMin = anchor;
    rt.anchorMax = anchor;
    // With the pivot equal to the anchor, `pos` is the gap between matching points: for anchor {1,
    // 1} and pos {0, 0} the box's own corner lies on the parent's corner, fully inside it.
    rt.pivot = anchor;
    rt.sizeDelta = size;
    rt.setAnchoredPosition(pos);
    return rt;
}

RectTransform& Stretch(GameObject& go) {
    RectTransform& rt = *go.rectTransform();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 0.5f};
    // With the anchors on opposite corners, sizeDelta is added to the parent's size, so zero means
    // an exact fit that follows the parent when it is resized.
    rt.sizeDelta = {0, 0};
    rt.setAnchoredPosition({0, 0});
    return rt;
}

GameObject& MakeBox(World& w, const std::string& name, Transform* parent) {
    return w.CreateUIObject(name, parent);
}

GridLayoutGroup& MakeGrid(World& w, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos,
                          Vec2 size, Vec2 cell, Vec2 spacing) {
    GameObject& go = MakeBox(w, name, parent);
    Place(go, anchor, pos, size);
    auto& grid = go.AddComponent<GridLayoutGroup>();
    grid.cellSize = cell;
    grid.spacing = spacing;
    return grid;
}

Image& MakeImage(World& w, const std::string& name, Transform* parent, const std::string& spritePath,
                 Color fallback) {
    GameObject& go = w.CreateUIObject(name, parent);
    auto& image = go.AddComponent<Image>();
    image.sprite = Resources::Load<Sprite>(spritePath);
    // White leaves the sprite's own colours as they are; the fallback tints the plain rectangle
    // drawn without a sprite.
    image.color = image.sprite ? Color::white() : fallback;
    image.preserveAspect = true;
    return image;
}

Image& MakeBackground(World& w, Transform* parent) {
    Image& bg = MakeImage(w, "Background", parent, art::kBackground, kSoftSky);
    // Undoes MakeImage's setting, since keeping the proportions would leave bare strips on screens
    // of another shape.
    bg.preserveAspect = false;
    bg.raycastTarget = false;
    Stretch(bg.gameObject());
    return bg;
}

Text& MakeLabel(World& w, const std::string& name, Transform* parent, const std::string& text, int fontSize,
                TextAnchor alignment) {
    GameObject& go = w.CreateUIObject(name, parent);
    auto& label = go.AddComponent<Text>();
    label.text = text;
    label.font = art::kFont;
    label.fontSize = fontSize;
    label.alignment = alignment;
    label.color = kInk;
    // Text laid over a button must not catch the taps meant for it.
    label.raycastTarget = false;
    return label;
}

PictureButton MakePictureButton(World& w, const std::string& name, Transform* parent,
                                const std::string& facePath, const std::string& iconPath, float iconScale) {
    PictureButton b;
    // Without its picture a face still reads as a bright round button.
    b.face = &MakeImage(w, name, parent, facePath, Color{1.f, 0.83f, 0.23f, 1});
    b.root = &b.face->gameObject();
    b.button = &b.root->AddComponent<Button>();
    b.button->targetGraphic = b.face;

    b.icon = &MakeImage(w, "Icon", &b.root->transform(), iconPath, Color::clear());
    // The icon lies on top of the face, so it has to let taps through to the face, which is the
    // button's target.
    b.icon->raycastTarget = false;
    RectTransform& rt = *b.icon->gameObject().rectTransform();
    // Splits what the icon leaves free evenly between both sides: 0.72 gives a margin of 0.14 and
    // anchors from 0.14 to 0.86. Being fractions of the face, they still hold when the face is
    // sized later.
    const float margin = (1 - iconScale) / 2;
    rt.anchorMin = {margin, margin};
    rt.anchorMax = {1 - margin, 1 - margin};
    rt.sizeDelta = {0, 0};
    return b;
}

void ShowMusicPictures(MusicToggleBase& toggle, Image& icon) {
    toggle.musicOn = Resources::Load<Sprite>(art::kMusicOn);
    toggle.musicOff = Resources::Load<Sprite>(art::kMusicOff);
    // Points at the icon rather than the face, so a change of picture leaves the round face alone.
    toggle.musicButton = &icon;
}

}  // namespace shell_scenes
