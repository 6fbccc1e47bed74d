// End-to-end: the real program plays the piano from a script of touches and mouse presses, and its
// screenshots show the held keys pressed and only those.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "e2e/ProgramRun.h"

namespace {

using namespace e2e;

// At 1280 x 720 the piano opens on white key 21 with ten 128-pixel white keys across, below a
// 144-pixel header; black keys fill the upper half of the keyboard (y 144 to 432).
constexpr int kKey = 128;
Box WhiteKeyLower(int key) {
    return {(key - 21) * kKey + 24, 460, kKey - 48, 200};
}
// The black key after white key `after`, inside its drawn body.
Box BlackKeyBody(int after) {
    return {(after - 21 + 1) * kKey - 30, 180, 60, 200};
}
std::string WhiteKeyPoint(int key) {
    return std::to_string((key - 21) * kKey + kKey / 2) + " 600";
}
std::string BlackKeyPoint(int after) {
    return std::to_string((after - 21 + 1) * kKey) + " 300";
}

class PianoE2eTest : public ProgramTest {
protected:
    int Play(const std::string& script) { return PlayFrom("PianoAsset/Scenes/PianoScene", script); }
};

TEST_F(PianoE2eTest, HeldKeysAreDrawnPressedAndLetGoWhenReleased) {
    std::ostringstream s;
    s << "5 screenshot " << File("idle.png")
      << "\n"
      // Three fingers hold white keys 23 and 27 and the black key after white key 24.
      << "10 touch down 0 " << WhiteKeyPoint(23) << "\n"
      << "10 touch down 1 " << WhiteKeyPoint(27) << "\n"
      << "10 touch down 2 " << BlackKeyPoint(24) << "\n"
      << "15 screenshot " << File("fingers.png") << "\n"
      << "20 touch up 0 " << WhiteKeyPoint(23) << "\n"
      << "20 touch up 1 " << WhiteKeyPoint(27) << "\n"
      << "20 touch up 2 " << BlackKeyPoint(24) << "\n"
      << "25 screenshot " << File("released.png")
      << "\n"
      // The mouse presses white key 28, then slides onto 29.
      << "30 mouse down " << WhiteKeyPoint(28) << "\n"
      << "35 mouse move " << WhiteKeyPoint(29) << "\n"
      << "40 screenshot " << File("mouse.png") << "\n"
      << "45 mouse up " << WhiteKeyPoint(29) << "\n"
      << "50 screenshot " << File("after.png") << "\n";
    ASSERT_EQ(Play(s.str()), 0) << ReadText(dir / "stderr.txt");

    const Picture idle = LoadPicture(dir / "idle.png");
    const Picture fingers = LoadPicture(dir / "fingers.png");
    const Picture released = LoadPicture(dir / "released.png");
    const Picture mouse = LoadPicture(dir / "mouse.png");
    const Picture after = LoadPicture(dir / "after.png");
    ASSERT_EQ(idle.w, 1280);
    ASSERT_EQ(idle.h, 720);

    struct Expect {
        const char* what;
        Box box;
        bool fingersDown, mouseDown;
    };
    const Expect keys[] = {
        {"white 23", WhiteKeyLower(23), true, false},      {"white 27", WhiteKeyLower(27), true, false},
        {"black after 24", BlackKeyBody(24), true, false}, {"white 22", WhiteKeyLower(22), false, false},
        {"white 25", WhiteKeyLower(25), false, false},     {"black after 21", BlackKeyBody(21), false, false},
        {"white 28", WhiteKeyLower(28), false, false},     {"white 29", WhiteKeyLower(29), false, true},
    };
    for (const Expect& k : keys) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(ChangedShare(idle, fingers, k.box) > 0.5, k.fingersDown);
        EXPECT_EQ(ChangedShare(idle, mouse, k.box) > 0.5, k.mouseDown);
        EXPECT_LT(ChangedShare(idle, released, k.box), 0.01);
        EXPECT_LT(ChangedShare(idle, after, k.box), 0.01);
    }
    // A pressed white key turns a warm yellow; an idle one is near white.
    const Box b = WhiteKeyLower(23);
    const auto& down = fingers.At(b.x + b.w / 2, b.y + 10);
    EXPECT_GT(down[0], 200);
    EXPECT_LT(down[2], 170);
    const auto& up = idle.At(b.x + b.w / 2, b.y + 10);
    EXPECT_GT(up[2], 220);

    const std::string log = ReadText(dir / "log.txt");
    EXPECT_EQ(log.find("piano: no sample"), std::string::npos) << log;
    EXPECT_EQ(log.find("error:"), std::string::npos) << log;
    EXPECT_NE(log.find("info: Touch index 2 ended at position (512.00, 420.00)"), std::string::npos);
}

}  // namespace
