/*
 * Tests a paint pad that computes its pixels itself, painting soft round stamps into a texture and
 * keeping the same picture as float colors in nowTexture. The expected pixels are worked out here
 * independently: full brush color at a stamp's centre, fading linearly to the color beneath at the
 * radius. Taps and strokes go through pointer input, while the edge cases call the stamping method
 * directly. Both copies of the picture have to agree after painting and after a clear.
 */
#include <cmath>
#include <string>

#include "PadFixture.h"

namespace paintpad_test {
namespace {

using engine::Texture2D;

class DrawPadTest : public PadTest {
protected:
    EP_DrawPad& Pad() { return MakePad<EP_DrawPad>(); }
    static Color32 At(const EP_DrawPad& pad, int x, int y) { return pad.texture->GetPixel32(x, y); }
    // From a stamp's centre to a pixel, as the stamp measures it.
    static float Distance(Vec2 centre, int x, int y) {
        // Measured to the pixel's integer coordinates, not to its middle, so pixel (30, 24) is at
        // distance 0 from a stamp at (30, 24).
        const float dx = centre.x - static_cast<float>(x), dy = centre.y - static_cast<float>(y);
        return std::sqrt(dx * dx + dy * dy);
    }
    // The blend of one stamp over white at distance d from its centre.
    static Color32 Blend(Color brush, float d, float radius) {
        // Meant for d below the radius. With radius 3, a pixel at 1.5 is half brush and half
        // white.
        return Color::Lerp(brush, Color::white(), d / radius).to32();
    }
};

TEST_F(DrawPadTest, SetUpMakesAWhiteCanvasOfTheCameraSizeInTheScreensAspect) {
    EP_DrawPad& pad = Pad();
    EXPECT_EQ(pad.textureW, 64);
    EXPECT_EQ(pad.textureH, 48);
    EXPECT_EQ(pad.texture->width(), 64);
    EXPECT_EQ(pad.texture->height(), 48);
    EXPECT_FLOAT_EQ(pad.transform().localScale().x, 64.f / 48.f);
    EXPECT_EQ(pad.nowTexture.size(), 64u * 48u);
    for (const Color32& c : Pixels(pad)) ASSERT_EQ(c, kWhite);
}

TEST_F(DrawPadTest, ATapPaintsOneSoftDotOfThePenOrEraserRadius) {
    struct Case {
        const char* tool;
        float radius;
    };
    // The eraser's dot reaches 12 pixels from (30, 24), from x 18 to 42 and y 12 to 36, so both
    // tools stay clear of the edges.
    for (const Case& c : {Case{"Pen", 3}, Case{"Eraser", 12}}) {
        SCOPED_TRACE(c.tool);
        EP_DrawPad& pad = Pad();
        const Color ink{0.2f, 0.4f, 0.8f, 1};
        pad.ChangeCurrentColorTo(ink);
        Color brush = ink;
        if (std::string(c.tool) == "Eraser") {
            // The eraser shows on a canvas that is not its own color.
            pad.ChangeCanvasColorTo(ink, *pad.texture);
            pad.ChangeToolTo("Eraser");
            brush = Color::white();
        }
        const std::vector<Color32> before = Pixels(pad);
        // Read after the canvas color has been set, so that uploads made by the preparation are
        // not counted.
        const int applies = pad.texture->applyCount();
        Tap({30, 24});
        EXPECT_EQ(pad.texture->applyCount(), applies + 1) << "one upload for the paint step";
        EXPECT_EQ(At(pad, 30, 24), brush.to32());
        // The canvas has one color before the tap, so this single pixel serves as the base for all
        // of them.
        const Color base = before[30 + 24 * 64].toColor();
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                const float d = Distance({30, 24}, x, y);
                // A pixel exactly at the radius is left alone. For the pen, (33, 24) at distance 3
                // keeps its color, while (32, 24) at distance 2 is one third brush and two thirds
                // base.
                const Color32 want = d >= c.radius ? before[static_cast<size_t>(x + y * 64)]
                                                   : Color::Lerp(brush, base, d / c.radius).to32();
                ASSERT_EQ(At(pad, x, y), want) << x << "," << y;
                ASSERT_EQ(pad.nowTexture[static_cast<size_t>(x + y * 64)].to32(), want) << x << "," << y;
            }
        EXPECT_FALSE(pad.isConnectingPaint);
        EXPECT_FALSE(pad.isStartDrawing);
    }
}

TEST_F(DrawPadTest, OnlyTheStampedBlockGoesUp) {
    EP_DrawPad& pad = Pad();
    // Setting up the canvas touches the texture too; without this the rectangle could cover more
    // than the stamp.
    pad.texture->ClearDirty();
    Press({30, 24});
    const engine::Rect r = pad.texture->dirtyRect();
    // The block begins at 30 - 3 and 24 - 3 and is twice the radius wide. Column 33 and row 27 are
    // left out, as their pixels are at least 3 away and would not change.
    EXPECT_EQ(r, (engine::Rect{27, 21, 6, 6}));
}

TEST_F(DrawPadTest, AStillFingerPaintsNothingMoreAndSubPixelMovesAddNoCurve) {
    struct Case {
        const char* what;
        Vec2 next;
        bool paints;
    };
    for (const Case& c : {Case{"still", {30, 24}, false}, Case{"under a pixel", {30.4f, 24}, false},
                          Case{"a pixel and more", {33, 24}, true}}) {
        SCOPED_TRACE(c.what);
        EP_DrawPad& pad = Pad();
        Press({30, 24});
        const std::vector<Color32> dot = Pixels(pad);
        // The same position is sent five times, so an offset of 0.4 is not added up into a whole
        // pixel.
        for (int i = 0; i < 5; ++i) MoveTo(c.next);
        EXPECT_EQ(Changed(dot, Pixels(pad)) > 0, c.paints);
        Release();
    }
}

TEST_F(DrawPadTest, StampsNearTheEdgeAreClippedButFadeFromTheTrueCentre) {
    struct Case {
        Vec2 pos;
        int x, y;  // a pixel to check
    };
    // The last two centres lie off the canvas. At (-1.5, 10) the edge pixel is 1.5 away and gets
    // half the brush, and at (32, 49) row 47 is 2 away and gets a third. A centre moved onto the
    // canvas would paint them fully black.
    for (const Case& c : {Case{{1, 1}, 0, 0}, Case{{63, 47}, 63, 47}, Case{{-1.5f, 10}, 0, 10},
                          Case{{32, 49}, 32, 47}}) {
        SCOPED_TRACE(::testing::Message() << c.pos.x << "," << c.pos.y);
        EP_DrawPad& pad = Pad();
        pad.ChangeCurrentColorTo(Color::black());
        pad.ColorThePoint(c.pos, 3, *pad.texture);
        const float d = Distance(c.pos, c.x, c.y);
        EXPECT_EQ(At(pad, c.x, c.y), d < 3 ? Blend(Color::black(), d, 3) : kWhite);
    }
    EP_DrawPad& pad = Pad();
    // These stamps miss the canvas altogether, so their clipped blocks must come out empty and not
    // reach outside the pixel array.
    pad.ColorThePoint({-10, -10}, 3, *pad.texture);
    pad.ColorThePoint({200, 30}, 3, *pad.texture);
    EXPECT_EQ(Changed(Pixels(pad), std::vector<Color32>(64 * 48, kWhite)), 0);
}

TEST_F(DrawPadTest, AStrokeIsJoinedBySmoothStampsAndClearWhitensIt) {
    EP_DrawPad& pad = Pad();
    Stroke({{5, 10}, {20, 12}, {40, 30}, {58, 40}});
    // Every pixel of the path between the dots is covered: no gaps between stamps.
    for (int x = 14; x <= 30; ++x) {
        bool inked = false;
        for (int y = 0; y < 48; ++y) inked = inked || At(pad, x, y) != kWhite;
        EXPECT_TRUE(inked) << x;
    }
    pad.OnClickClear();
    for (const Color32& c : Pixels(pad)) ASSERT_EQ(c, kWhite);
    // The float copy must be whitened along with the texture, or the two would disagree from here
    // on.
    for (const Color& c : pad.nowTexture) ASSERT_EQ(c, Color::white());
}

}  // namespace
}  // namespace paintpad_test
