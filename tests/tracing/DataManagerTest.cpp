/*
 * Checks how tracing progress is kept in the settings store: stars, locks and path colors are
 * written under text keys built from the album, the shape and the path. Values are saved through
 * DataManager or planted raw in the store, then read back, at times after the store is reopened as
 * a new run would do. Reads must cope with missing or malformed entries by falling back to no
 * stars, locked or white. The last test covers the star average that is worked out from the
 * collected total.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/storage/SettingsStore.h"
#include "tracing/DataManager.h"
#include "tracing/StarsAVG.h"
#include "tracing/TracingFixture.h"

namespace tracing_test {
namespace {

using Letterpath::DataManager;
using Stars = Letterpath::TableShape::StarsNumber;

class DataManagerTest : public TracingTest {
protected:
    // The base set-up must run first, as opening the album needs the world and the store it
    // prepares.
    void SetUp() override {
        TracingTest::SetUp();
        OpenAlbum(0);
    }
    const Letterpath::ShapesManager* lower() { return &manager(0); }
};

TEST_F(DataManagerTest, KeysNameTheAlbumShapeLetterAndPath) {
    Letterpath::ShapesManager& m = manager(0);
    m.shapePrefix = "Shape";
    EXPECT_EQ(DataManager::GetStarsStrKey(3, &m), "Shape-Shape-3-Stars");
    EXPECT_EQ(DataManager::GetLockedStrKey(4, &m), "Shape-Shape-4-isLocked");
    // The numbers follow the argument order: shape 5, compound 1, then 2 and 3 for the path.
    // Stored progress is found only by these exact texts, so changing the format would orphan it.
    EXPECT_EQ(DataManager::GetPathStrKey(5, 1, 2, 3, &m), "Shape-Shape-5-Compound-1-Path-2-3");
}

TEST_F(DataManagerTest, StoredStarsReadBackOnlyAsOneToThree) {
    struct Case {
        int stored;
        Stars read;
    };
    // Out-of-range values read as ZERO and are not clamped: a stored 4 gives no stars, not three.
    for (const Case& c : {Case{1, Stars::ONE},
                          {2, Stars::TWO},
                          {3, Stars::THREE},
                          {0, Stars::ZERO},
                          {-1, Stars::ZERO},
                          {4, Stars::ZERO},
                          {99, Stars::ZERO}}) {
        // Written straight to the store, since SaveShapeStars would not let a 4 or a 99 through.
        settings().SetInt(DataManager::GetStarsStrKey(2, lower()), c.stored);
        EXPECT_EQ(DataManager::GetShapeStars(2, lower()), c.read) << c.stored;
    }
    EXPECT_EQ(DataManager::GetShapeStars(7, lower()), Stars::ZERO);  // never stored
    // A value outside the enum is saved as -1, which the table above shows reading back as ZERO.
    DataManager::SaveShapeStars(2, static_cast<Stars>(7), lower());
    EXPECT_EQ(settings().GetInt(DataManager::GetStarsStrKey(2, lower())), -1);
}

TEST_F(DataManagerTest, AMissingLockReadsLockedAndEveryWriteIsOnDisk) {
    EXPECT_TRUE(DataManager::IsShapeLocked(9, lower()));
    DataManager::SaveShapeLockedStatus(9, false, lower());
    DataManager::SaveShapeStars(8, Stars::TWO, lower());
    // Each save writes itself to disk, so a caller has no separate save step to forget.
    EXPECT_FALSE(settings().HasUnsavedChanges());
    OpenStore();  // the next run
    EXPECT_FALSE(DataManager::IsShapeLocked(9, lower()));
    EXPECT_EQ(DataManager::GetShapeStars(8, lower()), Stars::TWO);
}

TEST_F(DataManagerTest, PathColorsReadBackAsTheSameColor) {
    // The long fractions and 1e-7 catch a text form with too few decimals: three places would turn
    // 1e-7 into 0.
    for (const engine::Color c :
         {engine::Color{0.9058824f, 0.2980392f, 0.2352941f, 1}, engine::Color{0, 0, 0, 0},
          engine::Color{1, 0.92156863f, 0.015686275f, 0.5f}, engine::Color{1e-7f, 0.1f, 0.3f, 1}}) {
        DataManager::SaveShapePathColor(5, 1, 2, 3, c, lower());
        engine::Color back;
        ASSERT_TRUE(DataManager::TryGetShapePathColor(5, 1, 2, 3, lower(), back));
        EXPECT_EQ(back, c);
    }
    // The plain getter hides a missing entry behind white, so a caller that must tell the two
    // apart needs TryGetShapePathColor.
    EXPECT_EQ(DataManager::GetShapePathColor(6, 0, 1, 2, lower()), engine::Color::white());  // none stored
}

TEST_F(DataManagerTest, AColorTextThatIsNotFourNumbersIsNotTaken) {
    const std::string key = DataManager::GetPathStrKey(1, 0, 1, 2, lower());
    // Each text breaks one rule: too few or too many fields, letters, an empty field, the wrong
    // separator, a value that is not a number, a trailing character, or only blanks. A lenient
    // parser that stops at the first bad character would accept 0.5,0.5,0.5,1x.
    for (const char* text :
         {"1,2,3", "1,2,3,4,5", "a,b,c,d", "1,,2,3", "1;2;3;4", "nan,0,0,1", "0.5,0.5,0.5,1x", " , , , "}) {
        settings().SetString(key, text);
        engine::Color back;
        EXPECT_FALSE(DataManager::TryGetShapePathColor(1, 0, 1, 2, lower(), back)) << text;
        EXPECT_EQ(DataManager::GetShapePathColor(1, 0, 1, 2, lower()), engine::Color::white()) << text;
    }
    settings().SetString(key, "");
    EXPECT_EQ(DataManager::GetShapePathColor(1, 0, 1, 2, lower()), engine::Color::clear());
}

TEST_F(DataManagerTest, CollectedStarsSumTheAlbum) {
    // The count fixes the range that is summed, so key 27 below lies just past the end. The total
    // must be 3 + 2 = 5; counting the stray key would make it 8.
    ASSERT_EQ(manager(0).count(), 26);
    DataManager::SaveShapeStars(1, Stars::THREE, lower());
    DataManager::SaveShapeStars(2, Stars::TWO, lower());
    settings().SetInt(DataManager::GetStarsStrKey(27, lower()), 3);  // not a shape of the album
    EXPECT_EQ(DataManager::GetCollectedStars(lower()), 5);
    EXPECT_EQ(DataManager::GetCollectedStars(nullptr), 0);
}

TEST_F(DataManagerTest, ResetGameErasesOnlyTheTracingProgress) {
    // These entries belong to other features and must survive. Two of them also carry an album and
    // a shape in their keys, so erasing by a loose match on those words would take them too.
    settings().SetInt("MUSIC", 0);
    settings().SetInt("Album1-Shape1-HistorySize", 2);
    settings().SetString("Album1-Shape1-Element0-newColor", "RGBA(1.000, 0.000, 0.000, 1.000)");
    DataManager::SaveShapeStars(3, Stars::TWO, lower());
    DataManager::SaveShapeLockedStatus(4, false, lower());
    DataManager::SaveShapePathColor(3, 0, 1, 2, engine::Color{1, 0, 0, 1}, lower());
    // A second album is filled to show that a reset reaches every album with progress here, not
    // just the open one.
    const Letterpath::ShapesManager* words = &manager(3);
    DataManager::SaveShapePathColor(1, 2, 2, 3, engine::Color{0, 1, 0, 1}, words);

    DataManager::ResetGame();
    // Reopening the store proves that the erasure was saved and did not only happen in memory.
    OpenStore();
    for (const std::string& key :
         {DataManager::GetStarsStrKey(3, lower()), DataManager::GetLockedStrKey(4, lower()),
          DataManager::GetPathStrKey(3, 0, 1, 2, lower()), DataManager::GetPathStrKey(1, 2, 2, 3, words)})
        EXPECT_FALSE(settings().HasKey(key)) << key;
    // The fallback of 1 differs from the stored 0, so an erased key would be noticed.
    EXPECT_EQ(settings().GetInt("MUSIC", 1), 0);
    EXPECT_EQ(settings().GetInt("Album1-Shape1-HistorySize"), 2);
    EXPECT_TRUE(settings().HasKey("Album1-Shape1-Element0-newColor"));
}

TEST(StarsAVGRate, IsTheMeanStarsPerShapeRoundedDownAndNoneForAnEmptyAlbum) {
    struct Case {
        int collected, shapes, lit;
    };
    // Whole-number division rounds down: 77 stars over 26 shapes is 2.96 and lights 2, while 78
    // lights 3. With 0 shapes the result is 0 whatever was collected, which avoids dividing by
    // zero.
    for (const Case& c :
         {Case{5, 2, 2}, {6, 26, 0}, {26, 26, 1}, {78, 26, 3}, {77, 26, 2}, {0, 0, 0}, {3, 0, 0}})
        EXPECT_EQ(Letterpath::StarsAVG::Rate(c.collected, c.shapes), c.lit) << c.collected << "/" << c.shapes;
}

}  // namespace
}  // namespace tracing_test
