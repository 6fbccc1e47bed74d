/*
 * Sizes and positions a group's active children as equal cells. SetLayout collects the children,
 * takes the cell counts that the constraint gives from CellCounts and the columns and rows really
 * occupied from GridSize, then aligns that block inside the padded rectangle and writes anchors,
 * size and position to each child. PreferredSize uses the same counts without touching the
 * children, so both agree on the grid. Nothing is cached: each call reads children and settings
 * afresh.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/InstanceList.h"

namespace engine {

namespace {
// Rounds up, so 7 children in 3 columns need (7 + 2) / 3 = 3 rows. A divisor of zero or less
// returns a unchanged instead of dividing.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : a;
}

// Cells of `cell` with `gap` between them that fit in `length`; at least one.
int FitCount(float length, float cell, float gap) {
    float step = cell + gap;
    // With no positive step any number would fit, so a very large count stands in. The negated
    // test catches NaN too.
    if (!(step > 0)) return 1 << 20;
    // n cells need only n - 1 gaps, so one gap is added to the length: 320 with cells of 100 and
    // gaps of 10 gives 330.001 / 110, hence 3. The 0.001 keeps rounding from dropping a cell that
    // fits exactly.
    double n = std::floor((static_cast<double>(length) + gap + 0.001) / step);
    return std::max(1, math::SafeFloorToInt(n, 1));
}
}  // namespace

GridLayoutGroup::GridLayoutGroup() {
    InstanceList<GridLayoutGroup>::Add(this);
}

GridLayoutGroup::~GridLayoutGroup() {
    InstanceList<GridLayoutGroup>::Remove(this);
}

std::vector<RectTransform*> GridLayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform().children()) {
        GameObject& g = t->gameObject();
        // Skipped children take no cell, so those after them move up.
        if (!g.activeSelf() || g.destroyPending()) continue;
        if (auto* rt = g.rectTransform()) out.push_back(rt);
    }
    return out;
}

void GridLayoutGroup::CellCounts(int n, int& cellsX, int& cellsY) const {
    const int count = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            cellsX = count;
            cellsY = CeilDiv(n, cellsX);
            break;
        case Constraint::FixedRowCount:
            cellsY = count;
            cellsX = CeilDiv(n, cellsY);
            break;
        case Constraint::Flexible: {
            Rect r = gameObject().rectTransform() ? gameObject().rectTransform()->rect() : Rect{};
            // Only the axis being filled is measured; the other grows as far as the children need,
            // even beyond the rectangle.
            if (startAxis == Axis::Horizontal) {
                cellsX = FitCount(r.width - padding.horizontal(), cellSize.x, spacing.x);
                cellsY = CeilDiv(n, cellsX);
            } else {
                cellsY = FitCount(r.height - padding.vertical(), cellSize.y, spacing.y);
                cellsX = CeilDiv(n, cellsY);
            }
            break;
        }
    }
}

void GridLayoutGroup::GridSize(int& columns, int& rows) const {
    const int n = static_cast<int>(LayoutChildren().size());
    columns = rows = 0;
    if (n == 0) return;
    int cx = 0, cy = 0;
    CellCounts(n, cx, cy);
    if (startAxis == Axis::Horizontal) {
        columns = std::min(cx, n);
        // Counted anew from cx because a fixed row count may not be used up: 5 children with 4
        // fixed rows give cx = 2 and fill only 3 rows.
        rows = CeilDiv(n, cx);
    } else {
        rows = std::min(cy, n);
        columns = CeilDiv(n, cy);
    }
}

Vec2 GridLayoutGroup::PreferredSize() const {
    int cols = 0, rows = 0;
    GridSize(cols, rows);
    auto span = [](int k, float cell, float gap) { return k > 0 ? k * cell + (k - 1) * gap : 0.f; };
    return {padding.horizontal() + span(cols, cellSize.x, spacing.x),
            padding.vertical() + span(rows, cellSize.y, spacing.y)};
}

void GridLayoutGroup::SetLayout() {
    RectTransform* self = gameObject().rectTransform();
    if (!self) return;
    const std::vector<RectTransform*> kids = LayoutChildren();
    const int n = static_cast<int>(kids.size());
    if (n == 0) return;
    int cx = 0, cy = 0;
    CellCounts(n, cx, cy);
    int cols = 0, rows = 0;
    GridSize(cols, rows);
    const int perMainAxis = startAxis == Axis::Horizontal ? cx : cy;

    const Vec2 required{cols * cellSize.x + (cols - 1) * spacing.x,
                        rows * cellSize.y + (rows - 1) * spacing.y};
    const Rect r = self->rect();
    // Offsets from the top-left corner of the group, y growing downwards.
    const float startX =
        padding.left + (r.width - padding.horizontal() - required.x) * AnchorFractionX(childAlignment);
    // Spare room is shared out by the alignment's fraction: 80 spare at 0.5 puts 40 before the
    // block. A grid larger than the rectangle makes the room negative and spills out.
    const float startY =
        padding.top + (r.height - padding.vertical() - required.y) * AnchorFractionFromTop(childAlignment);
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

    for (int i = 0; i < n; ++i) {
        int col = startAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int row = startAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // Mirrored within the occupied columns: with 3 columns, index 0 lands in column 2.
        if (fromRight) col = cols - 1 - col;
        if (fromBottom) row = rows - 1 - row;
        RectTransform& c = *kids[static_cast<size_t>(i)];
        c.anchorMin = c.anchorMax = {0, 1};
        c.sizeDelta = cellSize;
        const float x = startX + (cellSize.x + spacing.x) * static_cast<float>(col);
        const float y = startY + (cellSize.y + spacing.y) * static_cast<float>(row);
        // Anchored y grows upwards, hence the minus, and the pivot is measured from the bottom,
        // hence 1 - pivot.y. A 100 by 100 cell at (0, 0) with a central pivot gets (50, -50).
        c.setAnchoredPosition({x + cellSize.x * c.pivot.x, -(y + cellSize.y * (1 - c.pivot.y))});
    }
}

}  // namespace engine
