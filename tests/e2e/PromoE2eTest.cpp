// End-to-end: the real program with its bundled offline server shows the promotion item and list on
// the menu; the list slides out from the left edge, the item turns, and taps reach the host.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "e2e/ProgramRun.h"

namespace {

using namespace e2e;

struct Shown {
    Box box;
    std::string sprite;
    bool visible = false;
};

class PromoE2eTest : public ProgramTest {
protected:
    // Runs the program headless on the menu with `script` and `extra` arguments; it must succeed.
    std::string Run(const std::string& script, Args extra = {}) {
        const fs::path file = dir / ("script" + std::to_string(++runs) + ".txt");
        std::ofstream(file) << script;
        const fs::path log = dir / ("log" + std::to_string(runs) + ".txt");
        Args args = {"--headless", "--start-scene", "menu",     "--data-dir", (dir / "data").string(),
                     "--log",      log.string(),    "--script", file.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        const ProgramResult r = RunProgram(args, dir);
        EXPECT_EQ(r.status, 0) << r.err;
        return ReadText(log);
    }
    // The dumped object whose path ends in `suffix` under the promotion controller.
    static Shown Find(const std::string& dumpFile, const std::string& suffix) {
        const nlohmann::json doc = nlohmann::json::parse(ReadText(dumpFile));
        for (const auto& o : doc["objects"]) {
            const std::string path = o["path"];
            if (!path.starts_with("PushController/") || !path.ends_with(suffix)) continue;
            const auto& r = o["rect"];
            auto px = [&](const char* k) { return static_cast<int>(r[k].get<double>()); };
            return {{px("x"), px("y"), px("width"), px("height")}, o.value("sprite", ""), o["visible"]};
        }
        ADD_FAILURE() << "no " << suffix << " in " << dumpFile;
        return {};
    }
    static std::string Centre(const Box& b) {
        return std::to_string(b.x + b.w / 2) + " " + std::to_string(b.y + b.h / 2);
    }
    static bool OnScreen(const Box& b) {
        return b.x >= 0 && b.y >= 0 && b.x + b.w <= 1280 && b.y + b.h <= 720;
    }
    int runs = 0;
};

TEST_F(PromoE2eTest, ListSlidesOutItemTurnsAndTapsGoToTheHost) {
    Run("60 dump " + File("closed.json") + "\n");
    const Shown item = Find(File("closed.json"), "PushItem(Clone)");
    const Shown handle = Find(File("closed.json"), "Handle");
    const Shown slot = Find(File("closed.json"), "Slot1");
    // The item sits near the bottom-right corner, the closed list's handle at the left edge.
    EXPECT_TRUE(OnScreen(item.box));
    EXPECT_GE(item.box.w, 64);
    EXPECT_GT(item.box.x, 1280 - 260);
    EXPECT_GT(item.box.y, 720 - 260);
    EXPECT_EQ(handle.box.x, 0);
    EXPECT_GE(handle.box.w, 64);
    EXPECT_EQ(handle.sprite, "handle_out");
    EXPECT_LT(slot.box.x + slot.box.w, 0) << "the closed list is off screen";

    std::ostringstream s;
    s << "60 screenshot " << File("closed.png") << "\n"
      << "70 tap " << Centre(handle.box) << "\n"
      << "100 dump " << File("open.json") << "\n"
      << "100 screenshot " << File("open.png") << "\n";
    for (int f = 120; f <= 1920; f += 600)
        s << f << " dump " << File("item" + std::to_string(f) + ".json") << "\n";
    const std::string log = Run(s.str());
    const Shown open = Find(File("open.json"), "Slot1");
    ASSERT_TRUE(OnScreen(open.box));
    EXPECT_GE(open.box.w, 64);
    EXPECT_EQ(Find(File("open.json"), "Handle").sprite, "handle_in");
    const std::string icon = Find(File("open.json"), "Slot1/Icon").sprite;
    EXPECT_FALSE(icon.empty());
    EXPECT_GT(ChangedShare(LoadPicture(File("closed.png")), LoadPicture(File("open.png")), open.box), 0.3);
    std::set<std::string> turns;
    for (int f = 120; f <= 1920; f += 600)
        turns.insert(Find(File("item" + std::to_string(f) + ".json"), "PushItem(Clone)/Icon").sprite);
    EXPECT_GE(turns.size(), 2u) << "the item shows other apps in turn";
    EXPECT_EQ(log.find("读取"), std::string::npos) << log;

    // Taps on a slot and on the item reach the host as its promotion call.
    const std::string taps = Run("70 tap " + Centre(handle.box) + "\n100 tap " + Centre(open.box) +
                                 "\n110 tap " + Centre(item.box) + "\n");
    EXPECT_NE(taps.find("host call: GoLLK(\"org.crayonix." + icon + "\""), std::string::npos) << taps;
    int calls = 0;
    for (std::size_t at = taps.find("GoLLK"); at != std::string::npos; at = taps.find("GoLLK", at + 1))
        ++calls;
    EXPECT_EQ(calls, 2);
}

// From 4:3 to 21:9 the item and the closed list's handle stay clear of the menu's own buttons.
TEST_F(PromoE2eTest, PromotionKeepsClearOfTheMenuButtons) {
    for (auto [w, h] : {std::pair{960, 720}, {1280, 720}, {1680, 720}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const std::string file = File("menu" + std::to_string(w) + ".json");
        Run("60 dump " + file + "\n", {"--width", std::to_string(w), "--height", std::to_string(h)});
        const nlohmann::json doc = nlohmann::json::parse(ReadText(file));
        std::vector<std::pair<std::string, Box>> promo, menu;
        for (const auto& o : doc["objects"]) {
            if (!o["interactable"]) continue;
            const auto& r = o["rect"];
            auto px = [&](const char* k) { return static_cast<int>(r[k].get<double>()); };
            const std::string path = o["path"];
            const Box b{px("x"), px("y"), px("width"), px("height")};
            if (b.x + b.w <= 0) continue;  // the closed list's slots
            (path.starts_with("PushController/") ? promo : menu).emplace_back(path, b);
        }
        ASSERT_EQ(promo.size(), 2u) << "the item and the handle";
        // The menu itself, scaled down on narrow screens, keeps its controls big and apart.
        for (size_t i = 0; i < menu.size(); ++i) {
            const auto& [m, a] = menu[i];
            EXPECT_GE(std::min(a.w, a.h), 64) << m;
            for (size_t j = i + 1; j < menu.size(); ++j) {
                const auto& [n, b] = menu[j];
                EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
                    << m << " over " << n;
            }
        }
        for (const auto& [p, a] : promo) {
            EXPECT_GE(std::min(a.w, a.h), 64) << p;
            for (const auto& [m, b] : menu)
                EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h)
                    << p << " over " << m;
        }
    }
}

// The vivo channel's configuration has no promotion list: only the item shows.
TEST_F(PromoE2eTest, ChannelWithoutTheListShowsOnlyTheItem) {
    const std::string log = Run("60 dump " + File("vivo.json") + "\n", {"--channel", "vivo"});
    const nlohmann::json doc = nlohmann::json::parse(ReadText(File("vivo.json")));
    bool item = false, list = false;
    for (const auto& o : doc["objects"]) {
        const std::string path = o["path"];
        item = item || path.ends_with("PushItem(Clone)");
        list = list || path.find("PushList(Clone)") != std::string::npos;
    }
    EXPECT_TRUE(item);
    EXPECT_FALSE(list);
    EXPECT_NE(log.find("info: isSupportPush:False"), std::string::npos);
}

}  // namespace
