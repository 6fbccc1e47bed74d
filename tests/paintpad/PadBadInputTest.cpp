/*
 * Sends both pads input at the edge of what they can take and checks pixels, canvas size and
 * history length afterwards. Strokes go through the fixture's mouse helpers, which step a frame
 * per point, so a far jump reaches the pad as one long segment. A shared template scales the same
 * three strokes to screenW and screenH for either pad.
 */
#include <vector>

#include "PadFixture.h"

namespace paintpad_test {
namespace {

// Strokes that reach outside the canvas, a canvas of one pixel and a window resized mid-stroke:
// nothing is written out of range (the sanitizer build runs these) and the canvas survives.
class PadBadInputTest : public PadTest {
protected:
    template <class P>
    void FastStrokesAcrossAndBeyond(P& pad) {
        const float w = static_cast<float>(screenW), h = static_cast<float>(screenH);
        Stroke({{0, 0}, {w, h}, {0, h}, {w, 0}});
        Stroke({{-5000, -5000}, {w + 9000, h / 2}, {w / 2, -9000}, {1e7f, 1e7f}});
        // At a width of 64 the point 64.5 lies just past the last column, 63, and -0.5 becomes 0
        // when truncated but -1 when floored.
        Stroke({{w / 2, h / 2}, {w - 1, h - 1}, {w + 0.5f, h + 0.5f}, {-0.5f, -0.5f}});
        EXPECT_FALSE(pad.isStartDrawing);
    }
};

TEST_F(PadBadInputTest, FastStrokesAcrossAndBeyondTheScreen) {
    EP_DrawPad& pad = MakePad<EP_DrawPad>([](EP_DrawPad& p) { p.ChangeToolTo("Eraser"); });
    pad.ChangeCurrentColorTo(Color::black());
    FastStrokesAcrossAndBeyond(pad);
    // (32, 24) is the middle of the 64 x 48 canvas, where the diagonals of the first stroke cross.
    EXPECT_NE(pad.texture->GetPixel32(32, 24), kWhite);
    EP_DrawPadRT& rt = MakePad<EP_DrawPadRT>([](EP_DrawPadRT& p) { p.maxHistoryRT = 2; });
    FastStrokesAcrossAndBeyond(rt);
    EXPECT_LE(rt.historyRT.size(), 2u);
    EXPECT_NE(PixelAt(rt, 32, 24), kWhite);
}

TEST_F(PadBadInputTest, ACanvasOfOnePixelTakesDotsStrokesAndUndo) {
    screenW = screenH = 1;
    // SetUp has already built a 64 x 48 world, so another is built from options() with the new
    // size.
    world_ = std::make_unique<engine::World>(options());
    EP_DrawPad& pad = MakePad<EP_DrawPad>();
    ASSERT_EQ(pad.texture->width(), 1);
    ASSERT_EQ(pad.texture->height(), 1);
    Tap({0, 0});
    EXPECT_EQ(pad.texture->GetPixel32(0, 0), (Color32{0, 0, 0, 255}));
    FastStrokesAcrossAndBeyond(pad);

    EP_DrawPadRT& rt = MakePad<EP_DrawPadRT>([](EP_DrawPadRT& p) { p.maxHistoryRT = 1; });
    ASSERT_EQ(rt.rtSource->width(), 1);
    Tap({0.5f, 0.5f});
    EXPECT_EQ(PixelAt(rt, 0, 0), (Color32{0, 0, 0, 255}));
    FastStrokesAcrossAndBeyond(rt);
    // With a single entry kept, undo and redo have nowhere to go and must leave that entry in
    // place.
    rt.OnClickUndo();
    rt.OnClickRedo();
    EXPECT_EQ(rt.historyRT.size(), 1u);
}

TEST_F(PadBadInputTest, AWindowResizedWhilePaintingKeepsTheCanvasAndItsPixels) {
    for (bool renderTarget : {false, true}) {
        SCOPED_TRACE(renderTarget);
        // The pass before left the window at 128 x 48, and a pad takes its canvas size from the
        // window it starts in.
        world().SetScreenSize(64, 48);
        EP_PaintPad* pad = renderTarget ? static_cast<EP_PaintPad*>(&MakePad<EP_DrawPadRT>())
                                        : &MakePad<EP_DrawPad>();
        auto canvas = [&] {
            return renderTarget ? Pixels(static_cast<EP_DrawPadRT&>(*pad)) : Pixels(static_cast<EP_DrawPad&>(*pad));
        };
        Press({10, 10});
        MoveTo({20, 20});
        const std::vector<Color32> before = canvas();
        for (auto [w, h] : {std::pair{200, 40}, std::pair{16, 300}, std::pair{1, 1}}) {
            world().SetScreenSize(w, h);
            MoveTo({static_cast<float>(w) * 0.9f, static_cast<float>(h) * 0.9f});
            MoveTo({static_cast<float>(w) + 50, -20});
        }
        Release();
        const std::vector<Color32> after = canvas();
        ASSERT_EQ(after.size(), before.size()) << "the canvas keeps its size";
        EXPECT_EQ(after[10 + 10 * 64], before[10 + 10 * 64]) << "and its painting";
        EXPECT_EQ(pad->textureW, 64);

        // On the resized window the finger still lands where the canvas shows: a screen twice as
        // wide shows the canvas at the same height, centred.
        world().SetScreenSize(128, 48);
        const std::vector<Color32> still = canvas();
        // The 64-wide canvas starts at x = (128 - 64) / 2 = 32 on this screen, so a tap at x = 64
        // lands in column 64 - 32 = 32; row 40 is unchanged.
        Tap({64, 40});
        const std::vector<Color32> dotted = canvas();
        EXPECT_EQ(dotted[32 + 40 * 64] == still[32 + 40 * 64], false) << "a dot under the finger";
    }
}

}  // namespace
}  // namespace paintpad_test
