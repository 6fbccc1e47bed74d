// End-to-end: the real program tours the app as a child would, opening every activity and its inner
// screens from the menu and climbing back with the back key, with a screenshot in each; every screen
// shows something and each tour ends on the menu as it first showed.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/ProgramRun.h"

namespace {

using namespace e2e;

struct Step {
    const char* button;  // tapped in the scene before (the menu first)
    const char* scene;   // the scene it opens, as a dump names it
};
// A visit goes down from the menu by its steps and climbs back up by the back key, one press a level.
using Visit = std::vector<Step>;

// Every activity of the menu: a "coming soon" screen fails the tour. The tracing book's main scene
// answers the back key with its exit dialog, so its tour ends on the dialog's yes button.
const std::vector<Visit> kVisits = {
    {{"ColoringAButton", "SelectAlbum"}, {"Album1Button", "Album"}, {"Shape-1", "Game"}},
    {{"ColoringBButton", "SelectAlbumB"}, {"Album5Button", "AlbumB"}, {"Shape-1", "Game"}},
    {{"FreeDrawButton", "FreeDraw"}},
    {{"PianoButton", "PianoScene"}},
    {{"FingerPaintButton", "DrawPad"}},
    {{"PaintPadButton", "DrawPadRT"}},
    {{"PuzzleMode1", "ThemeSelectClassic"}, {"Theme1", "LevelSelect"}, {"Play", "GamePage"}},
    {{"PuzzleMode2", "ThemeSelect"}, {"Theme1", "LevelSelect"}, {"Play", "GamePage"}},
};

// Frames for a scene to open and settle (loading pauses, the game page's cover, advertisement
// waits), and for one press of the back key to land.
constexpr int kMenuOpenFrames = 120;
constexpr int kOpenFrames = 200;
constexpr int kBackFrames = 90;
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

class TourTest : public ProgramTest {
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

class AppTourE2eTest : public TourTest, public testing::WithParamInterface<Visit> {};

TEST_P(AppTourE2eTest, TheActivityOpensFromTheMenuAndTheBackKeyClimbsHomeALevelAPress) {
    const Visit& visit = GetParam();
    // Where each step's button is: the menu's from a dump at the frame of the tap, a deeper one from
    // a run that takes the steps before it.
    std::vector<std::string> taps;
    std::ostringstream way;
    int t = kSettledMenuFrame + 1;
    for (size_t d = 0; d < visit.size(); ++d) {
        const std::string file = File("where" + std::to_string(d) + ".json");
        ASSERT_NO_FATAL_FAILURE(Headless(way.str() + std::to_string(t) + " dump " + file + "\n"));
        taps.push_back(Centre(Dump(file).One(visit[d].button).box));
        way << t << " tap " << taps.back() << "\n";
        t += d == 0 ? kMenuOpenFrames : kOpenFrames;
    }

    // The menu as the child first sees it once the configuration is read and the promotion item is
    // up; the tour must come back to exactly this.
    std::ostringstream s;
    s << kSettledMenuFrame << " screenshot " << File("menu.png") << "\n";
    t = kSettledMenuFrame + 1;
    auto shot = [&](const std::string& name) {
        s << t << " screenshot " << File(name + ".png") << "\n" << t << " dump " << File(name + ".json") << "\n";
    };
    for (size_t d = 0; d < visit.size(); ++d) {
        s << t << " tap " << taps[d] << "\n";
        t += d == 0 ? kMenuOpenFrames : kOpenFrames;
        shot("in" + std::to_string(d));
        ++t;
    }
    for (size_t d = visit.size(); d-- > 0;) {
        s << t << " key press escape\n";
        t += kBackFrames;
        shot("up" + std::to_string(d));
        ++t;
    }
    ASSERT_NO_FATAL_FAILURE(Headless(s.str()));

    for (size_t d = 0; d < visit.size(); ++d) {
        SCOPED_TRACE(visit[d].scene);
        const std::string n = std::to_string(d);
        const Dump there(dir / ("in" + n + ".json"));
        EXPECT_EQ(there.scene, visit[d].scene);
        EXPECT_FALSE(there.Has("ComingSoon")) << "a placeholder";
        ExpectNotBlank(LoadPicture(dir / ("in" + n + ".png")));
        // One press of the back key from here lands one level up.
        EXPECT_EQ(Dump(dir / ("up" + n + ".json")).scene, d == 0 ? "menu" : visit[d - 1].scene);
    }
    const Picture home = LoadPicture(dir / "up0.png");
    ExpectNotBlank(home);
    // The menu as it first showed: at most a control's hover or pressed look may differ.
    EXPECT_LT(ChangedShare(LoadPicture(dir / "menu.png"), home), 0.01);
    EXPECT_EQ(ReadText(dir / "log.txt").find("DoExit"), std::string::npos) << "the tour left the app";
}

// The tracing book's main scene answers the back key with its exit dialog; its yes button leads home.
TEST_F(TourTest, TheTracingBookClimbsToItsExitDialogWhoseYesLeadsHome) {
    const std::vector<std::pair<const char*, const char*>> steps = {
        {"LettersButton", "Main"}, {"LowercaseButton", "LowercaseAlbum"}, {"Shape-1", "Game"}};
    std::ostringstream way;
    int t = kSettledMenuFrame + 1;
    for (size_t d = 0; d < steps.size(); ++d) {
        const std::string file = File("where" + std::to_string(d) + ".json");
        ASSERT_NO_FATAL_FAILURE(Headless(way.str() + std::to_string(t) + " dump " + file + "\n"));
        way << t << " tap " << Centre(Dump(file).One(steps[d].first).box) << "\n";
        t += d == 0 ? kMenuOpenFrames : kOpenFrames;
    }
    for (size_t d = steps.size(); d-- > 0;) {
        way << t << " key press escape\n" << t + kBackFrames << " dump " << File("up" + std::to_string(d) + ".json")
            << "\n";
        t += kBackFrames + 1;
    }
    ASSERT_NO_FATAL_FAILURE(Headless(way.str()));
    for (size_t d = 0; d < steps.size(); ++d) {
        SCOPED_TRACE(steps[d].second);
        EXPECT_EQ(Dump(dir / ("up" + std::to_string(d) + ".json")).scene,
                  d == 0 ? std::string(steps[0].second) : std::string(steps[d - 1].second));
    }
    const Dump dialog(dir / "up0.json");
    ASSERT_TRUE(dialog.Has("YesButton")) << "the exit dialog";
    way << t << " tap " << Centre(dialog.One("YesButton").box) << "\n"
        << t + kBackFrames << " screenshot " << File("home.png") << "\n"
        << t + kBackFrames << " dump " << File("home.json") << "\n";
    ASSERT_NO_FATAL_FAILURE(Headless(way.str()));
    EXPECT_EQ(Dump(dir / "home.json").scene, "menu");
    ExpectNotBlank(LoadPicture(dir / "home.png"));
    EXPECT_EQ(ReadText(dir / "log.txt").find("DoExit"), std::string::npos) << "the tour left the app";
}

INSTANTIATE_TEST_SUITE_P(Activities, AppTourE2eTest, testing::ValuesIn(kVisits),
                         [](const testing::TestParamInfo<Visit>& p) { return std::string(p.param.front().button); });

}  // namespace
