/*
 * Runs the victory scene in simulated time and measures what it shows: waves of flyers under the
 * Sky object, their answer to a tap, the next-level button, the ways out and the scale of the
 * picture frame. The kind of flyer is drawn at random, so tests that depend on it call OpenWith
 * first and then read Flyers. SetUp installs the tween system and registers the puzzle scenes
 * before a test enters the victory scene.
 */
#include "puzzle/Vectory.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"
#include "puzzle/Ballon.h"
#include "puzzle/scenes/PuzzleScenes.h"
#include "shell/ShellFixture.h"
#include "shell/Snapkit/AudioSources.h"
#include "shell/Snapkit/Config.h"

namespace {

class VectoryTest : public shell_test::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        engine::TweenSystem::Install(world());
        RegisterPuzzleScenes();
    }
    // Opens the victory scene with the first random draw giving `kind` (0 balloons, 1 bubbles,
    // 2 rockets), trying seeds until one does.
    void OpenWith(int kind) {
        for (uint32_t seed = 1; seed < 200; ++seed) {
            world().random().Seed(seed);
            if (world().random().NextInt(0, 3) != kind) continue;
            // The trial draw above has used up the first number. Seeding again with the same value
            // makes the scene's own first draw repeat it.
            world().random().Seed(seed);
            Enter("Vectory");
            Step();  // the first wave comes with the tasks' first turn
            return;
        }
        FAIL() << "no seed gives kind " << kind;
    }
    // Gives an empty list when there is no Sky. The pointers are plain, so a test that waits for a
    // flyer to vanish keeps a Ref instead.
    std::vector<engine::GameObject*> Flyers() {
        std::vector<engine::GameObject*> out;
        engine::Transform* sky = world().Find("Sky") ? &world().Find("Sky")->transform() : nullptr;
        for (int i = 0; sky && i < sky->childCount(); ++i) out.push_back(&sky->GetChild(i)->gameObject());
        return out;
    }
};

TEST_F(VectoryTest, SevenWavesOfThreeBalloonsRiseOneWaveASecond) {
    OpenWith(0);
    ASSERT_EQ(Flyers().size(), 3u);
    engine::Ref<engine::GameObject> red = Flyers()[0], blue = Flyers()[1];
    const engine::Vec3 redStart = red->transform().position(), blueStart = blue->transform().position();
    StepSeconds(2.5);
    // Waves come at about 0, 1 and 2 s, so 2.5 s gives 3 x 3 = 9 flyers. At 6.1 s all seven waves
    // are out, 7 x 3 = 21.
    EXPECT_EQ(Flyers().size(), 9u);
    StepSeconds(3.6);
    const auto all = Flyers();
    ASSERT_EQ(all.size(), 21u);
    std::set<std::string> names;
    for (auto* f : all) names.insert(f->name());
    EXPECT_EQ(names, (std::set<std::string>{"ballon0", "ballon1", "ballon2", "ballon3", "ballon4", "ballon5",
                                            "ballon6"}));
    // Red drifts right and rises for 45 s, the others drift left for 30 s, to three half-heights.
    StepSeconds(24);
    // The clock is now at 2.5 + 3.6 + 24 = 30.1 s, just past blue's 30 s flight, while red still
    // has about 15 s to go.
    EXPECT_FLOAT_EQ(blue->transform().position().x, blueStart.x - 100);
    EXPECT_FLOAT_EQ(blue->transform().position().y, 3 * 360);
    EXPECT_LT(red->transform().position().y, 3 * 360);
    StepSeconds(15);
    EXPECT_FLOAT_EQ(red->transform().position().x, redStart.x + 100);
    EXPECT_FLOAT_EQ(red->transform().position().y, 3 * 360);
}

TEST_F(VectoryTest, ATappedBalloonGoesAfter095SecondsAndABubbleHidesAtOnceAndGoesWithItsBurst) {
    OpenWith(0);
    engine::Ref<engine::GameObject> balloon = Flyers()[0];
    balloon->GetComponent<Ballon>()->ballon();
    // The repeated call must not disturb the removal, which still falls between 0.9 and 1.0 s.
    balloon->GetComponent<Ballon>()->ballon();  // a second finger on it
    StepSeconds(0.9);
    EXPECT_TRUE(balloon);
    StepSeconds(0.1);
    EXPECT_FALSE(balloon);

    OpenWith(1);
    engine::Ref<engine::GameObject> bubble = Flyers()[1];
    ASSERT_EQ(bubble->name(), "bluebubble");
    bubble->GetComponent<Ballon>()->bubbleEffect();
    EXPECT_FALSE(bubble->GetComponent<engine::Image>()->enabled());
    // The burst belongs to the scene, not to the bubble: it is switched on and later off but not
    // destroyed, so this plain pointer stays usable after the bubble has gone.
    engine::GameObject* effect = Vectory::instance->blueBubbleEffect.get();
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->activeSelf());
    StepSeconds(0.35);
    EXPECT_FALSE(bubble);
    EXPECT_FALSE(effect->activeSelf());
}

TEST_F(VectoryTest, TheNextLevelButtonMovesOnlyAfterTenSecondsAndStepsTheLevelWithWrap) {
    OpenWith(2);
    engine::GameObject* next = world().Find("nextLevel");
    ASSERT_TRUE(next);
    const engine::Vec3 start = next->transform().position();
    // Stays just under the ten seconds. The next 2.5 s cover the move, which ends within 2 units
    // of the origin.
    StepSeconds(9.9);
    EXPECT_EQ(next->transform().position().y, start.y);
    StepSeconds(2.5);
    EXPECT_NEAR(next->transform().position().y, 0, 2);
    EXPECT_NEAR(next->transform().position().x, 0, 2);

    Snapkit::Config::sharedConfig.NLevelsInTheme = 8;
    Snapkit::Config::sharedConfig.CurrentLevel = 8;
    Vectory::instance->GoNextLevel();
    // Level 8 of 8 wraps to 1 on the first call. If the second call counted too, the level would
    // be 2.
    Vectory::instance->GoNextLevel();  // tapped twice before the scene changes
    Step();
    EXPECT_EQ(Snapkit::Config::sharedConfig.CurrentLevel, 1);
    EXPECT_EQ(activeScene(), "GamePage");
}

}  // namespace

namespace {

TEST_F(VectoryTest, BackLeavesForTheLevelPickerWithTheMusicPlayingAgain) {
    // Entering the menu first creates the music source, which lives on when the victory scene
    // replaces the menu.
    Enter("menu");
    engine::AudioSource& music = *Snapkit::AudioSources::instance->MusicAudioSource();
    music.Pause();  // as the level picker's play left it
    OpenWith(0);
    Vectory::instance->GoBack();
    Step();
    EXPECT_EQ(activeScene(), "LevelSelect");
    EXPECT_TRUE(music.isPlaying());
}

}  // namespace

namespace {

TEST_F(VectoryTest, OnScreensAtLeast189WideThePictureFrameIsDrawnSmaller) {
    // The widths over heights are 2.0, 1.89 and about 1.78, so the middle case sits exactly on the
    // limit and must already be drawn smaller.
    const struct {
        int w, h;
        float scale;
    } cases[] = {{1440, 720, 0.9f}, {1890, 1000, 0.9f}, {1280, 720, 1}};
    for (const auto& c : cases) {
        // Set before the scene is entered, so that each case builds it for its own screen.
        world().SetScreenSize(c.w, c.h);
        Enter("Vectory");
        EXPECT_FLOAT_EQ(world().Find("bg")->transform().localScale().x, c.scale) << c.w;
    }
}

}  // namespace
