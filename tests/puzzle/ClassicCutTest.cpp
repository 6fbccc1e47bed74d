/*
 * Checks the cutting of a picture into puzzle pieces by a colour mask. ReferenceCut works out the
 * result pixel by pixel, straight from the rules, and ExpectSamePixels compares it with
 * ClassicCut::Cut on generated masks and noise pictures. Other tests pin single rules with small
 * masks whose results can be worked out by hand. A mask colour is looked up in the palette, where
 * its index is the piece number; white belongs to no piece and lets the picture show on the board,
 * and other colours are drawn gray there. The y axis points up, so "above" means y + 1.
 */
#include "puzzle/ClassicCut.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <tuple>

#include "PuzzleFixture.h"
#include "platform/render/PixelPool.h"

namespace {

using engine::Color32;
using engine::Texture2D;
using puzzle_test::GridMask;

// Colours are compared with all four bytes, so a white of any other alpha would not count as
// white.
constexpr Color32 kWhite{255, 255, 255, 255};

Texture2D Picture(int w, int h, Color32 c) {
    Texture2D t(w, h);
    for (auto& p : t.pixels()) p = c;
    return t;
}

// The board's gray over picture colour c, in the rules' float steps.
uint8_t ReferenceGray(Color32 c, bool outline) {
    auto channel = [](uint8_t v) { return static_cast<float>(v) / 255.f; };
    // The order of the float steps and the final truncation decide the last unit. White gives 0.9
    // * 255 = 229.5, so 229 inside and 0.54 * 255 = 137.7, so 137 on an outline; black gives 25
    // and 117.
    const float g = (0.3f * channel(c.r) + 0.59f * channel(c.g) + 0.11f * channel(c.b)) * 0.8f + 0.099999994f;
    return static_cast<uint8_t>((outline ? g * 0.1f + 0.45f : g) * 255);
}

// The cut's rules pixel by pixel, with nothing precomputed: what the fast cut must match exactly.
ClassicCut::Result ReferenceCut(const Texture2D& mask, const Texture2D& pic, int n) {
    // Only the area that mask and picture share is cut: a 50 x 40 mask with a 45 x 43 picture
    // gives a 45 x 40 board.
    const int W = std::min(mask.width(), pic.width()), H = std::min(mask.height(), pic.height());
    auto same = [](Color32 a, Color32 b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    // The limit here is the mask's own size, not W and H. With a mask wider than the picture, the
    // last board column still compares itself with a real mask pixel; white is assumed only past
    // the mask.
    auto maskAt = [&](int x, int y) { return mask.InBounds(x, y) ? mask.GetPixel32(x, y) : kWhite; };
    const auto& palette = ClassicCut::Palette();
    ClassicCut::Result r;
    // The boxes start inside out, so the first matching pixel sets both ends. A colour that never
    // occurs keeps these values, and Cut has to return the same ones, because the tests compare
    // empty boxes too.
    r.boxes.assign(static_cast<size_t>(n), ClassicCut::Box{W, 0, H, 0});
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y)
            for (int l = 0; l < n; ++l)
                if (same(palette[static_cast<size_t>(l)], maskAt(x, y))) {
                    ClassicCut::Box& b = r.boxes[static_cast<size_t>(l)];
                    // Both ends are inclusive, so a colour found on one pixel gives a box of 1 x
                    // 1.
                    b = {std::min(b.minX, x), std::max(b.maxX, x), std::min(b.minY, y), std::max(b.maxY, y)};
                }
    // Needs the finished boxes, as they set the texture sizes and the offsets used below. A colour
    // that was not found gets a null entry instead of being left out, so piece l stays at index l.
    for (const ClassicCut::Box& b : r.boxes)
        r.pieces.push_back(b.empty() ? nullptr : std::make_shared<Texture2D>(b.width(), b.height()));
    r.board = std::make_shared<Texture2D>(W, H);
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y) {
            const Color32 m = maskAt(x, y), c = pic.GetPixel32(x, y);
            if (same(m, kWhite)) {
                r.board->SetPixel32(x, y, c);
            } else {
                // Only the right and upper neighbours are looked at, so a border between two
                // pieces is drawn one pixel wide, on the left or lower side of it.
                const bool outline = !same(m, maskAt(x + 1, y)) || !same(m, maskAt(x, y + 1));
                const uint8_t v = ReferenceGray(c, outline);
                // Gray pixels are opaque whatever the picture's alpha is, while the white area
                // above takes over the picture's alpha as well.
                r.board->SetPixel32(x, y, {v, v, v, 255});
            }
            for (int l = 0; l < n; ++l)
                if (same(palette[static_cast<size_t>(l)], m)) {
                    // Pixels of the box that have another mask colour are not written and keep
                    // what the new texture started with.
                    const ClassicCut::Box& b = r.boxes[static_cast<size_t>(l)];
                    r.pieces[static_cast<size_t>(l)]->SetPixel32(x - b.minX, y - b.minY, c);
                }
        }
    return r;
}

// `cols` x `rows` cells in palette order with wavy borders, a white frame of `frame` pixels, and
// stray pixels: white, palette colours past the count, colours outside the palette and one byte off.
Texture2D GeneratedMask(int w, int h, int cols, int rows, int frame, uint32_t seed) {
    std::mt19937 rng(seed);
    Texture2D m(w, h);
    const auto& palette = ClassicCut::Palette();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (x < frame || y < frame || x >= w - frame || y >= h - frame) {
                m.SetPixel32(x, y, kWhite);
                continue;
            }
            // Each row is shifted by 0 to 4 pixels and each column by 0 to 3, which makes the
            // borders wavy: row 3 gives 21 / 5 = 4, so its cells change four pixels earlier.
            const int wx = x + (y * 7 / 5) % 5, wy = y + (x * 3 / 4) % 4;
            // The shift can carry a pixel past the last cell. With w = 37 and two columns, x = 33
            // in row 3 becomes 37 and 37 * 2 / 37 = 2, which is held at column 1.
            const int c = std::min(cols - 1, wx * cols / w), r = std::min(rows - 1, wy * rows / h);
            m.SetPixel32(x, y, palette[static_cast<size_t>(r * cols + c)]);
        }
    // Palette entry 15 lies past the count in masks of 4, 6 or 9 pieces, but with 16 it is the
    // last piece, whose box then has to stretch to wherever a stray lands.
    const Color32 strays[] = {kWhite, palette[15], {1, 2, 3, 255}, {255, 0, 0, 254}, {254, 0, 0, 255}};
    // One draw for every 40 pixels, so 26 for a 37 x 29 mask and none for a single pixel. Strays
    // may land in the white frame too.
    for (int i = 0; i < w * h / 40; ++i)
        m.SetPixel32(static_cast<int>(rng() % static_cast<uint32_t>(w)),
                     static_cast<int>(rng() % static_cast<uint32_t>(h)), strays[rng() % 5]);
    return m;
}

Texture2D NoisePicture(int w, int h, uint32_t seed) {
    std::mt19937 rng(seed);
    Texture2D t(w, h);
    for (auto& p : t.pixels()) {
        const uint32_t v = rng();
        // Alpha is random as well, so a cut that lost or replaced it in a piece or in the white
        // area would be noticed.
        p = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    }
    return t;
}

// The sizes are asserted first because memcmp trusts the length taken from `a`. A failed ASSERT
// leaves only this helper, and the calling test goes on.
void ExpectSamePixels(const Texture2D& a, const Texture2D& b, const std::string& what) {
    ASSERT_EQ(a.width(), b.width()) << what;
    ASSERT_EQ(a.height(), b.height()) << what;
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.pixels().size() * sizeof(Color32)), 0) << what;
}

TEST(ClassicCutTest, TheCutMatchesItsRulesPixelForPixel) {
    // `pieces` is passed to the cut separately from the cells drawn. With 2 x 2 cells and a count
    // of 9, palette entries 4 to 8 never occur and must come back as empty boxes.
    const struct {
        int maskW, maskH, picW, picH, cols, rows, frame, pieces;
        const char* what;
    } cases[] = {{37, 29, 37, 29, 2, 2, 3, 4, "4 pieces, odd size"},
                 {64, 48, 64, 48, 3, 2, 0, 6, "6 pieces to the edges"},
                 {101, 77, 101, 77, 3, 3, 1, 9, "9 pieces"},
                 {512, 512, 512, 512, 4, 4, 12, 16, "16 pieces"},
                 {61, 45, 61, 45, 2, 2, 0, 9, "9 pieces of which 5 are missing"},
                 {50, 40, 45, 43, 2, 2, 0, 4, "picture narrower than the mask"},
                 {45, 43, 50, 40, 4, 4, 0, 16, "mask narrower than the picture"},
                 {1, 1, 1, 1, 1, 1, 0, 4, "one pixel"}};
    // Mask and picture take a seed each, so no two cases share a pattern.
    uint32_t seed = 1;
    for (const auto& c : cases) {
        const Texture2D mask = GeneratedMask(c.maskW, c.maskH, c.cols, c.rows, c.frame, seed++);
        const Texture2D pic = NoisePicture(c.picW, c.picH, seed++);
        const ClassicCut::Result want = ReferenceCut(mask, pic, c.pieces);
        const ClassicCut::Result got = ClassicCut::Cut(mask, pic, c.pieces);
        ExpectSamePixels(*got.board, *want.board, std::string(c.what) + ": board");
        ASSERT_EQ(got.boxes.size(), want.boxes.size()) << c.what;
        for (size_t l = 0; l < want.boxes.size(); ++l) {
            const std::string what = std::string(c.what) + ": piece " + std::to_string(l);
            const ClassicCut::Box &g = got.boxes[l], &w = want.boxes[l];
            EXPECT_EQ(std::tie(g.minX, g.maxX, g.minY, g.maxY), std::tie(w.minX, w.maxX, w.minY, w.maxY))
                << what;
            if (w.empty()) {
                EXPECT_FALSE(got.pieces[l]) << what;
                continue;
            }
            ASSERT_TRUE(got.pieces[l]) << what;
            ExpectSamePixels(*got.pieces[l], *want.pieces[l], what);
        }
    }
}

TEST(ClassicCutTest, EveryPictureColourGetsTheGrayOfTheFloatSteps) {
    // Stripes two pixels wide: the left pixel of a pair is inside, the right one an outline, and both
    // show the same picture colour; 128 cuts go through all 2^24 colours. The extra top row keeps the
    // rows checked clear of the edge.
    constexpr int W = 512, H = 513;
    // x = 0 and 1 get entry 0, x = 2 and 3 get entry 15, and so on. Column 511 is an outline as
    // well, since past the edge counts as white. Entry 15 is beyond the count of 1 but still drawn
    // gray.
    Texture2D mask(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) mask.SetPixel32(x, y, ClassicCut::Palette()[x / 2 % 2 ? 15 : 0]);
    Texture2D pic(W, H);
    int wrong = 0;
    // Each round covers 512 * 512 / 2 = 131072 colours, and 2^24 / 131072 = 128 rounds.
    for (uint32_t first = 0; first < (1u << 24); first += W * (H - 1) / 2) {
        for (int i = 0; i < W * H; ++i) {
            // Halving the index gives both pixels of a pair the same colour; the width is even, so
            // pairs do not run across rows.
            const uint32_t c = first + static_cast<uint32_t>(i / 2);
            pic.pixels()[static_cast<size_t>(i)] = {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), 255};
        }
        const ClassicCut::Result r = ClassicCut::Cut(mask, pic, 1);
        // The top row is left out: white lies above it, so its inside pixels would be outlines
        // too.
        for (int y = 0; y + 1 < H; ++y)
            for (int x = 0; x < W; ++x) {
                const Color32 c = pic.GetPixel32(x, y), got = r.board->GetPixel32(x, y);
                const uint8_t want = ReferenceGray(c, x % 2 == 1);
                // The counter rises only on a mismatch, since it comes last in the condition. All
                // mismatches are counted, but only the first five are printed.
                if ((got.r != want || got.g != want || got.b != want || got.a != 255) && ++wrong <= 5)
                    ADD_FAILURE() << "colour " << int(c.r) << "," << int(c.g) << "," << int(c.b)
                                  << (x % 2 ? " outline " : " inside ") << int(got.r) << " instead of " << int(want);
            }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(ClassicCutTest, ALevelCutAfterAnotherShowsNoneOfItsPixels) {
    // The first cut leaves busy pixels in buffers the second one gets back; the second mask's
    // pieces are mostly transparent boxes, where a stale pixel would show.
    {
        // The inner block ends the life of the first result, and only then can its buffers be
        // handed out again.
        const Texture2D mask = GeneratedMask(512, 512, 1, 1, 0, 7);  // one piece as big as the board
        const ClassicCut::Result first = ClassicCut::Cut(mask, NoisePicture(512, 512, 8), 4);
        ASSERT_TRUE(first.board);
    }
    // Without a kept buffer the second cut could not meet old pixels, and the comparisons below
    // would prove nothing.
    ASSERT_GT(engine::PixelPool::keptBytes(), 0u) << "the dropped level's buffers wait for reuse";
    Texture2D mask = Picture(500, 500, kWhite);
    // Two triangles, piece 0 above the diagonal and piece 1 below it, with the diagonal and two
    // corners white. Each fills only about half of its box, and the rest has to be transparent.
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 500; ++x)
            if (x != y && x + y > 20 && x + y < 980) mask.SetPixel32(x, y, ClassicCut::Palette()[x < y ? 0 : 1]);
    const Texture2D pic = NoisePicture(500, 500, 9);
    const ClassicCut::Result got = ClassicCut::Cut(mask, pic, 4);
    const ClassicCut::Result want = ReferenceCut(mask, pic, 4);
    ExpectSamePixels(*got.board, *want.board, "board");
    for (size_t l = 0; l < 2; ++l) {
        ASSERT_TRUE(got.pieces[l]);
        ExpectSamePixels(*got.pieces[l], *want.pieces[l], "piece " + std::to_string(l));
    }
}

TEST(ClassicCutTest, TheMaskNameSetsThePieceCount) {
    // The name has to match exactly, including its case: "mask1", "Mask" and the empty name all
    // get 16.
    const struct {
        const char* name;
        int pieces;
    } cases[] = {{"Mask1", 4}, {"Mask2", 6}, {"Mask3", 9}, {"Mask4", 16}, {"mask1", 16}, {"", 16}, {"Mask", 16}};
    for (const auto& c : cases) EXPECT_EQ(ClassicCut::PieceCount(c.name), c.pieces) << c.name;
}

TEST(ClassicCutTest, EachPieceIsTheBoundingBoxOfItsColourWithThePictureInsideIt) {
    auto mask = GridMask(2, 2);
    Texture2D pic(512, 512);
    // Halving keeps 0 to 511 within a byte and lets a pixel's colour tell where in the picture it
    // came from.
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) pic.SetPixel32(x, y, {uint8_t(x / 2), uint8_t(y / 2), 7, 255});
    const ClassicCut::Result r = ClassicCut::Cut(*mask, pic, 4);
    ASSERT_EQ(r.boxes.size(), 4u);
    // Piece 0 is the bottom-left quarter inside the 16-pixel frame.
    EXPECT_EQ(r.boxes[0].minX, 16);
    // 240 pixels from 16 to 255, and piece 3 takes 256 to 495 in both directions.
    EXPECT_EQ(r.boxes[0].maxX, 255);
    EXPECT_EQ(r.boxes[0].minY, 16);
    EXPECT_EQ(r.boxes[0].maxY, 255);
    EXPECT_EQ(r.boxes[3].minX, 256);
    EXPECT_EQ(r.boxes[3].maxY, 495);
    ASSERT_TRUE(r.pieces[3]);
    EXPECT_EQ(r.pieces[3]->width(), 240);
    EXPECT_EQ(r.pieces[3]->height(), 240);
    EXPECT_EQ(r.pieces[3]->filterMode, Texture2D::FilterMode::Point);
    const Color32 c = r.pieces[3]->GetPixel32(10, 20);
    // Pixel (10, 20) of piece 3 is picture pixel (266, 276), so red is 133 and green is 138.
    EXPECT_EQ(c.r, (256 + 10) / 2);
    EXPECT_EQ(c.g, (256 + 20) / 2);
    EXPECT_EQ(c.a, 255);
    // The frame shows the picture in full colour.
    EXPECT_EQ(r.board->GetPixel32(3, 3).r, 1);
}

TEST(ClassicCutTest, APaletteColourBeyondTheCountBelongsToNoPieceAndIsDrawnGray) {
    auto mask = GridMask(3, 3);
    // Palette entry 12 in a nine-piece mask.
    mask->SetPixel32(100, 100, ClassicCut::Palette()[12]);
    const Texture2D pic = Picture(512, 512, {255, 255, 255, 255});
    const ClassicCut::Result r = ClassicCut::Cut(*mask, pic, ClassicCut::PieceCount("Mask3"));
    ASSERT_EQ(r.pieces.size(), 9u);
    const ClassicCut::Box& b = r.boxes[0];  // piece 0 holds the pixel's neighbours
    // The pixel lies within piece 0's box but has another mask colour, so it is a transparent
    // hole.
    EXPECT_EQ(r.pieces[0]->GetPixel32(100 - b.minX, 100 - b.minY).a, 0);
    EXPECT_EQ(r.pieces[0]->GetPixel32(101 - b.minX, 101 - b.minY).a, 255);
    const Color32 gray = r.board->GetPixel32(100, 100);
    // On a white picture, equal channels below 255 tell gray from the picture showing through.
    EXPECT_EQ(gray.r, gray.g);
    EXPECT_LT(gray.r, 255);
}

TEST(ClassicCutTest, APiecePixelBesideAnotherColourOrWhiteIsAnOutline) {
    // One piece covering everything but the top row and right column, on a white picture: gray
    // inside is (0.8 + 0.1) and the outline is 0.9 * 0.1 + 0.45.
    Texture2D mask = Picture(8, 8, kWhite);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) mask.SetPixel32(x, y, ClassicCut::Palette()[0]);
    // A single pixel of piece 1 inside piece 0 makes outlines of its left and lower neighbours,
    // and leaves the right one alone.
    mask.SetPixel32(2, 2, ClassicCut::Palette()[1]);
    const Texture2D pic = Picture(8, 8, {255, 255, 255, 255});
    const ClassicCut::Result r = ClassicCut::Cut(mask, pic, 4);
    const uint8_t inside = static_cast<uint8_t>(0.9f * 255), outline = static_cast<uint8_t>((0.09f + 0.45f) * 255);
    const struct {
        int x, y;
        uint8_t value;
        const char* why;
    } cases[] = {{0, 0, inside, "no change right or above"},
                 {6, 0, outline, "white to the right"},
                 {0, 6, outline, "white above"},
                 {1, 2, outline, "another piece to the right"},
                 {2, 1, outline, "another piece above"},
                 {3, 2, inside, "another piece only to the left"}};
    // The expected values come from shortened constants, here 229 and 137, so one unit of rounding
    // is allowed; the exact values are compared in the float steps test.
    for (const auto& c : cases) EXPECT_NEAR(r.board->GetPixel32(c.x, c.y).r, c.value, 1) << c.why;
    EXPECT_EQ(r.board->GetPixel32(7, 7).r, 255) << "white shows the picture";
}

TEST(ClassicCutTest, ANeighbourBeyondTheEdgeCountsAsWhite) {
    // A mask without a white frame: its last column and row are outlines, and nothing is read
    // outside the image (the sanitizer build would stop here).
    Texture2D mask = Picture(6, 4, ClassicCut::Palette()[0]);
    const Texture2D pic = Picture(6, 4, {0, 0, 0, 255});
    const ClassicCut::Result r = ClassicCut::Cut(mask, pic, 4);
    // The black picture leaves only the constants: about 25 inside and 117 on an outline.
    const uint8_t inside = static_cast<uint8_t>(0.099999994f * 255),
                  outline = static_cast<uint8_t>((0.0099999994f + 0.45f) * 255);
    EXPECT_NEAR(r.board->GetPixel32(2, 1).r, inside, 1);
    EXPECT_NEAR(r.board->GetPixel32(5, 1).r, outline, 1);
    EXPECT_NEAR(r.board->GetPixel32(2, 3).r, outline, 1);
    // The edge columns belong to the piece although they are outlines: 0 to 5 makes 6.
    EXPECT_EQ(r.boxes[0].width(), 6);
}

TEST(ClassicCutTest, AMissingPaletteColourLeavesAnEmptyPieceWithoutATexture) {
    auto mask = GridMask(2, 2);
    // Whitens exactly the 240 x 240 pixels of the top-right cell.
    for (int y = 256; y < 496; ++y)
        for (int x = 256; x < 496; ++x) mask->SetPixel32(x, y, kWhite);  // piece 3 gone
    const Texture2D pic = Picture(512, 512, {1, 2, 3, 255});
    const ClassicCut::Result r = ClassicCut::Cut(*mask, pic, 4);
    EXPECT_TRUE(r.boxes[3].empty());
    EXPECT_FALSE(r.pieces[3]);
    // The empty piece must not disturb the others, so piece 2 is still found at its own index.
    EXPECT_TRUE(r.pieces[2]);
}

}  // namespace
