// End-to-end: the real program plays the puzzle from scripts of drags whose positions come from its
// own dumps, and a solved level opens the victory scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/ProgramRun.h"

namespace {

using namespace e2e;

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
};

class PuzzleE2eTest : public ProgramTest {
protected:
    // Runs `script` from `scene`, each run with settings of its own, and returns the dump written at
    // `dumpFrame`.
    nlohmann::json RunAndDump(const std::string& scene, const std::string& script, int dumpFrame,
                              const Args& extra = {}) {
        const std::string run = std::to_string(++runs);
        const fs::path file = dir / ("script" + run + ".txt");
        const std::string dump = File("dump" + run + ".json");
        std::ofstream(file) << script << dumpFrame << " dump " << dump << "\n";
        Args args = {"--headless", "--start-scene", scene, "--seed", "7", "--data-dir", (dir / ("data" + run)).string(),
                     "--log", File("log" + run + ".txt"), "--script", file.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        EXPECT_EQ(RunProgram(args, dir).status, 0);
        return nlohmann::json::parse(ReadText(dump));
    }
    std::string Log() const { return ReadText(dir / ("log" + std::to_string(runs) + ".txt")); }

    static std::map<std::string, Rect> Named(const nlohmann::json& dump, const std::string& prefix) {
        std::map<std::string, Rect> out;
        for (const auto& o : dump["objects"]) {
            const std::string name = o["name"];
            if (name.rfind(prefix, 0) != 0) continue;
            const auto& r = o["rect"];
            out[name] = {r["x"], r["y"], r["width"], r["height"]};
        }
        return out;
    }
    static std::string Tap(int frame, const Rect& r) {
        std::ostringstream s;
        s << frame << " tap " << r.cx() << " " << r.cy() << "\n";
        return s.str();
    }
    // Press at `from`, slide and let go at `to`, 12 frames in all.
    static std::string DragLine(int frame, double fx, double fy, double tx, double ty) {
        std::ostringstream s;
        s << frame << " mouse down " << fx << " " << fy << "\n"
          << frame + 5 << " mouse move " << (fx + tx) / 2 << " " << (fy + ty) / 2 << "\n"
          << frame + 10 << " mouse move " << tx << " " << ty << "\n"
          << frame + 12 << " mouse up " << tx << " " << ty << "\n";
        return s.str();
    }

    int runs = 0;
};

// The dragged piece sits 250 pixels left of the finger, and a classic piece's position is its
// bottom-left corner: the finger goes 250 pixels right of the corner of its solved place.
TEST_F(PuzzleE2eTest, AClassicFourPieceLevelSolvedByDragsOpensTheVictoryScene) {
    // Built at 0.1 s, laid out in the tray at 0.2 s: frame 9 shows the pieces in their solved places.
    const auto solved = Named(RunAndDump("GamePage", "", 9), "part");
    ASSERT_EQ(solved.size(), 4u);
    const auto tray = Named(RunAndDump("GamePage", "", 60), "part");
    ASSERT_EQ(tray.size(), 4u);
    // Tray order is top to bottom; after each snap the rest close up into the first slots.
    std::vector<std::string> order;
    for (const auto& [name, r] : tray) order.push_back(name);
    std::sort(order.begin(), order.end(), [&](auto& a, auto& b) { return tray.at(a).y < tray.at(b).y; });
    const Rect first = tray.at(order.front());
    const double slotLeft = first.x, slotBottom = first.y + first.h;

    std::string script;
    int frame = 70;
    for (const std::string& name : order) {
        const Rect& piece = tray.at(name);
        const Rect& home = solved.at(name);
        script += DragLine(frame, slotLeft + piece.w / 2, slotBottom - piece.h / 2, home.x + 250, home.y + home.h);
        frame += 60;
    }
    const nlohmann::json end = RunAndDump("GamePage", script, frame + 60);
    EXPECT_EQ(end["scene"], "Vectory");
    const std::string log = Log();
    for (int i = 0; i < 4; ++i) EXPECT_NE(log.find("放置" + std::to_string(i) + "到位置"), std::string::npos) << i;
    EXPECT_NE(log.find("musicstr=musicc11"), std::string::npos);
}

// Color-block parts are centred on their position, so the finger goes 250 pixels right of the
// middle of the part's silhouette.
TEST_F(PuzzleE2eTest, AColorBlockLevelReachedFromTheMenuAndSolvedOpensTheVictoryScene) {
    std::string script;
    const auto modes = Named(RunAndDump("menu", script, 20), "PuzzleMode1");
    ASSERT_EQ(modes.size(), 1u);
    script += Tap(20, modes.begin()->second);
    const nlohmann::json themes = RunAndDump("menu", script, 70);
    ASSERT_EQ(themes["scene"], "ThemeSelectClassic");
    script += Tap(70, Named(themes, "Theme1").at("Theme1"));
    const nlohmann::json picker = RunAndDump("menu", script, 120);
    ASSERT_EQ(picker["scene"], "LevelSelect");
    script += Tap(120, Named(picker, "Play").at("Play"));
    // The figure is built no earlier than 3 s after the page opens; the tray is filled 0.1 s later.
    const nlohmann::json page = RunAndDump("menu", script, 340);
    ASSERT_EQ(page["scene"], "GamePage");
    const auto parts = Named(page, "part");
    const auto shadows = Named(page, "character");
    ASSERT_EQ(parts.size(), 2u);  // the tree: leaves and trunk
    ASSERT_EQ(shadows.size(), 2u);

    // After each snap the parts left close up into the first slot, where part 1 began.
    const Rect slot = parts.at("part1");
    int frame = 350;
    for (int k = 1; k <= 2; ++k) {
        const Rect& home = shadows.at("character" + std::to_string(k));
        script += DragLine(frame, slot.cx(), slot.cy(), home.cx() + 250, home.cy());
        frame += 60;
    }
    const nlohmann::json end = RunAndDump("menu", script, frame + 120);
    EXPECT_EQ(end["scene"], "Vectory");
    EXPECT_NE(Log().find("sortorder=20"), std::string::npos);
}

// The tray at every screen shape: each piece whole on the screen and on the tray's panel, for
// classic levels of 4, 9 and 16 pieces and a color-block level.
class PuzzleTrayE2eTest : public PuzzleE2eTest, public testing::WithParamInterface<int> {
protected:
    nlohmann::json RunAt(const std::string& scene, const std::string& script, int dumpFrame) {
        return RunAndDump(scene, script, dumpFrame, {"--width", std::to_string(GetParam()), "--height", "720"});
    }
    static Rect Only(const nlohmann::json& dump, const std::string& name) {
        const auto found = Named(dump, name);
        return found.count(name) ? found.at(name) : Rect{};
    }
    void ExpectTrayInside(const nlohmann::json& page, size_t pieces, const std::string& level) {
        ASSERT_EQ(page["scene"], "GamePage") << level;
        const double width = page["screen"]["width"], height = page["screen"]["height"];
        const Rect panel = Only(page, "TrayPanel");
        EXPECT_GE(panel.x, 0) << level;
        EXPECT_GE(panel.y, 0) << level;
        EXPECT_LE(panel.x + panel.w, width) << level;
        EXPECT_LE(panel.y + panel.h, height) << level;
        size_t seen = 0;
        for (const auto& o : page["objects"]) {
            const std::string name = o["name"];
            const auto& types = o["components"];
            if (name.rfind("part", 0) != 0 ||
                std::find(types.begin(), types.end(), "engine::SpriteRenderer") == types.end())
                continue;
            ++seen;
            const auto& r = o["rect"];
            const double x = r["x"], y = r["y"], w = r["width"], h = r["height"];
            EXPECT_GE(x, panel.x) << level << " " << name;
            EXPECT_GE(y, panel.y) << level << " " << name;
            EXPECT_LE(x + w, panel.x + panel.w) << level << " " << name;
            EXPECT_LE(y + h, panel.y + panel.h) << level << " " << name;
        }
        EXPECT_EQ(seen, pieces) << level;
    }
};

TEST_P(PuzzleTrayE2eTest, ClassicTraysOfFourNineAndSixteenPiecesLieWholeOnThePanel) {
    const nlohmann::json picker = RunAt("LevelSelect", "", 20);
    const Rect next = Only(picker, "Next"), play = Only(picker, "Play");
    const struct {
        int nexts;
        size_t pieces;
        const char* level;
    } levels[] = {{0, 4, "Fox"}, {4, 9, "Panda"}, {6, 16, "Tiger"}};
    for (const auto& l : levels) {
        std::string script;
        int frame = 20;
        for (int i = 0; i < l.nexts; ++i, frame += 10) script += Tap(frame, next);
        script += Tap(frame, play);
        // Past the loading pause and the tray's 0.5 s glides.
        const nlohmann::json page = RunAt("LevelSelect", script, frame + 150);
        ExpectTrayInside(page, l.pieces, l.level);
    }
}

TEST_P(PuzzleTrayE2eTest, AColorBlockTrayLiesWholeOnThePanel) {
    std::string script;
    script += Tap(20, Only(RunAt("menu", script, 20), "PuzzleMode1"));
    script += Tap(70, Only(RunAt("menu", script, 70), "Theme1"));
    script += Tap(120, Only(RunAt("menu", script, 120), "Play"));
    ExpectTrayInside(RunAt("menu", script, 340), 2, "Tree");
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, PuzzleTrayE2eTest, testing::Values(960, 1280, 1680));

}  // namespace
