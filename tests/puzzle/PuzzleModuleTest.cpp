/*
 * Checks the tray arithmetic through static functions first, then plays whole levels with
 * simulated mouse and touch input. Open lays out the tray, DropAt and Solve press, drag and
 * release a part, and the tests read back the engine's positions, batches and list of placed
 * parts. That list is static and is emptied when a level finishes, so an empty list after the last
 * Solve is the sign of a finish. PartsInitPostions is indexed by part, while randomOrder turns a
 * tray slot into a part index.
 */
#include "puzzle/PuzzleModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PuzzleFixture.h"
#include "platform/physics2d/Collider2D.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using puzzle_test::PuzzleTest;

// The scale is 42750 over four times the tray width, so 200 gives 42750 / 800 = 53.4375. A part
// turned by 90 degrees lies on its side and is measured by its height. A width of 50 is raised by
// 30 to 80, giving 42750 / 320 = 133.59375, the same as a part that is 80 wide to begin with.
TEST(PuzzleTrayTest, ColorBlockPartsAreSizedByTheirTrayWidth) {
    const struct {
        float w, h, angle, scale;
        const char* why;
    } cases[] = {{200, 50, 0, 42750.f / 800, "width"},
                 {50, 200, 90, 42750.f / 800, "height at 90 degrees"},
                 {200, 50, 270, 42750.f / 800, "width at 270 degrees"},
                 {200, 50, -270, 42750.f / (4 * 50 + 120), "-270 is 90: height, and under 80 it grows by 30"},
                 {50, 200, 0, 133.59375f, "50 wide counts as 80"},
                 {80, 10, 0, 42750.f / 320, "80 is not widened"}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(PuzzleModule::ColorBlockTrayScale(c.w, c.h, c.angle), c.scale) << c.why;
}

TEST(PuzzleTrayTest, ClassicTrayScaleAndGapFollowThePieceCount) {
    const struct {
        int pieces;
        float scale, gap;
    } cases[] = {{16, 99.0099f, 200}, {9, 66.666664f, 150}, {6, 50, 70}, {4, 40, 70}, {5, 40, 70}};
    for (const auto& c : cases) {
        // Both outputs start at 0, a value no case expects, so a piece count that left them unset
        // would fail.
        float a = 0, g = 0;
        PuzzleModule::ClassicTrayScale(c.pieces, a, g);
        EXPECT_EQ(a, c.scale) << c.pieces;
        EXPECT_EQ(g, c.gap) << c.pieces;
    }
}

TEST(PuzzleTrayTest, TheShuffleSortsLargestKeyFirstAndKeepsEqualKeysInOrder) {
    std::vector<int> keys{5, 9, 5, 1, 9}, order{0, 1, 2, 3, 4};
    PuzzleModule::SortByKeys(keys, order);
    // The two 9s stand at indices 1 and 4, the 5s at 0 and 2, and the 1 at 3. Keys and order are
    // moved together, so each index keeps its key.
    EXPECT_EQ(order, (std::vector<int>{1, 4, 0, 2, 3}));
    EXPECT_EQ(keys, (std::vector<int>{9, 9, 5, 5, 1}));
}

using PuzzleModuleTest = PuzzleTest;

TEST_F(PuzzleModuleTest, NineClassicPiecesStackBelowEachOtherByTextureHeightPlus150) {
    Open(GameMode::Classic, 2);
    PuzzleModule& e = Engine();
    ASSERT_EQ(e.nParts, 9);
    // Slot 0 holds whichever part the shuffle put there, so the part is looked up through
    // randomOrder before its position is read.
    const Vec3 first = e.PartsInitPostions[static_cast<size_t>(e.randomOrder[0])];
    EXPECT_FLOAT_EQ(first.x, 300 + 20);
    // 460 is the height at which the fixture places "back", and 300 above is the x of "selectBg".
    EXPECT_FLOAT_EQ(first.y, 460 - 220);
    for (int k = 1; k < 9; ++k) {
        const int p = e.randomOrder[static_cast<size_t>(k)], q = e.randomOrder[static_cast<size_t>(k - 1)];
        // The step down uses the height of the lower piece, not of the one above it. Pieces of the
        // 3 x 3 mask are 160 pixels high, so slots are 310 apart: 240, -70, -380 and so on.
        const float h = static_cast<float>(e.Parts[static_cast<size_t>(p)]->sprite->texture()->height());
        EXPECT_FLOAT_EQ(e.PartsInitPostions[static_cast<size_t>(p)].y,
                        e.PartsInitPostions[static_cast<size_t>(q)].y - h - 150);
        EXPECT_FLOAT_EQ(e.PartsInitScales[static_cast<size_t>(p)].x, 66.666664f);
    }
}

// The same steps, but a column that would run below the tray's region goes on at the top of a new
// column to the right of the widest piece of the one before.
TEST_F(PuzzleModuleTest, ClassicPiecesThatWouldLeaveTheTrayRegionStartANewColumn) {
    trayHeight = 1000;  // bottom at y -700
    Open(GameMode::Classic, 2);
    PuzzleModule& e = Engine();
    ASSERT_EQ(e.nParts, 9);
    // Takes a tray slot, not a part index, and gives the position laid out for it.
    const auto slot = [&](int k) { return e.PartsInitPostions[static_cast<size_t>(e.randomOrder[static_cast<size_t>(k)])]; };
    int columns = 1;
    float columnX = 320, widest = 0;
    for (int k = 0; k < 9; ++k) {
        const int p = e.randomOrder[static_cast<size_t>(k)];
        engine::SpriteRenderer& sr = *e.Parts[static_cast<size_t>(p)].get();
        const float h = static_cast<float>(sr.sprite->texture()->height());
        const Vec3 s = slot(k);
        // No slot may lie lower than 20 above the region's bottom, which is -680 here.
        EXPECT_GE(s.y, -700 + 20) << k;
        // A changed x marks the start of a new column; slot 0 has nothing before it to compare
        // with.
        if (k > 0 && std::abs(s.x - columnX) > 1) {
            ++columns;
            EXPECT_NEAR(s.x, columnX + widest + 60, 0.01) << k;
            EXPECT_NEAR(s.y, 460 - 220, 0.01) << k;
            // Shows that the break was needed: after 240, -70 and -380 the next slot would be at
            // -690, below the limit of -680.
            EXPECT_LT(slot(k - 1).y - h - 150, -700 + 20) << k;
            columnX = s.x;
            widest = 0;
        } else if (k > 0) {
            EXPECT_FLOAT_EQ(s.y, slot(k - 1).y - h - 150) << k;
        }
        // Updated after the column check, so a piece that opens a column counts towards its own
        // column and not the one before.
        widest = std::max(widest, sr.worldBounds().width);
    }
    EXPECT_EQ(columns, 3);  // 160-pixel pieces 310 apart: three to a column
    // The pieces left close up into the first slots after a snap, across the columns.
    Solve(e.randomOrder[0]);
    world().StepSeconds(0.6);
    // Slot 1 moves up within the first column. Slot 3 is the top of the second column and has to
    // move to slot 2, at the bottom of the first.
    for (int k : {1, 3}) {
        const Vec3 at = Part(e.randomOrder[static_cast<size_t>(k)]).transform().position();
        EXPECT_NEAR(at.x, slot(k - 1).x, 0.01) << k;
        EXPECT_NEAR(at.y, slot(k - 1).y, 0.01) << k;
    }
}

TEST_F(PuzzleModuleTest, ADropWithin150OnBothAxesSnapsAndBeyondReturns) {
    const struct {
        float dx, dy;
        bool snaps;
    } cases[] = {{150, 0, true}, {150, 150, true}, {-150, 149, true}, {150.01f, 0, false}, {0, -150.01f, false}};
    for (const auto& c : cases) {
        // Each case reloads the level, since the check below takes a filled partList as proof that
        // this drop snapped.
        Open(GameMode::Classic, 1);
        const Vec3 t = Engine().PartsPositions[0];
        DropAt(0, {t.x + c.dx, t.y + c.dy, 0});
        const bool placed = !PuzzleModule::partList.empty();
        EXPECT_EQ(placed, c.snaps) << c.dx << "," << c.dy;
        if (c.snaps) {
            EXPECT_EQ(Part(0).transform().position().x, t.x);
            // Accepts both states, the flag still waiting for the page or the sparkle already
            // shown, so the result does not hang on which of the two updates first.
            EXPECT_TRUE(Page().isPartFish || Page().particalEffect->activeSelf());
        } else {
            EXPECT_TRUE(Logged("放置0失败，回到原位"));
            // Leaves time for the piece to travel back to its tray slot before its position is
            // read.
            world().StepSeconds(0.6);
            EXPECT_FLOAT_EQ(Part(0).transform().position().y, Engine().PartsInitPostions[0].y);
        }
        EXPECT_FALSE(Engine().isDraging);
    }
}

TEST_F(PuzzleModuleTest, APressOnAPlacedPartEndsTheFrameBeforeTheCompletionCheck) {
    Open(GameMode::Classic, 1);
    for (int i = 0; i < 3; ++i) Solve(i);
    ASSERT_EQ(PuzzleModule::partList.size(), 3u);
    // Pretend the last piece is placed too, then press on a placed piece: no count, no finish.
    Part(3).transform().setPosition(Engine().PartsPositions[3]);
    // Placed parts are listed by object name. A fourth name makes the list as long as the level
    // has pieces, which is what a finish waits for.
    PuzzleModule::partList.push_back(Part(3).name());
    input().MouseDown(0, ScreenCentre(Part(0)));
    Step();
    EXPECT_FALSE(Page().isFinish);
    EXPECT_EQ(PuzzleModule::partList.size(), 4u);
    // The press leaves the frame early, so even the touch count is not recorded.
    EXPECT_EQ(Engine().lastTouchCount, 0);
    EXPECT_FALSE(Engine().isDraging);
    input().MouseUp(0, ScreenCentre(Part(0)));
    Step();
    EXPECT_TRUE(PuzzleModule::partList.empty()) << "the next free frame finishes";
}

TEST_F(PuzzleModuleTest, APressOnEmptyBoardThenSlidingOverAPartPicksNothing) {
    Open(GameMode::Classic, 1);
    const Vec3 before = Part(0).transform().position();
    // Screen point (5, 5) is about (-952, -532) in the world, far from the tray and the board's
    // pieces.
    input().MouseDown(0, {5, 5});
    Step();
    // The button stays down while the pointer rests on the part, so only a pick that ignores where
    // the press began could take it.
    for (int f = 0; f < 6; ++f) {
        input().MouseMove(ScreenCentre(Part(0)));
        Step();
    }
    EXPECT_FALSE(Engine().isDraging);
    input().MouseUp(0, ScreenCentre(Part(0)));
    Step();
    EXPECT_EQ(Part(0).transform().position().x, before.x);
    EXPECT_TRUE(PuzzleModule::partList.empty());
}

TEST_F(PuzzleModuleTest, TheDraggedPartSits250PixelsLeftOfTheFingerForAPressOf1_6And60Frames) {
    for (int frames : {1, 6, 60}) {
        Open(GameMode::Classic, 1);
        const Vec2 p = ScreenCentre(Part(1));
        input().MouseDown(0, p);
        Step();
        for (int f = 0; f < frames; ++f) {
            // The pointer goes to the same point in every frame. An offset added anew each frame
            // would make the part drift further in the longer runs.
            input().MouseMove({p.x + 300, p.y - 10});
            Step();
        }
        EXPECT_TRUE(Engine().isDraging) << frames;
        // 300 pixels right less the offset of 250 leaves 50, so the part ends 75 units right of
        // where it was pressed, at 1.5 units a pixel.
        EXPECT_NEAR(Part(1).transform().position().x, (p.x + 300 - 250 - 640) * kUnitsPerPixel, 0.01) << frames;
        // Above the 20 that classic pieces are built with, so the dragged piece is drawn over the
        // others.
        EXPECT_EQ(Part(1).GetComponent<engine::SpriteRenderer>()->sortingOrder, 50);
        input().MouseUp(0, {p.x + 300, p.y - 10});
        Step();
        EXPECT_FALSE(Engine().isDraging);
    }
}

TEST_F(PuzzleModuleTest, TwoFingersDragWithTheFirstAndNothingSticks) {
    Open(GameMode::Classic, 1);
    const Vec2 p = ScreenCentre(Part(0));
    input().TouchDown(0, p);
    input().TouchDown(1, {100, 100});
    Step();
    ASSERT_TRUE(Engine().isDraging);
    // Lifting the finger that started the drag does not end it; the part is let go once no finger
    // is left.
    input().TouchUp(0, p);
    Step();
    EXPECT_TRUE(Engine().isDraging) << "the other finger still holds";
    input().TouchUp(1, {100, 100});
    Step(2);
    EXPECT_FALSE(Engine().isDraging);
    EXPECT_EQ(Engine().lastTouchCount, 0);
}

TEST_F(PuzzleModuleTest, FivePartsComeInBatchesOfTwoTwoAndOne) {
    Open(GameMode::ColorBlock, 2);
    PuzzleModule& e = Engine();
    ASSERT_EQ(e.nParts, 5);
    EXPECT_EQ(Page().blackParts[0]->gameObject().name(), "character1");
    EXPECT_EQ(Page().blackParts[0]->sortingOrder, 20);
    EXPECT_EQ(Page().blackParts[1]->sortingOrder, 21);
    for (int i = 2; i < 5; ++i) EXPECT_FALSE(Page().blackParts[static_cast<size_t>(i)]->enabled()) << i;
    for (int i = 2; i < 5; ++i) EXPECT_FALSE(e.Parts[static_cast<size_t>(i)]->enabled()) << i;
    Solve(0);
    Solve(1);
    // blocks is the index of the current batch and moves on when every part of that batch is
    // placed. currentBlocks counts the parts offered so far: 4 after the first batch, then 5.
    EXPECT_EQ(e.blocks, 1);
    EXPECT_EQ(e.currentBlocks, 4);
    EXPECT_TRUE(Page().blackParts[2]->enabled());
    // This comes to 26, above the 20 and 21 of the first batch's silhouettes.
    EXPECT_EQ(Page().blackParts[2]->sortingOrder, 2 + 4 + 20);
    EXPECT_FALSE(Page().blackParts[4]->enabled());
    EXPECT_TRUE(e.Parts[2]->enabled());
    Solve(2);
    Solve(3);
    EXPECT_EQ(e.blocks, 2);
    EXPECT_EQ(e.blocksArray[2], 1);
    EXPECT_EQ(e.currentBlocks, 5);
    Solve(4);
    EXPECT_TRUE(PuzzleModule::partList.empty());
    engine::SceneManager::Register("Vectory", [](engine::World& w) { w.CreateObject("VictoryMarker"); });
    // A color-block finish waits about 1.5 s, so the scene is checked at 1.45 s and 1.55 s.
    world().StepSeconds(1.45);
    EXPECT_EQ(world().activeScene().path(), "GamePage");
    world().StepSeconds(0.1);
    EXPECT_EQ(world().activeScene().path(), "Vectory");
}

TEST_F(PuzzleModuleTest, TwoPartsFinishAfterTheFirstBatchWithoutMoreSilhouettes) {
    Open(GameMode::ColorBlock, 1);
    ASSERT_EQ(Engine().nParts, 2);
    Solve(0);
    EXPECT_EQ(Engine().blocks, 0);
    Solve(1);
    // The only batch is also the last, so the finish comes without blocks moving on to a batch
    // that does not exist.
    EXPECT_EQ(Engine().blocks, 0);
    EXPECT_TRUE(PuzzleModule::partList.empty());
    EXPECT_TRUE(Logged("sortorder=20"));
}

TEST_F(PuzzleModuleTest, AFigureOfMoreThanSevenPartsCanStillBeFinished) {
    Open(GameMode::ColorBlock, 3);
    ASSERT_EQ(Engine().nParts, 8);
    for (int i = 0; i < 8; ++i) {
        // Stops the test if a part has not been revealed by the time the ones before it are
        // placed, since the level could then not be finished by hand.
        ASSERT_TRUE(Engine().Parts[static_cast<size_t>(i)]->enabled()) << i;
        Solve(i);
    }
    EXPECT_TRUE(PuzzleModule::partList.empty());
    EXPECT_EQ(Engine().currentBlocks, 8);
}

TEST_F(PuzzleModuleTest, RetryOffersTheUnplacedPartsAgain) {
    Open(GameMode::Classic, 1);
    Solve(0);
    // Two pieces left lying somewhere on the board.
    Part(1).transform().setPosition({-500, -300, 0});
    Part(2).transform().setPosition({-400, -200, 0});
    Page().Retry();
    world().StepSeconds(0.6);
    const Vec3 first = Engine().PartsInitPostions[static_cast<size_t>(Engine().randomOrder[0])];
    bool inFirstSlot = false;
    // Which piece gets the first slot depends on the shuffle, so one match among the three
    // unplaced pieces is enough. If placed piece 0 held that slot, another moves up into it.
    for (int p = 1; p < 4; ++p) inFirstSlot |= Part(p).transform().position().y == first.y;
    EXPECT_TRUE(inFirstSlot);
    EXPECT_EQ(Part(0).transform().position().x, Engine().PartsPositions[0].x) << "a placed piece stays";

    Open(GameMode::ColorBlock, 2);
    Part(0).transform().setPosition({-500, -300, 0});
    Page().Retry();
    world().StepSeconds(0.6);
    // No shuffle lookup is needed here: the part is expected back at its own starting position.
    EXPECT_EQ(Part(0).transform().position().y, Engine().PartsInitPostions[0].y);
    EXPECT_FALSE(Engine().Parts[2]->enabled()) << "the next batch stays hidden";
}

}  // namespace
