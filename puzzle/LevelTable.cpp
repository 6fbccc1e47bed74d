/*
 * Turns the level text into lists of classic and block themes, one row at a time. Parse cuts
 * comments, chooses a branch by the first word and appends to the table; a part row joins the
 * latest block row through a pointer, so row order matters. Checks that need the whole table run
 * after the last row. Builtin parses the embedded text once and hands out the shared result.
 */
#include "puzzle/LevelTable.h"

#include <sstream>

namespace {

constexpr std::string_view kBuiltin =
#include "assets/puzzle/levels.inc"
    ;

constexpr int kMaxParts = 7;  // the batches 2, 2 and 3

// Themes count from 1. Asking for theme 3 of an empty list also creates 1 and 2, and Parse rejects
// them later if no row fills them. Growing the list can move its themes, so a returned reference
// holds only until the next call.
LevelTable::Theme& ThemeAt(std::vector<LevelTable::Theme>& themes, int number) {
    if (static_cast<int>(themes.size()) < number) themes.resize(static_cast<size_t>(number));
    return themes[static_cast<size_t>(number - 1)];
}

}  // namespace

bool LevelTable::Parse(std::string_view text, LevelTable& out, std::string& error) {
    // A failed parse leaves the rows read so far in out, so callers must go by the return value.
    out = {};
    std::istringstream in{std::string(text)};
    std::string line;
    int lineNo = 0;
    Level* lastBlock = nullptr;
    auto fail = [&](const std::string& why) {
        error = "levels line " + std::to_string(lineNo) + ": " + why + ": " + line;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        // '#' followed by a space or the line's end starts a comment; "#RRGGBB" is a colour.
        size_t cut = 0;
        // Steps past colour marks one by one. When no comment is found cut ends as npos, and
        // substr then keeps the whole line.
        while ((cut = line.find('#', cut)) != std::string::npos && cut + 1 < line.size() && line[cut + 1] != ' ')
            ++cut;
        const std::string row = line.substr(0, cut);
        std::istringstream fields(row);
        std::string kind;
        if (!(fields >> kind)) continue;
        if (kind == "R\"LEVELS(" || kind == ")LEVELS\"" || kind.rfind("//", 0) == 0) continue;
        if (kind == "classic") {
            int theme = 0;
            Level level;
            if (!(fields >> theme >> level.name >> level.hexcode >> level.pieces >> level.background) ||
                theme < 1)
                return fail("expected 'classic THEME NAME HEXCODE PIECES BACKGROUND'");
            if (level.pieces != 4 && level.pieces != 6 && level.pieces != 9 && level.pieces != 16)
                return fail("pieces must be 4, 6, 9 or 16");
            ThemeAt(out.classic, theme).levels.push_back(level);
            // Ends the current figure, so a part row placed after a classic row is refused instead
            // of joining an earlier block.
            lastBlock = nullptr;
        } else if (kind == "block") {
            int theme = 0;
            Level level;
            if (!(fields >> theme >> level.name >> level.background) || theme < 1)
                return fail("expected 'block THEME NAME BACKGROUND'");
            auto& levels = ThemeAt(out.blocks, theme).levels;
            levels.push_back(level);
            // Adding to this vector can move its levels, so the pointer is taken again after each
            // push.
            lastBlock = &levels.back();
        } else if (kind == "part") {
            Part p;
            if (!lastBlock) return fail("a part belongs under a block line");
            if (!(fields >> p.name >> p.shape >> p.color >> p.cx >> p.cy >> p.w >> p.h) || p.w <= 0 || p.h <= 0)
                return fail("expected 'part NAME SHAPE #RRGGBB CX CY W H'");
            lastBlock->parts.push_back(p);
            if (lastBlock->parts.size() > kMaxParts) return fail("a figure has at most 7 parts");
        } else {
            return fail("unknown row");
        }
    }
    // Catches gaps in the numbering: rows for themes 1 and 3 alone leave theme 2 empty, and the
    // parse fails.
    for (const auto& themes : {&out.classic, &out.blocks})
        for (size_t t = 0; t < themes->size(); ++t) {
            if ((*themes)[t].levels.empty()) {
                error = "levels: theme " + std::to_string(t + 1) + " has no levels";
                return false;
            }
        }
    for (size_t t = 0; t < out.blocks.size(); ++t)
        for (const Level& l : out.blocks[t].levels)
            if (l.parts.size() < 2) {
                error = "levels: figure " + l.name + " needs at least 2 parts";
                return false;
            }
    return true;
}

const LevelTable& LevelTable::Builtin() {
    // The lambda runs on the first call only; later calls return the same table.
    static const LevelTable table = [] {
        LevelTable t;
        std::string error;
        if (!Parse(kBuiltin, t, error)) t = {};  // the build checks the same text, so this is never hit
        return t;
    }();
    return table;
}

std::string LevelTable::MaskName(int pieces) {
    switch (pieces) {
        case 4: return "Mask1";
        case 6: return "Mask2";
        case 9: return "Mask3";
        default: return "Mask4";
    }
}
