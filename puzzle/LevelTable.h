#pragma once
#include <string>
#include <string_view>
#include <vector>

// The puzzle's levels as authored in assets/puzzle/levels.inc: one text table read by the app
// (the catalogue) and by the build tool that draws the pictures, masks and parts. Plain standard
// C++ so the tool can compile it on its own.
struct LevelTable {
    struct Part {
        std::string name;   // spoken when the part is picked up ("roof")
        std::string shape;  // rect, round, ellipse, up, down, left, right
        std::string color;  // #RRGGBB
        // Centre and size in the 512 x 512 figure, pixels from the bottom left.
        int cx = 0, cy = 0, w = 0, h = 0;
    };
    struct Level {
        std::string name;
        std::string background;  // #RRGGBB-#RRGGBB, top to bottom
        std::string hexcode;     // classic: the picture
        int pieces = 0;          // classic: 4, 6, 9 or 16
        std::vector<Part> parts;  // color-block
    };
    struct Theme {
        std::vector<Level> levels;
    };
    std::vector<Theme> classic;
    std::vector<Theme> blocks;

    // Fills `out`; false with a message naming the line at the first row that does not parse.
    static bool Parse(std::string_view text, LevelTable& out, std::string& error);
    // The table compiled into the app.
    static const LevelTable& Builtin();

    // "Mask1" for 4 pieces, "Mask2" for 6, "Mask3" for 9, "Mask4" for 16.
    static std::string MaskName(int pieces);
};
