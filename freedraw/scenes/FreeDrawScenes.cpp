/*
 * Builds the free drawing scene in code and registers it together with its line, drip and stamp
 * templates. The builder makes the cameras, the drawing canvas, the controls and the trash dialog,
 * and routes button and pointer events to one FreeDrawUIEvents object. FreeDrawGameManager is
 * filled in near the end, because it needs the camera, the grid, a tool and the thickness buttons
 * made before it; zoom and drag receive it after that. Creation order also matters on the canvas,
 * where later siblings lie over earlier ones.
 */
#include "freedraw/scenes/FreeDrawScenes.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "coloring/scenes/ColoringArt.h"
#include "freedraw/DrawCanvas.h"
#include "freedraw/DrawHistory.h"
#include "freedraw/DrawingContents.h"
#include "freedraw/FreeDrawCameraDrag.h"
#include "freedraw/FreeDrawCameraZoom.h"
#include "freedraw/FreeDrawConfirmDialog.h"
#include "freedraw/FreeDrawGameManager.h"
#include "freedraw/FreeDrawTool.h"
#include "freedraw/FreeDrawToolContent.h"
#include "freedraw/FreeDrawUIEvents.h"
#include "freedraw/Line.h"
#include "freedraw/PaintLine.h"
#include "freedraw/ThicknessSize.h"
#include "freedraw/scenes/FreeDrawArt.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Shadow.h"
#include "shell/EscapeEvent.h"
#include "shell/scenes/UiKit.h"

using namespace engine;
using namespace Doodlery::Logic;
using shell_scenes::Bind;
using shell_scenes::MakeBox;
using shell_scenes::MakeCanvas;
using shell_scenes::MakeImage;
using shell_scenes::MakePictureButton;
using shell_scenes::PictureButton;
using shell_scenes::Place;
using shell_scenes::Stretch;

namespace freedraw_scenes {
namespace {

namespace glyphs = coloring_scenes::art;

// Layout at the reference height of 720; the canvas is 960 to 1680 units wide from 4:3 to 21:9.
constexpr float kEdge = 16;
constexpr float kGap = 12;
constexpr float kTopButton = 80;
constexpr float kTool = 88;
constexpr float kCell = 64;
constexpr float kSideWidth = kEdge + kTool + kEdge;  // the tool column and the thickness column
constexpr float kCursorScale = 0.45f;
const Color kPaper{1.f, 0.99f, 0.95f, 1};

// These three names link registration to lookup: RegisterFreeDrawTemplates stores the factories
// under them, and the scene builder and the line factory fetch them again.
const char* kLinePrefab = "freedraw/prefabs/Line";
const char* kPaintLinePrefab = "freedraw/prefabs/PaintLine";
const char* kStampPrefab = "freedraw/prefabs/Stamp";

// Spreads the keys evenly over 0 to 1: three colors sit at 0, 0.5 and 1. A single color goes to 0,
// since the formula would divide by zero, and an empty list gives a gradient without keys.
Gradient Colors(std::vector<Color> keys) {
    Gradient g;
    for (size_t i = 0; i < keys.size(); ++i)
        g.keys.emplace_back(
            keys.size() == 1 ? 0.f : static_cast<float>(i) / static_cast<float>(keys.size() - 1), keys[i]);
    return g;
}
// Takes 0xRRGGBB and returns an opaque color: 0xF03E3E has red 240, so r is 240 / 255, about 0.94.
Color Hex(uint32_t rgb) {
    return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, 1};
}

struct Paint {
    const char* name;
    Gradient gradient;
};
// Twelve colors; most run from one shade into a neighbour along the stroke.
std::vector<Paint> Palette() {
    // The names also key the cached drop and crayon pictures, so two entries with one name would
    // show the same picture whatever their gradients.
    return {
        {"red", Colors({Hex(0xF03E3E), Hex(0xFF922B)})},
        {"orange", Colors({Hex(0xFF922B), Hex(0xFFD43B)})},
        {"yellow", Colors({Hex(0xFCC419), Hex(0xFFE066)})},
        {"lime", Colors({Hex(0x94D82D), Hex(0x40C057)})},
        {"green", Colors({Hex(0x2F9E44), Hex(0x20C997)})},
        {"sky", Colors({Hex(0x22B8CF), Hex(0x4DABF7)})},
        {"blue", Colors({Hex(0x1C7ED6), Hex(0x5F3DC4)})},
        {"purple", Colors({Hex(0x845EF7), Hex(0xDA77F2)})},
        {"pink", Colors({Hex(0xF783AC), Hex(0xE64980)})},
        {"brown", Colors({Hex(0x8B5A2B), Hex(0xB07A4A)})},
        {"black", Colors({Hex(0x343A40), Hex(0x5C5F66)})},
        {"rainbow",
         Colors({Hex(0xF03E3E), Hex(0xFF922B), Hex(0xFCC419), Hex(0x40C057), Hex(0x339AF0), Hex(0x845EF7)})},
    };
}

// The name is used three times: in the texture's resource path, in the template's name and in the
// warning when the picture is missing.
struct Pattern {
    const char* name;
    uint32_t tint;  // the thickness buttons' color while it is chosen
};
const Pattern kPatterns[] = {{"rainbow", 0xF03E3E}, {"candy", 0xF76593},  {"dots", 0x4DABF7},
                             {"stars", 0x364FC7},   {"hearts", 0xF03E3E}, {"zigzag", 0x2F9E44},
                             {"waves", 0x1098AD},   {"leaves", 0x5C940D}};

// Eighteen: two rows of the content strip even at 4:3.
const char* kStamps[] = {"cat",       "dog",     "frog",    "panda",   "unicorn", "dinosaur",
                         "butterfly", "ladybug", "fish",    "flower",  "tree",    "sun",
                         "star",      "heart",   "rainbow", "balloon", "car",     "rocket"};

// The chosen button breathes a little bigger; `target` is what grows.
void AddSelectedLook(Animator& animator, Transform& target, float grow = 1.12f) {
    // The scale swings 0.03 either side of grow, so the default 1.12 moves between 1.09 and 1.15.
    // The second callback restores 1. Both hold a Ref and test it, because the target may be gone
    // when they run.
    animator.AddBoolLook(
        "RunScale",
        [t = Ref<Transform>(&target), grow](float elapsed) {
            const float s = grow + 0.03f * std::sin(elapsed * 5);
            if (t) t->setLocalScale({s, s, 1});
        },
        [t = Ref<Transform>(&target)] {
            if (t) t->setLocalScale({1, 1, 1});
        });
}

// A content button: its picture, a soft shadow, the selected look.
Template ContentTemplate(const std::string& name, std::shared_ptr<Sprite> picture, Gradient gradient,
                         bool applyColor, std::shared_ptr<Sprite> strokeTexture = nullptr) {
    // The factory captures by value, so it can run long after this call has returned and its
    // copies keep the sprites alive. The resource name is built from `name`, so each content needs
    // a name of its own.
    return Template{"freedraw/contents/" + name, [=](World& w) {
                        GameObject& go = w.CreateUIObject(name);
                        auto& image = go.AddComponent<Image>();
                        image.sprite = picture;
                        image.preserveAspect = true;
                        auto& button = go.AddComponent<Button>();
                        button.targetGraphic = &image;
                        auto& shadow = go.AddComponent<Shadow>();
                        shadow.effectDistance = {3, -3};
                        shadow.effectColor = {0.2f, 0.15f, 0.35f, 0.35f};
                        // Here the button scales itself, whereas a tool's animator sits on the
                        // icon and scales the whole button face. The factor 1.18 gives a swing
                        // from 1.15 to 1.21.
                        AddSelectedLook(go.AddComponent<Animator>(), go.transform(), 1.18f);
                        auto& content = go.AddComponent<FreeDrawToolContent>();
                        content.gradientColor = gradient;
                        content.applyColor = applyColor;
                        // Only the brush patterns pass a stroke texture; for paints, crayons and
                        // stamps this stays null.
                        content.sprite = strokeTexture;
                        return &go;
                    }};
}

// The drawing area's pointer events, handed to the board's handlers; its image is clear, so it
// catches presses under the buttons without hiding the drawing.
class DrawAreaEvents : public Component,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerEnterHandler,
                       public IPointerExitHandler {
public:
    // Assigned by the scene builder after the component is added. Each handler fetches the pointer
    // again, so an event that comes before the assignment or after the target is gone does
    // nothing.
    Ref<FreeDrawUIEvents> events;
    void OnPointerDown(PointerEventData&) override {
        if (FreeDrawUIEvents* e = events.get()) {
            e->OnDrawAreaClickDown();
            e->EnableGameManager();
        }
    }
    void OnPointerUp(PointerEventData&) override {
        if (FreeDrawUIEvents* e = events.get()) e->OnDrawAreaClickUp();
    }
    void OnPointerEnter(PointerEventData&) override {
        // Enter and exit mirror each other: the board is told first where the pointer is, then the
        // cursor changes. Keep the two handlers paired, or the cursor shown would no longer match
        // the area under the pointer.
        if (FreeDrawUIEvents* e = events.get()) {
            e->OnPointerEnterDrawArea();
            e->ChangeCursorToCurrentSprite();
        }
    }
    void OnPointerExit(PointerEventData&) override {
        if (FreeDrawUIEvents* e = events.get()) {
            e->OnPointerExitDrawArea();
            e->ChangeCursorToArrow();
        }
    }
};

// The zoom buttons work while held.
class ZoomHoldButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    Ref<FreeDrawCameraZoom> zoom;
    // Picks the direction for the press and for its release alike, so it must not change while the
    // button is held, or the wrong zoom would be told to stop.
    bool zoomIn = true;
    void OnPointerDown(PointerEventData&) override {
        if (FreeDrawCameraZoom* z = zoom.get()) zoomIn ? z->OnZoomInPress() : z->OnZoomOutPress();
    }
    void OnPointerUp(PointerEventData&) override {
        if (FreeDrawCameraZoom* z = zoom.get())
            zoomIn ? z->OnZoomInPressRelease() : z->OnZoomOutPressRelease();
    }
};

// The trash dialog's looks: the card shows on the trigger "On" and hides on "Off"; the veil runs
// from its trigger "Running" until its bool "Running" is cleared.
class TrashDialogLook : public Component {
public:
    Ref<Animator> dialog, veil;
    Ref<GameObject> card;
    Ref<Image> veilImage;
    void Update() override {
        // Triggers are polled here each frame and used up when read. "On" is tested before "Off",
        // so if both are waiting in the same frame the card ends up hidden.
        if (Animator* a = dialog.get(); a && card) {
            if (a->ConsumeTrigger("On")) card->SetActive(true);
            if (a->ConsumeTrigger("Off")) card->SetActive(false);
        }
        if (Animator* v = veil.get(); v && veilImage) {
            // The trigger and the bool share a name but are separate: the trigger fires once, and
            // the bool it sets keeps the veil up until other code clears it.
            if (v->ConsumeTrigger("Running")) v->SetBool("Running", true);
            // Written on every update, so enabling or disabling the veil image directly lasts only
            // until the next one; change the bool instead.
            veilImage->setEnabled(v->GetBool("Running"));
        }
    }
};

// The glyph comes as a sprite rather than a resource path, so it is put on the icon after the
// button has been made, with white as the icon's color.
PictureButton GlyphButton(World& w, const std::string& name, Transform* parent, const std::string& colour,
                          glyphs::Glyph glyph) {
    PictureButton b = MakePictureButton(w, name, parent, glyphs::Round(colour), "", 0.7f);
    b.icon->sprite = glyphs::GlyphSprite(glyph);
    b.icon->color = Color::white();
    return b;
}

// A tool button: a round face with the tool's icon, which carries the tool itself (its image is
// the icon the board changes), over the whole face for taps.
FreeDrawTool& MakeTool(World& w, Transform* parent, const std::string& name, const std::string& face,
                       std::shared_ptr<Sprite> icon, float top, Ref<FreeDrawUIEvents> events) {
    PictureButton b = MakePictureButton(w, name + "Button", parent, glyphs::Round(face), "", 0.8f);
    Place(*b.root, {0, 1}, {kEdge, top}, {kTool, kTool});
    b.icon->sprite = std::move(icon);
    b.icon->color = Color::white();
    b.icon->preserveAspect = true;
    // The icon takes the tool's plain name and the face keeps the name with "Button" added. The
    // scene builder hides an unusable tool through the icon's parent, so the icon must stay a
    // direct child of the face.
    GameObject& iconObj = b.icon->gameObject();
    iconObj.setName(name);
    AddSelectedLook(iconObj.AddComponent<Animator>(), b.root->transform());
    auto& tool = iconObj.AddComponent<FreeDrawTool>();
    tool.contentRotation = 0;
    tool.cursorRotation = 0;
    // The listener captures Refs by value, because the local references end with this function
    // while the button keeps the listener.
    b.button->onClick.AddListener([events, t = Ref<FreeDrawTool>(&tool)] {
        if (FreeDrawUIEvents* e = events.get()) e->ToolClickEvent(t.get());
    });
    return tool;
}

}  // namespace

// Registers factories only; no object is made until one of them is run. The scene builder fetches
// the line and stamp templates, so this has to run before the scene is built.
void RegisterFreeDrawTemplates() {
    Resources::RegisterTemplate(kPaintLinePrefab, [](World& w) {
        GameObject& go = w.CreateObject("PaintLine");
        auto& lr = go.AddComponent<LineRenderer>();
        // Cap vertices round off the ends of the line; a drip has two points and so needs no
        // corner vertices, unlike the stroke below.
        lr.numCapVertices = 6;
        go.AddComponent<PaintLine>();
        return &go;
    });
    Resources::RegisterTemplate(kLinePrefab, [](World& w) {
        GameObject& go = w.CreateObject("Line");
        auto& lr = go.AddComponent<LineRenderer>();
        lr.numCapVertices = 8;
        lr.numCornerVertices = 4;
        auto& line = go.AddComponent<Line>();
        // Looked up when a line is built, not when its factory is registered, so the two
        // registrations could change places as long as both come before the first line.
        line.paintLinePrefab = Resources::GetTemplate(kPaintLinePrefab);
        return &go;
    });
    Resources::RegisterTemplate(kStampPrefab, [](World& w) {
        GameObject& go = w.CreateUIObject("Stamp");
        go.rectTransform()->sizeDelta = {1, 1};
        // The scale shows a stamp at 55% of the size its sprite would otherwise have.
        go.transform().setLocalScale({0.55f, 0.55f, 1});
        go.AddComponent<SpriteRenderer>();
        return &go;
    });
}

// Fills an empty world with the whole board. Objects are linked by Refs and pointers set here, so
// a part must be created before the lines that hand it on.
void BuildFreeDrawScene(World& w) {
    // The drawing camera clears to paper and draws the drawing; the main camera draws the cursor
    // over it; the controls' canvas comes last.
    GameObject& drawObj = w.CreateObject("DrawCamera");
    auto& drawCam = drawObj.AddComponent<Camera>();
    // An orthographic size of 5 is half the visible height, so 10 world units fit from top to
    // bottom at the start.
    drawCam.orthographicSize = 5;
    drawCam.depth = 0;
    drawCam.backgroundColor = kPaper;
    // The two masks are complements: this camera draws every layer but the cursor's, and the main
    // camera draws that one alone, so nothing is drawn by both.
    drawCam.cullingMask = ~(1 << kCursorLayer);
    GameObject& mainObj = w.CreateObject("MainCamera");
    mainObj.setTag("MainCamera");
    auto& mainCam = mainObj.AddComponent<Camera>();
    mainCam.orthographicSize = 5;
    mainCam.depth = 1;
    // With a higher depth this camera renders second; clearing here would wipe out the drawing
    // already on the screen.
    mainCam.clearFlags = Camera::ClearFlags::Nothing;
    mainCam.cullingMask = 1 << kCursorLayer;

    auto& events = w.CreateObject("FreeDrawUIEvents").AddComponent<FreeDrawUIEvents>();
    // The listeners below outlive this function, so they capture this Ref instead of the local
    // reference and test it before each call.
    Ref<FreeDrawUIEvents> ev = &events;
    // The back key leaves as the menu button does: an interstitial first.
    auto& escape = w.CreateObject("EscapeEvent").AddComponent<EscapeEvent>();
    escape.sceneName = "Menu";
    escape.onEscape = [ev] {
        if (FreeDrawUIEvents* e = ev.get()) e->LoadMenuScene();
    };

    // What is drawn: strokes at the scene root, stamps under the drawing contents.
    GameObject& drawCanvas = w.CreateUIObject("DrawCanvas");
    // The canvas is in world space, so stamps under it share the strokes' coordinates and follow
    // the drawing camera's zoom and drag. Its own size is left at zero.
    drawCanvas.rectTransform()->sizeDelta = {0, 0};
    drawCanvas.AddComponent<Canvas>().renderMode = Canvas::RenderMode::WorldSpace;
    drawCanvas.AddComponent<DrawCanvas>();
    GameObject& contentsObj = w.CreateUIObject("DrawingContents", &drawCanvas.transform());
    contentsObj.rectTransform()->sizeDelta = {0, 0};
    auto& contents = contentsObj.AddComponent<DrawingContents>();
    contentsObj.AddComponent<DrawHistory>();

    // The desktop cursor: the chosen color or picture over the drawing, an arrow elsewhere.
    GameObject* cursorObj = nullptr;
    auto arrow = Resources::Load<Sprite>(glyphs::kBack);
    // On mobile no cursor is made and cursorObj stays null, which is then what the game manager
    // gets. The arrow sprite is loaded in both cases.
    if (!Input::isMobile()) {
        GameObject& cursor = w.CreateObject("Cursor");
        cursor.layer = kCursorLayer;
        cursor.transform().setLocalScale({kCursorScale, kCursorScale, 1});
        auto& art = cursor.AddComponent<SpriteRenderer>();
        art.sortingOrder = 11;
        GameObject& shadow = w.CreateObject("Shadow", &cursor.transform());
        // The shadow gets the cursor layer as well, so that the main camera draws it with its
        // parent and the drawing camera leaves it out.
        shadow.layer = kCursorLayer;
        // The offset is in the cursor's local space: 0.12 times the scale of 0.45 is 0.054 world
        // units.
        shadow.transform().setLocalPosition({0.12f, -0.12f, 0});
        auto& shadowArt = shadow.AddComponent<SpriteRenderer>();
        shadowArt.color = Color{0, 0, 0, 0.22f};
        // One below the cursor's 11, so the shadow stays behind the picture.
        shadowArt.sortingOrder = 10;
        cursorObj = &cursor;
    }

    GameObject& canvas = MakeCanvas(w, "Canvas");
    Transform* root = &canvas.transform();

    // The drawing area covers the screen under the controls.
    Image& area = MakeImage(w, "DrawArea", root, "", Color::clear());
    // Made before the other controls, so that they lie over it and get their presses first; only
    // what they leave uncovered reaches the drawing area.
    Stretch(area.gameObject());
    area.gameObject().AddComponent<DrawAreaEvents>().events = ev;

    // Soft strips behind the controls so they read on any drawing.
    const Color strip{1, 1, 1, 0.78f};
    Image& leftStrip = MakeImage(w, "ToolStrip", root, "", strip);
    RectTransform& lrt = Stretch(leftStrip.gameObject());
    // Moving the right anchor to the left edge turns the stretched strip into a column, and the
    // offset then gives its width: 16 + 88 + 16 = 120 units, whatever the screen's width.
    lrt.anchorMax = {0, 1};
    lrt.setOffsetMax({kSideWidth, 0});
    // The strip takes presses itself, so a tap between two tools doesn't draw on the board
    // underneath.
    leftStrip.raycastTarget = true;
    Image& rightStrip = MakeImage(w, "ThicknessStrip", root, "", strip);
    RectTransform& rrt = Stretch(rightStrip.gameObject());
    rrt.anchorMin = {1, 0};
    // Mirrors the left strip: both anchors are on the right edge, and the negative offset reaches
    // 120 units inward.
    rrt.setOffsetMin({-kSideWidth, 0});
    Image& bottomStrip = MakeImage(w, "ContentStrip", root, "", strip);
    RectTransform& brt = Stretch(bottomStrip.gameObject());
    brt.anchorMax = {1, 0};
    brt.setOffsetMin({kSideWidth, 0});
    // Two rows of 64, a gap of 12 and an edge of 16 above and below make 172 units. The contents
    // grid further down is inset by the same edges, so change both together.
    brt.setOffsetMax({-kSideWidth, 2 * kCell + kGap + 2 * kEdge});

    // Left column: home, then the tools.
    PictureButton home =
        MakePictureButton(w, "HomeButton", root, glyphs::Round("orange"), art::Icon("home"), 0.7f);
    Place(*home.root, {0, 1}, {kEdge, -kEdge}, {kTool, kTool});
    Bind(*home.button, ev, &FreeDrawUIEvents::LoadMenuScene);

    const std::vector<Paint> palette = Palette();
    // Offsets run downward from the top, hence the minus. The first tool starts at -(16 + 88 + 24)
    // = -128, below home and a double gap.
    float top = -(kEdge + kTool + 2 * kGap);
    // Each call hands out a slot and moves on by 100: -128, -228, -328, -428, -528. The order of
    // the calls is therefore the order on the screen. The last slot ends at -616, inside the
    // reference height of 720.
    auto next = [&top] {
        const float t = top;
        top -= kTool + kGap;
        return t;
    };

    FreeDrawTool& marker = MakeTool(w, root, "MarkerTool", "blue", nullptr, next(), ev);
    // Lets this tool's strokes grow drips; it is the only tool here that turns them on.
    marker.createPaintLines = true;
    marker.drawMaterial = std::make_shared<Material>("Sprites/Default");
    marker.sliderContentsCellSize = {kCell, kCell};
    marker.sliderContentsSpacing = {kGap, kGap};
    // Drops show the same gradient that the stroke will use, and applyColor is true because here
    // the gradient itself is the paint.
    for (size_t i = 0; i < palette.size(); ++i)
        marker.contentTemplates.push_back(
            ContentTemplate(std::string("Paint_") + palette[i].name,
                            art::PaintDrop(palette[i].name, palette[i].gradient), palette[i].gradient, true));

    FreeDrawTool& crayon = MakeTool(w, root, "CrayonTool", "yellow", nullptr, next(), ev);
    crayon.roundedEdges = false;
    crayon.enableContentsShadow = false;
    auto wax = std::make_shared<Material>("Sprites/Default");
    // The grain is white with varying alpha, so it changes how solid the wax looks and leaves the
    // hue to the gradient.
    wax.get()->setMainTexture(art::CrayonGrain());
    crayon.drawMaterial = wax;
    // Tiling repeats the grain along the stroke; stretching it over the whole length would smear
    // it on long strokes.
    crayon.lineTextureMode = LineRenderer::LineTextureMode::Tile;
    crayon.sliderContentsCellSize = {kCell, kCell};
    crayon.sliderContentsSpacing = {kGap, kGap};
    for (size_t i = 0; i < palette.size(); ++i)
        crayon.contentTemplates.push_back(ContentTemplate(std::string("Crayon_") + palette[i].name,
                                                          art::Crayon(palette[i].name, palette[i].gradient),
                                                          palette[i].gradient, true));

    FreeDrawTool& brush = MakeTool(w, root, "BrushTool", "green", nullptr, next(), ev);
    brush.repeatedTexture = true;
    // Multiplies the chosen thickness: 0.15 becomes 0.24, which gives the patterns more room to
    // show.
    brush.lineThicknessFactor = 1.6f;
    brush.lineTextureMode = LineRenderer::LineTextureMode::Tile;
    // Patterns get cells of double width. At 960 units the grid is 696 wide, which holds five
    // cells of 128 with their gaps, so the eight patterns take two rows.
    brush.sliderContentsCellSize = {2 * kCell, kCell};
    brush.sliderContentsSpacing = {kGap, kGap};
    for (const Pattern& p : kPatterns) {
        auto picture = Resources::Load<Sprite>(art::Texture(p.name));
        if (!picture) {
            Log::Warning(std::string("drawing texture ") + p.name + " is missing from the content; left out");
            continue;
        }
        // The picture serves as both the button's face and the stroke's texture. applyColor is
        // false since the pattern brings its own colors, and the single tint is for the thickness
        // buttons.
        brush.contentTemplates.push_back(ContentTemplate(std::string("Texture_") + p.name, picture,
                                                         Colors({Hex(p.tint)}), false, picture));
    }

    // Slots are taken even by a tool that is hidden below for lack of pictures, so the remaining
    // tools keep their places and a gap is left.
    FreeDrawTool& stamp = MakeTool(w, root, "StampTool", "pink", nullptr, next(), ev);
    stamp.feature = ToolFeature::Stamp;
    stamp.audioClip = Resources::Load<AudioClip>(art::kStampSound);
    stamp.sliderContentsCellSize = {kCell, kCell};
    stamp.sliderContentsSpacing = {kGap, kGap};
    for (const char* name : kStamps) {
        auto picture = Resources::Load<Sprite>(art::Stamp(name));
        // A missing picture costs only its own button: a warning is logged and the loop goes on.
        if (!picture) {
            Log::Warning(std::string("stamp ") + name + " is missing from the content; left out");
            continue;
        }
        // Stamps bring their own colors, so applyColor is false and the gradient is one neutral
        // gray.
        stamp.contentTemplates.push_back(ContentTemplate(std::string("Stamp_") + name, picture,
                                                         Colors({Color{0.55f, 0.55f, 0.62f, 1}}), false));
    }

    // A tool with none of its pictures in the content is not offered.
    for (FreeDrawTool* tool : {&brush, &stamp})
        if (tool->contentTemplates.empty()) tool->transform().parent()->gameObject().SetActive(false);

    // This tool has no contents of its own, so it gets its icon here and stays out of the check
    // above, which would hide it for its empty list.
    FreeDrawTool& hand =
        MakeTool(w, root, "HandTool", "purple", Resources::Load<Sprite>(art::Icon("hand")), next(), ev);
    hand.feature = ToolFeature::Hand;
    hand.useAsCursor = true;

    // The top row: undo, redo and trash beside home; the zoom buttons at the right.
    float x = kSideWidth + kGap;
    struct Action {
        const char* name;
        const char* colour;
        glyphs::Glyph glyph;
        // Holding the handler as a member pointer lets one loop build and bind buttons that differ
        // only in name, color, glyph and action.
        void (FreeDrawUIEvents::*fn)();
    };
    const Action actions[] = {
        {"UndoButton", "blue", glyphs::Glyph::Undo, &FreeDrawUIEvents::UndoClickEvent},
        {"RedoButton", "blue", glyphs::Glyph::Redo, &FreeDrawUIEvents::RedoClickEvent},
        {"TrashButton", "red", glyphs::Glyph::Trash, &FreeDrawUIEvents::ShowTrashConfirmDialog}};
    for (const Action& a : actions) {
        PictureButton b = GlyphButton(w, a.name, root, a.colour, a.glyph);
        Place(*b.root, {0, 1}, {x, -kEdge}, {kTopButton, kTopButton});
        Bind(*b.button, ev, a.fn);
        x += kTopButton + kGap;
    }

    auto& zoom = w.CreateObject("FreeDrawCameraZoom").AddComponent<FreeDrawCameraZoom>();
    // Zoom and drag both work on the drawing camera alone, so the cursor, drawn by the main
    // camera, keeps its size and place.
    zoom.targetCamera = &drawCam;
    // The upper value equals the orthographic size that the drawing camera starts with; keep the
    // two in step.
    zoom.cameraScope = {1.5f, 5};
    auto& drag = w.CreateObject("FreeDrawCameraDrag").AddComponent<FreeDrawCameraDrag>();
    drag.targetCamera = &drawCam;

    PictureButton fit = GlyphButton(w, "ResetZoomButton", root, "green", glyphs::Glyph::Fit);
    // The zoom group is anchored to the right corner and laid out from there inward at -132, -224
    // and -316, so it keeps its distance from the thickness strip on wide screens.
    Place(*fit.root, {1, 1}, {-(kSideWidth + kGap), -kEdge}, {kTopButton, kTopButton});
    Bind(*fit.button, ev, &FreeDrawUIEvents::ResetZoom);
    PictureButton zoomOut = GlyphButton(w, "ZoomOutButton", root, "green", glyphs::Glyph::ZoomOut);
    Place(*zoomOut.root, {1, 1}, {-(kSideWidth + kGap + kTopButton + kGap), -kEdge},
          {kTopButton, kTopButton});
    PictureButton zoomIn = GlyphButton(w, "ZoomInButton", root, "green", glyphs::Glyph::ZoomIn);
    Place(*zoomIn.root, {1, 1}, {-(kSideWidth + kGap + 2 * (kTopButton + kGap)), -kEdge},
          {kTopButton, kTopButton});
    for (auto [button, in] : {std::pair{&zoomIn, true}, std::pair{&zoomOut, false}}) {
        // These two get no click listener: they act on press and release through this component,
        // while the fit button uses an ordinary click.
        auto& hold = button->root->AddComponent<ZoomHoldButton>();
        hold.zoom = &zoom;
        hold.zoomIn = in;
    }

    // Right column: four thicknesses, thin to thick, in the chosen color.
    const float widths[] = {0.08f, 0.15f, 0.25f, 0.4f};
    std::vector<Ref<Image>> thicknessImages;
    ThicknessSize* initialThickness = nullptr;
    // The count must match widths. Each pass makes a panel and, inside it, a dot that carries the
    // button and its thickness.
    for (int i = 0; i < 4; ++i) {
        Image& face = MakeImage(w, "ThicknessFace" + std::to_string(i + 1), root, "ui/panel", Color::white());
        // Measured from the middle of the right edge: 150, 50, -50 and -150, so the four sit
        // evenly about the center.
        Place(face.gameObject(), {1, 0.5f}, {-kEdge, 150 - i * (kTool + kGap)}, {kTool, kTool});
        // The panel ignores presses, as the button is on the dot stretched over it.
        face.raycastTarget = false;
        Image& dot = MakeImage(w, "Thickness" + std::to_string(i + 1), &face.transform(), "", Color::white());
        // The dots cover 0.18, 0.32, 0.46 and 0.60 of the range. They suggest the order of the
        // widths, not their true ratio: the widths grow fivefold, the dots a little over
        // threefold.
        dot.sprite = art::Dot(0.18f + 0.14f * static_cast<float>(i));
        Stretch(dot.gameObject());
        auto& button = dot.gameObject().AddComponent<Button>();
        button.targetGraphic = &dot;
        auto& thickness = dot.gameObject().AddComponent<ThicknessSize>();
        thickness.value = widths[i];
        button.onClick.AddListener([ev, t = Ref<ThicknessSize>(&thickness)] {
            if (FreeDrawUIEvents* e = ev.get()) e->ThicknessSizeEvent(t.get());
        });
        // Collected for the game manager, which needs the dots themselves and not the white panels
        // behind them.
        thicknessImages.emplace_back(&dot);
        // The board starts with the second thickness, 0.15.
        if (i == 1) initialThickness = &thickness;
    }

    // The bottom row: the current tool's contents.
    GameObject& grid = MakeBox(w, "ToolContents", root);
    RectTransform& grt = Stretch(grid);
    grt.anchorMax = {1, 0};
    // The grid keeps 132 units free on each side. On a canvas 960 wide that leaves 696: nine cells
    // of 64 with gaps need 672, a tenth would need 748. Two rows thus hold the eighteen stamps.
    grt.setOffsetMin({kSideWidth + kGap, kEdge});
    grt.setOffsetMax({-(kSideWidth + kGap), kEdge + 2 * kCell + kGap});
    auto& layout = grid.AddComponent<GridLayoutGroup>();
    layout.childAlignment = TextAnchor::MiddleCenter;

    auto& gm = w.CreateObject("FreeDrawGameManager").AddComponent<FreeDrawGameManager>();
    gm.cursor = cursorObj;
    gm.arrowSprite = arrow;
    // Fetched by name, which is why the templates must already be registered when this builder
    // runs.
    gm.linePrefab = Resources::GetTemplate(kLinePrefab);
    gm.stampPrefab = Resources::GetTemplate(kStampPrefab);
    gm.drawingArea = &area.transform();
    gm.toolContentsParent = &grid.transform();
    // Marker and second thickness are the starting choice. The marker's contents do not depend on
    // loaded pictures, so it is never one of the tools hidden above.
    gm.currentTool = &marker;
    gm.currentThickness = initialThickness;
    gm.thicknessSizeImages = thicknessImages;
    gm.drawCamera = &drawCam;
    gm.CurrentDrawingContents = &contents;
    // Zoom and drag were created before the manager existed, so they can only be given it now.
    drag.gameManager = &gm;
    zoom.gameManager = &gm;

    // The trash dialog over a white veil that keeps taps off the board behind it.
    Image& veil = MakeImage(w, "whiteArea", root, "", Color{1, 1, 1, 0.75f});
    // Created after the controls and before the dialog, so it covers the former and lies under the
    // latter.
    Stretch(veil.gameObject());
    auto& veilAnimator = veil.gameObject().AddComponent<Animator>();
    // Starts hidden, in agreement with the animator's "Running" bool, which has not been set yet.
    veil.setEnabled(false);
    GameObject& dialog = MakeBox(w, "TrashConfirmDialog", root);
    Stretch(dialog);
    auto& dialogAnimator = dialog.AddComponent<Animator>();
    auto& confirm = dialog.AddComponent<FreeDrawConfirmDialog>();
    // The confirm dialog and the look component below are given the same two animators, which is
    // how they work together: what one sets there, the other reads and turns into visible changes.
    confirm.animator = &dialogAnimator;
    confirm.whiteAreaAnimator = &veilAnimator;
    Image& card = MakeImage(w, "Panel", &dialog.transform(), "ui/panel", Color::white());
    Place(card.gameObject(), {0.5f, 0.5f}, {0, 0}, {480, 360});
    Image& question = MakeImage(w, "Picture", &card.transform(), "", Color{0.93f, 0.42f, 0.42f, 1});
    question.sprite = glyphs::GlyphSprite(glyphs::Glyph::Trash);
    question.raycastTarget = false;
    Place(question.gameObject(), {0.5f, 1}, {0, -28}, {150, 150});
    PictureButton yes = GlyphButton(w, "YesButton", &card.transform(), "green", glyphs::Glyph::Check);
    Place(*yes.root, {0.5f, 0}, {-90, 32}, {128, 128});
    PictureButton no =
        MakePictureButton(w, "NoButton", &card.transform(), glyphs::Round("red"), glyphs::kClose, 0.56f);
    Place(*no.root, {0.5f, 0}, {90, 32}, {128, 128});
    // Yes and no share one handler that is given only the pressed button's object, so that object
    // is what tells them apart. Take care when renaming either button or moving the listener to
    // another object.
    for (PictureButton* b : {&yes, &no})
        b->button->onClick.AddListener([ev, o = Ref<GameObject>(b->root)] {
            if (FreeDrawUIEvents* e = ev.get()) e->TrashConfirmDialogEvent(o.get());
        });
    // Placed on the dialog and not on the card, because the card is switched off while hidden and
    // this component must still run to switch it on.
    auto& look = dialog.AddComponent<TrashDialogLook>();
    look.dialog = &dialogAnimator;
    look.veil = &veilAnimator;
    look.card = &card.gameObject();
    look.veilImage = &veil;
    // Switched off only after its children are in place; the trigger "On" brings it back.
    card.gameObject().SetActive(false);
}

}  // namespace freedraw_scenes

// Makes the scene available by name. Nothing is built here: the scene manager gets the builder as
// a function. The templates come first, so they are in place whenever it is called.
void RegisterFreeDrawScenes() {
    freedraw_scenes::RegisterFreeDrawTemplates();
    SceneManager::Register(kFreeDrawScene, freedraw_scenes::BuildFreeDrawScene);
}
