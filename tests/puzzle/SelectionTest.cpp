// The mode, theme and level screens as a child uses them, on the real scenes.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Image.h"
#include "puzzle/GamePage.h"
#include "puzzle/LevelSelect.h"
#include "puzzle/scenes/PuzzleScenes.h"
#include "shell/ShellFixture.h"
#include "shell/Snapkit/AudioSources.h"
#include "shell/Snapkit/Config.h"

namespace {

// Every call builds a separate sprite, so a test can register one under a resource path and
// recognise it on screen by its pointer.
std::shared_ptr<engine::Sprite> TestSprite() {
    auto tex = engine::Texture2D::FromPixels(2, 2, std::vector<engine::Color32>(4, engine::Color32{1, 2, 3, 255}));
    return engine::Sprite::Create(tex, engine::Rect{0, 0, 2, 2});
}

class SelectionTest : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterPuzzleScenes();
        Enter("menu");
    }
    Snapkit::Config& Selection() { return Snapkit::Config::sharedConfig; }
    // Needs the channel object that comes with the menu, which SetUp has already entered; the
    // instance is dereferenced without a check.
    engine::AudioSource& Music() { return *Snapkit::AudioSources::instance->MusicAudioSource(); }
    // Opens the level picker from the menu: mode button `mode`, then theme button `theme`.
    void OpenPicker(int mode, int theme) {
        Enter("menu");
        Tap("PuzzleMode" + std::to_string(mode));
        // The screen changes some time after the tap, between 0.4 and 0.6 s for a mode button, so
        // each tap is followed by 0.6 s.
        StepSeconds(0.6);
        Tap("Theme" + std::to_string(theme));
        StepSeconds(0.6);
        // A failed assertion here leaves this helper but not the calling test, which would run on
        // with the wrong scene.
        ASSERT_EQ(activeScene(), "LevelSelect");
        Step(2);  // the picture comes a fixed step after the start
    }
    const engine::Sprite* Shown() {
        auto* img = world().Find("Picture")->GetComponent<engine::Image>();
        return img->sprite.get();
    }
};

TEST_F(SelectionTest, EachModeOpensItsThemeScreenAndTheStickerAndTangramStay) {
    const struct {
        int button;
        GameMode mode;
        const char* scene;
    } cases[] = {{1, GameMode::ColorBlock, "ThemeSelectClassic"},
                 {2, GameMode::Classic, "ThemeSelect"},
                 {3, GameMode::Sticker, "menu"},
                 {4, GameMode::Tangram, "menu"}};
    for (const auto& c : cases) {
        Enter("menu");
        Tap("PuzzleMode" + std::to_string(c.button));
        EXPECT_EQ(Selection().GameMode, c.mode) << c.button;
        // At 0.4 s the menu must still be there, and at 0.4 + 0.2 = 0.6 s the change is over.
        // Sticker and Tangram show the menu at both moments.
        StepSeconds(0.4);
        EXPECT_EQ(activeScene(), "menu") << "the button sound plays first";
        StepSeconds(0.2);
        EXPECT_EQ(activeScene(), c.scene) << c.button;
    }
}

TEST_F(SelectionTest, ALevelPlayedInOneThemeIsKeptInTheNext) {
    OpenPicker(2, 1);
    // Four taps take the level from 1 to 5. The second theme has 8 levels, so 5 is in range there
    // and is kept.
    for (int i = 0; i < 4; ++i) Tap("Next");
    EXPECT_EQ(Selection().CurrentLevel, 5);
    Tap("back");
    EXPECT_EQ(activeScene(), "ThemeSelect");
    Step();
    Tap("Theme2");
    StepSeconds(0.6);
    Step(2);
    EXPECT_EQ(Selection().CurrentTheme, 2);
    EXPECT_EQ(Selection().CurrentLevel, 5);
    EXPECT_EQ(Selection().NLevelsInTheme, 8);
}

TEST_F(SelectionTest, NextAndPreviousWrapWithinTheTheme) {
    auto last = TestSprite();
    // The path names mode, theme and level. Going back from level 1 must wrap to 8 and show
    // exactly this sprite.
    engine::Resources::Add<engine::Sprite>("puzzle/classic/theme1/level8/pic", last);
    OpenPicker(2, 1);
    Tap("Previous");
    EXPECT_EQ(Selection().CurrentLevel, 8);
    EXPECT_EQ(Shown(), last.get());
    Tap("Next");
    EXPECT_EQ(Selection().CurrentLevel, 1);
}

TEST_F(SelectionTest, ALevelNumberBeyondTheThemeShowsItsLastLevel) {
    auto last = TestSprite();
    engine::Resources::Add<engine::Sprite>("puzzle/block/theme2/level5/pic", last);
    // Set before the picker opens, because opening it brings the number into range: 8 becomes 5 in
    // a theme of five levels, and the next step wraps to 1.
    Selection().CurrentLevel = 8;  // kept from a classic theme of eight
    OpenPicker(1, 2);
    EXPECT_EQ(Selection().NLevelsInTheme, 5);
    EXPECT_EQ(Selection().CurrentLevel, 5);
    EXPECT_EQ(Shown(), last.get());
    Tap("Next");
    EXPECT_EQ(Selection().CurrentLevel, 1);
}

TEST_F(SelectionTest, PlayPausesTheMusicAndTheGamePageBackResumesIt) {
    OpenPicker(1, 1);
    ASSERT_TRUE(Music().isPlaying());
    Tap("Play");
    Step();
    EXPECT_EQ(activeScene(), "GamePage");
    EXPECT_FALSE(Music().isPlaying());
    ASSERT_TRUE(GamePage::instance);
    GamePage::instance->GoBack();
    // Going back from the game page is not immediate, unlike the start of play above, which needs
    // a single step.
    StepSeconds(0.6);
    EXPECT_EQ(activeScene(), "LevelSelect");
    EXPECT_TRUE(Music().isPlaying());
}

TEST_F(SelectionTest, TheLevelPickerBackFollowsTheMode) {
    OpenPicker(1, 1);
    // The picker's back button is checked straight after the tap, while the theme screen's own
    // back button gets 0.6 s.
    Tap("back");
    EXPECT_EQ(activeScene(), "ThemeSelectClassic");
    Step();
    Tap("back");
    StepSeconds(0.6);
    EXPECT_EQ(activeScene(), "menu");
}

TEST_F(SelectionTest, TapsOnTwoThemesDuringTheWaitKeepTheFirst) {
    Enter("menu");
    Tap("PuzzleMode2");
    StepSeconds(0.6);
    Tap("Theme3");
    // This tap falls within the wait started by the first one, so it must change neither the
    // destination nor the stored theme 3.
    Tap("Theme2");
    StepSeconds(0.6);
    EXPECT_EQ(activeScene(), "LevelSelect");
    EXPECT_EQ(Selection().CurrentTheme, 3);
}

}  // namespace
