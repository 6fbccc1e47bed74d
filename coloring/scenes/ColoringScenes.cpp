#include "coloring/scenes/ColoringScenes.h"

#include <cmath>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "coloring/Brush.h"
#include "coloring/CameraDrag.h"
#include "coloring/CameraZoom.h"
#include "coloring/ConfirmDialog.h"
#include "coloring/EscapeEvent.h"
#include "coloring/FloodFill.h"
#include "coloring/GameManager.h"
#include "coloring/Group.h"
#include "coloring/OSCursorManager.h"
#include "coloring/Pointer.h"
#include "coloring/ScrollSlider.h"
#include "coloring/Shape.h"
#include "coloring/ShapesCanvas.h"
#include "coloring/ShapesManager.h"
#include "coloring/ShapesTable.h"
#include "coloring/TableShape.h"
#include "coloring/UIEvents.h"
#include "coloring/WhiteArea.h"
#include "coloring/scenes/ColoringArt.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "shell/Snapkit/AudioSources.h"
#include "shell/Tintery/AudioClips.h"
#include "shell/Tintery/AudioSources.h"
#include "shell/Tintery/MusicToggle.h"
#include "shell/scenes/SceneArt.h"
#include "shell/scenes/UiKit.h"

using namespace engine;
using namespace Tintery;
using shell_scenes::Bind;
using shell_scenes::MakeBackground;
using shell_scenes::MakeBox;
using shell_scenes::MakeCanvas;
using shell_scenes::MakeGrid;
using shell_scenes::MakeImage;
using shell_scenes::MakeLabel;
using shell_scenes::MakeMusicToggle;
using shell_scenes::MakePictureButton;
using shell_scenes::PictureButton;
using shell_scenes::Place;
using shell_scenes::Stretch;

namespace coloring_scenes {
namespace {

namespace art = coloring_scenes::art;

// Layout at the reference height of 720; the canvas is 960 to 1680 units wide from 4:3 to 21:9.
constexpr float kEdge = 16;
constexpr float kTopButton = 80;
constexpr float kGap = 12;
constexpr float kSideButton = 96;
constexpr float kBrush = 64;
// The chosen brush grows by up to an eighth; the gap keeps 12 clear around it.
constexpr float kBrushGap = 16;
// The picture is 500 units tall on screen, under the picture camera's size of 5 (10 world units tall).
constexpr float kPicturePixels = 1024;
constexpr float kPictureOnScreen = 500;
constexpr float kPictureWorld = kPictureOnScreen / 720.f * 10.f;
// The album table: one card per page.
constexpr float kCard = 470;

const char* SelectScene(int family) {
    return family == 2 ? "SelectAlbumB" : "SelectAlbum";
}

Ref<UIEvents> MakeEvents(World& w) {
    return &w.CreateObject("UIEvents").AddComponent<UIEvents>();
}

PictureButton GlyphButton(World& w, const std::string& name, Transform* parent, const std::string& colour,
                          art::Glyph glyph, float iconScale = 0.7f) {
    PictureButton b = MakePictureButton(w, name, parent, art::Round(colour), "", iconScale);
    b.icon->sprite = art::GlyphSprite(glyph);
    b.icon->color = Color::white();
    return b;
}

PictureButton BackButton(World& w, Transform* root) {
    PictureButton b = MakePictureButton(w, "BackButton", root, art::Round("orange"), art::kBack, 0.66f);
    Place(*b.root, {0, 1}, {kEdge, -kEdge}, {kTopButton, kTopButton});
    return b;
}

// ---- looks the animators drive ----

// The dialog's panel shows on the trigger "On" and hides on "Off".
class DialogLook : public Component {
public:
    Ref<Animator> animator;
    Ref<GameObject> panel;
    void Update() override {
        Animator* a = animator.get();
        GameObject* p = panel.get();
        if (!a || !p) return;
        if (a->ConsumeTrigger("On")) p->SetActive(true);
        if (a->ConsumeTrigger("Off")) p->SetActive(false);
    }
};

// The backdrop runs from the trigger "Running" until its bool "Running" is cleared.
class BackdropLook : public Component {
public:
    Ref<Animator> animator;
    Ref<Image> image;
    void Update() override {
        Animator* a = animator.get();
        Image* i = image.get();
        if (!a || !i) return;
        if (a->ConsumeTrigger("Running")) a->SetBool("Running", true);
        i->setEnabled(a->GetBool("Running"));
    }
};

// Tells the screen when the pointer (a finger on phones) comes over the picture or leaves it: the pan
// and zoom controllers and the cursor follow that. The area takes no taps itself, so taps reach the
// picture behind the screen's buttons.
class ShapeAreaWatcher : public Component {
public:
    Ref<RectTransform> area;
    bool inside = false;
    void Update() override {
        RectTransform* rt = area.get();
        UIEvents* events = UIEvents::instance.get();
        if (!rt || !events) return;
        Vec2 p;
        if (Input::touchCount() > 0) {
            p = Input::GetTouch(0).position;
        } else if (!Input::isMobile()) {
            const Vec3 m = Input::mousePosition();
            p = {m.x, m.y};
        } else {
            return;  // no finger down: the pointer stays where it was
        }
        const bool now = RectTransformUtility::RectangleContainsScreenPoint(*rt, p);
        if (now == inside) return;
        inside = now;
        if (now)
            events->ChangeCursorToCurrentSprite();
        else
            events->ChangeCursorToArrow();
    }
};

// A button that works while it is held: the zoom buttons.
class HoldButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    void Bind(CameraZoom& zoom, void (CameraZoom::*press)(), void (CameraZoom::*release)()) {
        zoom_ = &zoom;
        press_ = press;
        release_ = release;
    }
    void OnPointerDown(PointerEventData&) override {
        if (CameraZoom* z = zoom_.get()) (z->*press_)();
    }
    void OnPointerUp(PointerEventData&) override {
        if (CameraZoom* z = zoom_.get()) (z->*release_)();
    }

private:
    Ref<CameraZoom> zoom_;
    void (CameraZoom::*press_)() = nullptr;
    void (CameraZoom::*release_)() = nullptr;
};

// ---- templates ----

void MakeStoreTemplate(int album) {
    Resources::RegisterTemplate("prefabs/ShapesManager" + std::to_string(album), [album](World& w) {
        GameObject& go = w.CreateObject("ShapesManager" + std::to_string(album));
        auto& store = go.AddComponent<ShapesManager>();
        // Only the album at index album - 1 has pictures; the family's other albums are other stores.
        store.albums.resize(static_cast<size_t>(album));
        store.selectedAlbum = album - 1;
        ShapesManager::Album& a = store.albums.back();
        a.shapeScale = {1, 1, 1};
        a.shapeOffset = {0, 0, 0};
        // The pictures load in the background when their objects are made.
        for (int i = 1; i <= kPicturesPerAlbum; ++i) {
            ShapesManager::Shape shape;
            shape.picturePath = art::AlbumPicture(album, i);
            a.shapes.push_back(std::move(shape));
        }
        return &go;
    });
}

void MakePictureTemplates() {
    // A picture object: its rectangle's pivot is the centre and the image covers it, so a tap maps
    // straight to the texture pixel under it.
    Resources::RegisterTemplate("prefabs/Shape", [](World& w) {
        GameObject& go = w.CreateUIObject("Shape");
        RectTransform& rt = *go.rectTransform();
        rt.pivot = {0.5f, 0.5f};
        rt.sizeDelta = {kPicturePixels, kPicturePixels};
        go.AddComponent<Image>();
        go.AddComponent<Shape>();
        go.layer = kPictureLayer;
        return &go;
    });
    Resources::RegisterTemplate("prefabs/ShapesCanvas", [](World& w) {
        GameObject& go = w.CreateUIObject("ShapesCanvas");
        go.layer = kPictureLayer;
        auto& canvas = go.AddComponent<Canvas>();
        canvas.renderMode = Canvas::RenderMode::WorldSpace;
        RectTransform& rt = *go.rectTransform();
        rt.sizeDelta = {kPicturePixels, kPicturePixels};
        const float scale = kPictureWorld / kPicturePixels;
        go.transform().setLocalScale({scale, scale, 1});
        GameObject& shapes = w.CreateUIObject("Shapes", &go.transform());
        Stretch(shapes);
        shapes.layer = kPictureLayer;
        auto& container = go.AddComponent<ShapesCanvas>();
        container.shapesContainer = &shapes.transform();
        container.shapePrefab = Resources::GetTemplate("prefabs/Shape");
        return &go;
    });
}

void MakeTableTemplates() {
    // A tile: a white card that is the button, with the picture inside "Content".
    Resources::RegisterTemplate("prefabs/TableShape", [](World& w) {
        GameObject& go = w.CreateUIObject("TableShape");
        auto& card = go.AddComponent<Image>();
        card.sprite = Resources::Load<Sprite>(art::kPanel);
        card.color = Color::white();
        auto& button = go.AddComponent<Button>();
        button.targetGraphic = &card;
        go.AddComponent<TableShape>();
        GameObject& content = w.CreateUIObject("Content", &go.transform());
        RectTransform& rt = Stretch(content);
        rt.setOffsetMin({24, 24});
        rt.setOffsetMax({-24, -24});
        go.SetActive(false);  // the table builder shows it when it is filled
        return &go;
    });
    Resources::RegisterTemplate("prefabs/ShapesGroup", [](World& w) {
        GameObject& go = w.CreateUIObject("ShapesGroup");
        auto& grid = go.AddComponent<GridLayoutGroup>();
        grid.cellSize = {kCard, kCard};
        grid.spacing = {24, 24};
        grid.childAlignment = TextAnchor::MiddleCenter;
        go.AddComponent<Group>();
        return &go;
    });
    Resources::RegisterTemplate("prefabs/TablePointer", [](World& w) {
        GameObject& go = w.CreateUIObject("TablePointer");
        auto& dot = go.AddComponent<Image>();
        dot.sprite = Resources::Load<Sprite>(art::Round("blue"));
        dot.preserveAspect = true;
        auto& button = go.AddComponent<Button>();
        button.targetGraphic = &dot;
        go.AddComponent<Pointer>();
        return &go;
    });
}

// ---- scenes ----

void MakeFillEngine(World& w) {
    // One per process; it must be there before the first album replays its fills. A replay runs before
    // any coloring screen has started, and a region colored twice replays from a brush color, so every
    // brush color may be painted over from the start.
    auto& fill = w.CreateObject("FloodFill").AddComponent<FloodFill>();
    fill.allowedColors.insert(fill.allowedColors.end(), std::begin(art::kBrushColours),
                              std::end(art::kBrushColours));
}

// The coloring kit's own music and effect channels. They sit on the app-wide channel object when
// there is one, so the kit's music is the app's music and never plays beside it.
void MakeColoringChannels(World& w) {
    if (Tintery::AudioSources::instance) return;
    Snapkit::AudioSources* app = Snapkit::AudioSources::instance.get();
    GameObject* sources = app ? &app->gameObject() : nullptr;
    if (!sources) {
        sources = &w.CreateObject("TinteryAudioSources");
        sources->AddComponent<AudioSource>().setLoop(true);
        sources->AddComponent<AudioSource>();
    }
    if (!sources->GetComponent<Tintery::AudioSources>()) sources->AddComponent<Tintery::AudioSources>();
    if (Tintery::AudioClips::instance) return;
    auto& clips = w.CreateObject("TinteryAudioClips").AddComponent<Tintery::AudioClips>();
    clips.backgroundMusic = Resources::Load<AudioClip>(shell_scenes::art::kMusic);
    clips.poppingBubble = Resources::Load<AudioClip>(shell_scenes::art::kSfxPoppingBubble);
}

}  // namespace

void RegisterColoringTemplates() {
    for (int album = 1; album <= 2 * kAlbumsPerFamily; ++album) MakeStoreTemplate(album);
    MakePictureTemplates();
    MakeTableTemplates();
}

void BuildSelectAlbumScene(World& w, int family) {
    MakeFillEngine(w);
    MakeColoringChannels(w);
    Ref<UIEvents> events = MakeEvents(w);
    w.CreateObject("EscapeEvent").AddComponent<Tintery::EscapeEvent>().leaveTheApplication = true;

    GameObject& canvas = MakeCanvas(w, "Canvas");
    Transform* root = &canvas.transform();
    MakeBackground(w, root);
    PictureButton back = BackButton(w, root);
    Bind(*back.button, events, &UIEvents::LoadMenuScene);

    // Four big covers in a row; the cover picture says what is inside. They decode side by side on
    // the loading threads while the scene is built, and each button takes its own when it is made.
    for (int i = 0; i < kAlbumsPerFamily; ++i)
        Resources::Prefetch<engine::Texture2D>(art::AlbumCover((family - 1) * kAlbumsPerFamily + i + 1));
    constexpr float kCover = 200, kCoverGap = 24;
    const char* faces[kAlbumsPerFamily] = {"yellow", "pink", "green", "blue"};
    auto& grid = MakeGrid(w, "Albums", root, {0.5f, 0.5f}, {0, -20}, {4 * kCover + 3 * kCoverGap, kCover},
                          {kCover, kCover}, {kCoverGap, 0});
    GameObject& row = grid.gameObject();
    grid.childAlignment = TextAnchor::MiddleCenter;
    for (int i = 0; i < kAlbumsPerFamily; ++i) {
        const int album = (family - 1) * kAlbumsPerFamily + i + 1;
        PictureButton b = MakePictureButton(w, "Album" + std::to_string(album) + "Button", &row.transform(),
                                            art::Round(faces[i]), art::AlbumCover(album), 0.7f);
        b.button->onClick.AddListener([events, album, family] {
            if (UIEvents* e = events.get()) {
                if (family == 2)
                    e->LoadAlbumSceneB(album);
                else
                    e->LoadAlbumScene(album);
            }
        });
    }

    // Shown while the album's table loads; it also keeps further taps off the covers.
    Image& loading = MakeImage(w, "loading", root, "", Color{1, 1, 1, 0.55f});
    Stretch(loading.gameObject());
    loading.setEnabled(false);
}

void BuildAlbumScene(World& w, int family) {
    MakeColoringChannels(w);
    Ref<UIEvents> events = MakeEvents(w);
    w.CreateObject("EscapeEvent").AddComponent<Tintery::EscapeEvent>().sceneName = SelectScene(family);

    GameObject& canvas = MakeCanvas(w, "Canvas");
    Transform* root = &canvas.transform();
    MakeBackground(w, root);
    PictureButton back = BackButton(w, root);
    Bind(*back.button, events,
         family == 2 ? &UIEvents::LoadSelectAlbumSceneB : &UIEvents::LoadSelectAlbumScene);

    // The pager: one card a page, the neighbours far enough out to stay off screen up to 21:9.
    GameObject& view = MakeBox(w, "ScrollView", root);
    Place(view, {0.5f, 0.5f}, {0, 4}, {kCard, kCard});
    auto& catcher = view.AddComponent<Image>();
    catcher.color = Color::clear();  // catches swipes between the cards
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.vertical = false;
    GameObject& content = w.CreateUIObject("Content", &view.transform());
    RectTransform& crt = *content.rectTransform();
    crt.anchorMin = {0, 0};
    crt.anchorMax = {0, 1};
    crt.pivot = {0, 0.5f};
    crt.sizeDelta = {kCard, 0};
    auto& pages = content.AddComponent<GridLayoutGroup>();
    pages.constraint = GridLayoutGroup::Constraint::FixedRowCount;
    pages.constraintCount = 1;
    scroll.content = &crt;

    // Page indicators along the bottom: 12 of 64 with 12 between fit the 960 of 4:3.
    constexpr float kStripWidth = 12 * 64 + 11 * 12;
    GameObject& strip = MakeBox(w, "Pointers", root);
    Place(strip, {0.5f, 0}, {0, 20}, {kStripWidth, 64});
    auto& stripGrid = strip.AddComponent<GridLayoutGroup>();
    stripGrid.childAlignment = TextAnchor::MiddleCenter;

    PictureButton previous = GlyphButton(w, "PreviousButton", root, "purple", art::Glyph::ArrowLeft);
    Place(*previous.root, {0, 0.5f}, {kEdge + 24, 0}, {120, 120});
    PictureButton next = GlyphButton(w, "NextButton", root, "purple", art::Glyph::ArrowRight);
    Place(*next.root, {1, 0.5f}, {-(kEdge + 24), 0}, {120, 120});
    Text& label = MakeLabel(w, "PageLabel", root, "", 44);
    Place(label.gameObject(), {0.5f, 1}, {0, -kEdge}, {200, kTopButton});

    // The builder first: the pager collects the pages it made when the pager starts.
    auto& table = w.CreateObject("ShapesTable").AddComponent<ShapesTable>();
    table.groupsParent = &content.transform();
    table.pointersParent = &strip.transform();
    table.tableShapePrefab = Resources::GetTemplate("prefabs/TableShape");
    table.shapePrefab = Resources::GetTemplate("prefabs/Shape");
    table.shapesGroupPrefab = Resources::GetTemplate("prefabs/ShapesGroup");
    table.pointerPrefab = Resources::GetTemplate("prefabs/TablePointer");
    table.shapesPerGroup = 1;  // the page shown is the picture opened
    table.columnsPerGroup = 1;
    table.contentScaleRatio = 0.4f;

    auto& slider = view.AddComponent<ScrollSlider>();
    slider.groupsGridLayout = &pages;
    slider.scrollContent = &crt;
    slider.pointersGridLayout = &stripGrid;
    slider.nextButton = &next.root->transform();
    slider.previousButton = &previous.root->transform();
    slider.currentGroupText = &label;
    slider.pointerEnabled = Resources::Load<Sprite>(art::Round("orange"));
    slider.pointerDisabled = Resources::Load<Sprite>(art::Round("blue"));
    slider.groupSpacingRatio = 1.3f;
    slider.pointersWidthRatio = 64 / kStripWidth;
    slider.pointersSpacingRatio = 12 / kStripWidth;
    slider.callBackHolder = &table.transform();
    Ref<ScrollSlider> s = &slider;
    next.button->onClick.AddListener([s] {
        if (s) s->NextGroup();
    });
    previous.button->onClick.AddListener([s] {
        if (s) s->PreviousGroup();
    });
}

void BuildGameScene(World& w) {
    // The picture camera clears the screen and draws the picture; the main camera draws the cursor
    // over it; the buttons' canvas comes last.
    GameObject& middleObj = w.CreateObject("MiddleCamera");
    auto& middle = middleObj.AddComponent<Camera>();
    middle.orthographicSize = 5;
    middle.depth = 0;
    middle.backgroundColor = Color{0.85f, 0.94f, 1, 1};
    middle.cullingMask = ~(1 << kCursorLayer);
    GameObject& mainObj = w.CreateObject("MainCamera");
    mainObj.setTag("MainCamera");
    auto& mainCam = mainObj.AddComponent<Camera>();
    mainCam.orthographicSize = 5;
    mainCam.depth = 1;
    mainCam.clearFlags = Camera::ClearFlags::Nothing;
    mainCam.cullingMask = 1 << kCursorLayer;

    // The desktop cursor: the brush's paint drop over the picture, an arrow elsewhere.
    GameObject& cursor = w.CreateObject("Cursor");
    cursor.layer = kCursorLayer;
    cursor.transform().setLocalScale({0.3f, 0.3f, 1});
    auto& cursorArt = cursor.AddComponent<SpriteRenderer>();
    cursorArt.sortingOrder = 11;
    GameObject& shadow = w.CreateObject("Shadow", &cursor.transform());
    shadow.layer = kCursorLayer;
    shadow.transform().setLocalPosition({0.12f, -0.12f, 0});
    auto& shadowArt = shadow.AddComponent<SpriteRenderer>();
    shadowArt.color = Color{0, 0, 0, 0.25f};
    shadowArt.sortingOrder = 10;
    auto arrow = Resources::Load<Sprite>(art::kBack);
    cursorArt.sprite = shadowArt.sprite = arrow;

    MakeColoringChannels(w);
    Ref<UIEvents> events = MakeEvents(w);
    w.CreateObject("EscapeEvent").AddComponent<Tintery::EscapeEvent>().sceneName = "Album";
    w.CreateObject("OSCursorManager").AddComponent<OSCursorManager>();

    GameObject& canvas = MakeCanvas(w, "Canvas");
    Transform* root = &canvas.transform();

    // The picture area: no graphic, so taps go through to the picture.
    GameObject& area = MakeBox(w, "ShapeArea", root);
    Place(area, {0.5f, 0.5f}, {0, 0}, {kPictureOnScreen, kPictureOnScreen});
    w.CreateObject("ShapeAreaWatcher").AddComponent<ShapeAreaWatcher>().area = area.rectTransform();

    auto& drag = w.CreateObject("CameraDrag").AddComponent<CameraDrag>();
    drag.targetCamera = &middle;
    auto& zoom = w.CreateObject("CameraZoom").AddComponent<CameraZoom>();
    zoom.targetCamera = &middle;
    zoom.cameraScope = {2, 5};

    // Top row: back, undo, redo, trash at the left; the picture number in the middle; zoom and sound
    // at the right.
    PictureButton back = BackButton(w, root);
    Bind(*back.button, events, static_cast<void (UIEvents::*)()>(&UIEvents::LoadAlbumScene));
    struct Tool {
        const char* name;
        const char* colour;
        art::Glyph glyph;
        void (UIEvents::*fn)();
    };
    const Tool left[] = {{"UndoButton", "blue", art::Glyph::Undo, &UIEvents::UndoClickEvent},
                         {"RedoButton", "blue", art::Glyph::Redo, &UIEvents::RedoClickEvent},
                         {"TrashButton", "red", art::Glyph::Trash, &UIEvents::ShowTrashConfirmDialog}};
    float x = kEdge + kTopButton + 2 * kGap;
    for (const Tool& t : left) {
        PictureButton b = GlyphButton(w, t.name, root, t.colour, t.glyph);
        Place(*b.root, {0, 1}, {x, -kEdge}, {kTopButton, kTopButton});
        Bind(*b.button, events, t.fn);
        x += kTopButton + kGap;
    }

    MakeMusicToggle<Tintery::MusicToggle>(w, root, art::Round("yellow"), {1, 1}, {-kEdge, -kEdge},
                                          {kTopButton, kTopButton});

    PictureButton fit = GlyphButton(w, "ResetZoomButton", root, "green", art::Glyph::Fit);
    Place(*fit.root, {1, 1}, {-(kEdge + 1 * (kTopButton + kGap) + kGap), -kEdge}, {kTopButton, kTopButton});
    Bind(*fit.button, events, &UIEvents::ResetZoom);
    // The zoom buttons work while held.
    PictureButton zoomOut = GlyphButton(w, "ZoomOutButton", root, "green", art::Glyph::ZoomOut);
    Place(*zoomOut.root, {1, 1}, {-(kEdge + 2 * (kTopButton + kGap) + kGap), -kEdge},
          {kTopButton, kTopButton});
    PictureButton zoomIn = GlyphButton(w, "ZoomInButton", root, "green", art::Glyph::ZoomIn);
    Place(*zoomIn.root, {1, 1}, {-(kEdge + 3 * (kTopButton + kGap) + kGap), -kEdge},
          {kTopButton, kTopButton});
    zoomIn.root->AddComponent<HoldButton>().Bind(zoom, &CameraZoom::OnZoomInPress,
                                                 &CameraZoom::OnZoomInPressRelease);
    zoomOut.root->AddComponent<HoldButton>().Bind(zoom, &CameraZoom::OnZoomOutPress,
                                                  &CameraZoom::OnZoomOutPressRelease);

    Text& order = MakeLabel(w, "ShapeOrder", root, "", 44);
    Place(order.gameObject(), {0.5f, 1}, {0, -kEdge}, {180, kTopButton});

    // Previous and next at the sides of the picture.
    PictureButton previous = GlyphButton(w, "PreviousButton", root, "purple", art::Glyph::ArrowLeft);
    Place(*previous.root, {0, 0.5f}, {kEdge, 0}, {kSideButton, kSideButton});
    Bind(*previous.button, events, &UIEvents::PreviousButtonClickEvent);
    PictureButton next = GlyphButton(w, "NextButton", root, "purple", art::Glyph::ArrowRight);
    Place(*next.root, {1, 0.5f}, {-kEdge, 0}, {kSideButton, kSideButton});
    Bind(*next.button, events, &UIEvents::NextButtonClickEvent);

    // The palette along the bottom.
    const auto& colours = art::kBrushColours;
    constexpr int kBrushes = static_cast<int>(std::size(art::kBrushColours));
    GameObject& palette =
        MakeGrid(w, "Palette", root, {0.5f, 0}, {0, kEdge},
                 {kBrushes * kBrush + (kBrushes - 1) * kBrushGap, kBrush}, {kBrush, kBrush}, {kBrushGap, 0})
            .gameObject();
    std::vector<Brush*> brushes;
    for (int i = 0; i < kBrushes; ++i) {
        Image& face = MakeImage(w, "Brush" + std::to_string(i + 1), &palette.transform(), "");
        face.sprite = art::BrushDisc(colours[i]);
        face.color = Color::white();
        auto& button = face.gameObject().AddComponent<Button>();
        button.targetGraphic = &face;
        auto& animator = face.gameObject().AddComponent<Animator>();
        // The chosen brush stands out and breathes a little.
        animator.AddBoolLook(
            "RunScale",
            [t = Ref<Transform>(&face.transform())](float elapsed) {
                const float s = 1.1f + 0.02f * std::sin(elapsed * 5);
                if (t) t->setLocalScale({s, s, 1});
            },
            [t = Ref<Transform>(&face.transform())] {
                if (t) t->setLocalScale({1, 1, 1});
            });
        auto& brush = face.gameObject().AddComponent<Brush>();
        brush.value = Color{colours[i].r / 255.f, colours[i].g / 255.f, colours[i].b / 255.f, 1};
        brushes.push_back(&brush);
        button.onClick.AddListener([events, b = Ref<Brush>(&brush)] {
            if (UIEvents* e = events.get()) e->BrushClickEvent(b.get());
        });
    }

    auto& gm = w.CreateObject("GameManager").AddComponent<GameManager>();
    gm.cursor = &cursor;
    gm.arrowSprite = arrow;
    gm.shapeOrder = &order;
    gm.currentBrush = brushes.front();
    gm.middleCamera = &middle;

    // The trash dialog over a white veil that keeps taps off the screen behind it.
    Image& veil = MakeImage(w, "whiteArea", root, "", Color{1, 1, 1, 0.75f});
    Stretch(veil.gameObject());
    auto& veilAnimator = veil.gameObject().AddComponent<Animator>();
    veil.gameObject().AddComponent<WhiteArea>();
    auto& veilLook = veil.gameObject().AddComponent<BackdropLook>();
    veilLook.animator = &veilAnimator;
    veilLook.image = &veil;
    veil.setEnabled(false);

    GameObject& dialog = MakeBox(w, "TrashConfirmDialog", root);
    Stretch(dialog);
    auto& dialogAnimator = dialog.AddComponent<Animator>();
    auto& confirm = dialog.AddComponent<ConfirmDialog>();
    confirm.animator = &dialogAnimator;
    confirm.whiteAreaAnimator = &veilAnimator;
    Image& card = MakeImage(w, "Panel", &dialog.transform(), art::kPanel, Color::white());
    Place(card.gameObject(), {0.5f, 0.5f}, {0, 0}, {480, 360});
    Image& question = MakeImage(w, "Picture", &card.transform(), "", Color::white());
    question.sprite = art::GlyphSprite(art::Glyph::Trash);
    question.color = Color{0.93f, 0.42f, 0.42f, 1};
    question.raycastTarget = false;
    Place(question.gameObject(), {0.5f, 1}, {0, -28}, {150, 150});
    PictureButton yes = GlyphButton(w, "YesButton", &card.transform(), "green", art::Glyph::Check, 0.62f);
    Place(*yes.root, {0.5f, 0}, {-90, 32}, {128, 128});
    PictureButton no =
        MakePictureButton(w, "NoButton", &card.transform(), art::Round("red"), art::kClose, 0.56f);
    Place(*no.root, {0.5f, 0}, {90, 32}, {128, 128});
    for (PictureButton* b : {&yes, &no})
        b->button->onClick.AddListener([events, o = Ref<GameObject>(b->root)] {
            if (UIEvents* e = events.get()) e->TrashConfirmDialogEvent(o.get());
        });
    auto& dialogLook = dialog.AddComponent<DialogLook>();
    dialogLook.animator = &dialogAnimator;
    dialogLook.panel = &card.gameObject();
    card.gameObject().SetActive(false);
}

}  // namespace coloring_scenes

void RegisterColoringScenes() {
    using engine::SceneManager;
    coloring_scenes::RegisterColoringTemplates();
    SceneManager::Register("SelectAlbum", [](World& w) { coloring_scenes::BuildSelectAlbumScene(w, 1); });
    SceneManager::Register("SelectAlbumB", [](World& w) { coloring_scenes::BuildSelectAlbumScene(w, 2); });
    SceneManager::Register("Album", [](World& w) { coloring_scenes::BuildAlbumScene(w, 1); });
    SceneManager::Register("AlbumB", [](World& w) { coloring_scenes::BuildAlbumScene(w, 2); });
    SceneManager::Register("Game", coloring_scenes::BuildGameScene);
}
