// End-to-end: in the real program a finger traces the letters "l" (one straight path) and "o" (one
// round path) of the tracing book, the win dialog opens each time, and the next run shows their
// stars and traced colors in the album table.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "e2e/ProgramRun.h"
#include "platform/storage/SettingsStore.h"

namespace {

using namespace e2e;
using json = nlohmann::json;

// The game shows glyph units at 0.0105 world units, 72 pixels a world unit, round the middle of the
// 1280 x 720 window.
constexpr double kPixelsPerUnit = 0.0105 * 72;
constexpr std::array<int, 3> kRed{231, 76, 60};  // the first crayon, chosen when the game opens

struct Spot {
    double x = 0, y = 0;
};
Spot Glyph(double gx, double gy) {
    return {640 + gx * kPixelsPerUnit, 360 - gy * kPixelsPerUnit};
}
std::string At(Spot s) {
    std::ostringstream o;
    o << static_cast<int>(std::lround(s.x)) << " " << static_cast<int>(std::lround(s.y));
    return o.str();
}

class TracingE2eTest : public ProgramTest {
protected:
    ProgramResult Run(const std::string& script) {
        std::ofstream(dir / "script.txt") << script;
        return RunProgram({"--headless", "--start-scene", "Letterpath/Scenes/Main", "--data-dir",
                           File("data"), "--log", File("log.txt"), "--script", File("script.txt")},
                          dir);
    }
    static json Dump(const fs::path& file) { return json::parse(ReadText(file)); }
    // The dumped object whose path ends with `suffix`.
    static std::optional<json> Object(const json& dump, const std::string& suffix) {
        for (const auto& o : dump["objects"]) {
            const std::string path = o["path"];
            if (path.size() >= suffix.size() &&
                path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
                return o;
        }
        return std::nullopt;
    }
    static Spot Centre(const json& o) {
        const auto& r = o["rect"];
        return {r["x"].get<double>() + r["width"].get<double>() / 2,
                r["y"].get<double>() + r["height"].get<double>() / 2};
    }
    static bool Inside(const json& o, Spot s) {
        const auto& r = o["rect"];
        return s.x >= r["x"].get<double>() && s.y >= r["y"].get<double>() &&
               s.x <= r["x"].get<double>() + r["width"].get<double>() &&
               s.y <= r["y"].get<double>() + r["height"].get<double>();
    }
    // A finger from `from` frame on: down at the first point, one frame per point, up after the last.
    static std::string Stroke(int& frame, const std::vector<Spot>& points) {
        std::ostringstream s;
        s << frame++ << " mouse down " << At(points.front()) << "\n";
        for (size_t i = 1; i < points.size(); ++i) s << frame++ << " mouse move " << At(points[i]) << "\n";
        s << frame++ << " mouse up " << At(points.back()) << "\n";
        return s.str();
    }
};

TEST_F(TracingE2eTest, TracingLAndOOpensTheWinDialogAndTheNextRunShowsTheirStars) {
    // Where things are: the album buttons, and the thumbnails of l (page 1) and o (page 2).
    ASSERT_EQ(Run("5 dump " + File("main.json") + "\n10 tap 240 330\n60 dump " + File("page1.json") +
                  "\n61 key press right\n100 dump " + File("page2.json") + "\n101 quit\n")
                  .status,
              0);
    const auto lowercase = Object(Dump(dir / "main.json"), "/LowercaseButton");
    ASSERT_TRUE(lowercase);
    ASSERT_TRUE(Inside(*lowercase, {240, 330}));
    const auto l = Object(Dump(dir / "page1.json"), "/Shape-12");
    const auto o = Object(Dump(dir / "page2.json"), "/Shape-15");
    ASSERT_TRUE(l && o);

    // The child has come as far as l and o before (the shapes before them are not part of this).
    {
        engine::SettingsStore store(dir / "data" / "settings.db");
        store.SetInt("Lowercase-Shape-12-isLocked", 0);
        store.SetInt("Lowercase-Shape-15-isLocked", 0);
        ASSERT_TRUE(store.Save());
    }

    // With l and o open and not yet traced, the table opens on the page of the later one, o's.
    std::vector<Spot> round;  // o: once round anticlockwise from its top
    for (int i = 0; i <= 40; ++i) {
        const double a = (90 + 360.0 * i / 40) * 3.14159265358979 / 180;
        round.push_back(Glyph(125 * std::cos(a), -75 + 125 * std::sin(a)));
    }
    std::vector<Spot> down;  // l: one straight stroke from its top to the baseline
    for (int i = 0; i <= 30; ++i) down.push_back(Glyph(0, 300 - 500.0 * i / 30));
    std::ostringstream s;
    int f = 120;
    s << "10 tap 240 330\n60 tap " << At(Centre(*o)) << "\n90 dump " << File("game-o.json") << "\n";
    s << Stroke(f, round);
    s << f + 60 << " dump " << File("won-o.json") << "\n"
      << f + 60 << " screenshot " << File("won-o.png") << "\n";
    f += 70;
    s << f << " tap 510 519\n";  // the win dialog's album button
    f += 60;
    s << f << " key press left\n";
    f += 40;
    s << f << " tap " << At(Centre(*l)) << "\n";
    f += 40;
    s << f << " dump " << File("game-l.json") << "\n";
    f += 10;
    s << Stroke(f, down);
    s << f + 60 << " dump " << File("won-l.json") << "\n"
      << f + 60 << " screenshot " << File("won-l.png") << "\n";
    s << f + 61 << " quit\n";
    const ProgramResult first = Run(s.str());
    ASSERT_EQ(first.status, 0) << first.err;

    const json gameL = Dump(dir / "game-l.json");
    ASSERT_EQ(gameL["scene"], "Game");
    const auto startL = Object(gameL, "l-lower/Paths/Path-1-2/Start");
    ASSERT_TRUE(startL);
    EXPECT_TRUE(Inside(*startL, down.front())) << "the stroke starts on the start point of l";
    const auto startO = Object(Dump(dir / "game-o.json"), "o-lower/Paths/Path-1-2/Start");
    ASSERT_TRUE(startO);
    EXPECT_TRUE(Inside(*startO, round.front()));

    for (const char* won : {"won-l.json", "won-o.json"}) {
        const json d = Dump(dir / won);
        EXPECT_TRUE(Object(d, "Canvas/WinDialog/Panel")) << won;
        const auto album = Object(d, "WinDialog/Panel/AlbumButton");
        ASSERT_TRUE(album) << won;
        EXPECT_TRUE(Inside(*album, {510, 519}));
        for (const char* star : {"FirstStarFading/Lit", "SecondStarFading/Lit", "ThirdStarFading/Lit"})
            EXPECT_TRUE(Object(d, star) && Object(d, star)->value("visible", false)) << won << " " << star;
    }

    // The next run: the album shows both letters' stars, and o in the red it was traced in.
    const ProgramResult second =
        Run("10 tap 240 330\n60 dump " + File("again1.json") + "\n60 screenshot " + File("again1.png") +
            "\n61 key press left\n100 dump " + File("again2.json") + "\n101 quit\n");
    ASSERT_EQ(second.status, 0) << second.err;
    const json again1 = Dump(dir / "again1.json");
    const auto collected = Object(again1, "Canvas/CollectedStars");
    ASSERT_TRUE(collected);
    EXPECT_EQ((*collected)["text"], "6/78");
    const json again2 = Dump(dir / "again2.json");
    for (const auto& [page, id] : {std::pair{&again1, 15}, {&again2, 12}})  // it opens on o's page again
        for (const char* star : {"/Stars/FirstStar", "/Stars/SecondStar", "/Stars/ThirdStar"}) {
            const auto image = Object(*page, "/Shape-" + std::to_string(id) + star);
            ASSERT_TRUE(image) << id << star;
            EXPECT_EQ((*image)["sprite"], "star_on") << id << star;
        }
    const Picture table = LoadPicture(dir / "again1.png");
    const auto thumb = Object(again1, "/Shape-15");
    int red = 0;
    const auto& r = (*thumb)["rect"];
    for (int y = static_cast<int>(r["y"].get<double>()); y < r["y"].get<double>() + r["height"].get<double>();
         ++y)
        for (int x = static_cast<int>(r["x"].get<double>());
             x < r["x"].get<double>() + r["width"].get<double>(); ++x)
            if (Difference(table.At(x, y), kRed) <= 40) ++red;
    EXPECT_GT(red, 40) << "the o of the table is drawn in the crayon it was traced with";
}

}  // namespace
