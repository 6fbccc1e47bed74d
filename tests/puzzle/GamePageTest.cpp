/*
 * Loads a scene holding a single game page and checks it against the clock: when the level gets
 * built, where pieces and controls stand, how a snap drives the sparkle, and how the page is left
 * by a finish or the back control. Tests that watch the early waits use OpenOnly and step time
 * themselves, while those that need a laid-out tray use the fixture's Open. Mode and level reach
 * the page through the shared config, so both are set before the scene loads.
 */
#include "puzzle/GamePage.h"

#include <gtest/gtest.h>

#include "PuzzleFixture.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using puzzle_test::PuzzleTest;

class GamePageTest : public PuzzleTest {
protected:
    // Adds no waiting of its own after the load, unlike Open, so a test can look at the page
    // before its level exists.
    void OpenOnly(GameMode mode, int level) {
        Snapkit::Config::sharedConfig.GameMode = mode;
        Snapkit::Config::sharedConfig.CurrentLevel = level;
        LoadScene("GamePage", [this](engine::World& w) { BuildPage(w); });
    }
    // Knows just the roots of color-block level 2 and classic level 1: the level's name plus
    // "Puzzle", so "Four" gives "FourPuzzle". Another level would read as not built.
    bool Built() { return engine::Find("Figure5Puzzle") || engine::Find("FourPuzzle"); }
};

TEST_F(GamePageTest, AColorBlockLevelIsBuiltNoEarlierThanThreeSecondsAfterThePageStarts) {
    OpenOnly(GameMode::ColorBlock, 2);
    world().StepSeconds(2.95);
    EXPECT_FALSE(Built());
    world().StepSeconds(0.1);
    EXPECT_TRUE(Built());
    GameObject* black = engine::Find("BlackPuzzle");
    ASSERT_TRUE(black);
    EXPECT_FALSE(black->GetComponent<PuzzleModule>()->enabled());
    EXPECT_EQ(Page().nParts, 5);
}

TEST_F(GamePageTest, AClassicLevelIsBuiltRightAfterTheFirstWait) {
    OpenOnly(GameMode::Classic, 1);
    world().StepSeconds(0.05);
    EXPECT_FALSE(Built());
    world().StepSeconds(0.1);
    EXPECT_TRUE(Built());
    EXPECT_TRUE(Logged("potionstarttime="));
}

TEST_F(GamePageTest, AMask1LevelMakesFourPiecesEachAsLargeAsItsColour) {
    OpenOnly(GameMode::Classic, 1);
    world().StepSeconds(0.15);
    for (int l = 0; l < 4; ++l) {
        GameObject* piece = engine::Find("part" + std::to_string(l));
        ASSERT_TRUE(piece) << l;
        auto* sr = piece->GetComponent<engine::SpriteRenderer>();
        // The 512-pixel mask less 16 pixels of frame on both sides leaves 480, so each of the two
        // columns is 240 wide.
        EXPECT_EQ(sr->sprite->rect().width, 240) << l;
        EXPECT_EQ(sr->sortingOrder, 20);
        EXPECT_EQ(piece->transform().localScale().x, 100);
        EXPECT_GT(piece->GetComponent<engine::PolygonCollider2D>()->pathCount(), 0);
    }
    EXPECT_FALSE(engine::Find("part4"));
    // Piece 0 starts at its solved place: the bottom-left of the frame, board-centred, at scale 1.6.
    const Vec3 p = engine::Find("part0")->transform().position();
    // From the frame's inner edge to the mask's centre is 240 pixels, or 384 units at 1.6, which
    // puts the piece at (-642, -434).
    EXPECT_NEAR(p.x, -258 + (16 - 256) * 1.6f, 0.01);
    EXPECT_NEAR(p.y, -50 + (16 - 256) * 1.6f, 0.01);
}

TEST_F(GamePageTest, APieceWhoseColourTheMaskLacksIsLeftOutWithALogLine) {
    auto mask = puzzle_test::GridMask(2, 2);
    // Piece 3 is row 1, column 1 of the grid and starts exactly at pixel 256 on both axes.
    // Painting it in the frame's white leaves no pixel of its palette colour.
    for (int y = 256; y < 512; ++y)
        for (int x = 256; x < 512; ++x) mask->SetPixel32(x, y, {255, 255, 255, 255});
    engine::Resources::Add<engine::Sprite>("test/Mask1", puzzle_test::WholeSprite(mask, "Mask1"));
    OpenOnly(GameMode::Classic, 1);
    world().StepSeconds(0.4);
    EXPECT_TRUE(Logged("has no pixel of piece 3"));
    EXPECT_FALSE(engine::Find("part3"));
    EXPECT_EQ(Engine().nParts, 3);
    for (int i = 0; i < 3; ++i) Solve(i);
    EXPECT_TRUE(PuzzleModule::partList.empty()) << "the level still finishes";
}

TEST_F(GamePageTest, OnAWideScreenTheClassicPuzzleSitsHigherAndTheBackControlLower) {
    const struct {
        int w, h;
        float y, backY;
    } cases[] = {{1440, 720, -5, 410}, {1890, 1000, -50, 460}};  // 2.0 wide, and exactly 1.89 (not wide)
    for (const auto& c : cases) {
        // The size has to be in place before the load, because the positions are read after a
        // single step.
        world().SetScreenSize(c.w, c.h);
        OpenOnly(GameMode::Classic, 1);
        Step();
        EXPECT_EQ(Page().yPos, c.y) << c.w;
        EXPECT_EQ(Page().xPos, -258);
        EXPECT_EQ(engine::Find("back")->transform().position().y, c.backY) << c.w;
    }
}

TEST_F(GamePageTest, EachSnapMovesTheSparkleAndRestartsItsHide) {
    Open(GameMode::Classic, 1);
    GameObject& fx = *Page().particalEffect.get();
    Solve(0);
    Step();
    EXPECT_TRUE(fx.activeSelf());
    world().StepSeconds(0.2);
    Solve(1);
    Step();
    const Vec3 t = Engine().PartsPositions[1];
    EXPECT_EQ(fx.transform().position().x, t.x + 80);
    EXPECT_EQ(fx.transform().position().y, t.y + 90);
    // More than 0.4 s have now passed since the first snap but little over 0.2 s since the second,
    // so a hide still timed from the first would show here.
    world().StepSeconds(0.2);
    EXPECT_TRUE(fx.activeSelf()) << "the first snap's hide was replaced";
    world().StepSeconds(0.15);
    EXPECT_FALSE(fx.activeSelf());
}

TEST_F(GamePageTest, TheFinishOpensTheVictorySceneAfterHalfASecondInClassicMode) {
    Open(GameMode::Classic, 1);
    for (int i = 0; i < 4; ++i) Solve(i);
    Step();  // the page reads the engine's finish on its next step
    EXPECT_TRUE(Logged("musicstr=musicc11"));
    engine::SceneManager::Register("Vectory", [](engine::World& w) { w.CreateObject("VictoryMarker"); });
    // The checks at 0.45 s and 0.55 s enclose the half second.
    world().StepSeconds(0.45);
    EXPECT_EQ(world().activeScene().path(), "GamePage");
    world().StepSeconds(0.1);
    EXPECT_EQ(world().activeScene().path(), "Vectory");
}

TEST_F(GamePageTest, TapsOnBackDuringTheLoadingCoverLeaveOnce) {
    engine::SceneManager::Register("LevelSelect", [](engine::World& w) { w.CreateObject("PickerMarker"); });
    OpenOnly(GameMode::ColorBlock, 2);
    Step();
    engine::Ref<GamePage> page = GamePage::instance;
    // The Ref is tested before each tap, so GoBack is not called once the scene change has taken
    // the page away.
    for (int i = 0; i < 5 && page; ++i) {
        page->GoBack();
        Step();
    }
    world().StepSeconds(0.5);
    EXPECT_TRUE(engine::Find("PickerMarker"));
    EXPECT_FALSE(engine::Find("Figure5Puzzle"));
}

}  // namespace
