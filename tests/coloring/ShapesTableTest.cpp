/*
 * Opens the table of a twelve-picture album and checks its tiles, its pages and the link between
 * the page shown and the selected picture. The album's lastSelectedShape decides which page the
 * table opens on, and turning a page writes a picture of that page back to it. A page indicator
 * takes the same path, from its click handler through the slider to the album. Tile IDs count from
 * 1, while pages and lastSelectedShape count from 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "coloring/ColoringSceneFixture.h"
#include "coloring/Group.h"
#include "coloring/Pointer.h"
#include "coloring/ScrollSlider.h"
#include "coloring/Shape.h"
#include "coloring/ShapesTable.h"
#include "coloring/TableShape.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace coloring_test {
namespace {

using Tintery::ShapesTable;
using Tintery::TableShape;

class ShapesTableTest : public ColoringSceneTest {
protected:
    void SetUp() override {
        ColoringSceneTest::SetUp();
        AddPictures(1, {3});  // picture 3 is missing from the build
        OpenAlbum(1);
    }
    ShapesTable& table() { return *world().FindObjectOfType<ShapesTable>(); }
    Tintery::ScrollSlider& slider() { return *world().FindObjectOfType<Tintery::ScrollSlider>(); }
    // The album table again, its builder set to `perPage` tiles a page, opened on `lastSelected`.
    void Reopen(int perPage, int lastSelected) {
        // Set before the load, because the table picks its opening page from it.
        album().lastSelectedShape = lastSelected;
        // The builder runs later, inside Load, so it holds its own copy of perPage. It changes the
        // page size while the scene is being built, before the table makes its tiles.
        engine::SceneManager::Register("TestTable", [perPage](engine::World& w) {
            coloring_scenes::BuildAlbumScene(w, 1);
            w.FindObjectOfType<ShapesTable>(true)->shapesPerGroup = perPage;
        });
        Load("TestTable");
    }
};

TEST_F(ShapesTableTest, OneTilePerPictureOnPagesWithTheirIndicators) {
    struct Case {
        int perPage;
        int pages;
    };
    for (const Case c : {Case{1, 12}, Case{4, 3}, Case{12, 1}}) {
        SCOPED_TRACE(c.perPage);
        Reopen(c.perPage, 0);
        // The tile list is static and outlives each table, so it has to be refilled on every
        // reopening: still 12, not 24.
        ASSERT_EQ(ShapesTable::shapes.size(), 12u);
        EXPECT_EQ(slider().groups.size(), static_cast<size_t>(c.pages));
        EXPECT_EQ(slider().pointers.size(), static_cast<size_t>(c.pages));
        for (int i = 0; i < 12; ++i) {
            TableShape* tile = ShapesTable::shapes[static_cast<size_t>(i)].get();
            EXPECT_EQ(tile->ID, i + 1);
            EXPECT_EQ(tile->gameObject().name(), "Shape-" + std::to_string(i + 1));
            const auto* page = tile->transform().parent()->gameObject().GetComponent<Tintery::Group>();
            ASSERT_NE(page, nullptr);
            // Integer division gives the page: with four tiles a page, i = 7 is tile 8 on page 1.
            EXPECT_EQ(page->Index, i / c.perPage);
        }
    }
    EXPECT_TRUE(Logged("New shapes have been created"));
}

TEST_F(ShapesTableTest, TilesShowThePaintedPicturesAndFollowLaterFills) {
    Tintery::FloodFill::instance->Fill(HistoryOf(0).imageReference->sprite->texture(), {2.5f, 2.5f}, kRed,
                                       kWhite, true, false);
    Step(2);
    engine::GameObject& tile = ShapesTable::shapes[0]->gameObject();
    auto* picture = tile.transform().Find("Content")->GetChild(0)->gameObject().GetComponent<engine::Image>();
    ASSERT_NE(picture, nullptr);
    // Tile and history share one sprite, so a fill made after the tile was built shows without
    // rebuilding the table.
    EXPECT_EQ(picture->sprite, HistoryOf(0).imageReference->sprite);
    EXPECT_EQ(picture->sprite->texture()->GetPixel32(2, 2), kRed);
    // The tile's picture takes no tap of its own: the tile's button does.
    EXPECT_EQ(picture->gameObject().GetComponent<Tintery::Shape>(), nullptr);
    EXPECT_EQ(album().shapes[0].sprite->texture()->GetPixel32(2, 2), kWhite);  // the line picture stays clean
}

TEST_F(ShapesTableTest, AMissingPictureLeavesOnlyItsTileEmpty) {
    // Both messages were logged while SetUp opened the album; this test opens nothing itself.
    EXPECT_TRUE(Logged("coloring picture coloring/album1/3 is missing"));
    EXPECT_TRUE(Logged("instance is null"));
    ASSERT_EQ(ShapesTable::shapes.size(), 12u);
    auto PictureOf = [](int i) {
        engine::GameObject& tile = ShapesTable::shapes[static_cast<size_t>(i)]->gameObject();
        return tile.transform().Find("Content")->GetChild(0)->gameObject().GetComponent<engine::Image>();
    };
    // Index 2 is picture 3. Its neighbours are checked too, because dropping the missing picture
    // from the list would shift every later tile by one.
    EXPECT_FALSE(PictureOf(2)->enabled());
    EXPECT_TRUE(PictureOf(1)->enabled());
    EXPECT_TRUE(PictureOf(3)->enabled());
}

TEST_F(ShapesTableTest, OpensOnThePageOfTheLastPictureAtOnce) {
    // With one tile a page, picture index 7 is also page index 7, and the label counts from 1:
    // 8/12.
    Reopen(1, 7);
    EXPECT_EQ(slider().currentGroupIndex, 7);
    Step();
    // The first glide lands within a frame or two, not after a slow slide across seven pages.
    const float x = slider().scrollContent->anchoredPosition().x;
    const float target = slider().CalcualteGroupAnchoredPosition(slider().groups[7].get()).x;
    EXPECT_NEAR(x, target, 1.f);
    EXPECT_EQ(world().Find("PageLabel")->GetComponent<engine::Text>()->text, "8/12");
    EXPECT_EQ(album().lastSelectedShape, 7);

    // With four tiles a page, picture 10 is on page 3, and turning pages keeps a picture of the page.
    Reopen(4, 9);
    // Index 9 with four tiles a page gives 9 / 4 = 2, the page that holds indexes 8 to 11.
    EXPECT_EQ(slider().currentGroupIndex, 2);
    // Opening the page must keep the selection at 9 and not reset it to 8, the first picture
    // there.
    EXPECT_EQ(album().lastSelectedShape, 9);
    table().OnChangeGroup(0);
    EXPECT_EQ(album().lastSelectedShape, 0);
    // The slider's message does the same as the direct call: page 1 starts at 1 * 4 = 4.
    table().OnScrollSliderMessage("OnChangeGroup", 1);
    EXPECT_EQ(album().lastSelectedShape, 4);
    // Page 2 exists and would select 8, so an unchanged 4 shows that the message name is checked.
    table().OnScrollSliderMessage("SomethingElse", 2);
    EXPECT_EQ(album().lastSelectedShape, 4);
}

TEST_F(ShapesTableTest, APageIndicatorTakesThePagerToItsPage) {
    Reopen(1, 0);
    Tintery::Pointer* pointer = slider().pointers[5]->GetComponent<Tintery::Pointer>();
    // The handler is static and shared by the indicators, so it gets the one that was clicked as
    // its argument. It must be set once the scene is up.
    ASSERT_TRUE(Tintery::Pointer::clickHandler);
    Tintery::Pointer::clickHandler(*pointer);
    EXPECT_EQ(slider().currentGroupIndex, 5);
    // The slider has to tell the table about the new page, or the album would reopen on the old
    // picture.
    EXPECT_EQ(album().lastSelectedShape, 5);
    events().PointerButtonEvent(nullptr);  // no indicator: nothing moves
    EXPECT_EQ(slider().currentGroupIndex, 5);
}

}  // namespace
}  // namespace coloring_test
