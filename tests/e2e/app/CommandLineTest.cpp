/*
 * Feeds argument lists to ParseCommandLine and checks the options or the error message that come
 * back in the same result. The accepted lines are an empty one, for the defaults, and one that
 * sets nearly everything at once. The refused ones sit in a table beside a part of the message
 * each must give. The option names are written out by hand here, so a new option has to be added
 * to these lists to be covered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace crayonix {
namespace {

using Args = std::vector<std::string>;

TEST(CommandLineTest, DefaultsAreADesktopWindowOfTheUsualSize) {
    CommandLineResult r = ParseCommandLine({});
    ASSERT_TRUE(r.ok()) << r.error;
    const AppOptions& o = r.options;
    EXPECT_EQ(o.channel, "desktop");
    EXPECT_EQ(o.configName, "adconfig");
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_FALSE(o.headless || o.fullscreen || o.mobile || o.showAdSpace || o.help);
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_EQ(o.frames, 0);
    EXPECT_TRUE(o.dataDir.empty() && o.configHost.empty() && o.startScene.empty());
}

// Values come both as the next argument and after "=", mixed in one line to show that the two
// forms can stand side by side. --headless is accepted here because --frames and --script are also
// given.
TEST(CommandLineTest, EveryOptionInBothSpellings) {
    const Args args = {"--data-dir",
                       "/tmp/d",
                       "--channel=oppo",
                       "--config-name",
                       "ads_v2",
                       "--config-host=file:///srv/x/",
                       "--width",
                       "800",
                       "--height=600",
                       "--fullscreen",
                       "--mobile",
                       "--start-scene",
                       "menu",
                       "--seed",
                       "4294967295",
                       "--log=run.log",
                       "--headless",
                       "--frames",
                       "30",
                       "--screenshot",
                       "out.PNG",
                       "--script=s.txt",
                       "--show-ad-space"};
    CommandLineResult r = ParseCommandLine(args);
    ASSERT_TRUE(r.ok()) << r.error;
    const AppOptions& o = r.options;
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.channel, "oppo");
    EXPECT_EQ(o.configName, "ads_v2");
    EXPECT_EQ(o.configHost, "file:///srv/x/");
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    EXPECT_TRUE(o.fullscreen && o.mobile && o.headless && o.showAdSpace);
    EXPECT_EQ(o.startScene, "menu");
    // The largest value 32 bits can hold, 2^32 - 1. The table of bad lines refuses 4294967296, one
    // more, so the limit is pinned from both sides.
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.logFile, "run.log");
    EXPECT_EQ(o.frames, 30);
    // The capital extension is accepted and the name is kept as typed, while "shot.jpg" is refused
    // below.
    EXPECT_EQ(o.screenshot, "out.PNG");
    EXPECT_EQ(o.script, "s.txt");
}

TEST(CommandLineTest, BadCommandLinesSayWhatIsWrong) {
    struct Case {
        Args args;
        std::string error;  // a part of the message
    };
    const Case cases[] = {
        {{"--colour"}, "unknown option --colour"},
        {{"-h"}, "unknown option -h"},
        {{"menu"}, "unexpected argument menu"},
        {{"--width"}, "--width needs a value"},
        {{"--channel="}, "--channel needs a value"},
        {{"--width", "0"}, "--width must be a whole number"},
        {{"--height", "72O"}, "--height must be a whole number"},
        {{"--seed", "-1"}, "--seed must be a whole number"},
        {{"--seed", "4294967296"}, "--seed must be a whole number"},
        {{"--frames", "0"}, "--frames must be a whole number of at least 1"},
        {{"--screenshot", "shot.jpg"}, "--screenshot must name a .png file"},
        {{"--config-host", "ftp://example.org/"}, "--config-host must be an http://"},
        {{"--config-host", "file://"}, "--config-host must be an http://"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--headless", "--screenshot", "a.png"}, "--headless needs --frames N or --script FILE"},
    };
    for (const auto& c : cases) {
        CommandLineResult r = ParseCommandLine(c.args);
        // An empty message fails here too, since no expected text can be found in it. The trace
        // reads args[0], so every case needs at least one argument.
        EXPECT_NE(r.error.find(c.error), std::string::npos)
            << "args[0]=" << c.args[0] << " gave: " << r.error;
    }
    // Help wins over what else is wrong with the line, so `--help` always shows the text.
    EXPECT_TRUE(ParseCommandLine({"--headless", "--help"}).ok());
}

// The usage text is searched for each name, so its order and layout are free to change.
TEST(CommandLineTest, UsageNamesEveryOption) {
    const std::string usage = UsageText();
    for (const char* option :
         {"--data-dir", "--channel", "--config-name", "--config-host", "--width", "--height", "--fullscreen",
          "--mobile", "--start-scene", "--seed", "--log", "--headless", "--frames", "--screenshot",
          "--script", "--show-ad-space", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace crayonix
