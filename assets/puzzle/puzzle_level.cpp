// Draws the puzzle's levels from assets/puzzle/levels.inc.
//
//   puzzle_level classic TABLE THEME LEVEL PICTURE.png OUTDIR   picture on its background, and the
//                                                              jigsaw mask that cuts it
//   puzzle_level block TABLE THEME LEVEL OUTDIR                 the figure and each of its parts
//   puzzle_level check MASK.png PIECES                          fails unless every palette colour
//                                                              of the pieces occurs in the mask
//
// Masks are 512 x 512: a white frame around a grid of pieces with round tabs, piece k painted in
// entry k of the game page's palette, never blended, so each pixel is exactly one piece or white.

#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "puzzle/LevelTable.h"

namespace {

constexpr int kSize = 512;
// Leaves 512 - 2 * 12 = 488 pixels each way for the grid of pieces.
constexpr int kFrame = 12;  // white border of a mask

// Colour is not premultiplied by alpha, and the default is fully transparent. The four bytes in
// this order match PNG_FORMAT_RGBA, which lets a pixel array go straight to libpng.
struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

// The index is the piece number, so a mask can have at most 16 pieces. White is not an entry,
// which keeps the frame from being counted as a piece.
constexpr std::array<Rgba, 16> kPalette = {{{255, 0, 0, 255},     {0, 255, 0, 255},   {0, 0, 255, 255},
                                            {255, 255, 0, 255},   {255, 0, 255, 255}, {0, 255, 255, 255},
                                            {128, 0, 128, 255},   {128, 128, 128, 255}, {0, 128, 0, 255},
                                            {128, 0, 0, 255},     {128, 255, 0, 255}, {255, 255, 128, 255},
                                            {255, 128, 0, 255},   {128, 255, 128, 255}, {128, 0, 255, 255},
                                            {128, 128, 0, 255}}};

// New pixels start transparent. at() does no bounds check, so code that places one image on
// another clips first.
struct Image {
    int w = 0, h = 0;
    std::vector<Rgba> px;  // top row first, as in the file
    Image() = default;
    Image(int width, int height) : w(width), h(height), px(static_cast<size_t>(width * height)) {}
    Rgba& at(int x, int y) { return px[static_cast<size_t>(y * w + x)]; }
};

// Begin reads the header, which gives the size for the buffer that finish fills. Asking for RGBA
// makes libpng convert grey, palette or opaque files, so callers see one layout.
bool ReadPng(const std::string& path, Image& img) {
    png_image p;
    std::memset(&p, 0, sizeof p);
    p.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&p, path.c_str())) {
        std::fprintf(stderr, "puzzle_level: cannot read %s: %s\n", path.c_str(), p.message);
        return false;
    }
    p.format = PNG_FORMAT_RGBA;
    img = Image(static_cast<int>(p.width), static_cast<int>(p.height));
    if (!png_image_finish_read(&p, nullptr, img.px.data(), 0, nullptr)) {
        std::fprintf(stderr, "puzzle_level: cannot read %s: %s\n", path.c_str(), p.message);
        png_image_free(&p);
        return false;
    }
    return true;
}

bool WritePng(const std::string& path, const Image& img) {
    png_image p;
    std::memset(&p, 0, sizeof p);
    p.version = PNG_IMAGE_VERSION;
    p.width = static_cast<png_uint_32>(img.w);
    p.height = static_cast<png_uint_32>(img.h);
    p.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&p, path.c_str(), 0, img.px.data(), 0, nullptr)) {
        std::fprintf(stderr, "puzzle_level: cannot write %s: %s\n", path.c_str(), p.message);
        return false;
    }
    return true;
}

// Reads "#RRGGBB": "#ff8000" gives 255, 128, 0. A string of another length or without the '#'
// leaves v at 0 and gives opaque black.
Rgba Hex(const std::string& s) {
    unsigned v = 0;
    if (s.size() == 7 && s[0] == '#') std::sscanf(s.c_str() + 1, "%x", &v);
    return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v), 255};
}

// Source-over blend of `c` at coverage `k` (0..1) onto `d`.
void Blend(Rgba& d, Rgba c, float k) {
    const float a = c.a / 255.f * k;
    const float da = d.a / 255.f;
    // Resulting alpha: the new colour plus what still shows of the old one through it.
    const float oa = a + da * (1 - a);
    // Both sides are transparent, so there is no colour to compute and the division below would be
    // by zero.
    if (oa <= 0) return;
    auto ch = [&](uint8_t s, uint8_t t) {
        // Dividing by oa undoes the alpha weighting, since pixels are stored unpremultiplied.
        // White at k = 0.5 over opaque black has oa = 1 and gives 127.5, rounded to 128.
        return static_cast<uint8_t>(std::lround((s * a + t * da * (1 - a)) / oa));
    };
    d = {ch(c.r, d.r), ch(c.g, d.g), ch(c.b, d.b), static_cast<uint8_t>(std::lround(oa * 255))};
}

// Takes "#RRGGBB-#RRGGBB", top then bottom, or a single colour, which then fills the whole image.
Image Gradient(const std::string& spec) {
    const size_t dash = spec.find('-');
    const Rgba top = Hex(spec.substr(0, dash));
    const Rgba bottom = dash == std::string::npos ? top : Hex(spec.substr(dash + 1));
    Image img(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        // Dividing by kSize - 1 makes t exactly 1 on the last row, so the bottom colour is
        // reached.
        const float t = y / float(kSize - 1);
        const Rgba c{static_cast<uint8_t>(top.r + (bottom.r - top.r) * t),
                     static_cast<uint8_t>(top.g + (bottom.g - top.g) * t),
                     static_cast<uint8_t>(top.b + (bottom.b - top.b) * t), 255};
        for (int x = 0; x < kSize; ++x) img.at(x, y) = c;
    }
    return img;
}

const LevelTable::Level* FindLevel(const std::string& tablePath, bool classic, int theme, int level) {
    // Static because the returned pointer points into it and must outlive this call. Another call
    // parses into the same table, so don't keep an earlier pointer across it.
    static LevelTable table;
    std::ifstream in(tablePath);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!LevelTable::Parse(text.str(), table, error)) {
        std::fprintf(stderr, "puzzle_level: %s\n", error.c_str());
        return nullptr;
    }
    const auto& themes = classic ? table.classic : table.blocks;
    // Theme and level count from 1. The theme is tested first, so themes[theme - 1] is valid when
    // the level is checked.
    if (theme < 1 || theme > static_cast<int>(themes.size()) || level < 1 ||
        level > static_cast<int>(themes[theme - 1].levels.size())) {
        std::fprintf(stderr, "puzzle_level: no level %d of theme %d\n", level, theme);
        return nullptr;
    }
    return &themes[theme - 1].levels[level - 1];
}

// ---- classic ---------------------------------------------------------------------------------

void Grid(int pieces, int& cols, int& rows) {
    // 4 gives 2 x 2, 6 gives 3 x 2, 9 gives 3 x 3; other counts use four columns, so 12 gives 4 x
    // 3. Those others must be multiples of 4, or the division drops the remainder.
    cols = pieces == 4 ? 2 : pieces == 6 ? 3 : pieces == 9 ? 3 : 4;
    rows = pieces / cols;
}

// Jigsaw cut: a grid inside the white frame; every inner edge gets one round tab that pokes from one
// side into the other, its way chosen by the seeded generator.
Image MakeMask(int pieces, unsigned seed) {
    int cols = 0, rows = 0;
    Grid(pieces, cols, rows);
    const float cw = float(kSize - 2 * kFrame) / cols, ch = float(kSize - 2 * kFrame) / rows;
    // A tab is a circle whose centre lies `reach` past the edge, less than its radius, so it
    // overlaps its owner through a narrower neck. With 6 pieces cells are about 163 x 244, the
    // radius is 27.7 and the reach 19.9, leaving a 7.7 pixel overlap.
    const float radius = 0.17f * std::min(cw, ch), reach = 0.72f * radius;
    struct Tab {
        float x, y;
        int owner;  // the piece the tab belongs to
    };
    std::vector<Tab> tabs;
    // The flips are drawn in loop order, so a seed repeats its cut. Changing the order of the
    // loops or of the two edge tests would change existing masks.
    std::mt19937 gen(seed);
    std::bernoulli_distribution flip(0.5);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const float x0 = kFrame + c * cw, y0 = kFrame + r * ch;
            // Looking just right and below visits each inner edge once, and the outer edges get no
            // tab.
            if (c + 1 < cols) {  // edge to the right
                const bool intoRight = flip(gen);
                // A tab poking right belongs to the left piece, and one poking left belongs to the
                // right piece. The edges below follow the same rule.
                tabs.push_back({x0 + cw + (intoRight ? reach : -reach), y0 + ch / 2,
                                intoRight ? r * cols + c : r * cols + c + 1});
            }
            if (r + 1 < rows) {  // edge below
                const bool intoBelow = flip(gen);
                tabs.push_back({x0 + cw / 2, y0 + ch + (intoBelow ? reach : -reach),
                                intoBelow ? r * cols + c : (r + 1) * cols + c});
            }
        }
    Image mask(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            Rgba& m = mask.at(x, y);
            if (x < kFrame || y < kFrame || x >= kSize - kFrame || y >= kSize - kFrame) {
                m = {255, 255, 255, 255};
                continue;
            }
            // Pixels are judged by their centres, giving each one a single owner.
            const float px = x + 0.5f, py = y + 0.5f;
            // The min keeps rounding at the far edge from producing a column past the last one;
            // the next line does the same for rows.
            const int c = std::min(cols - 1, int((px - kFrame) / cw));
            const int r = std::min(rows - 1, int((py - kFrame) / ch));
            int piece = r * cols + c;
            // Tabs override the plain grid cell. A tab reaches about 0.29 of the shorter cell side
            // into its neighbour, so tabs don't meet and their order in the list doesn't matter.
            for (const Tab& t : tabs)
                if ((px - t.x) * (px - t.x) + (py - t.y) * (py - t.y) <= radius * radius) piece = t.owner;
            m = kPalette[static_cast<size_t>(piece)];
        }
    return mask;
}

// The first palette entry below `pieces` that no pixel has, or -1.
int MissingColor(const Image& mask, int pieces) {
    std::vector<bool> seen(static_cast<size_t>(pieces), false);
    for (const Rgba& p : mask.px)
        for (int k = 0; k < pieces; ++k) {
            const Rgba& c = kPalette[static_cast<size_t>(k)];
            // The match is exact in all four channels, so a colour changed by even one step, as
            // after smoothing or lossy conversion, doesn't count.
            if (p.r == c.r && p.g == c.g && p.b == c.b && p.a == c.a) seen[static_cast<size_t>(k)] = true;
        }
    for (int k = 0; k < pieces; ++k)
        if (!seen[static_cast<size_t>(k)]) return k;
    return -1;
}

// Returns a process exit code: 0 when the mask passes, 1 when it can't be read, has another size
// or lacks a colour.
int Check(const std::string& maskPath, int pieces) {
    Image mask;
    if (!ReadPng(maskPath, mask)) return 1;
    if (mask.w != kSize || mask.h != kSize) {
        std::fprintf(stderr, "puzzle_level: %s is %dx%d, not 512x512\n", maskPath.c_str(), mask.w, mask.h);
        return 1;
    }
    if (const int k = MissingColor(mask, pieces); k >= 0) {
        std::fprintf(stderr, "puzzle_level: %s lacks palette entry %d of its %d pieces\n", maskPath.c_str(), k,
                     pieces);
        return 1;
    }
    return 0;
}

// Builds the background, lays the white spot and then the picture over it, and writes pic.png and
// the mask. Existing files of those names in the output folder are replaced.
int Classic(const std::string& table, int theme, int level, const std::string& picture, const std::string& out) {
    const LevelTable::Level* l = FindLevel(table, true, theme, level);
    Image art;
    if (!l || !ReadPng(picture, art)) return 1;
    Image pic = Gradient(l->background);
    // A soft round spot behind the picture.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float d = std::hypot(x - 256.f, y - 256.f);
            // Coverage is full up to 222 pixels from the centre and falls to 0 at 225, which
            // smooths the rim. The spot is 55% opaque at most, so at 223.5 it blends at 0.275.
            Blend(pic.at(x, y), {255, 255, 255, 255}, std::clamp((225 - d) / 3, 0.f, 1.f) * 0.55f);
        }
    // Centres the picture without scaling it. One larger than the page gets a negative offset, -44
    // for a width of 600, and the test in the loop crops what falls outside.
    const int ox = (kSize - art.w) / 2, oy = (kSize - art.h) / 2;
    for (int y = 0; y < art.h; ++y)
        for (int x = 0; x < art.w; ++x)
            if (ox + x >= 0 && oy + y >= 0 && ox + x < kSize && oy + y < kSize)
                Blend(pic.at(ox + x, oy + y), art.at(x, y), 1);
    const std::string maskPath = out + "/" + LevelTable::MaskName(l->pieces) + ".png";
    // The seed comes from the level's place in the table: theme 2, level 3 uses 203. Running the
    // tool again gives the same cut, while moving a level to another position changes it.
    if (!WritePng(out + "/pic.png", pic) || !WritePng(maskPath, MakeMask(l->pieces, unsigned(theme * 100 + level))))
        return 1;
    // Reads the mask back from disk, so the check covers the file as written and not just the
    // image in memory.
    return Check(maskPath, l->pieces);
}

// ---- color-block ---------------------------------------------------------------------------------

// Whether the point (u, v), both 0..1 over the part's box with v upwards, lies in the shape, inset
// by `inset` (fraction of the box).
bool Inside(const std::string& shape, float u, float v, float iu, float iv, float w, float h) {
    // iu and iv are the margins as fractions of the width and height; w and h are the full box in
    // pixels.
    if (u < iu || v < iv || u > 1 - iu || v > 1 - iv) return false;
    // Stretches what is left inside the margins back to 0..1, so the tests below describe a
    // smaller copy of the same shape.
    u = (u - iu) / (1 - 2 * iu);
    v = (v - iv) / (1 - 2 * iv);
    if (shape == "ellipse") return (u - .5f) * (u - .5f) * 4 + (v - .5f) * (v - .5f) * 4 <= 1;
    // v grows upwards, so "up" is full width at v = 0 and narrows to a point at v = 1. The other
    // three are the same triangle turned, each named after the side its tip is on.
    if (shape == "up") return std::abs(u - .5f) * 2 <= 1 - v;
    if (shape == "down") return std::abs(u - .5f) * 2 <= v;
    if (shape == "left") return std::abs(v - .5f) * 2 <= u;
    if (shape == "right") return std::abs(v - .5f) * 2 <= 1 - u;
    // rect and round: rounded corners of a radius in pixels
    const float r = shape == "round" ? 0.3f * std::min(w, h) : 8.f;
    // Back to pixels, so that corners stay circular when the box isn't square.
    const float x = u * w * (1 - 2 * iu), y = v * h * (1 - 2 * iv);
    const float bw = w * (1 - 2 * iu), bh = h * (1 - 2 * iv);
    // Finds the nearest point of the box shrunk by r; the pixel is inside if it is within r of it.
    // In a 100 x 60 "round" box r is 18: (5, 5) is compared with (18, 18), and 338 > 324 puts it
    // outside. The clamp needs both sides to be at least 2r.
    const float cx = std::clamp(x, r, bw - r), cy = std::clamp(y, r, bh - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// Draws a part on a transparent image of its own size, with a 5 pixel border at 70% of the fill's
// brightness.
Image DrawPart(const LevelTable::Part& p) {
    const Rgba fill = Hex(p.color);
    const Rgba edge{static_cast<uint8_t>(fill.r * 0.7f), static_cast<uint8_t>(fill.g * 0.7f),
                    static_cast<uint8_t>(fill.b * 0.7f), 255};
    Image img(p.w, p.h);
    constexpr int kSub = 4;  // supersampling per axis
    const float border = 5;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            int in = 0, core = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    const float u = (x + (sx + .5f) / kSub) / p.w;
                    // Image rows run downwards while v runs upwards, hence the flip.
                    const float v = 1 - (y + (sy + .5f) / kSub) / p.h;
                    if (Inside(p.shape, u, v, 0, 0, float(p.w), float(p.h))) {
                        ++in;
                        // Dividing the border by each side turns 5 pixels into the fractions
                        // Inside expects, keeping it equally wide on long and short sides.
                        if (Inside(p.shape, u, v, border / p.w, border / p.h, float(p.w), float(p.h))) ++core;
                    }
                }
            if (!in) continue;
            // A pixel takes one colour, whichever covers more of its samples: with all 16 inside,
            // 9 in the core give fill and 8 give edge.
            Rgba c = core * 2 > in ? fill : edge;
            // The outline is smoothed through alpha alone: 4 of 16 samples give 63.
            c.a = static_cast<uint8_t>(255 * in / (kSub * kSub));
            img.at(x, y) = c;
        }
    return img;
}

// Writes each part to its own file, numbered from 1 in table order, and paints it onto the figure
// as it goes. Later parts cover earlier ones, so the table's order matters.
int Block(const std::string& table, int theme, int level, const std::string& out) {
    const LevelTable::Level* l = FindLevel(table, false, theme, level);
    if (!l) return 1;
    Image pic = Gradient(l->background);
    for (size_t i = 0; i < l->parts.size(); ++i) {
        const LevelTable::Part& p = l->parts[i];
        const Image part = DrawPart(p);
        if (!WritePng(out + "/part" + std::to_string(i + 1) + ".png", part)) return 1;
        // cx and cy are the part's centre, with cy measured from the bottom. For h = 51 and cy =
        // 100, top is 512 - (100 + 26) = 386; rounding up puts the odd row above the centre.
        const int left = p.cx - p.w / 2, top = kSize - (p.cy + (p.h + 1) / 2);
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                const Rgba c = part.px[static_cast<size_t>(y * p.w + x)];
                // Parts may hang over the page: the figure is clipped here, but the part's own
                // file keeps its full size.
                if (left + x >= 0 && top + y >= 0 && left + x < kSize && top + y < kSize && c.a)
                    Blend(pic.at(left + x, top + y), c, 1);
            }
    }
    // The figure is written after the loop because it needs every part painted in.
    return WritePng(out + "/pic.png", pic) ? 0 : 1;
}

}  // namespace

// The mode and the exact number of arguments must both match; anything else prints the usage and
// returns 2, while failures inside a mode return 1.
int main(int argc, char** argv) {
    const std::vector<std::string> a(argv + 1, argv + argc);
    if (a.size() == 6 && a[0] == "classic") return Classic(a[1], std::stoi(a[2]), std::stoi(a[3]), a[4], a[5]);
    if (a.size() == 5 && a[0] == "block") return Block(a[1], std::stoi(a[2]), std::stoi(a[3]), a[4]);
    if (a.size() == 3 && a[0] == "check") return Check(a[1], std::stoi(a[2]));
    std::fprintf(stderr,
                 "usage: puzzle_level classic TABLE THEME LEVEL PICTURE.png OUTDIR\n"
                 "       puzzle_level block TABLE THEME LEVEL OUTDIR\n"
                 "       puzzle_level check MASK.png PIECES\n");
    return 2;
}
