#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/GridLayoutGroup.h"

namespace ui_test {
namespace {

using namespace engine;
using Grid = GridLayoutGroup;

class GridLayoutGroupTest : public UiTest {
protected:
    // A 500x300 grid with five 100x50 cells; returns each child's top-left corner as an offset from
    // the grid's top-left corner, y growing downwards.
    std::vector<Vec2> Layout(const std::function<void(Grid&)>& configure, bool hideSecond = false) {
        TearDown();
        SetUp();
        auto& rt = MakeRect("Grid", MakeCanvas(), {100, 100, 500, 300});
        auto& grid = rt.gameObject().AddComponent<Grid>();
        grid.cellSize = {100, 50};
        grid.spacing = {10, 5};
        configure(grid);
        std::vector<RectTransform*> kids;
        for (int i = 0; i < 5; ++i) {
            kids.push_back(&MakeRect("Cell" + std::to_string(i), rt, {0, 0, 7, 7}));
            kids.back()->pivot = {0.3f, 0.8f};  // layout must not depend on the child's pivot
        }
        if (hideSecond) kids[1]->gameObject().SetActive(false);
        Step();
        Vec3 gridCorners[4];
        rt.GetWorldCorners(gridCorners);
        std::vector<Vec2> out;
        for (RectTransform* k : kids) {
            if (!k->gameObject().activeSelf()) continue;
            EXPECT_EQ(k->rect().size(), (Vec2{100, 50}));
            Vec3 c[4];
            k->GetWorldCorners(c);
            out.push_back({c[1].x - gridCorners[1].x, gridCorners[1].y - c[1].y});
        }
        return out;
    }
};

TEST_F(GridLayoutGroupTest, PlacesCellsRowByRow) {
    using V = std::vector<Vec2>;
    // Fixed three columns from the top-left, with padding.
    EXPECT_EQ(Layout([](Grid& g) {
                  g.constraint = Grid::Constraint::FixedColumnCount;
                  g.constraintCount = 3;
                  g.padding = {5, 0, 7, 0};
              }),
              (V{{5, 7}, {115, 7}, {225, 7}, {5, 62}, {115, 62}}));
    // Inactive children take no cell.
    EXPECT_EQ(Layout(
                  [](Grid& g) {
                      g.constraint = Grid::Constraint::FixedColumnCount;
                      g.constraintCount = 3;
                  },
                  true),
              (V{{0, 0}, {110, 0}, {220, 0}, {0, 55}}));
    // Flexible: as many columns as fit in 500 (four of 110).
    EXPECT_EQ(Layout([](Grid&) {}), (V{{0, 0}, {110, 0}, {220, 0}, {330, 0}, {0, 55}}));
    // Starting at the upper right mirrors the columns.
    EXPECT_EQ(Layout([](Grid& g) {
                  g.constraint = Grid::Constraint::FixedColumnCount;
                  g.constraintCount = 3;
                  g.startCorner = Grid::Corner::UpperRight;
              }),
              (V{{220, 0}, {110, 0}, {0, 0}, {220, 55}, {110, 55}}));
    // Centred block: 320x105 of cells in 500x300.
    EXPECT_EQ(Layout([](Grid& g) {
                  g.constraint = Grid::Constraint::FixedColumnCount;
                  g.constraintCount = 3;
                  g.childAlignment = TextAnchor::MiddleCenter;
              }),
              (V{{90, 97.5f}, {200, 97.5f}, {310, 97.5f}, {90, 152.5f}, {200, 152.5f}}));
    // Two fixed rows filled column by column.
    EXPECT_EQ(Layout([](Grid& g) {
                  g.constraint = Grid::Constraint::FixedRowCount;
                  g.constraintCount = 2;
                  g.startAxis = Grid::Axis::Vertical;
              }),
              (V{{0, 0}, {0, 55}, {110, 0}, {110, 55}, {220, 0}}));
}

TEST_F(GridLayoutGroupTest, FollowsChildrenAddedLaterAndGivesItsPreferredSize) {
    auto& rt = MakeRect("Grid", MakeCanvas(), {0, 0, 500, 300});
    auto& grid = rt.gameObject().AddComponent<Grid>();
    grid.constraint = Grid::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    grid.cellSize = {100, 50};
    grid.padding = {1, 2, 3, 4};
    Step();
    EXPECT_EQ(grid.PreferredSize(), (Vec2{3, 7}));
    std::vector<RectTransform*> kids;
    for (int i = 0; i < 3; ++i) kids.push_back(&MakeRect("C", rt, {0, 0, 1, 1}));
    Step();
    EXPECT_EQ(kids[2]->anchoredPosition(), (Vec2{1, -103}));  // second row, first column; bottom-left pivot
    EXPECT_EQ(grid.PreferredSize(), (Vec2{203, 107}));
}

}  // namespace
}  // namespace ui_test
