#include <memory>
#include <string>

#include "paintpad/scenes/PadArt.h"
#include "paintpad/scenes/PaintPadScenes.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "promo/scenes/PushCanvasFit.h"
#include "promo/scenes/PushScenes.h"
#include "shell/MainMenu.h"
#include "shell/Snapkit/AudioClips.h"
#include "shell/Snapkit/AudioSources.h"
#include "shell/Snapkit/MusicToggle.h"
#include "shell/menu.h"
#include "shell/scenes/SceneArt.h"
#include "shell/scenes/ShellSceneBuilders.h"
#include "shell/scenes/UiKit.h"

using namespace engine;

namespace shell_scenes {
namespace {

// Layout at the reference 1280 x 720; from 16:9 to 21:9 the canvas is 720 units high and up to 1680
// wide, below 16:9 it is 1280 wide and taller.
constexpr float kTopButton = 96;
constexpr float kEdge = 24;
constexpr float kTop = 20;
constexpr float kGap = 20;
constexpr float kTile = 188;
constexpr float kTileLabel = 36;
constexpr float kTileGap = 20;
constexpr float kModeButton = 86;
constexpr float kModeGap = 16;

void MakeChannels(World& w) {
    GameObject& sources = w.CreateObject("AudioSources");
    auto& music = sources.AddComponent<AudioSource>();
    music.setLoop(true);
    sources.AddComponent<AudioSource>();
    sources.AddComponent<Snapkit::AudioSources>();

    auto& clips = w.CreateObject("AudioClips").AddComponent<Snapkit::AudioClips>();
    clips.backgroundMusic = Resources::Load<AudioClip>(art::kMusic);
    clips.poppingBubble = Resources::Load<AudioClip>(art::kSfxPoppingBubble);
    clips.rocketMusic = Resources::Load<AudioClip>(art::kSfxRocket);
    clips.win = Resources::Load<AudioClip>(art::kSfxWin);
    clips.explode = Resources::Load<AudioClip>(art::kSfxExplode);
    clips.select = Resources::Load<AudioClip>(art::kSfxSelect);
    clips.bubble = Resources::Load<AudioClip>(art::kSfxBubble);
}

// A tile of the activity grid: a big picture button with a short word under it.
GameObject& MakeTile(World& w, Transform* grid, const std::string& name, const std::string& label) {
    GameObject& tile = MakeBox(w, name + "Tile", grid);
    Place(MakeLabel(w, "Label", &tile.transform(), label, 28).gameObject(), {0.5f, 0}, {0, 0},
          {kTile + kTileGap, kTileLabel});
    return tile;
}

void MakeActivity(World& w, Transform* grid, menu& m, const std::string& name, const std::string& label,
                  const char* face, const char* picture, void (menu::*handler)()) {
    GameObject& tile = MakeTile(w, grid, name, label);
    PictureButton b = MakePictureButton(w, name + "Button", &tile.transform(), face, picture, 0.74f);
    Place(*b.root, {0.5f, 1}, {0, 0}, {kTile, kTile});
    Bind(*b.button, m, handler);
}

// A tile opening one of the finger-paint pads, which the menu has no handler of its own for.
void MakePaintPad(World& w, Transform* grid, const std::string& name, const std::string& label, const char* face,
                  const char* picture, const char* scene) {
    GameObject& tile = MakeTile(w, grid, name, label);
    PictureButton b = MakePictureButton(w, name + "Button", &tile.transform(), face, picture, 0.74f);
    Place(*b.root, {0.5f, 1}, {0, 0}, {kTile, kTile});
    b.button->onClick.AddListener([scene] { SceneManager::LoadSceneAsync(scene); });
}

void MakePuzzleModes(World& w, Transform* grid) {
    GameObject& tile = MakeTile(w, grid, "Puzzle", "Puzzle");
    auto& layout = MakeGrid(w, "PuzzleModes", &tile.transform(), {0.5f, 1}, {0, 0}, {kTile, kTile},
                            {kModeButton, kModeButton}, {kModeGap, kModeGap});
    GameObject& modes = layout.gameObject();
    layout.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = 2;
    auto& chooser = modes.AddComponent<MainMenu>();
    const char* faces[4] = {art::kRoundYellow, art::kRoundPink, art::kRoundGreen, art::kRoundBlue};
    for (int i = 0; i < 4; ++i) {
        PictureButton b = MakePictureButton(w, "PuzzleMode" + std::to_string(i + 1), &modes.transform(),
                                            faces[i], art::kPuzzleModes[i]);
        // Sticker and tangram have no levels yet: dimmed, so a child does not keep tapping them.
        if (i >= 2) b.face->color = b.icon->color = Color{0.6f, 0.6f, 0.62f, 1};
        const int play = i + 1;
        b.button->onClick.AddListener([c = Ref<MainMenu>(&chooser), play] {
            if (c) c->ChoseNextScene(play);
        });
    }
}

GameObject& MakeOpinionPanel(World& w, Transform* root, menu& m) {
    // Covers the menu so nothing behind it takes a tap while it is open.
    GameObject& panel =
        Stretch(MakeImage(w, "OpinionPanel", root, "", Color{0.12f, 0.1f, 0.25f, 0.45f}).gameObject())
            .gameObject();
    // The card keeps the 4:3 of its picture so the rounded corners stay round.
    Image& card = MakeImage(w, "Card", &panel.transform(), art::kPanel, Color::white());
    Place(card.gameObject(), {0.5f, 0.5f}, {0, 0}, {600, 450});
    Transform* c = &card.transform();
    Place(MakeImage(w, "Picture", c, art::kOpinion, Color::clear()).gameObject(), {0.5f, 1}, {0, -30},
          {140, 140});
    Place(
        MakeLabel(w, "Message", c, "We love to hear from you!\nAsk a grown-up to tell us\nwhat you think.", 30)
            .gameObject(),
        {0.5f, 0.5f}, {0, -60}, {540, 160});
    PictureButton close = MakePictureButton(w, "CloseButton", c, art::kRoundRed, art::kClose, 0.6f);
    Place(*close.root, {1, 1}, {-16, -16}, {88, 88});
    Bind(*close.button, m, &menu::HideOpinionPanel);
    panel.SetActive(false);
    return panel;
}

}  // namespace

void BuildMenuScene(World& w) {
    MakeChannels(w);

    GameObject& canvas = MakeCanvas(w, "Canvas");
    // Below 16:9 the menu scales with the width as the promotion canvas does, so the whole menu is
    // the 16:9 one made smaller and the promotion item in its corner stays off the tiles.
    canvas.AddComponent<PushCanvasFit>();
    Transform* root = &canvas.transform();
    auto& m = w.CreateObject("Menu").AddComponent<menu>();
    m.canvas = &canvas.transform();

    MakeBackground(w, root);

    // Top row: sound at the left, logo in the middle, the grown-up buttons at the right.
    MakeMusicToggle<Snapkit::MusicToggle>(w, root, art::kRoundYellow, {0, 1}, {kEdge, -kTop},
                                          {kTopButton, kTopButton});
    Place(MakeImage(w, "Logo", root, art::kLogo, Color::clear()).gameObject(), {0.5f, 1}, {0, -12},
          {104, 104});
    PictureButton privacy =
        MakePictureButton(w, "PrivacyButton", root, art::kRoundBlue, art::kPrivacy, 0.66f);
    Place(*privacy.root, {1, 1}, {-kEdge, -kTop}, {kTopButton, kTopButton});
    Bind(*privacy.button, m, &menu::GoPrivacy);
    PictureButton opinion =
        MakePictureButton(w, "OpinionButton", root, art::kRoundPink, art::kOpinion, 0.66f);
    Place(*opinion.root, {1, 1}, {-(kEdge + kTopButton + kGap), -kTop}, {kTopButton, kTopButton});
    Bind(*opinion.button, m, &menu::BtnOpinion);

    // The activities: two rows of four big tiles in the middle, the puzzle modes in one of them.
    auto& layout = MakeGrid(w, "Activities", root, {0.5f, 0.5f}, {0, -44},
                            {4 * kTile + 3 * kTileGap, 2 * (kTile + kTileLabel) + kTileGap},
                            {kTile, kTile + kTileLabel}, {kTileGap, kTileGap});
    layout.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = 4;
    Transform* g = &layout.transform();
    MakeActivity(w, g, m, "ColoringA", "Coloring", art::kRoundRed, art::kColoringA, &menu::Gopaint);
    MakeActivity(w, g, m, "ColoringB", "Crayons", art::kRoundOrange, art::kColoringB, &menu::GopaintB);
    MakeActivity(w, g, m, "FreeDraw", "Drawing", art::kRoundGreen, art::kFreeDraw, &menu::Goeasypaint);
    MakeActivity(w, g, m, "Piano", "Piano", art::kRoundBlue, art::kPiano, &menu::Gopiano);
    MakeActivity(w, g, m, "Letters", "Letters", art::kRoundPurple, art::kTracing, &menu::Goabc);
    MakePuzzleModes(w, g);
    MakePaintPad(w, g, "FingerPaint", "Finger paint", art::kRoundPink, paintpad_scenes::art::kPadSoft,
                 kDrawPadScene);
    MakePaintPad(w, g, "PaintPad", "Paint pad", art::kRoundYellow, paintpad_scenes::art::kPadUndo,
                 kDrawPadRTScene);

    Text& version = MakeLabel(w, "VersionChannel", root, "", 20, TextAnchor::LowerRight);
    version.color = Color{kInk.r, kInk.g, kInk.b, 0.6f};
    Place(version.gameObject(), {1, 0}, {-16, 8}, {320, 28});
    m.VersionChannel = &version;

    m.opinionPanel = &MakeOpinionPanel(w, root, m);

    promo_scenes::MakePushController(w);
}

}  // namespace shell_scenes
