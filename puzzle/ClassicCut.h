#pragma once
#include <array>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture2D.h"

// Cuts a classic level's picture into pieces by its colour mask, and paints the gray guide board:
// white mask pixels show the picture, the rest a lightened gray with a darker outline where the mask
// colour changes to the right or above. Pure pixel work, so it is tested and measured on its own.
class ClassicCut {
public:
    struct Box {
        int minX, maxX, minY, maxY;
        bool empty() const { return maxX < minX || maxY < minY; }
        int width() const { return maxX - minX + 1; }
        int height() const { return maxY - minY + 1; }
    };
    struct Result {
        std::vector<Box> boxes;  // per piece; empty when the mask lacks its colour
        std::shared_ptr<engine::Texture2D> board;
        std::vector<std::shared_ptr<engine::Texture2D>> pieces;  // null for an empty box
    };

    // The game page's ValidColorList: piece k has colour k.
    static const std::array<engine::Color32, 16>& Palette();
    // 4 for "Mask1", 6 for "Mask2", 9 for "Mask3", 16 for any other name.
    static int PieceCount(const std::string& maskName);

    // `mask` and `picture` of the same size (the smaller one bounds the cut). A neighbour beyond the
    // mask's edge counts as white.
    static Result Cut(const engine::Texture2D& mask, const engine::Texture2D& picture, int pieces);
};
