/*
 * Tests a paint pad that stamps its brush into a render target and keeps its undo history as a
 * list of snapshots. A stroke changes the target and adds to the list, undo and redo move through
 * it, and a clear empties it. Tests send strokes by pointer and compare the whole canvas with
 * pixel copies taken earlier, so a stray mark anywhere counts as a failure.
 */
#include <string>
#include <vector>

#include "PadFixture.h"

namespace paintpad_test {
namespace {

class DrawPadRTTest : public PadTest {
protected:
    EP_DrawPadRT& Pad(int maxHistory = 10) {
        return MakePad<EP_DrawPadRT>([maxHistory](EP_DrawPadRT& p) { p.maxHistoryRT = maxHistory; });
    }
    // Short strokes in separate rows, so each leaves its own mark.
    void StrokeInRow(int row) {
        // Rows 0, 1 and 2 lie at y = 6, 14 and 22. The brush is 6 pixels high and covers 3 to 8,
        // 11 to 16 and 19 to 24, so the strokes do not touch.
        const float y = 6 + 8 * static_cast<float>(row);
        Stroke({{10, y}, {20, y}, {30, y}});
    }
    std::vector<Color32> blank = std::vector<Color32>(64 * 48, kWhite);
};

TEST_F(DrawPadRTTest, SetUpFillsTheTargetWithTheCanvasColorAndShowsIt) {
    EP_DrawPadRT& pad = Pad();
    ASSERT_TRUE(pad.rtSource);
    EXPECT_EQ(pad.rtSource->width(), 64);
    EXPECT_EQ(pad.rtSource->height(), 48);
    EXPECT_EQ(Pixels(pad), blank);
    EXPECT_EQ(pad.currentColor, Color::black());
    EXPECT_EQ(pad.brushTexMat->color(), Color::black());
    EXPECT_EQ(pad.brushTexMat->mainTexture(), pad.brush);
    auto* quad = pad.gameObject().GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(quad->material->GetRenderTarget("_MainTex"), pad.rtSource);
    EXPECT_TRUE(pad.historyRT.empty()) << "no snapshot at start";
}

TEST_F(DrawPadRTTest, AStampIsTheBrushCentredOnThePointerWithTheBottomLeftOrigin) {
    EP_DrawPadRT& pad = Pad();
    pad.ChangeCurrentColorTo({1, 0, 0, 1});
    Tap({10, 40});  // near the top of the canvas
    const Color32 red{255, 0, 0, 255};
    // The brush is 6 by 6, so a tap at (10, 40) fills x 7 to 12 and y 37 to 42. With y counted
    // from the top it would land around row 8 instead.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(PixelAt(pad, x, y), x >= 7 && x < 13 && y >= 37 && y < 43 ? red : kWhite) << x << "," << y;
}

TEST_F(DrawPadRTTest, OneStrokeIsUndoneAndRedoneAndBothStopAtTheirEnds) {
    EP_DrawPadRT& pad = Pad();
    StrokeInRow(0);
    const std::vector<Color32> stroked = Pixels(pad);
    ASSERT_NE(stroked, blank);
    // No snapshot exists at start, so the first stroke accounts for two, the blank canvas and its
    // own result. The counter then stands at 1, the index of the result.
    EXPECT_EQ(pad.historyRT.size(), 2u);
    EXPECT_EQ(pad.totalHistoryRT, 1);
    // The second undo, like the second redo below, is already past the end and must change
    // nothing.
    for (int i = 0; i < 2; ++i) {
        pad.OnClickUndo();
        EXPECT_EQ(Pixels(pad), blank) << i;
    }
    for (int i = 0; i < 2; ++i) {
        pad.OnClickRedo();
        EXPECT_EQ(Pixels(pad), stroked) << i;
    }
}

TEST_F(DrawPadRTTest, TheHistoryKeepsOnlyTheLastMaxMinusOneStrokes) {
    struct Case {
        int maxHistory;
        int undoable;
    };
    // With a limit of 3, the third stroke pushes out the blank canvas and leaves three states,
    // hence two undos. With a limit of 1 only the latest state remains, so nothing can be undone.
    // A limit of 10 holds all three strokes and the blank.
    for (const Case& c : {Case{3, 2}, Case{1, 0}, Case{10, 3}}) {
        SCOPED_TRACE(c.maxHistory);
        EP_DrawPadRT& pad = Pad(c.maxHistory);
        // states[n] is the canvas after n strokes, with the blank one at 0.
        std::vector<std::vector<Color32>> states{Pixels(pad)};
        for (int row = 0; row < 3; ++row) {
            StrokeInRow(row);
            states.push_back(Pixels(pad));
            EXPECT_LE(static_cast<int>(pad.historyRT.size()), c.maxHistory);
        }
        for (int k = 1; k <= 4; ++k) {
            pad.OnClickUndo();
            // Once the oldest kept state is reached, further undos stay there: with a limit of 3,
            // undos 2, 3 and 4 all show states[1].
            const int back = std::min(k, c.undoable);
            EXPECT_EQ(Pixels(pad), states[static_cast<size_t>(3 - back)]) << "undo " << k;
        }
        // Four redos are more than any case can undo, so each ends at the newest state.
        for (int k = 0; k < 4; ++k) pad.OnClickRedo();
        EXPECT_EQ(Pixels(pad), states[3]);
    }
}

TEST_F(DrawPadRTTest, ANewStrokeAfterUndoDropsTheRedoStates) {
    EP_DrawPadRT& pad = Pad();
    StrokeInRow(0);
    StrokeInRow(1);
    pad.OnClickUndo();
    StrokeInRow(2);
    const std::vector<Color32> now = Pixels(pad);
    pad.OnClickRedo();
    EXPECT_EQ(Pixels(pad), now);
    // Two undos go back to blank through row 0 alone, and two redos return the same way to rows 0
    // and 2.
    pad.OnClickUndo();
    pad.OnClickUndo();
    pad.OnClickRedo();
    pad.OnClickRedo();
    EXPECT_EQ(Pixels(pad), now) << "the undone stroke never comes back";
}

TEST_F(DrawPadRTTest, UndoAndRedoDoNothingBeforeAnyStrokeAndAfterAClear) {
    EP_DrawPadRT& pad = Pad();
    pad.OnClickUndo();
    pad.OnClickRedo();
    EXPECT_EQ(Pixels(pad), blank);
    EXPECT_TRUE(pad.historyRT.empty());

    StrokeInRow(0);
    StrokeInRow(1);
    pad.OnClickClear();
    EXPECT_EQ(Pixels(pad), blank);
    EXPECT_TRUE(pad.historyRT.empty());
    EXPECT_EQ(pad.totalHistoryRT, 0);
    // The cleared drawing cannot be brought back: a clear is not itself a step that can be undone.
    pad.OnClickUndo();
    pad.OnClickRedo();
    EXPECT_EQ(Pixels(pad), blank);

    // The pad goes on as fresh after a clear.
    StrokeInRow(2);
    const std::vector<Color32> after = Pixels(pad);
    // The list was emptied, so this undo works only if the first stroke after a clear stores the
    // blank canvas again.
    pad.OnClickUndo();
    EXPECT_EQ(Pixels(pad), blank);
    pad.OnClickRedo();
    EXPECT_EQ(Pixels(pad), after);
}

}  // namespace
}  // namespace paintpad_test
