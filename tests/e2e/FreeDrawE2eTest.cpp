// End-to-end: the real program draws on the drawing board from a script. A stroke and a stamp show
// in the screenshot, undo hides the stamp, and the trash dialog's yes button clears the board.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "e2e/ProgramRun.h"

namespace {

using namespace e2e;

// At 1280 x 720: the stamp tool is the fourth in the left column, undo and trash in the top row,
// the dialog's yes button left of the card's middle.
constexpr const char* kStampTool = "60 472";
constexpr const char* kUndo = "172 56";
constexpr const char* kTrash = "356 56";
constexpr const char* kYes = "550 444";
// Where the cursor waits during screenshots: over the thickness column, clear of the drawing.
constexpr const char* kAside = "1220 690";
const Box kStrokeBox{430, 285, 340, 30};
const Box kStampBox{870, 380, 60, 60};

class FreeDrawE2eTest : public ProgramTest {
protected:
    int Play(const std::string& script) { return PlayFrom("FreeDraw/FreeDraw", script); }
};

TEST_F(FreeDrawE2eTest, AStrokeAndAStampShowUndoHidesTheStampAndTrashClearsTheBoard) {
    std::ostringstream s;
    s << "3 mouse move " << kAside << "\n"
      << "5 screenshot " << File("blank.png") << "\n"
      << "10 mouse down 420 300\n";
    // A straight stroke to the right, 20 px a frame, with the marker and its first color.
    for (int i = 1; i <= 19; ++i) s << 10 + i << " mouse move " << 420 + 20 * i << " 300\n";
    s << "30 mouse up 800 300\n"
      << "35 tap " << kStampTool << "\n"
      << "40 tap 900 410\n"
      << "45 mouse move " << kAside << "\n"
      << "50 screenshot " << File("drawn.png") << "\n"
      << "55 tap " << kUndo << "\n"
      << "58 mouse move " << kAside << "\n"
      << "60 screenshot " << File("undone.png") << "\n"
      << "65 tap " << kTrash << "\n"
      << "70 screenshot " << File("dialog.png") << "\n"
      << "75 tap " << kYes << "\n"
      << "78 mouse move " << kAside << "\n"
      << "85 screenshot " << File("cleared.png") << "\n";
    ASSERT_EQ(Play(s.str()), 0) << ReadText(dir / "stderr.txt");

    const Picture blank = LoadPicture(dir / "blank.png");
    const Picture drawn = LoadPicture(dir / "drawn.png");
    const Picture undone = LoadPicture(dir / "undone.png");
    const Picture dialog = LoadPicture(dir / "dialog.png");
    const Picture cleared = LoadPicture(dir / "cleared.png");
    ASSERT_EQ(blank.w, 1280);

    EXPECT_GT(ChangedShare(blank, drawn, kStrokeBox), 0.25) << "the stroke shows";
    EXPECT_GT(ChangedShare(blank, drawn, kStampBox), 0.25) << "the stamp shows";
    // The stroke is the marker's first color, a warm red, along its whole length.
    for (int x : {450, 600, 750}) {
        const auto& px = drawn.At(x, 300);
        EXPECT_GT(px[0], 180) << "x " << x;
        EXPECT_LT(px[2], 120) << "x " << x;
    }

    EXPECT_LT(ChangedShare(blank, undone, kStampBox), 0.02) << "undo hides the stamp";
    EXPECT_GT(ChangedShare(blank, undone, kStrokeBox), 0.25) << "and keeps the stroke";
    EXPECT_GT(ChangedShare(undone, dialog, {440, 180, 400, 360}), 0.3) << "the trash dialog opens";

    EXPECT_LT(ChangedShare(blank, cleared, kStrokeBox), 0.02) << "yes clears the board";
    EXPECT_LT(ChangedShare(blank, cleared, {130, 110, 1020, 420}), 0.01)
        << "nothing left anywhere on the board";
    EXPECT_NE(ReadText(dir / "log.txt").find("Trash Confirm Dialog : Yes button clicked"), std::string::npos);
}

}  // namespace
