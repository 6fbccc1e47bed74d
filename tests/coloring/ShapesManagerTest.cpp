/*
 * Drives the undo and redo history of a one-picture store through real fills, then checks the
 * painted cells, the element list, the pointer and the two buttons against each other. The pointer
 * is the index of the newest applied element, and -1 means that none is applied. An undo moves the
 * pointer at once but only requests the paint, so checks on pixels come after a Step. The later
 * tests cover replay onto a fresh picture, a second store, and saving on pause and on destruction.
 */
#include <string>
#include <vector>

#include "ColoringFixture.h"
#include "coloring/DataManager.h"

namespace coloring_test {
namespace {

// Four separate cells; each fill below takes one of them.
std::shared_ptr<Texture2D> FourCells() {
    // Wall columns 1, 3 and 5 run through both rows, so the cells are columns 0, 2, 4 and 6 and no
    // fill can leak into its neighbour.
    return FromArt({".#.#.#.", ".#.#.#."});
}

class ShapesManagerTest : public ColoringTest {
protected:
    void SetUp() override {
        ColoringTest::SetUp();
        MakeStore({{FourCells()}});
        // The store wakes and loads its records in this frame, so each test starts from a loaded
        // history.
        Step();
        // As a coloring screen with these brushes would.
        for (Color32 brush : {kRed, kBlue, kGreen}) fill().allowedColors.push_back(brush);
    }
    History& history() { return HistoryOf(0, 0); }
    // One row is enough to read, since every cell spans both rows.
    std::string Row() { return ToArt(*TextureOf(0, 0))[0]; }
    void Tap(int cell, Color32 color) {
        // Cell n sits in column 2n, and the half aims at the middle of the texel: cell 3 gives
        // (6.5, 0.5).
        fill().Fill(TextureOf(0, 0), {2.f * static_cast<float>(cell) + 0.5f, 0.5f}, color, kWhite, true,
                    false);
        // The fill is only a request until a frame runs, so each tap is finished before the next
        // one starts.
        Step();
    }
};

// Three fills leave the pointer at 2 and two undos bring it to 0. The new fill then drops elements
// 1 and 2 and adds itself, which leaves two elements and the pointer at 1.
TEST_F(ShapesManagerTest, ThreeFillsTwoUndosAndANewFillDropTheRedoTail) {
    Tap(0, kRed);
    Tap(1, kBlue);
    Tap(2, kGreen);
    EXPECT_EQ(Row(), "R#B#G#.");
    history().Undo(false);
    history().Undo(false);  // same frame: each request carries its own element
    EXPECT_EQ(history().pointer, 0);
    Step();
    EXPECT_EQ(Row(), "R#.#.#.");
    Tap(3, kBlue);
    EXPECT_EQ(Row(), "R#.#.#B");
    ASSERT_EQ(history().elements.size(), 2u);
    EXPECT_EQ(history().elements[0].newColor, kRed);
    EXPECT_EQ(history().elements[1].newColor, kBlue);
    EXPECT_EQ(history().elements[1].position, Vec2(6.5f, 0.5f));
    EXPECT_EQ(history().pointer, 1);
    EXPECT_TRUE(undoButton()->interactable);
    EXPECT_FALSE(redoButton()->interactable);
}

TEST_F(ShapesManagerTest, UndoToTheStartThenRedoRestoresTheFirstFill) {
    Tap(0, kRed);
    Tap(1, kBlue);
    history().Undo(false);
    history().Undo(false);
    Step();
    // Undoing moves only the pointer. Both elements stay in the list, which is why redo is still
    // offered.
    EXPECT_EQ(history().pointer, -1);
    EXPECT_EQ(Row(), ".#.#.#.");
    EXPECT_FALSE(undoButton()->interactable);
    EXPECT_TRUE(redoButton()->interactable);

    history().Undo(false);  // nothing applied: nothing happens, nothing is logged
    EXPECT_EQ(history().pointer, -1);
    EXPECT_FALSE(Logged("Undefined Undo/Redo references"));

    history().Redo(false);
    Step();
    EXPECT_EQ(Row(), "R#.#.#.");
    EXPECT_EQ(history().pointer, 0);
    history().Redo(false);
    history().Redo(false);  // at the newest element: nothing
    Step();
    EXPECT_EQ(history().pointer, 1);
    EXPECT_EQ(Row(), "R#B#.#.");
    EXPECT_TRUE(undoButton()->interactable);
    EXPECT_FALSE(redoButton()->interactable);
}

TEST_F(ShapesManagerTest, ButtonsFollowTheHistory) {
    struct Case {
        int size, pointer;
        bool undo, redo;
    };
    // Undo needs an element and a pointer of at least 0; redo needs a pointer below the last
    // index. With size 3, pointer 0 allows both, while pointer 2 leaves nothing to redo.
    const Case cases[] = {
        {0, 0, false, false},  // never saved
        {0, -1, false, false}, {3, 2, true, false}, {3, 0, true, true}, {3, -1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size) + " pointer " + std::to_string(c.pointer));
        History h;
        h.elements.resize(static_cast<size_t>(c.size));
        h.pointer = c.pointer;
        // Each button starts in the opposite state, so a button that the check leaves untouched
        // fails the test.
        undoButton()->interactable = !c.undo;
        redoButton()->interactable = !c.redo;
        store().CheckUnDoRedoButtonsStatus(h);
        EXPECT_EQ(undoButton()->interactable, c.undo);
        EXPECT_EQ(redoButton()->interactable, c.redo);
    }
}

TEST_F(ShapesManagerTest, ANeverSavedPictureIsEmptyAndItsFirstFillBecomesElementZero) {
    EXPECT_EQ(history().pointer, 0);  // loaded with no records
    EXPECT_TRUE(history().elements.empty());
    history().Undo(false);
    history().Redo(false);
    Step();
    EXPECT_EQ(Row(), ".#.#.#.");
    Tap(0, kRed);
    // An empty history also has pointer 0, so the first fill must land on index 0 instead of
    // moving on to 1.
    EXPECT_EQ(history().pointer, 0);
    EXPECT_EQ(history().elements.size(), 1u);
}

TEST_F(ShapesManagerTest, MissingButtonsAreLoggedButTheHistoryStillMoves) {
    Tap(0, kRed);
    // One missing button is enough for the error, yet the undo must still move the pointer and
    // paint.
    world().DestroyImmediate(&redoButton()->gameObject());
    history().Undo(false);
    EXPECT_EQ(history().pointer, -1);
    EXPECT_TRUE(engine::Log::Contains("Undefined Undo/Redo references", engine::LogLevel::Error));
    Step();
    EXPECT_EQ(Row(), ".#.#.#.");
}

TEST_F(ShapesManagerTest, ReplayStopsAtThePointerAndLeavesTheTailToRedo) {
    for (int cell = 0; cell < 4; ++cell) Tap(cell, kRed);
    // This is the fifth element, so pointer 2 leaves two for redo: index 3 paints cell 3 and index
    // 4 turns cell 0 blue.
    history().elements.push_back({{0.5f, 1.5f}, kBlue, kRed});  // repaints cell 0
    history().pointer = 2;
    // Fresh copy of the picture, as when an album opens again.
    auto fresh = FourCells();
    // The old texture already shows all four fills; only a blank one can tell which elements the
    // replay paints.
    history().imageReference->sprite = engine::Sprite::Create(fresh, {0, 0, 7, 2});
    store().LoadHistory();
    EXPECT_TRUE(Logged("加载画板0的历史"));
    EXPECT_EQ(ToArt(*fresh)[0], ".#.#.#.");  // requests run on the next frame
    Step();
    EXPECT_EQ(ToArt(*fresh)[0], "R#R#R#.");
    history().Redo(false);
    history().Redo(false);
    Step();
    EXPECT_EQ(ToArt(*fresh)[0], "B#R#R#R");
}

TEST_F(ShapesManagerTest, ASecondStoreDestroysItselfWithoutLoadingOrSaving) {
    engine::SettingsStore::Instance().SetInt("Album0-Shape0-HistorySize", 1);
    engine::SettingsStore::Instance().SetString("Album0-Shape0-Element0-position", "0,0");
    auto& second = MakeStore({{FourCells(), FourCells()}});
    // An unsaved element on a picture that the live store lacks: if the second store saved, the
    // Album0-Shape1 key would appear.
    second.albums[0].shapes[1].history.elements.push_back({{9, 9}, kRed, kWhite});
    engine::Ref<Tintery::ShapesManager> secondRef = &second;
    Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(world().FindObjectsOfType<Tintery::ShapesManager>().size(), 1u);
    EXPECT_FALSE(engine::SettingsStore::Instance().HasKey("Album0-Shape1-HistorySize"));
    EXPECT_FALSE(Logged("Saving Data..."));
}

TEST_F(ShapesManagerTest, TheLiveStoreSavesOnPauseAndOnDestructionAndSurvivesSceneLoads) {
    // The scene's builder is empty, so a store found after the load can only be the one that lived
    // through it.
    engine::SceneManager::Register("Game", [](engine::World&) {});
    world().scenes().LoadNow("Game");
    Step();
    ASSERT_TRUE(Tintery::ShapesManager::instance);
    Tap(0, kRed);

    world().SetPaused(true);
    EXPECT_EQ(engine::Log::Count("Saving Data..."), 1);
    EXPECT_EQ(engine::SettingsStore::Instance().GetInt("Album0-Shape0-HistorySize"), 1);
    world().SetPaused(false);
    // Resuming must not save again, so the count stays at 1 until the store is destroyed.
    EXPECT_EQ(engine::Log::Count("Saving Data..."), 1);

    Tap(1, kRed);
    world().Destroy(&store().gameObject());
    Step();
    EXPECT_EQ(engine::Log::Count("Saving Data..."), 2);
    EXPECT_EQ(engine::SettingsStore::Instance().GetInt("Album0-Shape0-HistorySize"), 2);
    // The instance has to be cleared here, or the next store would count as a second one and
    // destroy itself.
    EXPECT_FALSE(Tintery::ShapesManager::instance);

    // The next store created becomes live and loads what was saved.
    MakeStore({{FourCells()}});
    Step();
    ASSERT_TRUE(Tintery::ShapesManager::instance);
    EXPECT_EQ(HistoryOf(0, 0).elements.size(), 2u);
}

}  // namespace
}  // namespace coloring_test
