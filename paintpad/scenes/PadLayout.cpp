/*
 * Lays out what both pads have in common, in two stages. MakePadObject creates the camera and the
 * quad, the caller adds its pad component, and MakePadControls then builds the canvas with its
 * buttons and writes the starting tool, color and brush size into that component. MakeToolBox
 * comes last because it reads the starting color to place the selection ring. Clicks go straight
 * from the buttons to methods of the pad, which also keeps pointers to the parts it has to change
 * later.
 */
#include "paintpad/scenes/PadLayout.h"

#include <algorithm>
#include <memory>

#include "paintpad/EP_PaintPad.h"
#include "paintpad/scenes/PadArt.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/back.h"

using namespace engine;
using shell_scenes::Bind;
using shell_scenes::PictureButton;
using shell_scenes::Place;

namespace paintpad_scenes {
namespace {

// Layout at the reference height of 720; the canvas is 960 to 1680 units wide from 4:3 to 21:9.
constexpr float kEdge = 24;
constexpr float kTop = 20;
constexpr float kSideButton = 88;
constexpr float kSideGap = 20;
constexpr float kSwatch = 64;
constexpr float kSwatchGap = 12;
constexpr float kRing = 84;
// Swatches and ring must fit in this height; the ring, at 84, leaves 8 units above and below.
constexpr float kBoxHeight = 100;  // the toolbox slides by this much
constexpr float kBoxMargin = 20;
constexpr float kSwitch = 72;
constexpr float kSwitchGap = 8;
constexpr float kFit = 8;  // least room beside the toolbox
constexpr int kColors = static_cast<int>(std::size(kPalette));
const Color kPaper{0.98f, 0.97f, 0.93f, 1};  // around the canvas when the window changes its shape

void MakeToolBox(World& w, Transform* root, EP_PaintPad& pad) {
    // Twelve swatches and eleven gaps: 12 * 64 + 11 * 12 = 900, so the box is 940 wide with its
    // margins.
    const float rowWidth = kColors * kSwatch + (kColors - 1) * kSwatchGap;
    Image& panel = shell_scenes::MakeImage(w, "ToolBox", root, art::kToolboxPanel, Color::white());
    panel.preserveAspect = false;
    const float boxWidth = rowWidth + 2 * kBoxMargin;
    RectTransform& box = Place(panel.gameObject(), {0.5f, 0}, {0, 0}, {boxWidth, kBoxHeight});
    pad.toolBox = &box;
    // Screens narrower than 4:3 get the row a little smaller rather than cut at the sides.
    const float canvasWidth = shell_scenes::kReferenceResolution.y * static_cast<float>(w.screenWidth()) /
                              static_cast<float>(std::max(1, w.screenHeight()));
    // The box needs 956 units, so a 4:3 screen with 960 keeps full size. A square screen has 720,
    // giving k = 704 / 940, about 0.75. The scale is set on the box, so its children shrink with
    // it.
    if (canvasWidth < boxWidth + 2 * kFit) {
        const float k = (canvasWidth - 2 * kFit) / boxWidth;
        box.setLocalScale({k, k, 1});
    }

    PictureButton toggle = shell_scenes::MakePictureButton(w, "SwitchButton", &box, shell_scenes::art::kRoundPurple,
                                                           art::kToolbox, 0.66f);
    RectTransform& tab = Place(*toggle.root, {0.5f, 1}, {0, kSwitchGap}, {kSwitch, kSwitch});
    tab.pivot = {0.5f, 0};  // sits above the panel, so it stays on screen when the panel is away
    Bind(*toggle.button, pad, &EP_PaintPad::OnClickSwitch);

    Image& ring = shell_scenes::MakeImage(w, "ColorShadow", &box, art::kSwatchRing, shell_scenes::kInk);
    // The ring lies over a swatch and is larger than it, so it must not take the presses meant for
    // the color button.
    ring.raycastTarget = false;
    pad.colorShadow = &Place(ring.gameObject(), {0.5f, 0.5f}, {0, 0}, {kRing, kRing});

    const Ref<EP_PaintPad> target(&pad);
    for (int i = 0; i < kColors; ++i) {
        const Color c = kPalette[i];
        Image& swatch = shell_scenes::MakeImage(w, "Color" + std::to_string(i + 1), &box, art::kSwatch, c);
        swatch.color = c;
        // Centres the row on the box: with a pitch of 76, the first swatch is at -5.5 * 76 = -418
        // and the last at +418.
        const float x = (static_cast<float>(i) - static_cast<float>(kColors - 1) / 2) * (kSwatch + kSwatchGap);
        Place(swatch.gameObject(), {0.5f, 0.5f}, {x, 0}, {kSwatch, kSwatch});
        auto& button = swatch.gameObject().AddComponent<Button>();
        button.targetGraphic = &swatch;
        const Ref<GameObject> obj(&swatch.gameObject());
        // The listener holds references rather than raw pointers and tests both, so a click does
        // nothing once either is empty.
        button.onClick.AddListener([target, obj] {
            if (target && obj) target->OnClickColor(obj.get());
        });
        // Works only if currentColor was set before this function ran; without a match the ring
        // would stay at the centre of the box.
        if (c == pad.currentColor) ring.transform().setLocalPosition(swatch.transform().localPosition());
    }
}

}  // namespace

GameObject& MakePadObject(World& w, const std::string& name) {
    GameObject& camObj = w.CreateObject("Main Camera");
    camObj.setTag("MainCamera");
    camObj.transform().setLocalPosition({0, 0, -10});
    auto& cam = camObj.AddComponent<Camera>();
    // This is half the height of the view, so the view is as high as the unit quad.
    cam.orthographicSize = 0.5f;
    cam.backgroundColor = kPaper;

    GameObject& pad = w.CreateObject(name);
    auto& quad = pad.AddComponent<SpriteRenderer>();
    // A unit square; the material brings the canvas and the pad's scale its aspect.
    quad.sprite = Sprite::Create(nullptr, Rect{0, 0, 1, 1}, {0.5f, 0.5f}, 1);
    quad.material = std::make_shared<Material>();
    return pad;
}

PictureButton MakeSideButton(World& w, Transform* root, const std::string& name, const std::string& face,
                             const std::string& icon, bool right, int row) {
    PictureButton b = shell_scenes::MakePictureButton(w, name, root, face, icon, 0.66f);
    // Rows step down by 108 units from the top anchor: row 0 is at -20, row 1 at -128 and row 2 at
    // -236. The x offset changes sign with the side, so both columns keep the same distance from
    // their edge.
    const float y = -(kTop + static_cast<float>(row) * (kSideButton + kSideGap));
    Place(*b.root, {right ? 1.f : 0.f, 1}, {right ? -kEdge : kEdge, y}, {kSideButton, kSideButton});
    return b;
}

Transform* MakePadControls(World& w, EP_PaintPad& pad) {
    namespace shell = shell_scenes::art;
    GameObject& canvas = shell_scenes::MakeCanvas(w, "Canvas");
    Transform* root = &canvas.transform();

    PictureButton home = MakeSideButton(w, root, "HomeButton", shell::kRoundRed, shell::kBack, false, 0);
    // The handler component lives on the button's own object, so the pad needs no part in leaving
    // the scene.
    Bind(*home.button, home.root->AddComponent<back>(), &back::LoadMenuScene);

    PictureButton pen = MakeSideButton(w, root, "PenButton", shell::kRoundYellow, art::kPen, false, 1);
    PictureButton eraser = MakeSideButton(w, root, "EraserButton", shell::kRoundBlue, art::kEraser, false, 2);
    Bind(*pen.button, pad, &EP_PaintPad::OnClickPen);
    Bind(*eraser.button, pad, &EP_PaintPad::OnClickEraser);
    pad.btnPen = pen.button;
    pad.btnEraser = eraser.button;
    pad.currentTool = pen.button;
    // Half-transparent to show it is not chosen; this has to agree with currentTool, which is the
    // pen.
    eraser.face->color = {1, 1, 1, 0.5f};

    PictureButton clear = MakeSideButton(w, root, "ClearButton", shell::kRoundOrange, art::kClear, true, 0);
    Bind(*clear.button, pad, &EP_PaintPad::OnClickClear);

    // Must come before MakeToolBox, which compares each swatch with currentColor to place the
    // ring.
    pad.currentColor = pad.savedColor = kPalette[kColors - 1];
    pad.rawBrushSize = pad.currentBrushSize = kBrushSize;
    MakeToolBox(w, root, pad);
    return root;
}

}  // namespace paintpad_scenes
