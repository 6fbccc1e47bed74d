// End-to-end: the real program colors a picture of the coloring book from a script of taps, undoes
// and redoes the fill, keeps it for the next run, and clears it through the trash dialog.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <queue>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/ProgramRun.h"

namespace {

using namespace e2e;

// Where the coloring screen puts things at 1280 x 720: the picture is a 500-pixel square in the
// middle, the top row has back, undo, redo and trash, 80 pixels each from x = 16 with gaps.
constexpr int kPictureLeft = 390, kPictureTop = 110, kPictureSize = 500;
constexpr const char* kUndo = "160 56";
constexpr const char* kRedo = "252 56";
constexpr const char* kTrash = "344 56";
constexpr const char* kYes = "550 444";     // the dialog's green button
constexpr const char* kAlbum1 = "304 380";  // first cover of album selection
constexpr const char* kAlbum2 = "528 380";
constexpr const char* kCard = "640 356";    // the album table's card
constexpr const char* kAway = "30 690";     // the pointer parked off the picture, so its cursor hides nothing
constexpr std::array<int, 3> kRed{231, 76, 60};  // the first brush, chosen when the screen opens
constexpr std::array<int, 3> kWhite{255, 255, 255};
constexpr std::array<int, 3> kOrange{255, 146, 43};
constexpr std::array<int, 3> kYellow{255, 212, 59};
// The palette along the bottom: brush i (from 0, red) is centred at x = 200 + 80 i.
constexpr const char* kOrangeBrush = "280 672";
constexpr const char* kYellowBrush = "360 672";

struct Point {
    int x = 0, y = 0;  // picture pixels from the top-left
};

// The closed rooms of a line picture: 4-connected pure white regions the background does not reach.
struct Rooms {
    int w = 0, h = 0;
    std::vector<int> label;                 // -1 line, 0 background, 1.. rooms
    std::vector<std::vector<Point>> cores;  // per room, pixels whose 15-pixel square lies inside it

    explicit Rooms(const Picture& p) : w(p.w), h(p.h), label(static_cast<size_t>(p.w * p.h), -1) {
        auto white = [&](int x, int y) { return Difference(p.At(x, y), kWhite) == 0; };
        int next = 0;
        std::vector<int> sizes;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (!white(x, y) || label[Index(x, y)] != -1) continue;
                const int id = next++;
                int size = 0;
                std::queue<Point> q;
                q.push({x, y});
                label[Index(x, y)] = id;
                while (!q.empty()) {
                    const Point c = q.front();
                    q.pop();
                    ++size;
                    const Point n[4] = {{c.x + 1, c.y}, {c.x - 1, c.y}, {c.x, c.y + 1}, {c.x, c.y - 1}};
                    for (const Point& m : n)
                        if (m.x >= 0 && m.y >= 0 && m.x < w && m.y < h && label[Index(m.x, m.y)] == -1 &&
                            white(m.x, m.y)) {
                            label[Index(m.x, m.y)] = id;
                            q.push(m);
                        }
                }
                sizes.push_back(size);
            }
        // The corner's region is the background; rooms by size, largest first.
        const int background = label[Index(0, 0)];
        std::vector<int> order;
        for (int i = 0; i < next; ++i)
            if (i != background) order.push_back(i);
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return sizes[static_cast<size_t>(a)] > sizes[static_cast<size_t>(b)];
        });
        cores.resize(order.size());
        for (size_t r = 0; r < order.size(); ++r)
            for (int y = 8; y < h - 8; y += 8)
                for (int x = 8; x < w - 8; x += 8) {
                    bool inside = true;
                    for (int dy = -7; dy <= 7 && inside; ++dy)
                        for (int dx = -7; dx <= 7 && inside; ++dx)
                            inside = label[Index(x + dx, y + dy)] == order[r];
                    if (inside) cores[r].push_back({x, y});
                }
    }
    size_t Index(int x, int y) const { return static_cast<size_t>(y * w + x); }
};

class ColoringE2eTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        const Picture line =
            LoadPicture(fs::path(CRAYONIX_BINARY).parent_path() / "content/coloring/album1/1.png");
        ASSERT_EQ(line.w, 1024);
        rooms = std::make_unique<Rooms>(line);
        ASSERT_GE(rooms->cores.size(), 2u);
        ASSERT_FALSE(rooms->cores[0].empty());
        ASSERT_FALSE(rooms->cores[1].empty());
        // The menu's coloring book A button, wherever the menu puts it.
        ASSERT_EQ(Run("3 dump " + File("menu.json") + "\n").status, 0);
        const nlohmann::json menu = nlohmann::json::parse(ReadText(dir / "menu.json"));
        for (const auto& o : menu["objects"])
            if (o["name"] == "ColoringAButton") {
                const auto& r = o["rect"];
                coloringA =
                    std::to_string(static_cast<int>(r["x"].get<double>() + r["width"].get<double>() / 2)) +
                    " " +
                    std::to_string(static_cast<int>(r["y"].get<double>() + r["height"].get<double>() / 2));
            }
        ASSERT_FALSE(coloringA.empty());
    }

    Args RunArgs(const std::string& script) {
        std::ofstream(dir / "script.txt") << script;
        return {"--headless", "--start-scene", "menu", "--data-dir", File("data"), "--log",
                File("log.txt"), "--script", File("script.txt")};
    }
    ProgramResult Run(const std::string& script) { return RunProgram(RunArgs(script), dir); }
    // From the menu to picture 1 of album 1 again, on the next run: the picture as it shows.
    Picture Reopened(const std::string& then = "") {
        std::ostringstream s;
        s << ToPicture() << "240 mouse move " << kAway << "\n250 screenshot " << File("reopened.png") << "\n"
          << then << "400 quit\n";
        const ProgramResult r = Run(s.str());
        EXPECT_EQ(r.status, 0) << r.err;
        return LoadPicture(dir / "reopened.png");
    }
    // Screen pixel of a picture pixel.
    static std::string OnScreen(Point p) {
        return std::to_string(kPictureLeft + p.x * kPictureSize / 1024) + " " +
               std::to_string(kPictureTop + p.y * kPictureSize / 1024);
    }
    // Share of the room's core pixels that show `colour` in the screenshot.
    double Shows(const Picture& shot, size_t room, std::array<int, 3> colour) const {
        const auto& core = rooms->cores[room];
        int hits = 0;
        for (const Point& p : core) {
            const int x = kPictureLeft + p.x * kPictureSize / 1024,
                      y = kPictureTop + p.y * kPictureSize / 1024;
            if (Difference(shot.At(x, y), colour) <= 12) ++hits;
        }
        return static_cast<double>(hits) / static_cast<double>(core.size());
    }
    // From the menu to picture 1 of album 1; the coloring screen is up by frame 240.
    std::string ToPicture() const {
        return "10 tap " + coloringA + "\n40 tap " + kAlbum1 + "\n230 tap " + kCard + "\n";
    }

    std::unique_ptr<Rooms> rooms;
    std::string coloringA;
};

TEST_F(ColoringE2eTest, ATapColorsItsRoomUndoRedoAndTheNextRunKeepIt) {
    const Point tap = rooms->cores[0][rooms->cores[0].size() / 2];
    std::ostringstream s;
    s << ToPicture() << "240 mouse move " << kAway << "\n245 screenshot " << File("before.png") << "\n"
      << "250 tap " << OnScreen(tap) << "\n"
      << "252 screenshot " << File("next.png") << "\n"
      << "260 mouse move " << kAway << "\n"
      << "270 screenshot " << File("colored.png") << "\n"
      << "280 tap " << kUndo << "\n290 mouse move " << kAway << "\n"
      << "300 screenshot " << File("undone.png") << "\n"
      << "310 tap " << kRedo << "\n320 mouse move " << kAway << "\n"
      << "330 screenshot " << File("redone.png") << "\n340 quit\n";
    const ProgramResult first = Run(s.str());
    ASSERT_EQ(first.status, 0) << first.err;

    const Picture before = LoadPicture(dir / "before.png");
    const Picture colored = LoadPicture(dir / "colored.png");
    const Picture undone = LoadPicture(dir / "undone.png");
    const Picture redone = LoadPicture(dir / "redone.png");
    EXPECT_GT(Shows(before, 0, kWhite), 0.99);
    // Released in frame 251, filled and drawn in 252; only the cursor over the tap hides a little.
    EXPECT_GT(Shows(LoadPicture(dir / "next.png"), 0, kRed), 0.95) << "the frame after the tap";
    EXPECT_GT(Shows(colored, 0, kRed), 0.99) << "the tapped room";
    EXPECT_GT(Shows(colored, 1, kWhite), 0.99) << "another room of the figure";
    EXPECT_GT(Shows(undone, 0, kWhite), 0.99);
    EXPECT_GT(Shows(redone, 0, kRed), 0.99);
    EXPECT_GT(Shows(redone, 1, kWhite), 0.99);

    // A second run on the same settings: the table's card and the picture show the saved fill, and
    // the trash dialog's green button clears it.
    std::ostringstream t;
    t << "10 tap " << coloringA << "\n40 tap " << kAlbum1 << "\n"
      << "225 screenshot " << File("table.png") << "\n"
      << "230 tap " << kCard << "\n"
      << "250 mouse move " << kAway << "\n"
      << "260 screenshot " << File("reopened.png") << "\n"
      << "270 tap " << kTrash << "\n"
      << "285 screenshot " << File("dialog.png") << "\n"
      << "290 tap " << kYes << "\n"
      << "300 mouse move " << kAway << "\n"
      << "310 screenshot " << File("cleared.png") << "\n320 quit\n";
    const ProgramResult second = Run(t.str());
    ASSERT_EQ(second.status, 0) << second.err;

    const Picture table = LoadPicture(dir / "table.png");
    int redOnCard = 0;
    for (int y = 150; y < 560; ++y)
        for (int x = 430; x < 850; ++x) redOnCard += Difference(table.At(x, y), kRed) <= 12;
    EXPECT_GT(redOnCard, 2000) << "the card shows the picture in its saved colors";
    EXPECT_GT(Shows(LoadPicture(dir / "reopened.png"), 0, kRed), 0.99);
    EXPECT_GT(Shows(LoadPicture(dir / "reopened.png"), 1, kWhite), 0.99);
    EXPECT_LT(Shows(LoadPicture(dir / "dialog.png"), 0, kRed), 0.5) << "the dialog covers the picture";
    EXPECT_GT(Shows(LoadPicture(dir / "cleared.png"), 0, kWhite), 0.99);
    EXPECT_NE(ReadText(dir / "log.txt").find("Trash Confirm Dialog : Yes button clicked"), std::string::npos);
}

TEST_F(ColoringE2eTest, ARoomColoredTwiceShowsItsSecondColorAfterARestartAndUndoesToTheFirst) {
    const Point tap = rooms->cores[0][rooms->cores[0].size() / 2];
    std::ostringstream s;
    s << ToPicture() << "240 tap " << kOrangeBrush << "\n250 tap " << OnScreen(tap) << "\n"
      << "260 tap " << kYellowBrush << "\n270 tap " << OnScreen(tap) << "\n"
      << "280 mouse move " << kAway << "\n290 screenshot " << File("colored.png") << "\n300 quit\n";
    ASSERT_EQ(Run(s.str()).status, 0);
    EXPECT_GT(Shows(LoadPicture(dir / "colored.png"), 0, kYellow), 0.99);

    const Picture again = Reopened(std::string("260 tap ") + kUndo + "\n270 mouse move " + kAway +
                                   "\n280 screenshot " + File("undone.png") + "\n");
    EXPECT_GT(Shows(again, 0, kYellow), 0.99) << "the second fill";
    EXPECT_GT(Shows(LoadPicture(dir / "undone.png"), 0, kOrange), 0.99) << "undo after the restart";
}

TEST_F(ColoringE2eTest, AKillASecondAfterAFillKeepsTheFill) {
    const Point tap = rooms->cores[0][rooms->cores[0].size() / 2];
    std::ostringstream s;
    // Tapped in frame 250, filled in 252; one second later the program is killed.
    s << ToPicture() << "250 tap " << OnScreen(tap) << "\n312 dump " << File("a-second-later.json") << "\n"
      << "1000000 quit\n";
    const pid_t pid = StartProgram(RunArgs(s.str()), dir);
    ASSERT_GT(pid, 0);
    // The program's own frame clock decides the moment; this only waits for it to get there.
    for (int i = 0; i < 6000 && !fs::exists(dir / "a-second-later.json"); ++i) usleep(10000);
    const bool reached = fs::exists(dir / "a-second-later.json");
    kill(pid, SIGKILL);
    EXPECT_EQ(WaitProgram(pid, dir).status, 128 + SIGKILL);
    ASSERT_TRUE(reached) << "the program never reached frame 312";

    EXPECT_GT(Shows(Reopened(), 0, kRed), 0.99) << "the fill made a second before the kill";
}

TEST_F(ColoringE2eTest, ABackKeyWhileAnAlbumOpensLeavesEveryAlbumWithItsOwnPictures) {
    std::ostringstream s;
    s << "10 tap " << coloringA << "\n40 tap " << kAlbum1 << "\n60 key press escape\n"
      << "230 dump " << File("first.json") << "\n"
      << "240 tap 56 56\n"  // the table's back button
      << "300 tap " << kAlbum2 << "\n"
      << "490 dump " << File("second.json") << "\n500 quit\n";
    ASSERT_EQ(Run(s.str()).status, 0);
    EXPECT_EQ(nlohmann::json::parse(ReadText(dir / "first.json"))["scene"], "Album");
    EXPECT_EQ(nlohmann::json::parse(ReadText(dir / "second.json"))["scene"], "Album");
    const std::string log = ReadText(dir / "log.txt");
    EXPECT_EQ(log.find("There are no Shapes found"), std::string::npos);
    EXPECT_NE(log.find("strname=ShapesManager1(Clone)"), std::string::npos);
}

TEST_F(ColoringE2eTest, AStoreThatCanOnlyBeReadStillShowsTheSavedColoring) {
    const Point tap = rooms->cores[0][rooms->cores[0].size() / 2];
    ASSERT_EQ(Run(ToPicture() + "250 tap " + OnScreen(tap) + "\n300 quit\n").status, 0);

    // The data folder can be read but not written: for root, whom no permission stops, the program
    // runs as nobody; its pictures and log go to a folder anyone may write.
    const fs::path out = dir / "out";
    fs::create_directories(out);
    fs::permissions(out, fs::perms::all);
    Args through;
    if (geteuid() == 0)
        through = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    else
        fs::permissions(dir / "data", fs::perms::owner_read | fs::perms::owner_exec);
    std::ostringstream s;
    s << ToPicture() << "240 mouse move " << kAway << "\n250 screenshot " << (out / "reopened.png").string()
      << "\n260 quit\n";
    std::ofstream(dir / "script.txt") << s.str();
    const ProgramResult r = WaitProgram(
        StartProgram({"--headless", "--start-scene", "menu", "--data-dir", File("data"), "--log",
                      (out / "log.txt").string(), "--script", File("script.txt")},
                     dir, {}, through),
        dir);
    fs::permissions(dir / "data", fs::perms::owner_all);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_GT(Shows(LoadPicture(out / "reopened.png"), 0, kRed), 0.99) << "the saved fill shows";
    const std::string log = ReadText(out / "log.txt");
    EXPECT_NE(log.find("changes will not be kept"), std::string::npos) << log;
}

}  // namespace
