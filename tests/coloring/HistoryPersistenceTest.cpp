/*
 * Checks that fills saved to a settings file come back when the pictures are opened again, and
 * that damaged records do no harm. The fixture keeps one file for a whole test: OpenAlbum creates
 * the store, which loads the histories, and then replays them, while Restart drops the process
 * state and reopens that file. Tests either tap, save, restart and compare pictures, or write
 * records by hand and look at what is loaded. The last one forks a child that saves repeatedly,
 * kills it and reads the file back.
 */
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ColoringFixture.h"
#include "coloring/CommonUtil.h"
#include "coloring/DataManager.h"

namespace coloring_test {
namespace {

using engine::SettingsStore;

// Looked up on each use, because Restart puts another instance in place and a kept reference would
// go stale.
SettingsStore& settings() {
    return SettingsStore::Instance();
}

// The first text row is the top one, y 3, and y counts upward. Columns 0, 2, 4 and 6 are separate
// regions at y 3 and 2; the row at y 1 cuts them off from the open strip at y 0.
std::shared_ptr<Texture2D> Cells() {
    return FromArt({".#.#.#.", ".#.#.#.", "#######", "......."});
}
// One white region of eight cells runs around the outline cell at (2, 2), so taps at (1, 1) and
// (3, 2) hit the same region.
std::shared_ptr<Texture2D> Rings() {
    return FromArt({"#####", "#...#", "#.#.#", "#...#", "#####"});
}

class HistoryPersistenceTest : public ColoringTest {
protected:
    void SetUp() override {
        ColoringTest::SetUp();
        file_ = dir_.path() / "settings.db";
        OpenStore(file_);
    }
    // The album as the app opens it: the store loads on creation, then the fills are replayed.
    void OpenAlbum(int albums = 1, int selected = 0) {
        // Each album gets the same two pictures, so shape 0 is Cells and shape 1 is Rings in all
        // of them.
        std::vector<std::vector<std::shared_ptr<Texture2D>>> content;
        for (int a = 0; a < albums; ++a) content.push_back({Cells(), Rings()});
        MakeStore(content, selected);
        Step();
        // The brushes must be listed before the replay: a recorded repaint, such as green over
        // red, needs red among the colors that a fill may replace.
        for (Color32 brush : {kRed, kBlue, kGreen}) fill().allowedColors.push_back(brush);
        store().LoadHistory();
        Step();
    }
    void Restart() {
        NewProcess();
        OpenStore(file_);
    }
    void Tap(int shape, Vec2 at, Color32 color) {
        // The fill receives a texture and no shape index, so the shape is selected first for the
        // element to end up in the right history.
        store().albums[static_cast<size_t>(store().selectedAlbum)].lastSelectedShape = shape;
        const auto tex = TextureOf(store().selectedAlbum, shape);
        // The old color is the pixel under the tap, with the position cut to whole numbers: (0.5,
        // 3.75) reads pixel (0, 3).
        fill().Fill(tex, at, color, tex->GetPixel32(static_cast<int>(at.x), static_cast<int>(at.y)), true,
                    false);
        Step();
    }

    TempDir dir_;
    // Unchanged by Restart, so this file is what links the runs before and after it.
    std::filesystem::path file_;
};

TEST_F(HistoryPersistenceTest, SavedFillsReplayOntoFreshPicturesAfterARestart) {
    OpenAlbum();
    Tap(0, {0.5f, 3.75f}, kRed);
    Tap(0, {6.25f, 0.5f}, kBlue);
    Tap(0, {0.5f, 3.75f}, kGreen);  // repaints red
    Tap(1, {1.5f, 1.5f}, kBlue);
    Tap(1, {3.f, 2.f}, kRed);
    HistoryOf(0, 1).Undo(false);  // leaves a redo tail
    Step();
    const auto before0 = ToArt(*TextureOf(0, 0)), before1 = ToArt(*TextureOf(0, 1));
    store().SaveHistory();
    // SaveHistory has to flush by itself; the test makes no separate Save call.
    EXPECT_FALSE(settings().HasUnsavedChanges());

    // The record format, as stored.
    EXPECT_EQ(settings().GetInt("Album0-Shape0-HistoryPointer", -9), 2);
    EXPECT_EQ(settings().GetInt("Album0-Shape0-HistorySize", -9), 3);
    EXPECT_EQ(settings().GetString("Album0-Shape0-Element1-position"), "6.25,0.5");
    // The third tap landed on the red of the first one, so red is its old color, not white.
    EXPECT_EQ(settings().GetString("Album0-Shape0-Element2-oldColor"), "231,76,60,255");
    EXPECT_EQ(settings().GetString("Album0-Shape0-Element2-newColor"), "46,204,113,255");
    // The pointer is the index of the last applied element, not a count. Picture 0 has three fills
    // and pointer 2; picture 1 has two with one undone, so its pointer is 0 and its size stays 2.
    EXPECT_EQ(settings().GetInt("Album0-Shape1-HistoryPointer", -9), 0);
    EXPECT_EQ(settings().GetInt("Album0-Shape1-HistorySize", -9), 2);

    Restart();
    OpenAlbum();
    EXPECT_EQ(ToArt(*TextureOf(0, 0)), before0);
    EXPECT_EQ(ToArt(*TextureOf(0, 1)), before1);
    EXPECT_EQ(HistoryOf(0, 1).pointer, 0);
    ASSERT_EQ(HistoryOf(0, 1).elements.size(), 2u);
    EXPECT_EQ(HistoryOf(0, 1).elements[1].position, Vec2(3, 2));
    // The undone red fill was stored as well, so it can still be redone after the restart.
    HistoryOf(0, 1).Redo(false);
    Step();
    EXPECT_EQ(TextureOf(0, 1)->GetPixel32(3, 2), kRed);
}

TEST_F(HistoryPersistenceTest, AHistoryUndoneToTheStartReplaysNothingAndRedoRestoresTheFirstFill) {
    OpenAlbum();
    for (int x : {0, 2, 4}) Tap(0, {static_cast<float>(x), 3}, kRed);
    for (int i = 0; i < 3; ++i) HistoryOf(0, 0).Undo(false);
    Step();
    world().Destroy(&store().gameObject());  // leaving the album saves
    Step();
    // -1 means that all fills are undone. The default of 9 keeps a missing key from passing for
    // it.
    EXPECT_EQ(settings().GetInt("Album0-Shape0-HistoryPointer", 9), -1);
    EXPECT_EQ(settings().GetInt("Album0-Shape0-HistorySize"), 3);

    Restart();
    OpenAlbum();
    EXPECT_EQ(ToArt(*TextureOf(0, 0)), ToArt(*Cells()));
    store().CheckUnDoRedoButtonsStatus(HistoryOf(0, 0));  // as the coloring screen does on start
    EXPECT_FALSE(undoButton()->interactable);
    EXPECT_TRUE(redoButton()->interactable);
    HistoryOf(0, 0).Redo(false);
    Step();
    // The replay painted nothing and one redo applied element 0. The pointer is now 0 of three
    // elements, so there is a step left in both directions.
    EXPECT_EQ(ToArt(*TextureOf(0, 0))[0], "R#.#.#.");
    EXPECT_TRUE(undoButton()->interactable);
    EXPECT_TRUE(redoButton()->interactable);
}

TEST_F(HistoryPersistenceTest, APositionRoundedToSevenDigitsReplaysAtTheRoundedColumn) {
    // Column 512 is an outline between two regions: 511.99996 seeds the left one, its text "512"
    // lands on the outline, whose color is not the recorded old one, so the replay paints nothing
    // (and never the right region, which was not tapped).
    std::vector<Color32> px(520 * 2, kWhite);
    // Pixels are stored row by row, so column 512 is index 512 in row 0 and 1032 in row 1.
    for (int y = 0; y < 2; ++y) px[static_cast<size_t>(512 + y * 520)] = kBlack;
    // The same picture object serves both runs, so the white expected at the end also requires
    // that the first run did not paint into it.
    auto picture = Texture2D::FromPixels(520, 2, px);
    MakeStore({{picture}});
    Step();
    // The order is position, new color, old color: this records white turned red. No brush is
    // listed in this test, and white can be replaced all the same.
    HistoryOf(0, 0).elements.push_back({{511.99996f, 1}, kRed, kWhite});
    HistoryOf(0, 0).pointer = 0;
    store().LoadHistory();
    Step();
    EXPECT_EQ(TextureOf(0, 0)->GetPixel32(511, 1), kRed);
    store().SaveHistory();
    // With seven significant digits 511.99996 is 512.0000, which is written as "512".
    EXPECT_EQ(settings().GetString("Album0-Shape0-Element0-position"), "512,1");

    Restart();
    MakeStore({{picture}});
    Step();
    EXPECT_EQ(HistoryOf(0, 0).elements.at(0).position.x, 512.f);
    store().LoadHistory();
    Step();
    EXPECT_EQ(TextureOf(0, 0)->GetPixel32(511, 1), kWhite);
    EXPECT_EQ(TextureOf(0, 0)->GetPixel32(513, 1), kWhite);
}

TEST_F(HistoryPersistenceTest, AShrunkHistoryLeavesItsOldRecordsWhichAreNeverRead) {
    OpenAlbum();
    for (int x : {0, 2, 4, 6}) Tap(0, {static_cast<float>(x), 3}, kRed);
    Tap(0, {0, 0}, kBlue);
    store().SaveHistory();
    // Five fills are saved as elements 0 to 4. Four undos leave element 0 applied, and the green
    // tap then replaces the undone tail, so two elements remain while records 2 to 4 stay in the
    // file.
    for (int i = 0; i < 4; ++i) HistoryOf(0, 0).Undo(false);
    Step();
    Tap(0, {2, 3}, kGreen);
    ASSERT_EQ(HistoryOf(0, 0).elements.size(), 2u);
    store().SaveHistory();
    EXPECT_EQ(settings().GetInt("Album0-Shape0-HistorySize"), 2);
    for (int i = 2; i <= 4; ++i)
        EXPECT_TRUE(settings().HasKey("Album0-Shape0-Element" + std::to_string(i) + "-position")) << i;

    Restart();
    OpenAlbum();
    EXPECT_EQ(HistoryOf(0, 0).elements.size(), 2u);
    // Column 2 shows the new green, and the bottom strip is white because the old record 4, a blue
    // fill there, was not replayed.
    EXPECT_EQ(ToArt(*TextureOf(0, 0))[0], "R#G#.#.");
    EXPECT_EQ(ToArt(*TextureOf(0, 0))[3], ".......");
}

TEST_F(HistoryPersistenceTest, SavingOneAlbumLeavesTheOthersRecordsUntouched) {
    // No pointer is stored for this picture; a missing one reads as 0, which fits its single
    // element.
    settings().SetInt("Album0-Shape0-HistorySize", 1);
    settings().SetString("Album0-Shape0-Element0-position", "0,3");
    settings().SetString("Album0-Shape0-Element0-oldColor", "255,255,255,255");
    settings().SetString("Album0-Shape0-Element0-newColor", "231,76,60,255");
    settings().SetInt("Album1-Shape1-HistoryPointer", -1);
    settings().Save();
    OpenAlbum(3, 2);
    // Every album was loaded; only album index 2 is written back.
    EXPECT_EQ(HistoryOf(0, 0).elements.size(), 1u);
    EXPECT_EQ(HistoryOf(1, 1).pointer, -1);
    // These changes in memory would show in the file if album 0 or 1 were saved by mistake: the
    // size would fall from 1 to 0 and the pointer would turn from -1 to 5.
    HistoryOf(0, 0).elements.clear();
    HistoryOf(1, 1).pointer = 5;
    Tap(1, {1, 1}, kGreen);
    store().SaveHistory();

    EXPECT_EQ(settings().GetInt("Album0-Shape0-HistorySize"), 1);
    EXPECT_EQ(settings().GetInt("Album1-Shape1-HistoryPointer"), -1);
    EXPECT_FALSE(settings().HasKey("Album0-Shape1-HistorySize"));
    EXPECT_FALSE(settings().HasKey("Album1-Shape0-HistorySize"));
    // The default of -9 proves that a size of 0 was really written for the picture without fills.
    EXPECT_EQ(settings().GetInt("Album2-Shape0-HistorySize", -9), 0);
    EXPECT_EQ(settings().GetInt("Album2-Shape1-HistorySize"), 1);
    EXPECT_EQ(settings().GetString("Album2-Shape1-Element0-newColor"), "46,204,113,255");
}

TEST_F(HistoryPersistenceTest, DamagedPointersAndSizesAreBroughtIntoRange) {
    struct Case {
        int pointer, size;
        int expectedPointer, expectedSize;
        bool logged;
    };
    // The pointer's range follows from the corrected size. A negative size becomes 0, and the
    // pointer is then held between -1 and size - 1: (7, 3) gives 2, (-5, 3) gives -1 and (1, -8)
    // gives -1 with no elements. The pair (0, 0) is the exception that is neither changed nor
    // logged.
    const Case cases[] = {
        {0, 0, 0, 0, false},  // never saved: kept as it is
        {7, 3, 2, 3, true},
        {-5, 3, -1, 3, true},
        {4, 0, -1, 0, true},
        {1, -8, -1, 0, true},
        {2000000000, 2000000000, 2, 3, true},  // only the elements stored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pointer) + " " + std::to_string(c.size));
        settings().DeleteAll();
        settings().SetInt("Album0-Shape0-HistoryPointer", c.pointer);
        settings().SetInt("Album0-Shape0-HistorySize", c.size);
        for (int i = 0; i < 3; ++i) {
            const std::string e = "Album0-Shape0-Element" + std::to_string(i);
            settings().SetString(e + "-position", std::to_string(2 * i) + ",3");
            settings().SetString(e + "-oldColor", "255,255,255,255");
            settings().SetString(e + "-newColor", "231,76,60,255");
        }
        // Capturing starts before the store is made, because the corrections are logged while it
        // loads.
        engine::Log::StartCapture();
        Tintery::ShapesManager::instance.reset();
        auto& manager = MakeStore({{Cells()}});
        Step();
        History& h = manager.albums[0].shapes[0].history;
        EXPECT_EQ(h.pointer, c.expectedPointer);
        EXPECT_EQ(static_cast<int>(h.elements.size()), c.expectedSize);
        EXPECT_EQ(!engine::Log::Captured().empty(), c.logged);
        // Undo and redo stay within the list.
        for (int i = 0; i < 4; ++i) h.Undo(false);
        // Four calls against at most three elements, so the last one finds nothing left to do.
        for (int i = 0; i < 4; ++i) h.Redo(false);
        Step();
        manager.albums.clear();  // nothing to save on the way out
        world().DestroyImmediate(&manager.gameObject());
    }
}

TEST_F(HistoryPersistenceTest, DamagedSizesDoNotGrowTheStoreAndLongHistoriesReadBackWhole) {
    constexpr int kCap = Tintery::DataManager::kMaxHistorySize;
    // Damaged sizes with nothing stored, within the cap and past it: saves write no placeholders.
    for (int size : {kCap, 2000000000}) {
        SCOPED_TRACE(size);
        // The first restart leaves the previous round's store behind; the second one, after the
        // save, makes the album load the damaged size from the file.
        Restart();
        settings().DeleteAll();
        settings().SetInt("Album0-Shape0-HistoryPointer", -1);
        settings().SetInt("Album0-Shape0-HistorySize", size);
        settings().Save();
        Restart();
        OpenAlbum();
        store().SaveHistory();
        store().SaveHistory();
        EXPECT_FALSE(settings().HasKey("Album0-Shape0-Element0-position"));
        EXPECT_FALSE(settings().HasKey("Album0-Shape0-Element" + std::to_string(kCap - 1) + "-newColor"));
        // A size up to the cap is kept even without records and loads as that many default
        // elements. Past the cap the stored elements decide, and there are none here, so the size
        // becomes 0.
        EXPECT_EQ(settings().GetInt("Album0-Shape0-HistorySize"), size > kCap ? 0 : kCap);
    }

    // A history one longer than the cap, as the app writes it, comes back with its newest fill.
    Restart();
    OpenAlbum();
    History& h = HistoryOf(0, 0);
    // The list holds kCap equal red fills and then one blue fill, so its last index is kCap. The
    // cap does not cut a history whose records exist: all kCap + 1 must return, and the blue pixel
    // shows that the replay reached the last one.
    h.elements.assign(static_cast<size_t>(kCap), {{0, 3}, kRed, kWhite});
    h.elements.push_back({{2, 3}, kBlue, kWhite});
    h.pointer = kCap;
    store().SaveHistory();
    Restart();
    OpenAlbum();
    ASSERT_EQ(HistoryOf(0, 0).elements.size(), static_cast<size_t>(kCap) + 1);
    EXPECT_EQ(HistoryOf(0, 0).pointer, kCap);
    EXPECT_EQ(HistoryOf(0, 0).elements.back().newColor, kBlue);
    EXPECT_EQ(TextureOf(0, 0)->GetPixel32(2, 3), kBlue);
}

TEST_F(HistoryPersistenceTest, DamagedTextsAreQuotedShortAndCountedPastTheFirstFew) {
    constexpr int kBad = 200;
    settings().SetInt("Album0-Shape0-HistoryPointer", kBad - 1);
    settings().SetInt("Album0-Shape0-HistorySize", kBad);
    // 200 texts of 1024 characters would make 200 KiB of log if quoted in full, far over the 8 KiB
    // allowed below.
    const std::string junk(1024, 'x');
    for (int i = 0; i < kBad; ++i) settings().SetString("Album0-Shape0-Element" + std::to_string(i) + "-position", junk);
    settings().Save();
    Restart();
    engine::Log::StartCapture();
    OpenAlbum();
    size_t bytes = 0;
    for (const auto& entry : engine::Log::Captured()) bytes += entry.text.size();
    EXPECT_LT(bytes, 8u * 1024) << "no value is echoed in full";
    // The count must match exactly, so each bad position may be complained about once and the
    // missing colors must not add to it.
    EXPECT_TRUE(engine::Log::Contains(std::to_string(kBad - Tintery::CommonUtil::ComplaintLimit::kLogged) +
                                      " more damaged texts were not logged"));
}

TEST_F(HistoryPersistenceTest, DamagedOrNonFiniteRecordsReplayNothing) {
    // These fill records 0 to 7, and record 8 is written below. The size of 20 leaves elements 9
    // to 19 without a record, so they load with default values.
    const char* positions[] = {"NaN,3", "0,Infinity", "-Infinity,0", "1e30,3", "3,-1e30", "x,y", "0", ""};
    settings().SetInt("Album0-Shape0-HistoryPointer", 20);
    settings().SetInt("Album0-Shape0-HistorySize", 20);  // more than the records stored
    int i = 0;
    for (const char* p : positions) {
        const std::string e = "Album0-Shape0-Element" + std::to_string(i++);
        settings().SetString(e + "-position", p);
        settings().SetString(e + "-oldColor", "255,255,255,255");
        settings().SetString(e + "-newColor", "231,76,60,255");
    }
    // Valid position, damaged colors: read as (0, 0, 0, 0), which no fill may replace.
    settings().SetString("Album0-Shape0-Element8-position", "0,0");
    settings().SetString("Album0-Shape0-Element8-oldColor", "255,255,255");
    settings().SetString("Album0-Shape0-Element8-newColor", "231,76,60,255");
    settings().SetFloat("Album0-Shape1-HistorySize", 3.f);  // wrong type reads as missing
    settings().SetString("Album0-Shape1-HistoryPointer", "2");

    OpenAlbum();
    EXPECT_EQ(HistoryOf(0, 0).elements.size(), 20u);
    EXPECT_EQ(HistoryOf(0, 0).pointer, 19);
    // Three parts instead of four spoil the whole color; the valid parts are not kept.
    EXPECT_EQ(HistoryOf(0, 0).elements[8].oldColor, Color32{});
    EXPECT_EQ(HistoryOf(0, 0).elements[19].newColor, Color32{});
    EXPECT_EQ(HistoryOf(0, 1).pointer, 0);
    EXPECT_TRUE(HistoryOf(0, 1).elements.empty());
    // "x,y" and "0" read as (0, 0): their white-to-red fill is the one allowed change.
    auto expected = Cells();
    expected->SetPixel32(0, 0, kRed);
    // Row y 0 is the open strip, seven cells wide, so a single fill at (0, 0) colors all of it.
    // Later elements at the same place record white as old color and find red, so they change
    // nothing.
    for (int x = 0; x < 7; ++x) expected->SetPixel32(x, 0, kRed);
    EXPECT_EQ(ToArt(*TextureOf(0, 0)), ToArt(*expected));
    EXPECT_TRUE(Logged("StringRGBA32ToColor"));
    EXPECT_TRUE(Logged("StringToVector2"));
}

// A process killed while saving leaves the stored album as before or as after that save.
TEST_F(HistoryPersistenceTest, AKillDuringSaveLeavesEitherTheOldOrTheNewHistory) {
    OpenAlbum();
    Tap(0, {0, 3}, kRed);
    store().SaveHistory();
    // Reads the file through a store of its own, so it sees what is on disk. The values come as
    // pointer/size and then position, old color and new color per element; the expected lists
    // below must use the same order.
    auto storedState = [&] {
        std::vector<std::string> out;
        SettingsStore reopened(file_);
        for (int s = 0; s < 2; ++s) {
            const std::string p = "Album0-Shape" + std::to_string(s);
            const int n = reopened.GetInt(p + "-HistorySize");
            out.push_back(std::to_string(reopened.GetInt(p + "-HistoryPointer")) + "/" + std::to_string(n));
            for (int i = 0; i < n; ++i)
                for (const char* k : {"-position", "-oldColor", "-newColor"})
                    out.push_back(reopened.GetString(p + "-Element" + std::to_string(i) + k));
        }
        return out;
    };
    const auto before = storedState();
    // A database connection must not cross a fork: each process opens the file itself.
    SettingsStore::SetInstance(nullptr);

    // The new state: long histories on both pictures, so a save takes a while.
    for (int s = 0; s < 2; ++s) {
        // The histories are changed in memory before the fork, so the child inherits them and has
        // nothing to load.
        History& h = HistoryOf(0, s);
        h.elements.clear();
        for (int i = 0; i < 3000; ++i) h.elements.push_back({{i * 0.5f, 1.25f}, kBlue, kWhite});
        h.pointer = 2999;
    }
    // What a completed save of the new state reads back as, for either value of the flipped one.
    auto after = [&](int flipped) {
        // This alters the parent's own history. The child sets the value again before each of its
        // saves, so what is left here does not matter.
        for (int s = 0; s < 2; ++s) HistoryOf(0, s).elements[0].position.x = static_cast<float>(flipped);
        std::vector<std::string> out;
        for (int s = 0; s < 2; ++s) {
            out.push_back("2999/3000");
            for (const auto& e : HistoryOf(0, s).elements) {
                out.push_back(Tintery::CommonUtil::Vector2ToString(e.position));
                out.push_back("255,255,255,255");
                out.push_back("52,152,219,255");
            }
        }
        return out;
    };
    // The child's saves alternate the first x between 0 and 1, so two successive saves differ. A
    // kill during one of them may leave that save or the one before it, hence two accepted lists.
    const auto after0 = after(0), after1 = after(1);

    // The child announces each save before starting it; the parent waits for the n-th announcement
    // and kills it once that save starts writing the file.
    for (int announcements : {1, 2, 3, 7}) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child keeps the write end alone and opens its own connection to the file.
            close(pipeFds[0]);
            OpenStore(file_);
            for (int i = 0; i < 1000; ++i) {
                for (int s = 0; s < 2; ++s) HistoryOf(0, s).elements[0].position.x = static_cast<float>(i % 2);
                const char tick = 1;
                // Announced before the save, so once the parent has read n ticks, at least n - 1
                // saves are complete.
                if (write(pipeFds[1], &tick, 1) != 1) _exit(2);
                Tintery::DataManager::SaveHistory(&store());
            }
            // _exit skips destructors and exit handlers; a normal return would run the rest of the
            // test and its cleanup a second time in the child.
            _exit(0);
        }
        // With the parent's copy of the write end closed, a child that dies early makes read
        // return 0 and the assertion fail; otherwise the parent would wait forever.
        close(pipeFds[1]);
        for (int i = 0; i < announcements; ++i) {
            char tick = 0;
            ASSERT_EQ(read(pipeFds[0], &tick, 1), 1);
        }
        // Kill as soon as that save reaches the disk, which is when a torn write could happen.
        const std::string wal = file_.string() + "-wal";
        struct stat first {};
        // A log file that does not exist yet counts as size 0, so its first bytes are seen as
        // growth.
        if (stat(wal.c_str(), &first) != 0) first.st_size = 0;
        // The number of polls is bounded. If no write is noticed, the child is killed anyway and
        // the check below still applies.
        for (int poll = 0; poll < 1000000; ++poll) {
            struct stat now {};
            if (stat(wal.c_str(), &now) != 0) continue;
            if (now.st_size > first.st_size) break;
            // A write-ahead log can be reused from its start without growing, so a changed
            // modification time also counts as a write.
            if (first.st_size > 0 && (now.st_mtim.tv_nsec != first.st_mtim.tv_nsec ||
                                      now.st_mtim.tv_sec != first.st_mtim.tv_sec))
                break;
        }
        kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so that it can't write or hold a lock while the
        // file is read.
        waitpid(child, &status, 0);
        close(pipeFds[0]);

        // A mixture, such as the new size with old elements, equals none of the three lists.
        const auto now = storedState();
        EXPECT_TRUE(now == before || now == after0 || now == after1)
            << "after " << announcements << " saves begun: " << now.size() << " values";
    }
}

}  // namespace
}  // namespace coloring_test
