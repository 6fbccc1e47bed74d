/*
 * Checks how a text script becomes input events and how those events are played back. The parsing
 * tests hand literal scripts to ScriptPlayer::Parse and read either the events or the error with
 * its line number. The playback tests build a ScriptPlayer from parsed events, then queue one
 * frame's input and step the world once, frame after frame in rising order, because a press on one
 * frame is released on a later one. What they compare is the mouse, touch and key state left after
 * each step. Screenshots, dumps and quits are read back through OutputsAt instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScriptPlayer.h"
#include "support/TestWorld.h"

namespace crayonix {
namespace {

using engine::KeyCode;
using engine::TouchPhase;
using engine::Vec2;
using Kind = ScriptEvent::Kind;

TEST(ScriptParseTest, EveryCommandWithCommentsAndBlankLines) {
    // Besides one line for each command, the text mixes in a comment after a command, a carriage
    // return before a newline, mouse lines with and without a button, and key names in either
    // case.
    const char* text =
        "# opening the piano\n"
        "\n"
        "10 tap 640 360   # the piano button\n"
        "11 mouse down 5 6\n"
        "12 mouse move 7.5 8 right\r\n"
        "13 mouse up 9 10 left\n"
        "14 touch down 3 100 200\n"
        "15 touch move 3 110 210\n"
        "16 touch stay 3\n"
        "17 touch up 3 120 220\n"
        "18 key press escape\n"
        "19 key down a\n"
        "20 key up LEFT\n"
        "21 wheel -1.5\n"
        "22 screenshot out/menu.png\n"
        "23 dump out/menu.json\n"
        "24 quit\n";
    ScriptParseResult r = ScriptPlayer::Parse(text);
    ASSERT_TRUE(r.ok()) << r.error;
    const std::vector<Kind> kinds = {Kind::Tap,        Kind::MouseDown, Kind::MouseMove, Kind::MouseUp,
                                     Kind::TouchDown,  Kind::TouchMove, Kind::TouchStay, Kind::TouchUp,
                                     Kind::KeyPress,   Kind::KeyDown,   Kind::KeyUp,     Kind::Wheel,
                                     Kind::Screenshot, Kind::Dump,      Kind::Quit};
    // This has to stop the test on failure, since the loop and the checks below index the events
    // by these positions.
    ASSERT_EQ(r.events.size(), kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(r.events[i].kind, kinds[i]) << i;
        EXPECT_EQ(r.events[i].frame, static_cast<int>(10 + i));
        EXPECT_EQ(r.events[i].line, static_cast<int>(3 + i));
    }
    EXPECT_EQ(r.events[0].x, 640);
    EXPECT_EQ(r.events[0].y, 360);
    EXPECT_EQ(r.events[2].x, 7.5f);
    // Button words become indices: right is 1 and an explicit left is 0.
    EXPECT_EQ(r.events[2].button, 1);
    EXPECT_EQ(r.events[3].button, 0);
    EXPECT_EQ(r.events[4].id, 3);
    EXPECT_EQ(r.events[8].key, KeyCode::Escape);
    EXPECT_EQ(r.events[9].key, KeyCode::A);
    EXPECT_EQ(r.events[10].key, KeyCode::LeftArrow);
    EXPECT_EQ(r.events[11].amount, -1.5f);
    EXPECT_EQ(r.events[12].file, "out/menu.png");
    EXPECT_EQ(r.events[13].file, "out/menu.json");
}

TEST(ScriptParseTest, AMalformedLineIsReportedWithItsNumber) {
    // The cases cover missing, surplus, non-numeric and out-of-range arguments as well as unknown
    // words. The final one is a frame of 2147483648, one more than a 32-bit int holds, so it is
    // refused even for quit, which has no release.
    const char* bad[] = {
        "tap 1 2",    // no frame
        "0 tap 1 2",  // frames count from 1
        "1.5 tap 1 2",
        "5",
        "5 tap 1",
        "5 tap 1 2 3",
        "5 tap x 2",
        "5 tap -1 2",
        "5 tap nan 2",
        "5 mouse press 1 2",
        "5 mouse down 1 2 middle",
        "5 touch down 1 2",  // no id
        "5 touch down 64 1 2",
        "5 touch stay",
        "5 touch hover 1 2 3",
        "5 key press",
        "5 key press volume",
        "5 key tap a",
        "5 wheel",
        "5 wheel up",
        "5 screenshot shot.jpg",
        "5 screenshot",
        "5 dump",
        "5 quit now",
        "5 jump",
        "2147483647 tap 1 2",  // its release would be past the last frame there is
        "2147483647 key press a",
        "2147483648 quit",
    };
    for (const char* line : bad) {
        const std::string text = "1 tap 1 1\n# fine so far\n" + std::string(line) + "\n9 quit\n";
        ScriptParseResult r = ScriptPlayer::Parse(text);
        EXPECT_EQ(r.errorLine, 3) << line;
        EXPECT_EQ(r.error.rfind("line 3: ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(line), std::string::npos) << r.error;
        EXPECT_TRUE(r.events.empty());
    }
}

// A tap on frame 2147483646 is released on 2147483647, the largest int, so it is the latest tap
// that still fits; the parse test above shows the next frame being refused.
TEST(ScriptParseTest, TheLastFrameThereIsTakesATapAndTooLongLinesAreRefused) {
    ScriptParseResult r = ScriptPlayer::Parse("2147483646 tap 1 2\n2147483646 key press a\n");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(ScriptPlayer(r.events, false).lastFrame(), 2147483647);

    // The two characters before the x's put this line just over the limit. Being a comment does
    // not exempt it from the length check.
    const std::string comment = "# " + std::string(ScriptPlayer::kMaxLineLength, 'x');
    r = ScriptPlayer::Parse("1 tap 1 1\n" + comment + "\n");
    EXPECT_EQ(r.errorLine, 2);
    EXPECT_NE(r.error.find("longer than"), std::string::npos) << r.error;
    EXPECT_LT(r.error.size(), 200u) << "the line is quoted short";
}

// Playback on a 1280 x 720 world: script coordinates are from the top-left, the engine's from the
// bottom-left.
class ScriptPlayerTest : public testing_support::TestWorld {
protected:
    // A value-returning function cannot use ASSERT, so a script that fails to parse marks the test
    // as failed and still returns a player, built from an empty event list.
    ScriptPlayer Load(const std::string& text, bool mobile) {
        ScriptParseResult r = ScriptPlayer::Parse(text);
        EXPECT_TRUE(r.ok()) << r.error;
        return ScriptPlayer(r.events, mobile);
    }
    // The input is queued before the step so that the step works with it; the state read after
    // Play(p, n) is that of frame n.
    void Play(const ScriptPlayer& p, int frame) {
        p.QueueInput(frame, world());
        world().Step();
    }
};

// The script ends with a tap on frame 2, yet the last frame is 3, because the release counts too.
// The y of 20 from the top becomes 720 - 20 = 700 from the bottom.
TEST_F(ScriptPlayerTest, ATapPressesOnItsFrameAndReleasesOnTheNext) {
    ScriptPlayer p = Load("2 tap 100 20\n", false);
    EXPECT_EQ(p.lastFrame(), 3);
    Play(p, 1);
    EXPECT_FALSE(input().mouseHeld[0]);
    Play(p, 2);
    EXPECT_TRUE(input().mouseDown[0]);
    EXPECT_EQ(input().mousePos, (Vec2{100, 700}));
    Play(p, 3);
    EXPECT_TRUE(input().mouseUp[0]);
    EXPECT_FALSE(input().mouseHeld[0]);
    EXPECT_TRUE(input().touchList.empty());
}

TEST_F(ScriptPlayerTest, InMobileModeTapsAndTheMouseAreFingerZero) {
    // The world's input and the player each have their own mobile setting, and both are turned on
    // here.
    input().mobile = true;
    ScriptPlayer p = Load("1 tap 10 10\n3 mouse down 50 60\n4 mouse move 70 80\n5 mouse up 70 80\n", true);
    Play(p, 1);
    ASSERT_EQ(input().touchList.size(), 1u);
    EXPECT_EQ(input().touchList[0].fingerId, 0);
    EXPECT_EQ(input().touchList[0].position, (Vec2{10, 710}));
    Play(p, 2);
    EXPECT_EQ(input().touchList[0].phase, TouchPhase::Ended);
    Play(p, 3);
    Play(p, 4);
    // The tap's finger ended on frame 2 and has left the list by now, so the single entry is the
    // finger that the mouse command put down on frame 3.
    ASSERT_EQ(input().touchList.size(), 1u);
    EXPECT_EQ(input().touchList[0].phase, TouchPhase::Moved);
    EXPECT_EQ(input().touchList[0].position, (Vec2{70, 640}));
    Play(p, 5);
    EXPECT_EQ(input().touchList[0].phase, TouchPhase::Ended);
}

// Two fingers overlap while a key press and a wheel turn happen beside them. The key goes down on
// frame 2 and comes up on frame 3 without a line of its own, and finger 4 moves to y 720 - 40 =
// 680.
TEST_F(ScriptPlayerTest, FingersKeysAndWheelLandOnTheirFrames) {
    ScriptPlayer p = Load(
        "1 touch down 0 10 10\n1 touch down 4 20 20\n"
        "2 touch stay 0\n2 touch move 4 30 40\n2 key press escape\n"
        "3 touch up 0 10 10\n3 touch up 4 30 40\n3 wheel 2\n"
        "4 touch stay 9\n",
        false);
    Play(p, 1);
    ASSERT_EQ(input().touchList.size(), 2u);
    Play(p, 2);
    EXPECT_EQ(input().touchList[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(input().touchList[1].position, (Vec2{30, 680}));
    EXPECT_TRUE(input().keyDown[static_cast<size_t>(KeyCode::Escape)]);
    Play(p, 3);
    EXPECT_TRUE(input().keyUp[static_cast<size_t>(KeyCode::Escape)]);
    EXPECT_EQ(input().scroll.y, 2);
    EXPECT_EQ(input().touchList[0].phase, TouchPhase::Ended);
    // A touch that refers to a finger not on the screen is no parse error. It is logged only when
    // its frame is played, with the number of the script line, here the ninth.
    EXPECT_FALSE(Logged("finger 9 is not down"));
    Play(p, 4);
    EXPECT_TRUE(Logged("script line 9: finger 9 is not down"));
}

TEST_F(ScriptPlayerTest, OutputsComeBackByFrameInScriptOrder) {
    // The lines are deliberately not sorted by frame. The last frame comes from the first line,
    // and the two outputs of frame 5 keep their script order, dump before screenshot.
    ScriptPlayer p = Load("9 quit\n5 dump a.json\n5 screenshot a.png\n7 screenshot b.png\n", false);
    EXPECT_EQ(p.lastFrame(), 9);
    auto at5 = p.OutputsAt(5);
    ASSERT_EQ(at5.size(), 2u);
    EXPECT_EQ(at5[0].kind, Kind::Dump);
    EXPECT_EQ(at5[1].file, "a.png");
    EXPECT_EQ(p.OutputsAt(7).size(), 1u);
    EXPECT_TRUE(p.OutputsAt(8).empty());
    EXPECT_EQ(p.OutputsAt(9)[0].kind, Kind::Quit);
}

}  // namespace
}  // namespace crayonix
