// End-to-end tests: the real program, headless, driven by scripts and judged by its pictures, dumps,
// log and settings file.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/AdSpaceStrip.h"
#include "e2e/ProgramRun.h"
#include "platform/storage/SettingsStore.h"

namespace {

using namespace e2e;

// The splash shows for 1.5 s; by frame 120 the menu has been up for half a second.
constexpr int kMenuFrame = 120;

// Runs the real program inside the test's folder `dir`. All Headless runs of one test share the
// data folder below it, so settings saved by one run reach the next, while each run gets its own
// numbered script and log.
class E2eTest : public ProgramTest {
protected:
    using Result = ProgramResult;
    // Checks nothing itself, for tests that expect a failing status or choose their own log or
    // data folder. Entries of `env` have the form NAME=value.
    Result Run(const Args& args, const Args& env = {}) { return RunProgram(args, dir, env); }

    // A headless run with its own data folder and log, playing `script`; it must succeed.
    Result Headless(const std::string& script, Args extra = {}, const Args& env = {}) {
        // The counter goes up before any name is built, so log() names this run's log both in the
        // arguments below and after the return: the first run uses script1.txt and log1.txt.
        const fs::path file = dir / ("script" + std::to_string(++runs) + ".txt");
        std::ofstream(file) << script;
        Args args = {"--headless", "--data-dir", (dir / "data").string(), "--log", log().string(),
                     "--script",   file.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        Result r = Run(args, env);
        // A fatal ASSERT cannot stand in a function that returns a value, so a failed run is
        // recorded here and the test goes on.
        EXPECT_EQ(r.status, 0) << "script:\n" << script << "stderr:\n" << r.err;
        return r;
    }
    // Log of the latest Headless run. A plain Run does not move the number on, and a further
    // Headless run does, so read a log before starting the next run.
    fs::path log() const { return dir / ("log" + std::to_string(runs) + ".txt"); }

    // The menu's buttons are drawn where the dump puts them: their pictures stand out from the soft
    // backdrop around them, and their line-art icons bring dark outlines.
    void ExpectButtonDrawn(const Picture& p, const Dumped& d) {
        SCOPED_TRACE(d.path);
        const Box& b = d.box;
        // The backdrop samples lie up to 4 pixels outside the box, so the button needs that margin
        // inside the picture. A failure leaves only this helper; the caller goes on with its next
        // button.
        ASSERT_TRUE(b.x >= 4 && b.y >= 4 && b.x + b.w + 4 <= p.w && b.y + b.h + 4 <= p.h);
        EXPECT_GE(std::min(b.w, b.h), 64);  // big enough for small fingers
        // Average of four pixels just outside the corners. Each sample is divided before it is
        // added, so rounding can lose up to 3 a channel: four samples of 203 give 4 * 50 = 200.
        std::array<int, 3> backdrop{};
        for (auto [x, y] : {std::pair{b.x - 4, b.y - 4},
                            {b.x + b.w + 3, b.y - 4},
                            {b.x - 4, b.y + b.h + 3},
                            {b.x + b.w + 3, b.y + b.h + 3}})
            for (int c = 0; c < 3; ++c) backdrop[c] += p.At(x, y)[c] / 4;
        int unlike = 0, dark = 0;
        for (int y = b.y; y < b.y + b.h; ++y)
            for (int x = b.x; x < b.x + b.w; ++x) {
                const auto& px = p.At(x, y);
                unlike += Difference(px, backdrop) > 90;
                // Judged by the brightest channel, so a strong colour does not count as dark:
                // (200, 20, 20) fails the test, (60, 50, 40) passes it.
                dark += std::max({px[0], px[1], px[2]}) < 70;
            }
        // Kept as a double so that the counts divide to a fraction, not to 0. A 100 x 100 button
        // needs more than 4000 pixels unlike the backdrop and more than 50 dark ones.
        const double area = b.w * b.h;
        EXPECT_GT(unlike / area, 0.4);
        EXPECT_GT(dark / area, 0.005);
    }

    // Counts Headless runs within one test; gtest builds a new fixture for each test, so the
    // numbers start again at 1.
    int runs = 0;
};

TEST_F(E2eTest, TheHeadlessAppOpensOnTheMenuAndShowsItsButtons) {
    const std::string at = std::to_string(kMenuFrame);
    // Dump and screenshot come from the same frame, so the boxes of one fit the pixels of the
    // other.
    Headless(at + " dump " + File("menu.json") + "\n" + at + " screenshot " + File("menu.png") + "\n");
    Dump dump(dir / "menu.json");
    EXPECT_EQ(dump.scene, "menu");
    Picture shot = LoadPicture(dir / "menu.png");
    ASSERT_EQ(shot.w, 1280);
    ASSERT_EQ(shot.h, 720);

    std::vector<Dumped> buttons;
    std::vector<std::string> names;
    for (const auto& o : dump.objects)
        // The promotion panel lies partly off screen while closed; PromoE2eTest checks it.
        if (o.interactable && !o.path.starts_with("PushController/")) {
            buttons.push_back(o);
            names.push_back(o.name);
        }
    // Only these names are required. Other buttons may come and go, but whichever ones the dump
    // lists are still checked for their drawing below.
    for (const char* expected :
         {"ColoringAButton", "ColoringBButton", "FreeDrawButton", "PianoButton", "LettersButton",
          "PuzzleMode1", "PuzzleMode4", "MusicToggle", "PrivacyButton", "OpinionButton"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    for (const auto& b : buttons) ExpectButtonDrawn(shot, b);
    EXPECT_TRUE(ReadText(log()).find("info: host call: GetChannel()") != std::string::npos);

    // The clock is fixed: the same frame of another run, written by --screenshot, is the same picture.
    Run({"--headless", "--data-dir", File("data"), "--frames", at, "--screenshot", File("frames.png")});
    // With a tolerance of 0 and a share of exactly 0, a single differing pixel fails. This also
    // ties --frames to the script's count: both must mean the same frame.
    EXPECT_EQ(ChangedShare(shot, LoadPicture(dir / "frames.png"), {}, 0), 0.0);
}

TEST_F(E2eTest, PianoThenBackReturnsToTheMenu) {
    // This run only finds out where the piano button is. It starts on the menu, so frame 3 will
    // do; the runs below pass through the splash and wait for kMenuFrame.
    Headless("3 dump " + File("menu.json") + "\n", {"--start-scene", "menu"});
    const std::string piano = Centre(Dump(dir / "menu.json").One("PianoButton").box);
    // The piano draws its header with immediate-mode calls, so its back button is not an object:
    // it sits at the left of the header, centred at (50, 72) in a 1280 x 720 window.
    const std::string back = "50 72";

    // The same script is played without and with --mobile, so both ways of pointing must open the
    // piano and come back. The second round overwrites the files of the first.
    for (bool mobile : {false, true}) {
        SCOPED_TRACE(mobile ? "finger" : "mouse");
        const int t = kMenuFrame;
        std::ostringstream s;
        // With t = 120: menu picture at 120, piano tapped at 121, piano recorded at 180, back
        // tapped at 181, menu recorded at 240. The first picture precedes the tap, so no pressed
        // look gets into it.
        s << t << " screenshot " << File("before.png") << "\n"
          << t + 1 << " tap " << piano << "\n"
          << t + 60 << " screenshot " << File("piano.png") << "\n"
          << t + 60 << " dump " << File("in-piano.json") << "\n"
          << t + 61 << " tap " << back << "\n"
          << t + 120 << " screenshot " << File("after.png") << "\n"
          << t + 120 << " dump " << File("after.json") << "\n";
        Headless(s.str(), mobile ? Args{"--mobile"} : Args{});
        EXPECT_EQ(Dump(dir / "in-piano.json").scene, "PianoScene");
        EXPECT_EQ(Dump(dir / "after.json").scene, "menu");
        const Picture before = LoadPicture(dir / "before.png");
        EXPECT_GT(ChangedShare(before, LoadPicture(dir / "piano.png")), 0.1);
        // The menu again: at most a control's hover or pressed look may differ.
        EXPECT_LT(ChangedShare(before, LoadPicture(dir / "after.png")), 0.01);
    }
}

TEST_F(E2eTest, TheMusicSwitchIsKeptForTheNextRun) {
    const Args menu = {"--start-scene", "menu"};
    // Three runs on one data folder: this one shows the starting state, the second taps the
    // switch, and the third taps nothing, so it can show the new state only if it was stored.
    Headless("3 dump " + File("first.json") + "\n3 screenshot " + File("first.png") + "\n", menu);
    const Dumped toggle = Dump(dir / "first.json").One("MusicToggle");

    Headless("3 tap " + Centre(toggle.box) + "\n10 dump " + File("switched.json") + "\n10 screenshot " +
                 File("switched.png") + "\n",
             menu);
    Headless("3 dump " + File("again.json") + "\n3 screenshot " + File("again.png") + "\n", menu);

    const Picture first = LoadPicture(dir / "first.png");
    const Picture switched = LoadPicture(dir / "switched.png");
    const Picture again = LoadPicture(dir / "again.png");
    // Measured inside the toggle's box, since a change this small would vanish in a share of the
    // whole screen. The tap must alter over 5 percent of it, the restart less than 1 percent.
    EXPECT_GT(ChangedShare(first, switched, toggle.box), 0.05);
    EXPECT_LT(ChangedShare(switched, again, toggle.box), 0.01);
    // Only the switch changed; the promotion item appears at the right edge once its icon is there.
    EXPECT_EQ(ChangedShare(first, switched, {toggle.box.x + 200, 0, 800, 720}), 0.0);

    // Opened after the runs have ended, to check the stored value apart from its picture. The
    // default of -1 cannot be mistaken for the expected 0.
    engine::SettingsStore store(dir / "data" / "settings.db");
    EXPECT_TRUE(store.HasKey("MUSIC"));
    EXPECT_EQ(store.GetInt("MUSIC", -1), 0);
}

TEST_F(E2eTest, TheBackKeyOnTheMenuAsksTheHostToLeave) {
    // The dump at frame 100 is there to be missed: its file appears only if the program outlives
    // the key press.
    Headless("5 key press escape\n100 dump " + File("late.json") + "\n", {"--start-scene", "menu"});
    const std::string text = ReadText(log());
    // This has to hold for the next check to mean anything: without any DoExit in the log, find
    // and rfind would both return npos and compare equal.
    EXPECT_NE(text.find("info: host call: DoExit(1)"), std::string::npos);
    EXPECT_EQ(text.find("DoExit"), text.rfind("DoExit"));  // once for one press
    EXPECT_FALSE(fs::exists(dir / "late.json"));           // the program ended at the host's word
}

TEST_F(E2eTest, TheAdSpaceIsDrawnWhileTheBannerIsOn) {
    // The two runs differ only in --show-ad-space, so any difference between their pictures comes
    // from the strip.
    const Args base = {"--start-scene", "menu", "--channel", "vivo"};
    Args withStrip = base;
    withStrip.push_back("--show-ad-space");
    Headless("3 screenshot " + File("strip.png") + "\n", withStrip);
    // Checked before the second run, which would make log() name another file.
    EXPECT_NE(ReadText(log()).find("host call: AddBanner(1)"), std::string::npos);
    Headless("3 screenshot " + File("plain.png") + "\n", base);

    const Picture strip = LoadPicture(dir / "strip.png");
    const Picture plain = LoadPicture(dir / "plain.png");
    // Height and colour come from the program's own class, so the test follows a change of either.
    const int h = crayonix::AdSpaceStrip::StripHeight(720);
    const auto fill = crayonix::AdSpaceStrip::kFill;
    const std::array<int, 3> grey{fill.r, fill.g, fill.b};
    // Samples every seventh row, starting 2 rows inside the strip, in columns near the left and
    // right sides. The middle is left out because the lettering there is not plain grey.
    for (int y = 720 - h + 2; y < 720; y += 7)
        for (int x : {2, 100, 1180, 1277}) {
            EXPECT_EQ(Difference(strip.At(x, y), grey), 0) << x << "," << y;
            // The plain run must show something else at the same spot, or a grey scene could pass
            // for the strip.
            EXPECT_GT(Difference(plain.At(x, y), grey), 20) << x << "," << y;
        }
    // The strip says what it is, and the scene above it is untouched.
    int ink = 0;
    // Counts pixels far from the grey in the middle 400 columns, which is where the lettering is
    // expected.
    for (int y = 720 - h; y < 720; ++y)
        for (int x = 440; x < 840; ++x) ink += Difference(strip.At(x, y), grey) > 200;
    EXPECT_GT(ink, 100);
    // The box ends one row short of the strip's upper edge; above that no pixel may differ.
    EXPECT_EQ(ChangedShare(strip, plain, {0, 0, 1280, 720 - h - 1}, 0), 0.0);
}

TEST_F(E2eTest, BadCommandLinesAndScriptsExitWithStatus2) {
    std::ofstream(dir / "bad.txt") << "5 tap 10 10\n6 tapp 10 10\n";
    // The largest 32-bit int: it reads as a number, yet has to be refused as a frame.
    std::ofstream(dir / "bad-frame.txt") << "2147483647 key press escape\n";
    std::ofstream(dir / "long-line.txt") << "5 tap 10 10\n" << std::string(100000, '#') << "\n";
    struct Case {
        Args args;
        int status;
        // A part of the expected text, looked for in standard output and standard error together.
        std::string message;
        bool usage = false;  // the usage text comes with the message
    };
    // Usage text is expected only where the options themselves are wrong; a bad script or scene
    // name gets its message alone. /dev/zero never ends, so that script has to be refused by size,
    // as waiting for its end would hang.
    const Case cases[] = {
        {{"--bogus"}, 2, "unknown option --bogus", true},
        {{"--width", "wide"}, 2, "--width must be a whole number", true},
        {{"--headless"}, 2, "--headless needs --frames N or --script FILE", true},
        {{"--headless", "--script", File("bad.txt")}, 2, "line 2: unknown command 'tapp'"},
        {{"--headless", "--script", File("missing.txt")}, 2, "cannot read the script"},
        {{"--headless", "--script", File("bad-frame.txt")}, 2, "line 1: the frame number must be"},
        {{"--headless", "--script", dir.string()}, 2, "cannot read the script " + dir.string() + ": it is a folder"},
        {{"--headless", "--script", "/dev/zero"}, 2, "cannot read the script /dev/zero: it is larger than"},
        {{"--headless", "--script", File("long-line.txt")}, 2, "line 2: the line is longer than"},
        {{"--headless", "--frames", "1", "--start-scene", "Nowhere"}, 2, "no scene named \"Nowhere\""},
        {{"--help"}, 0, "--show-ad-space"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        Result r = Run(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE((r.out + r.err).find(c.message), std::string::npos) << r.out << r.err;
        // Looks at standard error only. The --help case has `usage` false, so its text must not
        // turn up there.
        EXPECT_EQ(r.err.find("Usage:") != std::string::npos, c.usage);
    }
}

TEST_F(E2eTest, ALogThatCannotBeWrittenIsSaidOnceOnTheTerminal) {
    // /dev/full opens normally but fails every write as a full disk would. Run is used because
    // Headless sets a log path of its own.
    Result r = Run({"--headless", "--start-scene", "menu", "--data-dir", File("data"), "--log", "/dev/full",
                    "--frames", "30"});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string said = "crayonix: cannot write the log file /dev/full";
    EXPECT_NE(r.err.find(said), std::string::npos) << r.err;
    // First and last occurrence are the same, so the message came once although the run lasts 30
    // frames.
    EXPECT_EQ(r.err.find(said), r.err.rfind(said));
}

TEST_F(E2eTest, AnOrdinaryBackKeyPressInAnActivityGoesBackToTheMenuAndNoFurther) {
    Headless("3 dump " + File("menu.json") + "\n", {"--start-scene", "menu"});
    const Dump menu(dir / "menu.json");
    // Nine runs, three hold times for each button. However long the key is held, it must count as
    // one press: a repeat would reach the menu and ask the host to leave.
    for (const char* button : {"FreeDrawButton", "ColoringAButton", "PianoButton"})
        for (int held : {1, 6, 60}) {
            SCOPED_TRACE(std::string(button) + ", held " + std::to_string(held) + " frames");
            std::ostringstream s;
            // Held for 60 frames, the key goes down at 61 and up at 121, which still leaves 79
            // frames before the dump at 200.
            s << "3 tap " << Centre(menu.One(button).box) << "\n"
              << "60 dump " << File("activity.json") << "\n"
              << "61 key down escape\n"
              << 61 + held << " key up escape\n"
              << "200 dump " << File("back.json") << "\n";
            Headless(s.str(), {"--start-scene", "menu"});
            // Shows that the tap opened something; otherwise a run that never left the menu would
            // pass the check after it.
            EXPECT_NE(Dump(dir / "activity.json").scene, "menu");
            // A program that left early never reaches frame 200 and writes no file, so stop here
            // before trying to read it.
            ASSERT_TRUE(fs::exists(dir / "back.json")) << "the program ended";
            EXPECT_EQ(Dump(dir / "back.json").scene, "menu");
            EXPECT_EQ(ReadText(log()).find("DoExit"), std::string::npos);
            // The name is used again in the next round, where a leftover file would hide a program
            // that ended early.
            fs::remove(dir / "back.json");
        }
}

TEST_F(E2eTest, AtAnyWindowShapeEveryControlOfEveryScreenIsOnScreen) {
    struct Size {
        int w, h;
    };
    // Very tall, very wide, square and the usual shape, each with three screens.
    for (const Size size : {Size{300, 4000}, Size{4000, 300}, Size{700, 700}, Size{1280, 720}})
        for (const char* scene : {"menu", "SelectAlbum", "FreeDraw/FreeDraw"}) {
            SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h) + " " + scene);
            Headless("3 dump " + File("shape.json") + "\n",
                     {"--start-scene", scene, "--width", std::to_string(size.w), "--height", std::to_string(size.h)});
            const Dump dump(dir / "shape.json");
            // Counted so that a dump without any controls fails instead of passing an empty loop.
            int controls = 0;
            for (const Dumped& o : dump.objects) {
                if (!o.interactable) continue;
                ++controls;
                // Only the centre has to be on screen, the point a tap aims at. A box 100 wide at
                // x = -40 has its centre at 10 and passes.
                const int cx = o.box.x + o.box.w / 2, cy = o.box.y + o.box.h / 2;
                EXPECT_TRUE(cx >= 0 && cx < size.w && cy >= 0 && cy < size.h)
                    << o.path << " at " << cx << ", " << cy;
            }
            EXPECT_GT(controls, 0);
        }
}

TEST_F(E2eTest, MissingContentOrAnUnwritableDataFolderDoNotStopTheApp) {
    // Content without fonts and without one picture of the menu.
    const fs::path built = fs::path(CRAYONIX_BINARY).parent_path() / "content";
    // Made of symbolic links, so the built content is neither copied nor changed. Whole folders
    // are linked where nothing is left out; ui is a real folder filled file by file, so that one
    // picture can be skipped.
    const fs::path content = dir / "content";
    fs::create_directories(content / "ui");
    for (const char* sub : {"audio", "server"}) fs::create_directory_symlink(built / sub, content / sub);
    for (const auto& f : fs::directory_iterator(built / "ui"))
        if (f.path().filename() != "menu_piano.png")
            fs::create_symlink(f.path(), content / "ui" / f.path().filename());
    // A data folder under a plain file can never be made.
    std::ofstream(dir / "plain-file") << "x";

    // Headless would pass a usable data folder, so the arguments are given in full. The log lies
    // outside the impossible folder and can still record the errors. CRAYONIX_CONTENT points the
    // program at the reduced content.
    Result r = Run({"--headless", "--start-scene", "menu", "--data-dir", File("plain-file/data"), "--log",
                    File("log.txt"), "--frames", "3", "--screenshot", File("shot.png")},
                   {"CRAYONIX_CONTENT=" + content.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string text = ReadText(dir / "log.txt");
    // Each of the three faults must leave its own trace in the log: the skipped picture, the
    // absent font and the settings file that cannot be opened.
    EXPECT_NE(text.find("warning: picture \"ui/menu_piano\" not loaded"), std::string::npos) << text;
    EXPECT_NE(text.find("ComicNeue"), std::string::npos) << text;
    EXPECT_NE(text.find("error: settings: cannot open"), std::string::npos) << text;
    const Picture shot = LoadPicture(dir / "shot.png");
    EXPECT_EQ(shot.w, 1280);  // and the menu was drawn all the same
}

}  // namespace
