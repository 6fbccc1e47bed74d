#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/TextAnchor.h"

namespace engine {

class RectTransform;

// Places the active children in a grid of equal cells. Children are anchored to the group's top-left
// corner and sized to the cell; the grid is laid out every LateUpdate and on SetLayout().
class GridLayoutGroup : public Component {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    RectOffset padding;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;  // fill rows first (Horizontal) or columns first
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    GridLayoutGroup();
    ~GridLayoutGroup() override;

    void SetLayout();
    // Columns and rows the active children take with the current settings.
    void GridSize(int& columns, int& rows) const;
    // Size that fits the grid and the padding exactly (for sizing scroll content).
    Vec2 PreferredSize() const;

    void OnEnable() override { SetLayout(); }
    void LateUpdate() override { SetLayout(); }

private:
    std::vector<RectTransform*> LayoutChildren() const;
    void CellCounts(int n, int& cellsX, int& cellsY) const;
};

}  // namespace engine
