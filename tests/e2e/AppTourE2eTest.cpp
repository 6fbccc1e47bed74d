// End-to-end: the real program tours the app as a child would, opening every activity from the menu
// and coming back with the back key, with a screenshot in each; every screen shows something and the
// tour ends on the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/ProgramRun.h"

namespace {

using namespace e2e;

struct Activity {
    const char* button;  // on the menu
    const char* scene;   // the scene's name as a dump writes it
};

// An activity joins once it is built: a "coming soon" screen fails the tour. Letter tracing joins as
//   {"LettersButton", "Main"},
const Activity kActivities[] = {
    {"ColoringAButton", "SelectAlbum"},  {"ColoringBButton", "SelectAlbumB"},
    {"FreeDrawButton", "FreeDraw"},      {"PianoButton", "PianoScene"},
    {"FingerPaintButton", "DrawPad"},    {"PaintPadButton", "DrawPadRT"},
    {"PuzzleMode1", "ThemeSelectClassic"}, {"PuzzleMode2", "ThemeSelect"},
};

// Frames for an activity to open and settle (pauses, advertisement waits), and to come back.
constexpr int kOpenFrames = 120;
constexpr int kBackFrames = 60;
// The configuration is read and the promotion objects are up by then.
constexpr int kSettledMenuFrame = 60;

// A screen shows something: many colours, and no single one covering nearly all of it (a fresh
// drawing board is nine tenths empty paper).
void ExpectNotBlank(const Picture& p) {
    ASSERT_FALSE(p.px.empty());
    std::map<int, int> counts;
    for (const auto& px : p.px) ++counts[(px[0] >> 4) << 8 | (px[1] >> 4) << 4 | (px[2] >> 4)];
    int most = 0;
    for (const auto& [colour, n] : counts) most = std::max(most, n);
    EXPECT_GE(counts.size(), 16u) << "colours";
    EXPECT_LT(static_cast<double>(most) / static_cast<double>(p.px.size()), 0.95) << "share of one colour";
}

class AppTourE2eTest : public ProgramTest {
protected:
    // A headless run from the menu with its own data folder, playing `script`; it must succeed.
    void Headless(const std::string& script) {
        const fs::path file = dir / ("script" + std::to_string(++runs) + ".txt");
        std::ofstream(file) << script;
        const ProgramResult r = RunProgram({"--headless", "--start-scene", "menu", "--data-dir", File("data"),
                                            "--log", File("log.txt"), "--script", file.string()},
                                           dir);
        ASSERT_EQ(r.status, 0) << "script:\n" << script << "stderr:\n" << r.err;
    }
    int runs = 0;
};

TEST_F(AppTourE2eTest, EveryActivityOpensFromTheMenuAndTheBackKeyComesHome) {
    ASSERT_NO_FATAL_FAILURE(Headless("3 dump " + File("menu.json") + "\n"));
    const Dump menu(dir / "menu.json");

    // The menu as the child first sees it once the configuration is read and the promotion item is
    // up; the tour must come back to exactly this.
    std::ostringstream s;
    s << kSettledMenuFrame << " screenshot " << File("menu.png") << "\n";
    int t = kSettledMenuFrame + 1;
    for (const Activity& a : kActivities) {
        s << t << " tap " << Centre(menu.One(a.button).box) << "\n";
        t += kOpenFrames;
        s << t << " screenshot " << File(std::string(a.button) + ".png") << "\n"
          << t << " dump " << File(std::string(a.button) + ".json") << "\n";
        s << ++t << " key press escape\n";
        t += kBackFrames;
    }
    s << t << " screenshot " << File("home.png") << "\n" << t << " dump " << File("home.json") << "\n";
    ASSERT_NO_FATAL_FAILURE(Headless(s.str()));

    for (const Activity& a : kActivities) {
        SCOPED_TRACE(a.button);
        const Dump there(dir / (std::string(a.button) + ".json"));
        EXPECT_EQ(there.scene, a.scene);
        EXPECT_FALSE(there.Has("ComingSoon")) << "a placeholder";
        ExpectNotBlank(LoadPicture(dir / (std::string(a.button) + ".png")));
    }
    EXPECT_EQ(Dump(dir / "home.json").scene, "menu");
    const Picture home = LoadPicture(dir / "home.png");
    ExpectNotBlank(home);
    // The menu as it first showed: at most a control's hover or pressed look may differ.
    EXPECT_LT(ChangedShare(LoadPicture(dir / "menu.png"), home), 0.01);
    EXPECT_EQ(ReadText(dir / "log.txt").find("DoExit"), std::string::npos) << "the tour left the app";
}

}  // namespace
