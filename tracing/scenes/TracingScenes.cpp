/*
 * Builds the tracing activity in code: a main scene with one button per album, an album scene with
 * a paged table of shapes, and the game scene where a shape is traced. RegisterTracingScenes first
 * registers the templates the scenes draw on, then one builder per scene name. Each builder calls
 * MakeSingletons and MakeEvents, lays out its canvas with the UiKit helpers, and wires components
 * together by pointer or Ref. Button presses mostly go to the scene's UIEvents, while dialogs and
 * veils follow triggers and bools on their Animators. The kAlbums table links the parts: one index
 * selects an album's manager, picture, scene and button.
 */
#include "tracing/scenes/TracingScenes.h"

#include <cmath>
#include <string>
#include <vector>

#include "coloring/scenes/ColoringArt.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "shell/Letterpath/AudioSources.h"
#include "shell/Letterpath/MusicToggle.h"
#include "shell/scenes/UiKit.h"
#include "tracing/Area.h"
#include "tracing/Dialog.h"
#include "tracing/EscapeEvent.h"
#include "tracing/GameManager.h"
#include "tracing/Pencil.h"
#include "tracing/Progress.h"
#include "tracing/ScrollSlider.h"
#include "tracing/ShapesManager.h"
#include "tracing/ShapesTable.h"
#include "tracing/SingletonManager.h"
#include "tracing/StarsAVG.h"
#include "tracing/StarsEffect.h"
#include "tracing/TableShape.h"
#include "tracing/Timer.h"
#include "tracing/UIEvents.h"
#include "tracing/WinDialog.h"
#include "tracing/scenes/GlyphBook.h"
#include "tracing/scenes/TracingLooks.h"

using namespace engine;
using namespace Letterpath;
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

namespace tracing_scenes {
namespace {

namespace art = coloring_scenes::art;

// Canvas units shared by the scenes' controls. Buttons in the top row step inwards by kTopButton +
// kGap, so the second from the right sits at 16 + 80 + 12 = 108 from the edge, and the third at 16
// + 2 * 92 = 200.
constexpr float kEdge = 16;
constexpr float kTopButton = 80;
constexpr float kGap = 12;
constexpr float kSideButton = 96;
constexpr float kCrayon = 72;
constexpr float kCrayonGap = 18;
// The shapes' canvas: glyph units to world units; the camera shows 10 world units of height.
constexpr float kGlyphScale = 0.0105f;
// The album table: four columns of three between the page buttons, which fits 4:3.
constexpr engine::Vec2 kCell{166, 140};
// Also the gap that BuildAlbumScene counts when it sizes its view, so the grid template and the
// view stay in step as long as both read this constant.
constexpr float kCellGap = 16;

// Indexed together with kAlbums by MakeManagerTemplate, so the two must keep the same order and
// both need four entries.
const char* kManagerTemplates[4] = {"Letterpath/LShapesManager", "Letterpath/UShapesManager",
                                    "Letterpath/NShapesManager", "Letterpath/SShapesManager"};
// Used both to register the audio template and to fetch it in MakeSingletons; sharing the constant
// keeps the two names equal.
constexpr const char* kAudioTemplate = "Letterpath/LetterpathAudioSources";

std::shared_ptr<Sprite> Pic(const std::string& path) {
    return Resources::Load<Sprite>(path);
}

// The colour picks the disc and the icon is a picture path; iconScale lets a caller shrink an
// icon, as the dialogs do for their red button.
PictureButton RoundButton(World& w, const std::string& name, Transform* parent, const std::string& colour,
                          const std::string& icon, float iconScale = 0.66f) {
    return MakePictureButton(w, name, parent, art::Round(colour), icon, iconScale);
}

// Like RoundButton, but for icons that come from art::GlyphSprite and not from a picture path, so
// the sprite and its colour are set on the finished button.
PictureButton GlyphButton(World& w, const std::string& name, Transform* parent, const std::string& colour,
                          art::Glyph glyph) {
    PictureButton b = MakePictureButton(w, name, parent, art::Round(colour), "", 0.7f);
    b.icon->sprite = art::GlyphSprite(glyph);
    b.icon->color = Color::white();
    return b;
}

// Returned as a Ref so that listeners can copy it and test it for null when they are clicked, long
// after the builder has returned.
Ref<UIEvents> MakeEvents(World& w) {
    return &w.CreateObject("UIEvents").AddComponent<UIEvents>();
}

// The album managers and the activity's audio set, once per process, from any of its scenes.
void MakeSingletons(World& w) {
    // All three scene builders come through here, so this runs again with each scene that is
    // built. It only hands over templates and instantiates none of them itself. The list is filled
    // after the component has been added, so the component cannot read it while it is being added.
    auto& singletons = w.CreateObject("SingletonManager").AddComponent<SingletonManager>();
    for (const char* t : kManagerTemplates) singletons.values.push_back(Resources::GetTemplate(t));
    singletons.values.push_back(Resources::GetTemplate(kAudioTemplate));
}

// A white veil that keeps taps off the screen behind a dialog; hidden until its trigger.
Animator& MakeVeil(World& w, const std::string& name, Transform* root, Color color) {
    // The Animator and its VeilLook sit on the same object as the image. Only the Image is
    // disabled at the end; the object stays active, so VeilLook goes on running and can show the
    // image when the trigger comes.
    Image& veil = MakeImage(w, name, root, "", color);
    Stretch(veil.gameObject());
    auto& animator = veil.gameObject().AddComponent<Animator>();
    auto& look = veil.gameObject().AddComponent<VeilLook>();
    look.animator = &animator;
    look.image = &veil;
    veil.setEnabled(false);
    return animator;
}

// A yes/no dialog: a card with a picture or a line of text, a green yes and a red no.
struct YesNoDialog {
    // The root carries the Dialog and its Animator and stays active; the card is the visible part
    // that gets switched on and off. These are plain pointers to objects the World made, meant for
    // use while the scene is being built.
    GameObject* root;
    GameObject* card;
    Button* yes;
    Button* no;
    Text* message;
};
// The root fills the screen and holds the logic, and the card inside it holds what is seen. The
// caller supplies the veil, so several dialogs can share one, and must bind the yes and no buttons
// itself, as no listener is added here.
YesNoDialog MakeConfirmDialog(World& w, const std::string& name, Transform* root, Animator& veil,
                              const std::string& picture) {
    GameObject& dialog = MakeBox(w, name, root);
    Stretch(dialog);
    auto& animator = dialog.AddComponent<Animator>();
    auto& d = dialog.AddComponent<Dialog>();
    d.animator = &animator;
    d.whiteAreaAnimator = &veil;
    Image& card = MakeImage(w, "Panel", &dialog.transform(), art::kPanel, Color::white());
    Place(card.gameObject(), {0.5f, 0.5f}, {0, 0}, {520, 380});
    Image& pic = MakeImage(w, "Picture", &card.transform(), picture, Color::white());
    pic.raycastTarget = false;
    pic.preserveAspect = true;
    // Measured down the 380 high card, the picture takes 24 to 154 and the message 160 to 216. The
    // 120 high buttons stand 28 above the bottom, so they begin at 232 and leave the message 16
    // units of room.
    Place(pic.gameObject(), {0.5f, 1}, {0, -24}, {130, 130});
    Text& message = MakeLabel(w, "Message", &card.transform(), "", 34);
    // The tag lets the text be found by role within the dialog; keep it if the object is renamed.
    message.gameObject().setTag("Message");
    Place(message.gameObject(), {0.5f, 1}, {0, -160}, {480, 56});
    PictureButton yes = GlyphButton(w, "YesButton", &card.transform(), "green", art::Glyph::Check);
    Place(*yes.root, {0.5f, 0}, {-90, 28}, {120, 120});
    PictureButton no = RoundButton(w, "NoButton", &card.transform(), "red", art::kClose, 0.56f);
    Place(*no.root, {0.5f, 0}, {90, 28}, {120, 120});
    // PanelLook must sit on the root and not on the card: the card starts inactive, and a
    // component on it would not be updated to see the trigger that should show it.
    auto& look = dialog.AddComponent<PanelLook>();
    look.animator = &animator;
    look.panel = &card.gameObject();
    card.gameObject().SetActive(false);
    return {&dialog, &card.gameObject(), yes.button, no.button, &message};
}

// Three stars in a row, named for the table and the win dialog.
std::vector<Image*> MakeStars(World& w, Transform* parent, const std::string& name, Vec2 anchor, Vec2 pos,
                              float star, const char* names[3]) {
    // The width is three stars and two gaps of 6, the same 6 as the grid's spacing. A star of 52
    // gives 3 * 52 + 12 = 168. Change both places together.
    GameObject& row =
        MakeGrid(w, name, parent, anchor, pos, {3 * star + 2 * 6, star}, {star, star}, {6, 0}).gameObject();
    row.GetComponent<GridLayoutGroup>()->childAlignment = TextAnchor::MiddleCenter;
    std::vector<Image*> out;
    for (int i = 0; i < 3; ++i) {
        // Each star starts dark; the caller or a component swaps the sprite later. The pointers
        // come back in the order of names, which must hold three entries, so index 0 is the first
        // star.
        Image& s = MakeImage(w, names[i], &row.transform(), "tracing/star_off", Color::white());
        s.preserveAspect = true;
        s.raycastTarget = false;
        out.push_back(&s);
    }
    return out;
}

// ---- templates ----

void MakeManagerTemplate(int index) {
    // The factory runs after this function has returned, so it captures index by value. A
    // reference would dangle by then.
    Resources::RegisterTemplate(kManagerTemplates[index], [index](World& w) {
        const AlbumInfo& info = kAlbums[index];
        // The object takes its name from info.manager, the same string the main scene gives to
        // StarsAVG as shapesManagerReference. The two must stay equal for the stars to find their
        // album.
        GameObject& go = w.CreateObject(info.manager);
        auto& m = go.AddComponent<ShapesManager>();
        m.shapeLabel = info.label;
        m.shapePrefix = info.prefix;
        // The same string is used to register the album's scene in RegisterTracingScenes, so the
        // manager and the scene table agree by sharing kAlbums.
        m.sceneName = info.scene;
        const GlyphAlbum& album = Album(info.glyphAlbum);
        // shapes and pathKeys are parallel lists: pathKeys needs at least as many entries as
        // shapes, since it is indexed without a check. The shape templates are looked up when a
        // manager is made, not when it is registered, so they may be registered later than this
        // one.
        for (size_t i = 0; i < album.shapes.size(); ++i) {
            ShapesManager::Shape s;
            s.gamePrefab = Resources::GetTemplate(album.shapes[i]);
            s.pathKeys = album.pathKeys[i];
            m.shapes.push_back(std::move(s));
        }
        return &go;
    });
}

void MakeTableTemplates() {
    // A thumbnail: a white card, the shape inside "Content", its stars below, a veil and a padlock
    // while it is locked.
    Resources::RegisterTemplate("Letterpath/TableShape", [](World& w) {
        GameObject& go = w.CreateUIObject("TableShape");
        auto& card = go.AddComponent<Image>();
        card.sprite = Pic(art::kPanel);
        auto& button = go.AddComponent<Button>();
        button.targetGraphic = &card;
        go.AddComponent<TableShape>();
        GameObject& content = w.CreateUIObject("Content", &go.transform());
        // A small box raised 8 units above the middle, to leave room for the row of stars along
        // the bottom. It acts as an anchor for the shape, not as its frame.
        Place(content, {0.5f, 0.5f}, {0, 8}, {10, 10});
        const char* names[3] = {"FirstStar", "SecondStar", "ThirdStar"};
        MakeStars(w, &go.transform(), "Stars", {0.5f, 0}, {0, 8}, 32, names);
        Image& cover = MakeImage(w, "Cover", &go.transform(), "", Color{1, 1, 1, 0.55f});
        Stretch(cover.gameObject());
        // The cover lies over the whole card, so it must not take raycasts; otherwise it would be
        // hit in place of the card graphic that the Button uses as its target. The stars and the
        // lock are set the same way.
        cover.raycastTarget = false;
        Image& lock = MakeImage(w, "Lock", &go.transform(), "tracing/lock", Color::white());
        lock.preserveAspect = true;
        lock.raycastTarget = false;
        Place(lock.gameObject(), {1, 1}, {-8, -8}, {64, 64});
        return &go;
    });
    Resources::RegisterTemplate("Letterpath/ShapesGroup", [](World& w) {
        GameObject& go = w.CreateUIObject("ShapesGroup");
        auto& grid = go.AddComponent<GridLayoutGroup>();
        // The same cell and gap size the view in BuildAlbumScene. Four columns and three rows fill
        // it exactly, so a change to kCell carries through to both.
        grid.cellSize = {kCell.x, kCell.y};
        grid.spacing = {kCellGap, kCellGap};
        grid.childAlignment = TextAnchor::MiddleCenter;
        go.AddComponent<Group>();
        return &go;
    });
    Resources::RegisterTemplate("Letterpath/TablePointer", [](World& w) {
        GameObject& go = w.CreateUIObject("TablePointer");
        auto& dot = go.AddComponent<Image>();
        dot.sprite = Pic(art::Round("blue"));
        dot.preserveAspect = true;
        auto& button = go.AddComponent<Button>();
        button.targetGraphic = &dot;
        go.AddComponent<Pointer>();
        return &go;
    });
    // The stars that fly out of the win dialog.
    Resources::RegisterTemplate("Letterpath/StarsBurst", [](World& w) {
        GameObject& go = w.CreateUIObject("StarsBurst");
        go.rectTransform()->sizeDelta = {10, 10};
        // The ten stars all start at the same point, since only their size is set here; BurstLook
        // is added once they exist and spreads them.
        for (int i = 0; i < 10; ++i) {
            Image& star = MakeImage(w, "Star", &go.transform(), "tracing/star_on", Color::white());
            star.raycastTarget = false;
            star.rectTransform()->sizeDelta = {56, 56};
        }
        go.AddComponent<BurstLook>();
        return &go;
    });
    Resources::RegisterTemplate(kAudioTemplate, [](World& w) {
        GameObject& go = w.CreateObject("LetterpathAudioSources");
        // The order matters to anyone fetching the sources by position: the first loops and the
        // second keeps its default. AudioSources is added last, so both are already on the object
        // when it arrives.
        go.AddComponent<AudioSource>().setLoop(true);
        go.AddComponent<AudioSource>();
        go.AddComponent<::Letterpath::AudioSources>();
        return &go;
    });
}

// The back button at the top left.
PictureButton BackButton(World& w, Transform* root) {
    PictureButton b = RoundButton(w, "BackButton", root, "orange", art::kBack);
    Place(*b.root, {0, 1}, {kEdge, -kEdge}, {kTopButton, kTopButton});
    return b;
}

}  // namespace

void RegisterTracingTemplates() {
    // Covers the indices of kManagerTemplates, each of which must also be valid in kAlbums.
    for (int i = 0; i < 4; ++i) MakeManagerTemplate(i);
    MakeTableTemplates();
}

// ---- the main scene: one big button per album with its average stars ----

void BuildMainScene(World& w) {
    MakeSingletons(w);
    Ref<UIEvents> events = MakeEvents(w);
    auto& escape = w.CreateObject("EscapeEvent").AddComponent<::Letterpath::EscapeEvent>();
    // The back key leaves the application from this scene; in the other scenes the same component
    // is set to go to a scene instead.
    escape.leaveTheApplication = true;

    GameObject& canvas = MakeCanvas(w, "Canvas");
    Transform* root = &canvas.transform();
    MakeBackground(w, root);
    PictureButton back = BackButton(w, root);
    Bind(*back.button, events, &UIEvents::LeaveApp);
    MakeMusicToggle<::Letterpath::MusicToggle>(w, root, art::Round("yellow"), {1, 1}, {-kEdge, -kEdge},
                                               {kTopButton, kTopButton});
    PictureButton reset = RoundButton(w, "ResetGameButton", root, "red", "tracing/reset");
    Place(*reset.root, {1, 1}, {-(kEdge + kTopButton + kGap), -kEdge}, {kTopButton, kTopButton});

    // The row is 4 * 190 + 3 * 28 = 844 wide, which leaves 58 on each side of 960.
    constexpr float kTile = 190, kTileGap = 28;  // four fit the 960 of 4:3
    GameObject& row = MakeGrid(w, "Albums", root, {0.5f, 0.5f}, {0, 0}, {4 * kTile + 3 * kTileGap, 320},
                               {kTile, 320}, {kTileGap, 0})
                          .gameObject();
    row.GetComponent<GridLayoutGroup>()->childAlignment = TextAnchor::MiddleCenter;
    // faces, open and buttonNames are read with the same index as kAlbums. Reordering one of them
    // alone would put a picture on a button that opens another album.
    const char* faces[4] = {"blue", "pink", "green", "purple"};
    void (UIEvents::*open[4])() = {&UIEvents::LoadLowercaseAlbumScene, &UIEvents::LoadUppercaseAlbumScene,
                                   &UIEvents::LoadNumbersAlbumScene, &UIEvents::LoadSentenceAlbumScene};
    const char* buttonNames[4] = {"LowercaseButton", "UppercaseButton", "NumbersButton", "SentenceButton"};
    for (int i = 0; i < 4; ++i) {
        GameObject& tile = MakeBox(w, std::string(kAlbums[i].scene) + "Tile", &row.transform());
        PictureButton b =
            RoundButton(w, buttonNames[i], &tile.transform(), faces[i], kAlbums[i].picture, 0.7f);
        // The grid sizes the tile to 190 by 320. The button takes the top 190 and the stars take
        // 40 to 92 from the bottom, which leaves 38 between them.
        Place(*b.root, {0.5f, 1}, {0, 0}, {kTile, kTile});
        Bind(*b.button, events, open[i]);
        const char* names[3] = {"FirstStar", "SecondStar", "ThirdStar"};
        std::vector<Image*> stars = MakeStars(w, &tile.transform(), "Stars", {0.5f, 0}, {0, 40}, 52, names);
        auto& avg = tile.AddComponent<StarsAVG>();
        // A name and not a pointer, because the manager comes from a template handed to the
        // SingletonManager and is not an object this builder holds.
        avg.shapesManagerReference = kAlbums[i].manager;
        avg.starOn = Pic("tracing/star_on");
        avg.starOff = Pic("tracing/star_off");
        for (int k = 0; k < 3; ++k) avg.stars[static_cast<size_t>(k)] = stars[static_cast<size_t>(k)];
    }

    // Erasing the progress asks first; the exit dialog answers the back key.
    Animator& veil = MakeVeil(w, "WhiteArea", root, Color{1, 1, 1, 0.75f});
    YesNoDialog erase = MakeConfirmDialog(w, "ResetConfirmDialog", root, veil, "tracing/reset");
    erase.message->text = "Start all over ?";
    // Typed as the class whose Show and Hide are bound below, so the Ref and the method pointers
    // match.
    Ref<Tintery::ConfirmDialog> eraseDialog = erase.root->GetComponent<Dialog>();
    Bind(*reset.button, eraseDialog, &Tintery::ConfirmDialog::Show);
    // The order counts: the progress is erased before the scene is loaded again, or the new scene
    // would read the old stars. Each Ref is fetched and tested just before its use, so a step
    // whose target has gone is skipped.
    erase.yes->onClick.AddListener([events, eraseDialog] {
        if (UIEvents* e = events.get()) e->ResetGame();
        if (Tintery::ConfirmDialog* d = eraseDialog.get()) d->Hide();
        // The stars shown are those of the erased progress: the scene shows them afresh.
        if (UIEvents* e = events.get()) e->LoadMainScene();
    });
    Bind(*erase.no, eraseDialog, &Tintery::ConfirmDialog::Hide);

    YesNoDialog exit = MakeConfirmDialog(w, "ExitConfirmDialog", root, veil, "tracing/home");
    // Only the answers are bound here: yes leaves the application and no hides the dialog.
    Ref<Tintery::ConfirmDialog> exitDialog = exit.root->GetComponent<Dialog>();
    Bind(*exit.yes, events, &UIEvents::LeaveApp);
    Bind(*exit.no, exitDialog, &Tintery::ConfirmDialog::Hide);
}

// ---- an album scene: the table of its shapes on pages ----

void BuildAlbumScene(World& w, int album) {
    // album indexes kAlbums without a check; RegisterTracingScenes passes 0 to 3.
    MakeSingletons(w);
    Ref<UIEvents> events = MakeEvents(w);
    w.CreateObject("EscapeEvent").AddComponent<::Letterpath::EscapeEvent>().sceneName = "Main";

    GameObject& canvas = MakeCanvas(w, "Canvas");
    Transform* root = &canvas.transform();
    MakeBackground(w, root);
    PictureButton back = BackButton(w, root);
    Bind(*back.button, events, &UIEvents::LoadMainScene);
    Image& title = MakeImage(w, "AlbumPicture", root, kAlbums[album].picture, Color::white());
    title.preserveAspect = true;
    title.raycastTarget = false;
    // Starts at 16 + 80 + 24 = 120, just past the back button, with a double gap.
    Place(title.gameObject(), {0, 1}, {kEdge + kTopButton + 2 * kGap, -kEdge}, {kTopButton, kTopButton});

    Image& starIcon = MakeImage(w, "CollectedStar", root, "tracing/star_on", Color::white());
    starIcon.preserveAspect = true;
    // The text beside it reaches 16 + 140 = 156 from the right edge and the star begins at 166.
    // The extra 8 down centres the 64 high star in the 80 high row.
    Place(starIcon.gameObject(), {1, 1}, {-(kEdge + 150), -kEdge - 8}, {64, 64});
    Text& collected = MakeLabel(w, "CollectedStars", root, "", 40, TextAnchor::MiddleLeft);
    Place(collected.gameObject(), {1, 1}, {-kEdge, -kEdge}, {140, kTopButton});

    // One page exactly: 4 * 166 + 3 * 16 = 712 wide and 3 * 140 + 2 * 16 = 452 high. On a 960 wide
    // screen that leaves 124 on each side for a 96 wide arrow button and its 16 edge.
    constexpr float kView = 4 * kCell.x + 3 * kCellGap, kViewHeight = 3 * kCell.y + 2 * kCellGap;
    GameObject& view = MakeBox(w, "ScrollView", root);
    Place(view, {0.5f, 0.5f}, {0, 0}, {kView, kViewHeight});
    // An invisible graphic over the whole view, so that a drag beginning in a gap between cards
    // still has something to hit.
    auto& catcher = view.AddComponent<Image>();
    catcher.color = Color::clear();
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.vertical = false;
    GameObject& content = w.CreateUIObject("Content", &view.transform());
    RectTransform& crt = *content.rectTransform();
    // Tied to the left edge with its pivot there, and stretched to the view's height. When the
    // content gets wider for more pages it grows to the right, and the first page stays in place.
    // The width set here is that of one page.
    crt.anchorMin = {0, 0};
    crt.anchorMax = {0, 1};
    crt.pivot = {0, 0.5f};
    crt.sizeDelta = {kView, 0};
    auto& pages = content.AddComponent<GridLayoutGroup>();
    // One fixed row puts the pages side by side, which is the only direction the ScrollRect
    // allows.
    pages.constraint = GridLayoutGroup::Constraint::FixedRowCount;
    pages.constraintCount = 1;
    scroll.content = &crt;

    // Room for eight pointers of 64 with seven gaps of 12, so 596 in all. The slider's two ratios
    // below are computed from the same 64 and 12; change them together. The constant is a float,
    // so those divisions keep their fractions: 64 / 596 is about 0.107.
    constexpr float kStripWidth = 8 * 64 + 7 * 12;
    GameObject& strip = MakeBox(w, "Pointers", root);
    Place(strip, {0.5f, 0}, {0, 18}, {kStripWidth, 64});
    strip.AddComponent<GridLayoutGroup>().childAlignment = TextAnchor::MiddleCenter;

    PictureButton previous = GlyphButton(w, "PreviousButton", root, "purple", art::Glyph::ArrowLeft);
    Place(*previous.root, {0, 0.5f}, {kEdge, 0}, {kSideButton, kSideButton});
    PictureButton next = GlyphButton(w, "NextButton", root, "purple", art::Glyph::ArrowRight);
    Place(*next.root, {1, 0.5f}, {-kEdge, 0}, {kSideButton, kSideButton});
    Text& label = MakeLabel(w, "PageLabel", root, "", 40);
    Place(label.gameObject(), {0.5f, 1}, {0, -kEdge}, {200, kTopButton});

    auto& slider = view.AddComponent<::Letterpath::ScrollSlider>();
    // The slider and the table work on the same objects: the table is given the content and the
    // strip as parents, and the slider is given their grids and the content's rectangle.
    slider.groupsGridLayout = &pages;
    slider.scrollContent = &crt;
    slider.pointersGridLayout = strip.GetComponent<GridLayoutGroup>();
    slider.nextButton = &next.root->transform();
    slider.previousButton = &previous.root->transform();
    slider.currentGroupText = &label;
    slider.pointerEnabled = Pic(art::Round("orange"));
    slider.pointerDisabled = Pic(art::Round("blue"));
    slider.groupSpacingRatio = 1.2f;
    slider.pointersWidthRatio = 64 / kStripWidth;
    slider.pointersSpacingRatio = 12 / kStripWidth;
    // A Ref of the class that declares NextGroup and PreviousGroup, as Bind takes the object and
    // the method pointer together.
    Ref<Tintery::ScrollSlider> s = &slider;
    Bind(*next.button, s, &Tintery::ScrollSlider::NextGroup);
    Bind(*previous.button, s, &Tintery::ScrollSlider::PreviousGroup);

    auto& table = w.CreateObject("ShapesTable").AddComponent<ShapesTable>();
    table.groupsParent = &content.transform();
    table.pointersParent = &strip.transform();
    table.collectedStarsText = &collected;
    table.starOn = Pic("tracing/star_on");
    table.starOff = Pic("tracing/star_off");
    table.shapePrefab = Resources::GetTemplate("Letterpath/TableShape");
    table.shapesGroupPrefab = Resources::GetTemplate("Letterpath/ShapesGroup");
    table.pointerPrefab = Resources::GetTemplate("Letterpath/TablePointer");
    // Must equal columns times the rows the view has room for, here 4 * 3. A list of 26 shapes
    // would need three pages: 12, 12 and 2.
    table.shapesPerGroup = 12;
    table.columnsPerGroup = 4;
    // The 500 glyph units of a letter into about 80 of the card's height at 1280 x 720.
    table.shapeScaleFactor = 0.115f;

    // Covers the table until it is built, in the scene's second frame.
    Image& loading = MakeImage(w, "Loading", root, "", Color{0.85f, 0.94f, 1, 1});
    Stretch(loading.gameObject());
}

// ---- the game scene ----

void BuildGameScene(World& w) {
    MakeSingletons(w);
    GameObject& camObj = w.CreateObject("MainCamera");
    camObj.setTag("MainCamera");
    auto& cam = camObj.AddComponent<Camera>();
    // Half the height of the view in world units, so 10 in all, which kGlyphScale relies on.
    cam.orthographicSize = 5;
    cam.backgroundColor = Color{0.85f, 0.94f, 1, 1};

    Ref<UIEvents> events = MakeEvents(w);
    auto& escape = w.CreateObject("EscapeEvent").AddComponent<::Letterpath::EscapeEvent>();
    // The back key takes its target from the current album's manager and not from a fixed name,
    // since one game scene serves four albums.
    escape.loadShapesManagerSceneName = true;

    // The shape lives on a world canvas: glyph units, centred a little below the middle.
    GameObject& shapeCanvas = w.CreateUIObject("ShapeCanvas");
    shapeCanvas.AddComponent<Canvas>().renderMode = Canvas::RenderMode::WorldSpace;
    // At kGlyphScale this is 16.8 by 8.4 world units, which fits in the camera's height of 10. The
    // 700 unit boxes inside come to 7.35.
    shapeCanvas.rectTransform()->sizeDelta = {1600, 800};
    shapeCanvas.transform().setLocalScale({kGlyphScale, kGlyphScale, 1});
    shapeCanvas.transform().setPosition({0, 0, 0});
    Image& picture = MakeImage(w, "ShapePicture", &shapeCanvas.transform(), "", Color::white());
    // The same box as the shape's parent below, so a picture and the strokes line up. It is made
    // first and lies behind them.
    Place(picture.gameObject(), {0.5f, 0.5f}, {0, 0}, {700, 700});
    picture.raycastTarget = false;
    GameObject& shapeParent = MakeBox(w, "ShapeParent", &shapeCanvas.transform());
    Place(shapeParent, {0.5f, 0.5f}, {0, 0}, {700, 700});

    // The finger cursor and its glow, shown while pressing on the shape.
    GameObject& glow = w.CreateObject("BrightEffect");
    auto& glowArt = glow.AddComponent<SpriteRenderer>();
    glowArt.sprite = Pic("tracing/marker");
    // Alpha 0 hides the glow while its renderer stays enabled; the hand below is hidden the other
    // way, by disabling its renderer.
    glowArt.color = Color{1, 1, 1, 0};
    GameObject& hand = w.CreateObject("Hand");
    hand.transform().setLocalScale({0.45f, 0.45f, 1});
    // The fingertip of the picture is the point the finger is at.
    GameObject& handPicture = w.CreateObject("Picture", &hand.transform());
    // The offset is in the parent's scaled space: at 0.45 it is about 0.05 right and 0.52 down in
    // world units. Moving the parent object puts the fingertip on the point, so a new picture
    // needs a new offset here and no change in the code that moves the hand.
    handPicture.transform().setLocalPosition({0.1f, -1.15f, 0});
    auto& handArt = handPicture.AddComponent<SpriteRenderer>();
    handArt.sprite = Pic("tracing/hand");
    // Puts the hand in front of sprites with a lower order, such as the glow.
    handArt.sortingOrder = 20;
    handArt.setEnabled(false);

    GameObject& canvas = MakeCanvas(w, "Canvas");
    Transform* root = &canvas.transform();
    PictureButton back = BackButton(w, root);
    Bind(*back.button, events, &UIEvents::LoadAlbumScene);

    // Clear of the three buttons at the top right even at 4:3.
    Text& write = MakeLabel(w, "WriteText", root, "", 30);
    // A centred text of 380 on a 960 wide screen spans 290 to 670. The second line starts 44
    // lower, which is this box's height, so the two do not overlap.
    Place(write.gameObject(), {0.5f, 1}, {0, -kEdge}, {380, 44});
    Text& order = MakeLabel(w, "ShapeOrder", root, "", 30);
    Place(order.gameObject(), {0.5f, 1}, {0, -kEdge - 44}, {200, 36});

    // Top right: music, the spoken name, start over; the time with its bar and stars below.
    MakeMusicToggle<::Letterpath::MusicToggle>(w, root, art::Round("yellow"), {1, 1}, {-kEdge, -kEdge},
                                               {kTopButton, kTopButton});
    PictureButton speak = RoundButton(w, "SpeechButton", root, "blue", "tracing/speak");
    Place(*speak.root, {1, 1}, {-(kEdge + kTopButton + kGap), -kEdge}, {kTopButton, kTopButton});
    Bind(*speak.button, events, &UIEvents::SpeechClickEvent);
    PictureButton resetButton = RoundButton(w, "ResetButton", root, "green", "tracing/reset");
    Place(*resetButton.root, {1, 1}, {-(kEdge + 2 * (kTopButton + kGap)), -kEdge}, {kTopButton, kTopButton});
    Bind(*resetButton.button, events, &UIEvents::ResetShape);

    Image& barBack = MakeImage(w, "ProgressBack", root, "", Color{1, 1, 1, 0.8f});
    Place(barBack.gameObject(), {1, 1}, {-kEdge, -(kEdge + kTopButton + kGap)}, {260, 22});
    Image& bar = MakeImage(w, "Progress", &barBack.transform(), "", Progress::kGreen);
    Stretch(bar.gameObject());
    // A filled image shows part of itself according to its fill amount, so the bar can shrink
    // along its length without being resized inside its frame.
    bar.type = Image::Type::Filled;
    bar.fillMethod = Image::FillMethod::Horizontal;
    const char* starNames[3] = {"Star1", "Star2", "Star3"};
    // The bar ends at 108 + 22 = 130 below the top and this row starts at 142, one gap lower.
    std::vector<Image*> levelStars = MakeStars(
        w, root, "LevelStars", {1, 1}, {-kEdge - 40, -(kEdge + kTopButton + 2 * kGap + 22)}, 44, starNames);
    auto& progress = bar.gameObject().AddComponent<Progress>();
    progress.starOn = Pic("tracing/star_on");
    progress.starOff = Pic("tracing/star_off");
    progress.progressImage = &bar;
    for (int i = 0; i < 3; ++i) {
        // MakeStars makes them dark, but a level starts with its stars lit, so the sprites are
        // swapped before the first frame.
        levelStars[static_cast<size_t>(i)]->sprite = progress.starOn;
        progress.levelStars[static_cast<size_t>(i)] = levelStars[static_cast<size_t>(i)];
    }
    Text& time = MakeLabel(w, "Time", root, "0", 30);
    // Ends 284 from the right edge, 8 beyond the left end of the 260 wide bar, which is at 276.
    Place(time.gameObject(), {1, 1}, {-(kEdge + 268), -(kEdge + kTopButton + 2)}, {70, 40});
    auto& timer = time.gameObject().AddComponent<Timer>();
    timer.progress = &progress;

    PictureButton previous = GlyphButton(w, "PreviousButton", root, "purple", art::Glyph::ArrowLeft);
    Place(*previous.root, {0, 0.5f}, {kEdge, 0}, {kSideButton, kSideButton});
    Bind(*previous.button, events, &UIEvents::PreviousClickEvent);
    PictureButton next = GlyphButton(w, "NextButton", root, "purple", art::Glyph::ArrowRight);
    Place(*next.root, {1, 0.5f}, {-kEdge, 0}, {kSideButton, kSideButton});
    Bind(*next.button, events, &UIEvents::NextClickEvent);
    auto& nextAnimator = next.root->AddComponent<Animator>();
    // Code fires "Select" as a trigger, while the look below runs on a bool. The latch joins the
    // two by setting the bool of that name, which keeps the button pulsing until the bool is
    // cleared.
    next.root->AddComponent<TriggerLatch>().names = {"Select"};
    nextAnimator.AddBoolLook(
        "Select",
        [t = Ref<Transform>(&next.root->transform())](float elapsed) {
            // Swings between 0.9 and 1.1 of full size; one swing lasts 2 * pi / 6, about 1.05 of
            // elapsed time. The second function puts the scale back to 1, or the button would keep
            // whatever size it had when the look ended.
            const float s = 1.f + 0.1f * std::sin(elapsed * 6);
            if (t) t->setLocalScale({s, s, 1});
        },
        [t = Ref<Transform>(&next.root->transform())] {
            if (t) t->setLocalScale({1, 1, 1});
        });

    // The crayons along the bottom.
    const Color32 colours[] = {{231, 76, 60, 255},  {255, 146, 43, 255}, {250, 200, 30, 255},
                               {64, 192, 87, 255},  {32, 201, 151, 255}, {51, 154, 240, 255},
                               {132, 94, 247, 255}, {240, 101, 149, 255}};
    // Taken from the array, so adding a colour also adds a crayon and widens the row. Eight
    // crayons need 8 * 72 + 7 * 18 = 702; nine would need 792.
    constexpr int kCrayons = static_cast<int>(sizeof colours / sizeof colours[0]);
    GameObject& palette = MakeGrid(w, "Crayons", root, {0.5f, 0}, {0, kEdge},
                                   {kCrayons * kCrayon + (kCrayons - 1) * kCrayonGap, kCrayon},
                                   {kCrayon, kCrayon}, {kCrayonGap, 0})
                              .gameObject();
    std::vector<Pencil*> pencils;
    for (int i = 0; i < kCrayons; ++i) {
        Image& face = MakeImage(w, "Crayon" + std::to_string(i + 1), &palette.transform(), "");
        face.sprite = art::BrushDisc(colours[i]);
        auto& button = face.gameObject().AddComponent<Button>();
        button.targetGraphic = &face;
        auto& animator = face.gameObject().AddComponent<Animator>();
        animator.AddBoolLook(
            "RunScale",
            [t = Ref<Transform>(&face.transform())](float elapsed) {
                // Stays larger than normal, between 1.09 and 1.15, so the chosen crayon stands out
                // at every moment of its swing.
                const float s = 1.12f + 0.03f * std::sin(elapsed * 5);
                if (t) t->setLocalScale({s, s, 1});
            },
            [t = Ref<Transform>(&face.transform())] {
                if (t) t->setLocalScale({1, 1, 1});
            });
        auto& pencil = face.gameObject().AddComponent<Pencil>();
        // Converts bytes to the 0 to 1 range, so 231 becomes about 0.906. The disc is drawn from
        // the same entry, so the crayon looks like the colour it holds.
        pencil.value = Color{colours[i].r / 255.f, colours[i].g / 255.f, colours[i].b / 255.f, 1};
        pencils.push_back(&pencil);
        // The Ref to the pencil is copied per crayon, so each button reports its own.
        button.onClick.AddListener([events, p = Ref<Pencil>(&pencil)] {
            if (UIEvents* e = events.get()) e->PencilClickEvent(p.get());
        });
    }

    // The dimming area and the win dialog over it.
    Image& dim = MakeImage(w, "Area", root, "", Color{0.1f, 0.1f, 0.25f, 0.45f});
    Stretch(dim.gameObject());
    auto& dimAnimator = dim.gameObject().AddComponent<Animator>();
    // A static member, shared across scenes: each build of the game scene points it at that
    // scene's animator. It is set before the Area component is added, so it is ready by then.
    Area::AreaAnimator = &dimAnimator;
    dim.gameObject().AddComponent<Area>();
    auto& dimLook = dim.gameObject().AddComponent<VeilLook>();
    dimLook.animator = &dimAnimator;
    dimLook.image = &dim;
    // Hides only the picture. The object must stay active so that VeilLook can answer the next
    // trigger.
    dim.setEnabled(false);

    GameObject& win = MakeBox(w, "WinDialog", root);
    // The root fills the screen and stays active with the Animator and the logic; the card is the
    // part that is shown and hidden.
    Stretch(win);
    auto& winAnimator = win.AddComponent<Animator>();
    Image& winCard = MakeImage(w, "Panel", &win.transform(), art::kPanel, Color::white());
    Place(winCard.gameObject(), {0.5f, 0.5f}, {0, 0}, {560, 470});
    Image& trophy = MakeImage(w, "Trophy", &winCard.transform(), "tracing/trophy", Color::white());
    trophy.preserveAspect = true;
    trophy.raycastTarget = false;
    // Down the 470 high card: trophy 14 to 126, title 132 to 204, stars 223 to 319, and buttons
    // from 342 to 446.
    Place(trophy.gameObject(), {0.5f, 1}, {0, -14}, {112, 112});
    Text& level = MakeLabel(w, "Level", &winCard.transform(), "", 64);
    Place(level.gameObject(), {0.5f, 1}, {0, -132}, {500, 72});
    GameObject& starsRow = MakeGrid(w, "Stars", &winCard.transform(), {0.5f, 0.5f}, {0, -36},
                                    {3 * 96 + 2 * 16, 96}, {96, 96}, {16, 0})
                               .gameObject();
    const char* fading[3] = {"FirstStarFading", "SecondStarFading", "ThirdStarFading"};
    std::vector<Animator*> starAnimators;
    for (const char* n : fading) {
        Image& dark = MakeImage(w, n, &starsRow.transform(), "tracing/star_off", Color::white());
        dark.preserveAspect = true;
        dark.raycastTarget = false;
        // Collected in the order of fading, since the entries are later assigned by position to
        // the first, second and third star.
        starAnimators.push_back(&dark.gameObject().AddComponent<Animator>());
        // The lit star lies exactly over the dark one and starts at alpha 0. StarLook sits on the
        // dark star with the Animator and brings this image up.
        Image& lit = MakeImage(w, "Lit", &dark.transform(), "tracing/star_on", Color{1, 1, 1, 0});
        lit.preserveAspect = true;
        lit.raycastTarget = false;
        Stretch(lit.gameObject());
        dark.gameObject().AddComponent<StarLook>().image = &lit;
    }
    // One row per button, with x as the distance of its centre from the middle of the card. At 130
    // apart, buttons 104 wide have 26 between them.
    struct WinButton {
        const char* name;
        const char* colour;
        const char* picture;
        void (UIEvents::*fn)();
        float x;
    };
    const WinButton winButtons[] = {
        {"AlbumButton", "orange", "tracing/home", &UIEvents::LoadAlbumScene, -130},
        {"ReplayButton", "green", "tracing/reset", &UIEvents::ResetShape, 0},
        {"WinNextButton", "purple", "tracing/next", &UIEvents::NextClickEvent, 130}};
    for (const WinButton& b : winButtons) {
        PictureButton pb = RoundButton(w, b.name, &winCard.transform(), b.colour, b.picture);
        Place(*pb.root, {0.5f, 0}, {b.x, 24}, {104, 104});
        Bind(*pb.button, events, b.fn);
    }
    auto& winDialog = win.AddComponent<WinDialog>();
    winDialog.WinDialogAnimator = &winAnimator;
    winDialog.timer = &timer;
    winDialog.levelTitle = &level;
    winDialog.firstStarFading = starAnimators[0];
    winDialog.secondStarFading = starAnimators[1];
    winDialog.thirdStarFading = starAnimators[2];
    winDialog.starSoundEffect = Resources::Load<AudioClip>("tracing/sfx/star");
    GameObject& effect = MakeBox(w, "StarsEffect", &winCard.transform());
    // The same 36 below the middle as the row of stars, so the bursts start from there. They are
    // parented to the card and not to this object.
    Place(effect, {0.5f, 0.5f}, {0, -36}, {10, 10});
    auto& burst = effect.AddComponent<StarsEffect>();
    burst.starsEffectPrefab = Resources::GetTemplate("Letterpath/StarsBurst");
    burst.starsEffectParent = &winCard.transform();
    win.AddComponent<WinDialogLook>().panel = &winCard.gameObject();
    // Done after the contents are built. WinDialogLook is on the root, which stays active, and can
    // switch the card on again.
    winCard.gameObject().SetActive(false);

    // This veil and the dialog come after the dimming area and the win dialog, so a reset question
    // lies over both.
    Animator& veil = MakeVeil(w, "WhiteArea", root, Color{1, 1, 1, 0.75f});
    YesNoDialog reset = MakeConfirmDialog(w, "ResetConfirmDialog", root, veil, "tracing/reset");
    // Both buttons share one handler and pass their own object, which is how an answer is told
    // apart: the objects are named "YesButton" and "NoButton" in MakeConfirmDialog.
    for (Button* b : {reset.yes, reset.no})
        b->onClick.AddListener([events, o = Ref<GameObject>(&b->gameObject())] {
            if (UIEvents* e = events.get()) e->ResetConfirmDialogEvent(o.get());
        });

    // Made last, because it needs pointers to nearly everything built above.
    auto& gm = w.CreateObject("GameManager").AddComponent<GameManager>();
    // The first crayon is the starting choice; front() needs a non-empty list, which the fixed
    // colour array guarantees.
    gm.currentPencil = pencils.front();
    gm.shapeOrder = &order;
    gm.writeText = &write;
    gm.shapeParent = &shapeParent.transform();
    gm.hand = &hand;
    gm.brightEffect = &glow;
    gm.timer = &timer;
    gm.winDialog = &winDialog;
    gm.completedSFX = Resources::Load<AudioClip>("tracing/sfx/completed");
    gm.correctSFX = Resources::Load<AudioClip>("tracing/sfx/correct");
    gm.lockedSFX = Resources::Load<AudioClip>("tracing/sfx/locked");
    gm.shapePicture = &picture;
    // Closes a loop: the manager holds the timer, the timer holds the progress, and the progress
    // needs the manager. It can only be set here, as the progress was built first.
    progress.gameManager = &gm;
}

}  // namespace tracing_scenes

// Must run before any of these scenes is loaded, since the builders ask for the templates by name.
void RegisterTracingScenes() {
    using engine::SceneManager;
    using tracing_scenes::kFolder;
    // The templates come first, so that they are in place for whichever scene is built first.
    tracing_scenes::RegisterTracingTemplates();
    SceneManager::Register(std::string(kFolder) + "Main", tracing_scenes::BuildMainScene);
    // The four album scenes share one builder. The index is captured by value because the function
    // runs long after this loop has ended.
    for (int i = 0; i < 4; ++i)
        SceneManager::Register(std::string(kFolder) + tracing_scenes::kAlbums[i].scene,
                               [i](World& w) { tracing_scenes::BuildAlbumScene(w, i); });
    SceneManager::Register(std::string(kFolder) + "Game", tracing_scenes::BuildGameScene);
}
