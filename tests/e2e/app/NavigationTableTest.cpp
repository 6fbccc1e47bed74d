// The back key through the whole app, on the scenes as the program registers them: every scene a
// child can reach, one press of the back key (a tap, an ordinary press and a held one) moves exactly
// one level up, and only the menu hands leaving to the host.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/AllScenes.h"
#include "coloring/scenes/ColoringArt.h"
#include "coloring/scenes/ColoringScenes.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/gui/GUI.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/tween/TweenSystem.h"
#include "shell/Config.h"
#include "shell/ShellFixture.h"

namespace crayonix {
namespace {

struct Row {
    const char* scene;             // registered path of the scene the child is in
    std::vector<const char*> way;  // buttons tapped from the menu to get there; none: loaded by name
    const char* parent;            // registered path of the scene one press leads to
    bool exits = false;            // the press asks the host to leave ("DoExit") and loads nothing
};

// One row per scene with a way back. The tracing book's main scene answers the key with its exit
// dialog instead, which the tracing tests cover.
const Row kRows[] = {
    {"Splash", {}, "menu"},  // takes no key and moves on by itself: still exactly one load
    {"menu", {}, "menu", true},
    {"SelectAlbum", {"ColoringAButton"}, "menu"},
    {"SelectAlbumB", {"ColoringBButton"}, "menu"},
    {"Album", {"ColoringAButton", "Album1Button"}, "SelectAlbum"},
    {"AlbumB", {"ColoringBButton", "Album5Button"}, "SelectAlbumB"},
    {"Game", {"ColoringAButton", "Album1Button", "Shape-1"}, "Album"},
    {"Game", {"ColoringBButton", "Album5Button", "Shape-1"}, "AlbumB"},
    {"PianoAsset/Scenes/PianoScene", {"PianoButton"}, "menu"},
    {"FreeDraw/FreeDraw", {"FreeDrawButton"}, "menu"},
    {"PaintPad/DrawPad", {"FingerPaintButton"}, "menu"},
    {"PaintPad/DrawPadRT", {"PaintPadButton"}, "menu"},
    {"ThemeSelectClassic", {"PuzzleMode1"}, "menu"},
    {"ThemeSelect", {"PuzzleMode2"}, "menu"},
    {"LevelSelect", {"PuzzleMode1", "Theme1"}, "ThemeSelectClassic"},
    {"LevelSelect", {"PuzzleMode2", "Theme1"}, "ThemeSelect"},
    {"GamePage", {"PuzzleMode1", "Theme1", "Play"}, "LevelSelect"},
    {"GamePage", {"PuzzleMode2", "Theme1", "Play"}, "LevelSelect"},
    {"Vectory", {}, "LevelSelect"},  // reached by finishing a level, which the puzzle's own tests do
    {"Letterpath/Scenes/LowercaseAlbum", {"LettersButton", "LowercaseButton"}, "Letterpath/Scenes/Main"},
    {"Letterpath/Scenes/NumbersAlbum", {"LettersButton", "NumbersButton"}, "Letterpath/Scenes/Main"},
    {"Letterpath/Scenes/Game", {"LettersButton", "LowercaseButton", "Shape-1"}, "Letterpath/Scenes/LowercaseAlbum"},
};

// Frames the back key is held: a tap, an ordinary press (100 ms) and a child leaning on it.
constexpr int kPressFrames[] = {1, 6, 60};
// Long enough for every pause, advertisement wait and asynchronous load on the way.
constexpr double kSettleSeconds = 3;

class NavigationTableTest : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterAllScenes();
        // Small pages for the albums the rows open, so their tables have pictures to tap.
        for (int album : {1, coloring_scenes::kAlbumsPerFamily + 1})
            for (int i = 1; i <= coloring_scenes::kPicturesPerAlbum; ++i) {
                auto tex = std::make_shared<engine::Texture2D>(16, 16);
                engine::Resources::Add<engine::Sprite>(coloring_scenes::art::AlbumPicture(album, i),
                                                       engine::Sprite::Create(tex, {0, 0, 16, 16}));
            }
        InstallProgramServices();
    }
    void NewProcess() {
        ShellTest::NewProcess();
        InstallProgramServices();
    }
    // What the desktop program adds to the shell's services.
    void InstallProgramServices() {
        engine::GUI::Install(world());
        engine::TweenSystem::Install(world());
    }

    int Loads() { return world().scenes().loadCount(); }

    // Follows the row's way from the menu, each tap waiting for the scene it opens.
    void Reach(const Row& row) {
        Enter(row.way.empty() ? row.scene : "menu");
        // Short of the splash's pause, so the key goes down on the splash.
        Step(5);
        for (const char* button : row.way) {
            const std::string from = activeScene();
            ASSERT_NO_FATAL_FAILURE(Tap(button));
            for (int f = 0; f < 600 && activeScene() == from; ++f) Step();
            ASSERT_NE(activeScene(), from) << button << " opened nothing";
            StepSeconds(kSettleSeconds);
        }
        if (row.way.empty()) return;
        ASSERT_EQ(activeScene(), row.scene);
    }

    void PressBack(int frames) {
        input().KeyDown(engine::KeyCode::Escape);
        Step(frames);
        input().KeyUp(engine::KeyCode::Escape);
        StepSeconds(kSettleSeconds);
    }
};

TEST_F(NavigationTableTest, OnePressOfTheBackKeyMovesOneLevelUpAndOnlyTheMenuLeaves) {
    for (const Row& row : kRows) {
        for (int frames : kPressFrames) {
            std::string where = row.scene;
            if (!row.way.empty()) where += " (menu";
            for (const char* button : row.way) where += std::string(" > ") + button;
            if (!row.way.empty()) where += ")";
            SCOPED_TRACE(where + ", back key held " + std::to_string(frames) + " frames");
            NewProcess();
            ASSERT_NO_FATAL_FAILURE(Reach(row));
            const int loads = Loads();
            const int exits = host().CountOf("DoExit");

            PressBack(frames);
            EXPECT_EQ(activeScene(), row.parent);
            EXPECT_EQ(Loads() - loads, row.exits ? 0 : 1) << "scene loads";
            EXPECT_EQ(host().CountOf("DoExit") - exits, row.exits ? 1 : 0) << "DoExit calls";
            EXPECT_FALSE(world().quitRequested());
        }
    }
}

// Leaving the coloring screen, a puzzle screen, the free-draw board or the piano asks the host for
// one interstitial first, by the back key as by the back button.
TEST_F(NavigationTableTest, LeavingAnActivityScreenShowsOneInterstitialFirst) {
    const struct {
        Row row;
        const char* button;  // the screen's back button; none: the back key
    } cases[] = {
        {{"Game", {"ColoringAButton", "Album1Button", "Shape-1"}, "Album"}, nullptr},
        {{"Game", {"ColoringAButton", "Album1Button", "Shape-1"}, "Album"}, "BackButton"},
        {{"PianoAsset/Scenes/PianoScene", {"PianoButton"}, "menu"}, nullptr},
        {{"FreeDraw/FreeDraw", {"FreeDrawButton"}, "menu"}, nullptr},
        {{"FreeDraw/FreeDraw", {"FreeDrawButton"}, "menu"}, "HomeButton"},
        {{"ThemeSelectClassic", {"PuzzleMode1"}, "menu"}, nullptr},
        {{"ThemeSelect", {"PuzzleMode2"}, "menu"}, "back"},
        {{"LevelSelect", {"PuzzleMode1", "Theme1"}, "ThemeSelectClassic"}, nullptr},
        {{"LevelSelect", {"PuzzleMode2", "Theme1"}, "ThemeSelect"}, "back"},
        {{"GamePage", {"PuzzleMode1", "Theme1", "Play"}, "LevelSelect"}, nullptr},
        {{"GamePage", {"PuzzleMode2", "Theme1", "Play"}, "LevelSelect"}, "back"},
        {{"Vectory", {}, "LevelSelect"}, nullptr},
        {{"Vectory", {}, "LevelSelect"}, "back"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.row.scene) + (c.button ? std::string(" by ") + c.button : " by the back key"));
        NewProcess();
        ASSERT_NO_FATAL_FAILURE(Reach(c.row));
        Config::sharedConfig->isShowAd = true;
        Config::sharedConfig->isIntVideo = 1;
        const int shown = host().CountOf("ShowIntAds");
        if (c.button) {
            ASSERT_NO_FATAL_FAILURE(Tap(c.button));
            StepSeconds(kSettleSeconds);
        } else {
            PressBack(6);
        }
        EXPECT_EQ(activeScene(), c.row.parent);
        EXPECT_EQ(host().CountOf("ShowIntAds") - shown, 1);
    }
}

// Two spellings reach the menu, and "Game" and "Main" stay inside the activity they are loaded from.
TEST_F(NavigationTableTest, SceneNamesResolveToTheirScenesFromWhereTheyAreLoaded) {
    const struct {
        const char* name;
        const char* from;
        const char* expected;
    } cases[] = {
        {"menu", "SelectAlbum", "menu"},
        {"Menu", "Game", "menu"},
        {"Game", "Album", "Game"},
        {"Game", "AlbumB", "Game"},
        {"Album", "Game", "Album"},
        {"AlbumB", "Game", "AlbumB"},
        {"Game", "Letterpath/Scenes/LowercaseAlbum", "Letterpath/Scenes/Game"},
        {"Main", "Letterpath/Scenes/UppercaseAlbum", "Letterpath/Scenes/Main"},
        {"SentenceAlbum", "Letterpath/Scenes/Main", "Letterpath/Scenes/SentenceAlbum"},
        {"Letterpath/Scenes/Main", "menu", "Letterpath/Scenes/Main"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " from " + c.from);
        EXPECT_EQ(engine::SceneManager::Resolve(c.name, c.from), std::optional<std::string>(c.expected));
    }
}

}  // namespace
}  // namespace crayonix
