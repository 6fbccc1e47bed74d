/*
 * Reads the tune, tables and JSON feeds under the assets directory and checks them against what
 * the app expects. The helpers load a file and report problems as non-fatal failures, so a test
 * goes on with whatever could be read. The tests then use ASSERT where later lines depend on a key
 * or type being there, and EXPECT where further mistakes can still be listed in the same run.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "assets/tools/melody/MelodyParser.h"

// Checks on the source data in assets/ that the build itself cannot see: the contract with
// the app (names it loads) and with the configuration feed (keys and types it reads).

namespace {

// Paths are appended with a leading slash. The directory comes from a macro set by the build.
const std::string kAssets = CRAYONIX_ASSETS_DIR;

// A file that cannot be opened fails the test but still returns an empty string, which ReadTable
// turns into an empty map and ReadJson reports as invalid. Binary mode keeps line endings as they
// are on disk.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// First two columns of a table file; '#' starts a comment.
std::map<std::string, std::string> ReadTable(const std::string& path) {
    std::map<std::string, std::string> rows;
    std::istringstream lines(ReadFile(path));
    std::string line;
    while (std::getline(lines, line)) {
        // Without a '#', find returns npos and substr keeps the whole line. Blank and comment-only
        // lines then yield no name and are skipped.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string name, value;
        if (!(words >> name)) continue;
        EXPECT_TRUE(words >> value) << path << ": row '" << name << "' has no value";
        EXPECT_FALSE(rows.contains(name)) << path << ": '" << name << "' appears twice";
        // After a reported duplicate the later row wins.
        rows[name] = value;
    }
    return rows;
}

nlohmann::json ReadJson(const std::string& path) {
    // The last argument turns exceptions off, so bad input comes back as a discarded value.
    // Calling contains on that is false, which makes the callers' ASSERTs stop the test.
    nlohmann::json json = nlohmann::json::parse(ReadFile(path), nullptr, false);
    EXPECT_FALSE(json.is_discarded()) << path << " is not valid JSON";
    return json;
}

}  // namespace

TEST(ContentDataTest, BackgroundTuneParsesAndFitsTheLoopLength) {
    content::Melody melody = content::MelodyParser::Parse(ReadFile(kAssets + "/music/twinkle.txt"));
    EXPECT_GE(melody.Seconds(), 20.0);
    EXPECT_LE(melody.Seconds(), 40.0);
    // A remainder would put the restart in the middle of a bar, and the beat would stumble at each
    // repeat.
    EXPECT_EQ(melody.Ticks() % melody.TicksPerBar(), 0) << "the loop must end on a bar line";
}

TEST(ContentDataTest, PictureTableHasEveryNameTheMenusLoad) {
    std::map<std::string, std::string> pictures = ReadTable(kAssets + "/ui/pictures.txt");
    for (const char* role :
         {"menu_coloring_a", "menu_coloring_b", "menu_drawing", "menu_piano", "menu_letters",
          "menu_puzzle_jigsaw", "menu_puzzle_blocks", "menu_puzzle_sticker", "menu_puzzle_shapes",
          "menu_opinion", "menu_privacy", "back", "close", "music_on", "music_off", "logo"})
        EXPECT_TRUE(pictures.contains(role)) << role;
    // Checks the characters only. The dash is allowed because an emoji made of several code points
    // joins their codes with it.
    for (const auto& [name, hexcode] : pictures)
        EXPECT_TRUE(hexcode.find_first_not_of("0123456789ABCDEF-") == std::string::npos)
            << name << ": '" << hexcode << "' is not an upper-case OpenMoji hexcode";
}

TEST(ContentDataTest, AdConfigHasEveryChannelWithTypedFlags) {
    nlohmann::json config = ReadJson(kAssets + "/server/adconfig.json");
    for (const char* channel : {"vivo", "huawei", "xiaomi", "oppo"}) {
        SCOPED_TRACE(channel);
        // Must stop here on a missing channel: operator[] below would otherwise insert a null
        // entry.
        ASSERT_TRUE(config.contains(channel));
        const nlohmann::json& entry = config[channel];
        // The contains test has to come first, because operator[] on a const object requires the
        // key to exist.
        for (const char* flag : {"isShowAd", "isDrawShow", "isJigsawShow", "isSupportPush"})
            EXPECT_TRUE(entry.contains(flag) && entry[flag].is_boolean()) << flag;
        EXPECT_TRUE(entry.contains("isIntVideo") && entry["isIntVideo"].is_number_integer());
    }
}

TEST(ContentDataTest, PromotedAppsPointAtIconsTheBuildMakes) {
    std::map<std::string, std::string> icons = ReadTable(kAssets + "/server/icons.txt");
    for (const char* channel : {"vivo", "huawei", "xiaomi", "oppo"}) {
        SCOPED_TRACE(channel);
        nlohmann::json feed = ReadJson(kAssets + "/server/apk/" + channel + "/pushMsg.json");
        // The loop below needs an array of entries; a missing or differently typed body ends the
        // test.
        ASSERT_TRUE(feed.contains("body") && feed["body"].is_array());
        std::set<std::string> ids;
        for (const nlohmann::json& app : feed["body"]) {
            for (const char* key : {"ID", "name", "icon"})
                ASSERT_TRUE(app.contains(key) && app[key].is_string()) << key << " in " << app.dump();
            // insert reports false in `second` when the ID is already in the set. The app's own
            // entry is recorded here too, before it is skipped, so it counts towards the size
            // checked below.
            EXPECT_TRUE(ids.insert(app["ID"].get<std::string>()).second) << "duplicate " << app["ID"];
            // The app's own entry is skipped and never needs its icon.
            if (app["ID"] == "com.quillfern.crayonix") continue;
            EXPECT_TRUE(icons.contains(app["icon"].get<std::string>())) << app["icon"] << " is not in icons.txt";
        }
        // Enough entries for the three slots of the list and more, so a second opening shows others.
        EXPECT_GE(ids.size(), 4u);
    }
}
