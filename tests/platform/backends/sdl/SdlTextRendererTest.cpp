/*
 * Renders UI and GUI text with a real font and checks where its pixels land. Exact glyph shapes
 * are not compared; the tests measure the span of drawn pixels or count them, which leaves room
 * for small differences in rasterising. Further tests check that a text is rendered again only
 * when its string changes, and that a missing font folder gives one warning and no text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdlRenderFixture.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/gui/GUI.h"
#include "platform/ui/Text.h"

namespace sdl_test {
namespace {

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Draws a label in rows 10..39 and a box in rows 100..139. The gap between them lets a test look
// at the label alone.
class GuiText : public Component {
public:
    void OnGUI() override {
        GUI::Label({10, 10, 200, 30}, "Label");
        GUI::Box({10, 100, 200, 40}, "Box");
    }
};

class SdlTextTest : public SdlRenderTest {
protected:
    void SetUp() override {
        SdlRenderTest::SetUp();
        // Skipping in SetUp keeps the test body from running, so a machine without the font
        // reports a skip and not false layout failures.
        if (SystemFontDir().empty()) GTEST_SKIP() << "fonts-comic-neue is not installed";
    }
    // A text on an overlay canvas; the rectangle is in screen pixels from the bottom-left.
    Text& MakeText(const std::string& s, Rect r, TextAnchor align = TextAnchor::UpperLeft, int size = 24) {
        auto& canvas = world().CreateUIObject("Canvas").AddComponent<Canvas>();
        auto& rt = *world().CreateUIObject("text", &canvas.transform()).rectTransform();
        rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
        rt.sizeDelta = r.size();
        rt.setAnchoredPosition(r.position());
        auto& t = rt.gameObject().AddComponent<Text>();
        t.text = s;
        t.fontSize = size;
        t.alignment = align;
        return t;
    }
    // The span of drawn pixels: {minX, minY, maxX, maxY} from the top-left, or all -1 when nothing shows.
    std::vector<int> InkBounds() {
        const std::vector<Color32> px = ReadFrame();
        // Starts inverted, so the first drawn pixel sets all four values: a single pixel at (5, 7)
        // gives {5, 7, 5, 7}.
        std::vector<int> b{kW, kH, -1, -1};
        // Pixels within 40 of black count as background, so the faintest edge smoothing does not
        // widen the span.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (!Near(px[static_cast<size_t>(y) * kW + x], kBlack, 40)) {
                    b[0] = std::min(b[0], x), b[1] = std::min(b[1], y);
                    b[2] = std::max(b[2], x), b[3] = std::max(b[3], y);
                }
        // The maximum is still -1 only if no pixel passed the test. Callers check the first value
        // for this before they compare bounds.
        if (b[2] < 0) return {-1, -1, -1, -1};
        return b;
    }
};

TEST_F(SdlTextTest, TextIsAlignedInItsRectangle) {
    struct Case {
        TextAnchor align;
        int minX, maxX;  // where the ink must lie (top-left pixels)
        int minY, maxY;
    };
    // The rectangle spans x 20..300 and y 40..140 from the top.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 20, 130, 40, 75},
        {TextAnchor::MiddleCenter, 100, 220, 70, 110},
        {TextAnchor::LowerRight, 190, 300, 105, 140},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        // Removes the previous case's text; otherwise the span would cover both.
        Clear();
        MakeText("Hello", {20, 100, 280, 100}, c.align);
        Step();
        const std::vector<int> b = InkBounds();
        ASSERT_GE(b[0], 0) << "nothing drawn";
        EXPECT_GE(b[0], c.minX);
        EXPECT_LE(b[2], c.maxX);
        EXPECT_GE(b[1], c.minY);
        EXPECT_LE(b[3], c.maxY);
    }
}

TEST_F(SdlTextTest, LongTextWrapsToTheWidth) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"words", "one two three four five six"},
        // The font has no Chinese glyphs: they show as boxes, and still break anywhere.
        {"Chinese without spaces",
         Repeat("\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C", 6)},  // 你好世界
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clear();
        // The rectangle spans x 20..99, far too narrow for either string on one line.
        MakeText(c.text, {20, 20, 80, 200}, TextAnchor::UpperLeft, 20);
        Step();
        const std::vector<int> b = InkBounds();
        ASSERT_GE(b[0], 0) << "nothing drawn";
        EXPECT_GE(b[0], 20);
        // Allows two pixels beyond the last column, 99.
        EXPECT_LE(b[2], 101);
        // A single line at size 20 cannot be this tall, so the height proves the wrapping without
        // fixing a line count.
        EXPECT_GT(b[3] - b[1], 50) << "expected several lines";
    }
}

TEST_F(SdlTextTest, UnchangedTextIsRenderedOnce) {
    Text& t = MakeText("Hello", {20, 100, 280, 100});
    // Five frames with the same string must share one rendering.
    Step(5);
    EXPECT_EQ(backend->text().renderCount(), 1);
    t.color = {1, 0, 0, 1};  // tinting reuses the white block
    Step(3);
    EXPECT_EQ(backend->text().renderCount(), 1);
    // New characters cannot reuse the old block, so the count rises by exactly one, however many
    // frames follow.
    t.text = "Bye";
    Step(3);
    EXPECT_EQ(backend->text().renderCount(), 2);
}

TEST_F(SdlTextTest, GuiLabelsAndBoxesShowText) {
    world().CreateObject("gui").AddComponent<GuiText>();
    Step();
    EXPECT_GT(CountNot(kBlack, {10, 10, 200, 30}), 20);
    // The box is drawn translucent dark; its label is brighter than that.
    const std::vector<Color32> px = ReadFrame();
    // Counting every non-black pixel would include the box's own background, so only those with
    // red above 128 are taken as text.
    int bright = 0;
    for (int y = 100; y < 140; ++y)
        for (int x = 10; x < 210; ++x)
            if (px[static_cast<size_t>(y) * kW + x].r > 128) ++bright;
    EXPECT_GT(bright, 20);
}

// Points the backend at a folder that does not exist, so no font can be loaded.
class SdlMissingFontTest : public SdlRenderTest {
protected:
    std::string fontDir() override { return "/nonexistent-font-dir"; }
};

TEST_F(SdlMissingFontTest, TextIsSkippedWithOneWarning) {
    auto& canvas = world().CreateUIObject("Canvas").AddComponent<Canvas>();
    auto& t = world().CreateUIObject("text", &canvas.transform()).AddComponent<Text>();
    t.text = "Hello";
    t.fontSize = 40;
    world().CreateObject("gui").AddComponent<GuiText>();
    Step(3);
    // Rows 0..89 hold the label but end above the box, whose background is drawn even without a
    // font.
    EXPECT_EQ(CountNot(kBlack, {0, 0, kW, 90}), 0);
    int warnings = 0;
    // Several text elements over three frames all fail for the same reason, yet only one warning
    // may be logged.
    for (const LogEntry& e : Log::Captured())
        if (e.level == LogLevel::Warning && e.text.find("text is not drawn") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace sdl_test
