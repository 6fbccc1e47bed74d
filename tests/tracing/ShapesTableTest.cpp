/*
 * Runs the album table through real scenes: saved stars, locks and colors go into the settings
 * store first, then OpenAlbum loads the scene and the tests read the thumbnails, pages and labels
 * it built. Progress has to be saved before the album opens, since the checks look at the table as
 * it was built. Taps are made by calling the UIEvents handlers directly, followed by a few steps
 * to let a scene change happen.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tracing/DataManager.h"
#include "tracing/ScrollSlider.h"
#include "tracing/ShapesTable.h"
#include "tracing/TracingFixture.h"
#include "tracing/UIEvents.h"

namespace tracing_test {
namespace {

using Letterpath::DataManager;
using Letterpath::ShapesTable;
using Stars = Letterpath::TableShape::StarsNumber;

class ShapesTableTest : public TracingTest {
protected:
    // The Button check skips other objects that share the name. The result is dereferenced without
    // a test, so the album must be open and the id must exist in it.
    engine::GameObject& thumb(int id) {
        engine::GameObject* found = nullptr;
        for (engine::GameObject* g : world().AllObjects())
            if (g->name() == "Shape-" + std::to_string(id) && g->GetComponent<engine::Button>()) found = g;
        return *found;
    }
    // A missing child also gives false, so a false result does not prove that the child exists.
    // Only the child's own flag counts, not whether its parents are active.
    bool ChildActive(int id, const std::string& child) {
        engine::Transform* t = thumb(id).transform().Find(child);
        return t && t->gameObject().activeSelf();
    }
    Letterpath::ScrollSlider& slider() { return *world().FindObjectOfType<Letterpath::ScrollSlider>(); }
    // Leaves the store as a finished shape would: stars for this id and the next one unlocked. The
    // id itself is not unlocked here, and for id 26 the unlocked status belongs to no shape.
    void Complete(int id, Stars stars) {
        DataManager::SaveShapeStars(id, stars, &manager(0));
        DataManager::SaveShapeLockedStatus(id + 1, false, &manager(0));
    }
};

TEST_F(ShapesTableTest, AFreshInstallOpensOnPageOneWithOnlyTheFirstShapeOpen) {
    OpenAlbum(0);
    ASSERT_EQ(ShapesTable::shapes.size(), 26u);
    const auto pages = world().FindGameObjectsWithTag("Group");
    // 26 shapes at 12 to a page fill two pages and leave 2 for the third.
    ASSERT_EQ(pages.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(pages[i]->transform().childCount(), i < 2 ? 12 : 2) << pages[i]->name();
    EXPECT_EQ(world().FindGameObjectsWithTag("Pointer").size(), 3u);
    // The total is three stars for each shape: 26 * 3 = 78.
    EXPECT_EQ(world().Find("Canvas/CollectedStars")->GetComponent<engine::Text>()->text, "0/78");
    EXPECT_TRUE(Logged("New shapes have been created"));
    EXPECT_FALSE(world().Find("Loading"));
    EXPECT_EQ(slider().currentGroupIndex, 0);
    EXPECT_FALSE(ChildActive(1, "Lock"));
    EXPECT_TRUE(thumb(1).GetComponent<engine::Button>()->interactable);
    for (int id = 2; id <= 12; ++id) {  // the pages beyond the next one keep their thumbnails inactive
        EXPECT_TRUE(ChildActive(id, "Cover") && ChildActive(id, "Lock")) << id;
        EXPECT_FALSE(ChildActive(id, "Stars")) << id;
        EXPECT_FALSE(thumb(id).GetComponent<engine::Button>()->interactable) << id;
    }
    // A locked thumbnail cannot be opened.
    Letterpath::UIEvents::instance->AlbumShapeEvent(thumb(2).GetComponent<Letterpath::TableShape>());
    Step(3);
    EXPECT_EQ(world().activeScene().name(), "LowercaseAlbum");
}

TEST_F(ShapesTableTest, OpensOnThePageOfTheFirstShapeNotYetCompleted) {
    // With ids 1 to 13 done, the first open one is 14, and (14 - 1) / 12 = 1 is the index of the
    // second page. One star each makes the 13 of the label.
    for (int id = 1; id <= 13; ++id) Complete(id, Stars::ONE);
    OpenAlbum(0);
    EXPECT_EQ(slider().currentGroupIndex, 1);
    EXPECT_EQ(world().Find("Canvas/CollectedStars")->GetComponent<engine::Text>()->text, "13/78");

    // Together with the 13 above this completes all 26, so there is no unfinished shape left to
    // pick a page by.
    for (int id = 14; id <= 26; ++id) Complete(id, Stars::THREE);
    OpenAlbum(0);
    EXPECT_EQ(slider().currentGroupIndex, 0);  // all completed
}

TEST_F(ShapesTableTest, ACompletedThumbnailShowsItsStarsAndColorsWithoutMarkers) {
    const engine::Color blue{0.2f, 0.6f, 0.94f, 1};
    Complete(3, Stars::TWO);
    DataManager::SaveShapePathColor(3, 0, 1, 2, blue, &manager(0));
    // Complete(3) unlocked only shape 4, so shape 3 needs its own unlocked status to count as
    // open.
    DataManager::SaveShapeLockedStatus(3, false, &manager(0));
    // Only the dot, path 2-3, gets unreadable text. The stem keeps its valid color, which shows
    // that one bad entry does not spoil the other paths of the shape.
    settings().SetString(DataManager::GetPathStrKey(3, 0, 2, 3, &manager(0)), "not a color");
    OpenAlbum(0);
    auto* stem = thumb(3).transform().Find("Content/i-lower/Paths/Path-1-2");
    auto* dot = thumb(3).transform().Find("Content/i-lower/Paths/Path-2-3");
    ASSERT_TRUE(stem && dot);
    auto* stemPath = stem->gameObject().GetComponent<Path>();
    // Exact equality works because colors are stored with enough digits to read back the same
    // floats.
    EXPECT_EQ(stemPath->FillImage()->color, blue);
    EXPECT_EQ(stemPath->FillImage()->fillAmount, 1.f);
    for (engine::GameObject* m : stemPath->Markers()) EXPECT_FALSE(m->activeSelf());
    EXPECT_FALSE(stem->Find("Start")->gameObject().activeSelf());
    // The damaged color keeps the template's look.
    auto* dotPath = dot->gameObject().GetComponent<Path>();
    EXPECT_EQ(dotPath->FillImage()->fillAmount, 0.f);
    EXPECT_TRUE(dotPath->Markers().front()->activeSelf());
    const char* names[3] = {"Stars/FirstStar", "Stars/SecondStar", "Stars/ThirdStar"};
    auto* table = world().FindObjectOfType<ShapesTable>();
    // Two stars were saved, so the first two images show starOn and the third starOff.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(thumb(3).transform().Find(names[i])->gameObject().GetComponent<engine::Image>()->sprite,
                  i < 2 ? table->starOn : table->starOff);
    // The thumbnail is only a picture: no shape logic runs and nothing takes a tap.
    EXPECT_FALSE(thumb(3)
                     .transform()
                     .Find("Content/i-lower")
                     ->gameObject()
                     .GetComponent<Letterpath::Shape>()
                     ->enabled());
    EXPECT_FALSE(thumb(3).transform().Find("Content/i-lower/Collider")->gameObject().activeSelf());
}

TEST_F(ShapesTableTest, ResetGameLocksEverythingButTheFirstShapeAgain) {
    // This also unlocks shape 6, which is why the check after the reset runs up to id 6.
    for (int id = 1; id <= 5; ++id) Complete(id, Stars::THREE);
    OpenAlbum(0);
    EXPECT_FALSE(ChildActive(4, "Lock"));
    world().scenes().LoadNow(std::string(tracing_scenes::kFolder) + "Main");
    Step(2);
    Letterpath::UIEvents::instance->ResetGame();
    // The album is opened again so that the checks read thumbnails built after the reset.
    OpenAlbum(0);
    EXPECT_FALSE(ChildActive(1, "Lock"));
    for (int id = 2; id <= 6; ++id) EXPECT_TRUE(ChildActive(id, "Lock")) << id;
    EXPECT_EQ(world().Find("Canvas/CollectedStars")->GetComponent<engine::Text>()->text, "0/78");
}

TEST_F(ShapesTableTest, AnIndicatorTapGoesToItsPageAndTheGameGoesBackToTheAlbumInUse) {
    OpenAlbum(0);
    auto pointers = world().FindGameObjectsWithTag("Pointer");
    ASSERT_EQ(pointers.size(), 3u);
    Letterpath::UIEvents::instance->PointerButtonEvent(pointers[2]->GetComponent<Letterpath::Pointer>());
    // The index counts from 0 and the label from 1, so the third page is index 2 and reads 3/3.
    EXPECT_EQ(slider().currentGroupIndex, 2);
    EXPECT_EQ(world().Find("Canvas/PageLabel")->GetComponent<engine::Text>()->text, "3/3");

    Letterpath::UIEvents::instance->AlbumShapeEvent(thumb(1).GetComponent<Letterpath::TableShape>());
    Step(3);
    EXPECT_EQ(world().activeScene().name(), "Game");
    ASSERT_TRUE(Letterpath::TableShape::selectedShape);  // outlives the album scene
    EXPECT_EQ(Letterpath::TableShape::selectedShape->ID, 1);
    Letterpath::UIEvents::instance->LoadAlbumScene();
    Step(3);
    EXPECT_EQ(world().activeScene().name(), "LowercaseAlbum");
}

TEST_F(ShapesTableTest, TheFirstTapThatLeavesTheTableWins) {
    // Unlocks shape 2, so the first tap below is accepted.
    Complete(1, Stars::ONE);
    OpenAlbum(0);
    auto* events = Letterpath::UIEvents::instance.get();
    events->AlbumShapeEvent(thumb(2).GetComponent<Letterpath::TableShape>());
    // A single step leaves the first tap's scene change still pending. Both later requests arrive
    // in that gap and must change neither the chosen shape nor the scene to come.
    Step();
    events->AlbumShapeEvent(thumb(1).GetComponent<Letterpath::TableShape>());  // in the loading pause
    events->LoadMainScene();
    Step(4);
    EXPECT_EQ(world().activeScene().name(), "Game");
    EXPECT_EQ(Letterpath::TableShape::selectedShape->ID, 2);
    // The second lowercase glyph of the fixture's book is o-lower, so the title confirms that the
    // game built shape 2 and not shape 1.
    EXPECT_EQ(world().FindObjectOfType<Letterpath::GameManager>()->shape->GetTitle(), "o");
}

TEST_F(ShapesTableTest, WithoutAChosenAlbumNoTableIsBuilt) {
    // The fixture goes through Main but picks no album; clearing the static name also removes a
    // choice left by an earlier test.
    Letterpath::ShapesManager::shapesManagerReference.clear();
    world().scenes().LoadNow(std::string(tracing_scenes::kFolder) + "NumbersAlbum");
    Step(3);
    EXPECT_TRUE(
        engine::Log::Contains("You have to start the game from the Main scene", engine::LogLevel::Error));
    EXPECT_TRUE(ShapesTable::shapes.empty());
    EXPECT_TRUE(world().FindGameObjectsWithTag("Group").empty());
}

}  // namespace
}  // namespace tracing_test
