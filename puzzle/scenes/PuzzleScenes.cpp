/*
 * Builds the puzzle screens in code: theme picker, level picker, game page and victory scene. One
 * registration call first registers the figure, card and flyer templates, then a builder under
 * each scene name; a builder later fills a fresh catalogue, creates the objects and wires
 * components and buttons together. Templates must come first, as the catalogue asks for them by
 * path. Both templates and catalogue read the built-in level table and number themes and levels
 * from 1, and the game page takes its mode from the shared config.
 */
#include "puzzle/scenes/PuzzleScenes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "puzzle/Ballon.h"
#include "puzzle/GamePage.h"
#include "puzzle/LevelManager.h"
#include "puzzle/LevelSelect.h"
#include "puzzle/LevelTable.h"
#include "puzzle/PuzzleModule.h"
#include "puzzle/SparkleEffect.h"
#include "puzzle/ThemeSelect.h"
#include "puzzle/TrayPanel.h"
#include "puzzle/Vectory.h"
#include "shell/EscapeEvent.h"
#include "shell/Snapkit/Config.h"
#include "shell/scenes/SceneArt.h"
#include "shell/scenes/UiKit.h"

using namespace engine;
using shell_scenes::Bind;
using shell_scenes::MakeBackground;
using shell_scenes::MakeBox;
using shell_scenes::MakeCanvas;
using shell_scenes::MakeGrid;
using shell_scenes::MakeImage;
using shell_scenes::MakeLabel;
using shell_scenes::MakePictureButton;
using shell_scenes::PictureButton;
using shell_scenes::Place;
using shell_scenes::Stretch;
namespace art = shell_scenes::art;

namespace puzzle_scenes {
namespace {

// Layout at the reference height of 720.
constexpr float kEdge = 20;
constexpr float kTopButton = 96;
constexpr float kThemeButton = 220;

const char* kNext = "puzzle/ui/next";
const char* kPrevious = "puzzle/ui/previous";
const char* kPlay = "puzzle/ui/play";
const char* kRetry = "puzzle/ui/retry";
const char* kNextLevel = "puzzle/ui/next_level";

// Both numbers are 1-based: ("block", 2, 3) gives "puzzle/block/theme2/level3".
std::string LevelDir(const char* kind, int theme, int level) {
    return std::string("puzzle/") + kind + "/theme" + std::to_string(theme) + "/level" + std::to_string(level);
}

// A soft white square for the board's back; sized by its transform.
std::shared_ptr<Sprite> WhiteSprite() {
    // Only a weak reference is kept: renderers share the sprite while one of them lives, it is
    // freed with the last, and a later call makes it anew.
    static std::weak_ptr<Sprite> cached;
    if (auto s = cached.lock()) return s;
    auto tex = Texture2D::FromPixels(4, 4, std::vector<Color32>(16, Color32{255, 255, 255, 255}));
    // Four pixels at 4 pixels per unit make a sprite one unit wide, so the transform's scale is
    // directly its size in units.
    auto s = Sprite::Create(tex, Rect{0, 0, 4, 4}, {0.5f, 0.5f}, 4);
    cached = s;
    return s;
}

PictureButton RoundButton(World& w, const std::string& name, Transform* parent, const char* face,
                          const char* icon, Vec2 anchor, Vec2 pos, float size, float iconScale = 0.66f) {
    PictureButton b = MakePictureButton(w, name, parent, face, icon, iconScale);
    Place(*b.root, anchor, pos, {size, size});
    return b;
}

// The back button at the top left, named "back" as the game page and the engine look for it. Its
// pivot is its centre, so its world y is the middle of the button.
PictureButton BackButton(World& w, Transform* root) {
    PictureButton b = MakePictureButton(w, "back", root, art::kRoundOrange, art::kBack, 0.66f);
    RectTransform& rt = Place(*b.root, {0, 1}, {0, 0}, {kTopButton, kTopButton});
    rt.pivot = {0.5f, 0.5f};
    // 20 + 96 / 2 = 68 from the left and the top, which keeps the button's edges 20 from the
    // screen's although the pivot has moved to the centre.
    rt.setAnchoredPosition({kEdge + kTopButton / 2, -kEdge - kTopButton / 2});
    return b;
}

// A canvas drawn by `cam` among the world's sprites at `order`.
GameObject& CameraCanvas(World& w, const std::string& name, Camera& cam, int order) {
    GameObject& go = MakeCanvas(w, name);
    auto* canvas = go.GetComponent<engine::Canvas>();
    canvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = &cam;
    canvas->sortingOrder = order;
    return go;
}

// The view is at least `viewHeight` high and `minWidth` wide: asking for 720 by 1600 at 16:9 needs
// a height of 900, so the half-height becomes 450. A screen height of zero falls back to 16:9
// rather than dividing by it.
Camera& MakeCamera(World& w, float viewHeight, float minWidth) {
    GameObject& go = w.CreateObject("Main Camera");
    go.setTag("MainCamera");
    go.transform().setPosition({0, 0, -10});
    auto& cam = go.AddComponent<Camera>();
    const float aspect = w.screenHeight() > 0 ? static_cast<float>(w.screenWidth()) / w.screenHeight() : 16.f / 9;
    cam.orthographicSize = std::max(viewHeight, minWidth / aspect) / 2;
    cam.backgroundColor = shell_scenes::kSoftSky;
    return cam;
}

SparkleEffect& MakeSparkle(World& w, const std::string& name, const std::string& star, int count, float reach,
                           float scale, int order) {
    GameObject& go = w.CreateObject(name);
    auto& fx = go.AddComponent<SparkleEffect>();
    fx.reach = reach;
    fx.starScale = scale;
    auto sprite = Resources::Load<Sprite>(star);
    for (int i = 0; i < count; ++i) {
        GameObject& s = w.CreateObject("Star" + std::to_string(i), &go.transform());
        auto& sr = s.AddComponent<SpriteRenderer>();
        sr.sprite = sprite;
        sr.sortingOrder = order;
        fx.stars.push_back(&sr);
    }
    // Left off, because the burst starts when the object is switched on; to play it again the
    // owner must switch it off and on, as the effect never does so itself.
    go.SetActive(false);
    return fx;
}

// The popped balloon grows and fades once its animation flag "play" is cleared.
class PopLook : public Component {
public:
    Ref<Animator> animator;
    Ref<Image> image;
    // The flag picks the mode: while it is set the balloon sways up to 6 degrees each way, and
    // once cleared it swells by 3 per second. At 0.3 s it is 1.9 times its size and fully
    // transparent; removing the object is left to others.
    void Update() override {
        Animator* a = animator.get();
        if (!a) return;
        if (a->GetBool("play")) {
            const float t = Time::time() * 2.5f + phase_;
            transform().setLocalEulerAngles({0, 0, 6 * std::sin(t)});
            return;
        }
        popped_ += Time::deltaTime();
        const float s = 1 + popped_ * 3;
        transform().setLocalScale({s, s, 1});
        if (Image* img = image.get()) img->color.a = std::max(0.f, 1 - popped_ / 0.3f);
    }
    // The x position shifts the sway, so neighbours move out of step: x = 400 gives 4 radians. It
    // is read in Start because the object has no place yet while its template is built.
    void Start() override { phase_ = static_cast<float>(transform().localPosition().x) * 0.01f; }

private:
    float popped_ = 0;
    float phase_ = 0;
};

// Strings and the handler are captured by value, since the function runs after this call has
// returned. `tap` is the `Ballon` method that a touch calls, and `animated` adds the sway and pop.
void RegisterFlyer(const std::string& path, const std::string& picture, void (Ballon::*tap)(), bool animated) {
    Resources::RegisterTemplate(path, [picture, tap, animated](World& w) -> GameObject* {
        GameObject& go = w.CreateUIObject("flyer");
        auto& img = go.AddComponent<Image>();
        img.sprite = Resources::Load<Sprite>(picture);
        img.color = img.sprite ? Color::white() : Color{1, 0.5f, 0.5f, 1};
        img.preserveAspect = true;
        go.rectTransform()->sizeDelta = {100, 150};
        auto& button = go.AddComponent<Button>();
        button.targetGraphic = &img;
        auto& animator = go.AddComponent<Animator>();
        // Must start as true: with the flag clear, `PopLook` would begin to swell and fade in its
        // first update.
        animator.SetBool("play", true);
        auto& ballon = go.AddComponent<Ballon>();
        if (animated) {
            auto& look = go.AddComponent<PopLook>();
            look.animator = &animator;
            look.image = &img;
        }
        Bind(button, ballon, tap);
        return &go;
    });
}

std::string FlyerPath(const char* kind, const char* colour) {
    return std::string("puzzle/prefabs/") + kind + "_" + colour;
}

}  // namespace

// The underscore keeps the numbers apart: theme 1 level 12 gives figure1_12, theme 11 level 2
// gives figure11_2.
std::string FigureTemplate(int theme, int level) {
    return "puzzle/prefabs/figure" + std::to_string(theme) + "_" + std::to_string(level);
}

// Clearing first makes a repeated call replace the albums rather than double them. Album and level
// order follow the table, so index 0 is theme 1 and its paths use index + 1.
void FillCatalogue(LevelManager& catalogue) {
    const LevelTable& table = LevelTable::Builtin();
    catalogue.ClassicAlbums.clear();
    catalogue.ColorBlockAlbums.clear();
    for (size_t t = 0; t < table.classic.size(); ++t) {
        AlbumClassic album;
        for (size_t l = 0; l < table.classic[t].levels.size(); ++l) {
            const auto& level = table.classic[t].levels[l];
            const std::string dir = LevelDir("classic", int(t + 1), int(l + 1));
            album.Levels.push_back({level.name, {dir + "/pic"}, {dir + "/" + LevelTable::MaskName(level.pieces)}});
        }
        catalogue.ClassicAlbums.push_back(std::move(album));
    }
    for (size_t t = 0; t < table.blocks.size(); ++t) {
        AlbumCB album;
        for (size_t l = 0; l < table.blocks[t].levels.size(); ++l) {
            const auto& level = table.blocks[t].levels[l];
            // Block levels carry a template in place of a mask; `RegisterPuzzleTemplates` must
            // have registered it under this same path.
            album.Levels.push_back({level.name,
                                    {LevelDir("block", int(t + 1), int(l + 1)) + "/pic"},
                                    Resources::GetTemplate(FigureTemplate(int(t + 1), int(l + 1)))});
        }
        catalogue.ColorBlockAlbums.push_back(std::move(album));
    }
}

void RegisterPuzzleTemplates() {
    const LevelTable& table = LevelTable::Builtin();
    for (size_t t = 0; t < table.blocks.size(); ++t)
        for (size_t l = 0; l < table.blocks[t].levels.size(); ++l) {
            const int theme = int(t + 1), level = int(l + 1);
            // Just the two numbers are captured; the part list is looked up again when the figure
            // is made, so no reference into the table is held in between.
            Resources::RegisterTemplate(FigureTemplate(theme, level), [theme, level](World& w) -> GameObject* {
                const auto& parts = LevelTable::Builtin().blocks[size_t(theme - 1)].levels[size_t(level - 1)].parts;
                GameObject& root = w.CreateObject("Figure");
                root.AddComponent<PuzzleModule>();
                // The figure's frame: 512 x 512 units centred on the root, drawn at kFigureScale.
                GameObject& frame = w.CreateObject("Parts", &root.transform());
                frame.transform().setLocalScale({kFigureScale, kFigureScale, 1});
                const std::string dir = LevelDir("block", theme, level);
                for (size_t i = 0; i < parts.size(); ++i) {
                    const LevelTable::Part& p = parts[i];
                    GameObject& part = w.CreateObject("part" + std::to_string(i + 1), &frame.transform());
                    // Table centres lie in the 512-unit frame with its origin at a corner;
                    // subtracting 256 moves them to the middle, so cx = 100 becomes -156.
                    part.transform().setLocalPosition({float(p.cx - 256), float(p.cy - 256), 0});
                    part.transform().setLocalScale({100, 100, 1});
                    auto& sr = part.AddComponent<SpriteRenderer>();
                    sr.sprite = Resources::Load<Sprite>(dir + "/part" + std::to_string(i + 1));
                    sr.sortingOrder = 40 + int(i);
                    auto& box = part.AddComponent<BoxCollider2D>();
                    // Without a sprite the box comes from the table. The part's scale of 100
                    // undoes the division: w = 150 gives 1.5 local units, or 150 in the frame.
                    if (sr.sprite)
                        box.FitToSprite(*sr.sprite);
                    else
                        box.size = {p.w / 100.f, p.h / 100.f};
                }
                return &root;
            });
        }

    Resources::RegisterTemplate("puzzle/prefabs/PuzzleBackCommon", [](World& w) -> GameObject* {
        // A white card a little larger than the 512-unit board, with a soft shadow.
        GameObject& back = w.CreateObject("PuzzleBackCommon");
        // The shade reaches 274 from its own centre and the card 272; moved by (6, -10), it shows
        // 8 units at the right and 12 at the bottom, and is hidden at the left and top.
        GameObject& shade = w.CreateObject("Shade", &back.transform());
        shade.transform().setLocalPosition({6, -10, 0});
        shade.transform().setLocalScale({548, 548, 1});
        auto& shadeArt = shade.AddComponent<SpriteRenderer>();
        shadeArt.sprite = WhiteSprite();
        shadeArt.color = Color{0.2f, 0.25f, 0.45f, 0.25f};
        shadeArt.sortingOrder = 4;
        GameObject& card = w.CreateObject("Card", &back.transform());
        card.transform().setLocalScale({544, 544, 1});
        auto& cardArt = card.AddComponent<SpriteRenderer>();
        cardArt.sprite = WhiteSprite();
        cardArt.sortingOrder = 5;
        return &back;
    });

    const char* colours[3] = {"red", "blue", "purple"};
    // Nine flyers in all, three kinds by three colours; the victory scene fetches them by the same
    // words. Balloons alone get the sway and pop.
    for (const char* c : colours) {
        RegisterFlyer(FlyerPath("balloon", c), std::string("puzzle/ui/balloon_") + c, &Ballon::ballon, true);
        RegisterFlyer(FlyerPath("bubble", c), std::string("puzzle/ui/bubble_") + c, &Ballon::bubbleEffect, false);
        RegisterFlyer(FlyerPath("rocket", c), std::string("puzzle/ui/rocket_") + c, &Ballon::rocketEffect, false);
    }
}

// The back button and the back key of a screen, both running `GoBack` of `target`.
template <class C>
void BackControls(World& w, Transform* root, C& target) {
    PictureButton back = BackButton(w, root);
    Bind(*back.button, target, &C::GoBack);
    // The key handler holds a `Ref` and checks it, so a press after the screen's component is gone
    // does nothing.
    w.CreateObject("EscapeEvent").AddComponent<EscapeEvent>().onEscape = [t = Ref<C>(&target)] {
        if (C* c = t.get()) c->GoBack();
    };
}

// A screen of the puzzle's menus: its catalogue, an overlay canvas and the background.
struct Screen {
    Transform* root;
    LevelManager* catalogue;
};
// The catalogue is filled here, before the caller adds its own components, so they find the albums
// ready. The pointers returned belong to the world's objects; the caller does not free them.
Screen MakeScreen(World& w) {
    auto& catalogue = w.CreateObject("LevelManager").AddComponent<LevelManager>();
    FillCatalogue(catalogue);
    GameObject& canvas = MakeCanvas(w, "Canvas");
    MakeBackground(w, &canvas.transform());
    return {&canvas.transform(), &catalogue};
}

void BuildThemeSelectScene(World& w, bool colorBlock) {
    const Screen screen = MakeScreen(w);
    Transform* root = screen.root;
    const LevelManager& catalogue = *screen.catalogue;
    auto& themes = w.CreateObject("ThemeSelect").AddComponent<ThemeSelect>();
    BackControls(w, root, themes);
    Place(MakeImage(w, "Mode", root, colorBlock ? art::kPuzzleModes[0] : art::kPuzzleModes[1], Color::clear())
              .gameObject(),
          {0.5f, 1}, {0, -kEdge}, {110, 110});

    // One big picture button per theme: the theme's first picture on a round face.
    const int count = colorBlock ? int(catalogue.ColorBlockAlbums.size()) : int(catalogue.ClassicAlbums.size());
    const float gap = 48;
    auto& grid = MakeGrid(w, "Themes", root, {0.5f, 0.5f}, {0, -40},
                          {count * kThemeButton + (count - 1) * gap, kThemeButton}, {kThemeButton, kThemeButton},
                          {gap, gap});
    const char* faces[] = {art::kRoundYellow, art::kRoundBlue, art::kRoundPink, art::kRoundGreen, art::kRoundPurple};
    for (int i = 0; i < count; ++i) {
        // `front()` needs at least one level in each album; calling it on an empty one is
        // undefined behaviour.
        const std::string pic = colorBlock ? catalogue.ColorBlockAlbums[size_t(i)].Levels.front().Pic.path
                                           : catalogue.ClassicAlbums[size_t(i)].Levels.front().Pic.path;
        PictureButton b = MakePictureButton(w, "Theme" + std::to_string(i + 1), &grid.transform(),
                                            faces[i % 5], pic, 0.68f);
        // Copied into the lambda, so each button keeps its own 1-based number after the loop moves
        // on.
        const int number = i + 1;
        b.button->onClick.AddListener([t = Ref<ThemeSelect>(&themes), number] {
            if (t) t->GoLevelSelect(number);
        });
    }
}

void BuildLevelSelectScene(World& w) {
    Transform* root = MakeScreen(w).root;
    auto& picker = w.CreateObject("LevelSelect").AddComponent<LevelSelect>();
    BackControls(w, root, picker);

    // The picture on a white card, previous and next at its sides, play under it.
    Image& card = MakeImage(w, "Image", root, "", Color::white());
    Place(card.gameObject(), {0.5f, 0.5f}, {0, 40}, {440, 440});
    card.raycastTarget = false;
    Image& picture = MakeImage(w, "Picture", &card.transform(), "", Color::clear());
    Place(picture.gameObject(), {0.5f, 0.5f}, {0, 0}, {416, 416});
    picture.raycastTarget = false;
    picker.image = &picture;
    PictureButton previous = RoundButton(w, "Previous", root, art::kRoundPurple, kPrevious, {0.5f, 0.5f},
                                         {-340, 40}, 128);
    Bind(*previous.button, picker, &LevelSelect::GoLast);
    PictureButton next = RoundButton(w, "Next", root, art::kRoundPurple, kNext, {0.5f, 0.5f}, {340, 40}, 128);
    Bind(*next.button, picker, &LevelSelect::GoNext);
    PictureButton play = RoundButton(w, "Play", root, art::kRoundGreen, kPlay, {0.5f, 0}, {0, 16}, 136, 0.6f);
    Bind(*play.button, picker, &LevelSelect::GoGamePage);
    Text& label = MakeLabel(w, "LevelNumber", root, "", 36);
    Place(label.gameObject(), {0.5f, 0.5f}, {340, -80}, {160, 48});
    picker.levelLabel = &label;
}

void BuildGamePageScene(World& w) {
    // The mode is read once, when the scene is built, so it must be set in the config before this
    // scene is loaded.
    const bool blocks = Snapkit::Config::sharedConfig.GameMode == GameMode::ColorBlock;
    auto& catalogue = w.CreateObject("LevelManager").AddComponent<LevelManager>();
    FillCatalogue(catalogue);
    Camera& cam = blocks ? MakeCamera(w, kBlockViewHeight, kBlockViewWidth)
                         : MakeCamera(w, kClassicViewHeight, kClassicViewWidth);
    const float aspect = w.screenHeight() > 0 ? static_cast<float>(w.screenWidth()) / w.screenHeight() : 16.f / 9;
    // The canvases are 720 units high, centred on the camera.
    const float perWorld = 360 / cam.orthographicSize;
    const float halfWidth = 360 * aspect;

    // The puzzle's frame is scaled so that the board keeps a friendly size while the tray's fixed
    // world steps fit on the screen. Classic: the board's card at the left edge; color-block: the
    // figure and its tray centred together.
    const float scale = blocks ? kBlockPuzzleScale : kClassicPuzzleScale;
    // Half the board's width in world units; for classic, 272 is half of the 544-unit card.
    const float boardHalf = blocks ? 512 : 272 * 1.6f * scale;
    // Color-block centres figure, gap and tray as one row: at 0.8 it is 1024 + 50 + 220 = 1294
    // wide, so it starts at -647 and the figure's centre is at -135. Classic puts the card's left
    // edge 40 canvas units inside the screen's.
    const float boardX = blocks ? -(2 * boardHalf + 40 / perWorld + 220) / 2 + boardHalf
                                : (-halfWidth + 40) / perWorld + boardHalf;
    const float boardY = (blocks ? -40 : -50) / perWorld;
    // The board's centre is not the parent's origin but a fixed local point, (-45, 17) or (-258,
    // -50). Taking that point times the scale from the wanted place lands the board there: for a
    // scale of 2 and boardX -135, the parent goes to x = -45.
    GameObject& puzzleParent = w.CreateObject("Canvas");
    puzzleParent.transform().setPosition(
        {boardX - scale * (blocks ? -45.f : -258.f), boardY - scale * (blocks ? 17.f : -50.f), 0});
    puzzleParent.transform().setLocalScale({scale, scale, 1});

    // Behind the puzzle: the background picture, the tray's region ("selectBg", whose left edge
    // anchors the tray and whose bottom ends a column) and the panel fitted around the tray.
    GameObject& back = CameraCanvas(w, "BackCanvas", cam, -100);
    GameObject& background = MakeBox(w, "background", &back.transform());
    Stretch(background);
    Image& bgArt = MakeBackground(w, &background.transform());
    bgArt.gameObject().setName("Image");
    // A little larger than the screen, so that the wide-screen shift shows no edge.
    bgArt.gameObject().rectTransform()->sizeDelta = {24, 24};
    // Lengths are in canvas units from here on. The tray starts 64 right of the board's edge: with
    // boardX -135 at 0.8 that is 377 x 0.8 + 64 = 365.6.
    const float trayLeft = (boardX + boardHalf) * perWorld + 64;
    const float trayTop = 360 - kEdge - kTopButton - 8, trayBottom = -360 + kEdge;
    GameObject& region = MakeBox(w, "selectBg", &back.transform());
    RectTransform& regionRt =
        Place(region, {0.5f, 0.5f}, {0, 0}, {std::max(80.f, halfWidth - kEdge - trayLeft), trayTop - trayBottom});
    // The pivot is at the left middle, so the x given next is the region's left edge and not its
    // centre.
    regionRt.pivot = {0, 0.5f};
    regionRt.setAnchoredPosition({trayLeft, (trayTop + trayBottom) / 2});
    // A plain card: stretched art would thicken its border with the tray's size.
    Image& tray = MakeImage(w, "TrayPanel", &back.transform(), "", Color{1, 1, 1, 0.55f});
    tray.preserveAspect = false;
    tray.raycastTarget = false;
    Place(tray.gameObject(), {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The panel has no size until its first fit. The fitting component sits on the region, while
    // the panel's parent, the back canvas, serves as its screen.
    region.AddComponent<TrayPanel>().panel = tray.gameObject().rectTransform();

    auto& page = w.CreateObject("GamePage").AddComponent<GamePage>();
    page.Canvas = &puzzleParent.transform();
    page.PuzzleBackCommon = Resources::GetTemplate("puzzle/prefabs/PuzzleBackCommon");
    // At order 60 the sparkles draw above the parts, which start at 40, and below the front canvas
    // at 100.
    page.particalEffect = &MakeSparkle(w, "particalEffect", "puzzle/ui/sparkle", 10, blocks ? 200.f : 160.f,
                                       blocks ? 160.f : 120.f, 60)
                               .gameObject();

    // In front: the loading cover over the puzzle, and back, retry and the level's name over it, so
    // that a child can leave while the level is made.
    GameObject& front = CameraCanvas(w, "Canvas UI", cam, 100);
    Transform* ui = &front.transform();
    Image& cover = MakeImage(w, "Loading", ui, "", shell_scenes::kSoftSky);
    Stretch(cover.gameObject());
    Place(MakeImage(w, "Picture", &cover.transform(), art::kPuzzleModes[blocks ? 0 : 1], Color::clear())
              .gameObject(),
          {0.5f, 0.5f}, {0, 30}, {220, 220});
    Place(MakeLabel(w, "Label", &cover.transform(), "...", 64).gameObject(), {0.5f, 0.5f}, {0, -130}, {300, 80});
    page.image = &cover;
    BackControls(w, ui, page);
    PictureButton retry = RoundButton(w, "Retry", ui, art::kRoundBlue, kRetry, {0, 1},
                                      {kEdge + kTopButton + 24, -kEdge}, kTopButton);
    Bind(*retry.button, page, &GamePage::Retry);
    // Under the board: the tray's first row reaches up beside the top buttons.
    Text& headline = MakeLabel(w, "Headline", ui, "", 44);
    // Board centre and half size are turned into canvas units; the line is centred 44 below the
    // board's bottom edge and is never wider than the board or 440.
    Place(headline.gameObject(), {0.5f, 0.5f}, {boardX * perWorld, boardY * perWorld - boardHalf * perWorld - 44},
          {std::min(440.f, 2 * boardHalf * perWorld), 64});
    page.Headline = &headline;
}

void BuildVectoryScene(World& w) {
    auto& catalogue = w.CreateObject("LevelManager").AddComponent<LevelManager>();
    FillCatalogue(catalogue);
    // A height of 720 with no minimum width gives a half-height of 360, so one world unit equals
    // one canvas unit, and the flyers' start at -600 is below the view.
    Camera& cam = MakeCamera(w, 720, 0);
    GameObject& canvas = CameraCanvas(w, "Canvas", cam, 0);
    Transform* root = &canvas.transform();
    MakeBackground(w, root);
    auto& v = w.CreateObject("Vectory").AddComponent<Vectory>();

    // The name "bg" matters: `Vectory::Start` looks the frame up by it to shrink it on wide
    // screens, and the picture shrinks along as its child.
    Image& frame = MakeImage(w, "bg", root, "", Color::white());
    frame.raycastTarget = false;
    Place(frame.gameObject(), {0.5f, 0.5f}, {0, 0}, {460, 460});
    Image& picture = MakeImage(w, "Picture", &frame.transform(), "", Color::clear());
    picture.raycastTarget = false;
    Place(picture.gameObject(), {0.5f, 0.5f}, {0, 0}, {432, 432});
    v.image = &picture;

    // Sibling order sets the layers: flyers spawned in this box pass over the picture but under
    // the next-level and back buttons, which are added later.
    GameObject& sky = MakeBox(w, "Sky", root);
    Stretch(sky);
    v.Canvas = &sky.transform();

    PictureButton next = MakePictureButton(w, "nextLevel", root, art::kRoundGreen, kNextLevel, 0.6f);
    // Its top edge is at -560 + 75 = -485, out of sight under the view's edge at -360 until the
    // glide brings it up.
    Place(*next.root, {0.5f, 0.5f}, {0, -560}, {150, 150});
    Bind(*next.button, v, &Vectory::GoNextLevel);
    v.nextLevel = next.root;

    BackControls(w, root, v);

    v.ballonPrefb = Resources::GetTemplate(FlyerPath("balloon", "red"));
    v.blueBallonPrefb = Resources::GetTemplate(FlyerPath("balloon", "blue"));
    v.purpleBallonPrefb = Resources::GetTemplate(FlyerPath("balloon", "purple"));
    v.redBubblePrefb = Resources::GetTemplate(FlyerPath("bubble", "red"));
    v.blueBubblePrefb = Resources::GetTemplate(FlyerPath("bubble", "blue"));
    v.purpleBubblePrefb = Resources::GetTemplate(FlyerPath("bubble", "purple"));
    v.redRocketPrefb = Resources::GetTemplate(FlyerPath("rocket", "red"));
    v.blueRocketPrefb = Resources::GetTemplate(FlyerPath("rocket", "blue"));
    v.purpleRocketPrefb = Resources::GetTemplate(FlyerPath("rocket", "purple"));
    // Drawn at order 10, above the canvas at 0. Rocket bursts get more stars and a longer reach
    // than bubble bursts; balloons have none here, as `PopLook` animates them.
    v.bubbleEffect = &MakeSparkle(w, "bubbleEffect", "puzzle/ui/burst_red", 8, 90, 70, 10).gameObject();
    v.blueBubbleEffect = &MakeSparkle(w, "blueBubbleEffect", "puzzle/ui/burst_blue", 8, 90, 70, 10).gameObject();
    v.purpleBubbleEffect =
        &MakeSparkle(w, "purpleBubbleEffect", "puzzle/ui/burst_purple", 8, 90, 70, 10).gameObject();
    v.rocketEffect = &MakeSparkle(w, "rocketEffect", "puzzle/ui/burst_red", 12, 140, 90, 10).gameObject();
    v.blueRocketEffect = &MakeSparkle(w, "blueRocketEffect", "puzzle/ui/burst_blue", 12, 140, 90, 10).gameObject();
    v.purpleRocketEffect =
        &MakeSparkle(w, "purpleRocketEffect", "puzzle/ui/burst_purple", 12, 140, 90, 10).gameObject();
}

}  // namespace puzzle_scenes

// Must run before one of these scenes is loaded; the builders are only handed over here and do
// their work on load.
void RegisterPuzzleScenes() {
    using engine::SceneManager;
    puzzle_scenes::RegisterPuzzleTemplates();
    SceneManager::Register("ThemeSelect", [](World& w) { puzzle_scenes::BuildThemeSelectScene(w, false); });
    SceneManager::Register("ThemeSelectClassic", [](World& w) { puzzle_scenes::BuildThemeSelectScene(w, true); });
    SceneManager::Register("LevelSelect", puzzle_scenes::BuildLevelSelectScene);
    SceneManager::Register("GamePage", puzzle_scenes::BuildGamePageScene);
    SceneManager::Register("Vectory", puzzle_scenes::BuildVectoryScene);
}
