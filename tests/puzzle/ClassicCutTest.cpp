#include "puzzle/ClassicCut.h"

#include <gtest/gtest.h>

#include "PuzzleFixture.h"

namespace {

using engine::Color32;
using engine::Texture2D;
using puzzle_test::GridMask;

constexpr Color32 kWhite{255, 255, 255, 255};

Texture2D Picture(int w, int h, Color32 c) {
    Texture2D t(w, h);
    for (auto& p : t.pixels()) p = c;
    return t;
}

TEST(ClassicCutTest, TheMaskNameSetsThePieceCount) {
    const struct {
        const char* name;
        int pieces;
    } cases[] = {{"Mask1", 4}, {"Mask2", 6}, {"Mask3", 9}, {"Mask4", 16}, {"mask1", 16}, {"", 16}, {"Mask", 16}};
    for (const auto& c : cases) EXPECT_EQ(ClassicCut::PieceCount(c.name), c.pieces) << c.name;
}

TEST(ClassicCutTest, EachPieceIsTheBoundingBoxOfItsColourWithThePictureInsideIt) {
    auto mask = GridMask(2, 2);
    Texture2D pic(512, 512);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) pic.SetPixel32(x, y, {uint8_t(x / 2), uint8_t(y / 2), 7, 255});
    const ClassicCut::Result r = ClassicCut::Cut(*mask, pic, 4);
    ASSERT_EQ(r.boxes.size(), 4u);
    // Piece 0 is the bottom-left quarter inside the 16-pixel frame.
    EXPECT_EQ(r.boxes[0].minX, 16);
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
    EXPECT_EQ(r.pieces[0]->GetPixel32(100 - b.minX, 100 - b.minY).a, 0);
    EXPECT_EQ(r.pieces[0]->GetPixel32(101 - b.minX, 101 - b.minY).a, 255);
    const Color32 gray = r.board->GetPixel32(100, 100);
    EXPECT_EQ(gray.r, gray.g);
    EXPECT_LT(gray.r, 255);
}

TEST(ClassicCutTest, APiecePixelBesideAnotherColourOrWhiteIsAnOutline) {
    // One piece covering everything but the top row and right column, on a white picture: gray
    // inside is (0.8 + 0.1) and the outline is 0.9 * 0.1 + 0.45.
    Texture2D mask = Picture(8, 8, kWhite);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) mask.SetPixel32(x, y, ClassicCut::Palette()[0]);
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
    for (const auto& c : cases) EXPECT_NEAR(r.board->GetPixel32(c.x, c.y).r, c.value, 1) << c.why;
    EXPECT_EQ(r.board->GetPixel32(7, 7).r, 255) << "white shows the picture";
}

TEST(ClassicCutTest, ANeighbourBeyondTheEdgeCountsAsWhite) {
    // A mask without a white frame: its last column and row are outlines, and nothing is read
    // outside the image (the sanitizer build would stop here).
    Texture2D mask = Picture(6, 4, ClassicCut::Palette()[0]);
    const Texture2D pic = Picture(6, 4, {0, 0, 0, 255});
    const ClassicCut::Result r = ClassicCut::Cut(mask, pic, 4);
    const uint8_t inside = static_cast<uint8_t>(0.099999994f * 255),
                  outline = static_cast<uint8_t>((0.0099999994f + 0.45f) * 255);
    EXPECT_NEAR(r.board->GetPixel32(2, 1).r, inside, 1);
    EXPECT_NEAR(r.board->GetPixel32(5, 1).r, outline, 1);
    EXPECT_NEAR(r.board->GetPixel32(2, 3).r, outline, 1);
    EXPECT_EQ(r.boxes[0].width(), 6);
}

TEST(ClassicCutTest, AMissingPaletteColourLeavesAnEmptyPieceWithoutATexture) {
    auto mask = GridMask(2, 2);
    for (int y = 256; y < 496; ++y)
        for (int x = 256; x < 496; ++x) mask->SetPixel32(x, y, kWhite);  // piece 3 gone
    const Texture2D pic = Picture(512, 512, {1, 2, 3, 255});
    const ClassicCut::Result r = ClassicCut::Cut(*mask, pic, 4);
    EXPECT_TRUE(r.boxes[3].empty());
    EXPECT_FALSE(r.pieces[3]);
    EXPECT_TRUE(r.pieces[2]);
}

}  // namespace
