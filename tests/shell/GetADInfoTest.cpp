#include <gmock/gmock.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "promo/PushController.h"
#include "shell/Config.h"
#include "shell/ConfigServer.h"
#include "support/ServerFixture.h"

namespace shell_test {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using Push::PushController;

// The menu's advertising configuration task against a real server.
class GetADInfoTest : public testing_support::ServerTest {
protected:
    void SetUp() override {
        ServerTest::SetUp();
        json config;
        for (const char* ch : {"vivo", "huawei", "xiaomi", "oppo"})
            config[ch] = Entry(true, true, true, 1, false);
        ServeConfig(config);
        for (const char* ch : {"vivo", "huawei", "xiaomi", "oppo"})
            ServeFeed(ch, {{"a.app", "a"}, {"b.app", "b"}});
    }
    // A fresh process whose menu starts with `channel` and runs until every download is over.
    void StartMenu(const std::string& channel) {
        NewProcess();
        engine::Log::StartCapture();  // this process's lines only
        host().SetAnswer("GetChannel", channel);
        host().Clear();
        Enter("menu");
        Settle();
    }
    std::vector<std::string> AdCalls() const {
        std::vector<std::string> out;
        for (const std::string& m : HostMethods())
            if (m != "GetChannel" && m != "GetJsonName") out.push_back(m);
        return out;
    }
    PushController& Controller() {
        EXPECT_TRUE(PushController::instance);
        return *PushController::instance;
    }
    const Config& cfg() const { return *Config::sharedConfig; }
};

TEST_F(GetADInfoTest, ChannelPicksItsEntryWithoutLowerCasing) {
    json config;
    const std::vector<std::pair<const char*, int>> entries = {
        {"vivo", 11}, {"huawei", 12}, {"xiaomi", 13}, {"oppo", 14}};
    for (auto [ch, v] : entries) config[ch] = Entry(true, true, true, v, false);
    ServeConfig(config);
    struct Case {
        const char* channel;
        const char* entry;
        int intVideo;
    };
    for (const Case& c : {Case{"vivo", "vivo", 11}, Case{"vivo_mi", "vivo", 11},
                          Case{"huawei_store", "huawei", 12}, Case{"honor", "huawei", 12},
                          Case{"xiaomi", "xiaomi", 13}, Case{"mi", "xiaomi", 13}, Case{"QQ", "oppo", 14},
                          Case{"", "oppo", 14}, Case{"Vivo", "oppo", 14}, Case{"Honor", "oppo", 14}}) {
        SCOPED_TRACE(std::string("channel \"") + c.channel + "\"");
        StartMenu(c.channel);
        EXPECT_TRUE(Logged(std::string("channel=") + c.entry));
        EXPECT_TRUE(cfg().isLoadJson);
        EXPECT_EQ(cfg().isIntVideo, c.intVideo);
    }
}

TEST_F(GetADInfoTest, LoadedConfigurationSetsAdvertisingUpLogsTheFlagsAndCreatesThePromotion) {
    struct Case {
        json entry;
        std::vector<std::string> calls;
        bool list;
    };
    const Case cases[] = {
        // All off: every advertising call is silent, and the item comes all the same.
        {Entry(false, false, false, 0, false), {}, false},
        {Entry(true, false, true, 2, false), {"AddBanner", "InitIntVideoAds", "InitNativeAd"}, false},
        {Entry(true, true, false, 1, true), {"AddBanner", "InitIntAds", "InitNativeAd"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.dump());
        ServeConfig({{"oppo", c.entry}});
        const int downloads = server.RequestsOf("/adconfig.json");
        StartMenu("oppo");
        EXPECT_TRUE(cfg().isLoadJson);
        EXPECT_EQ(cfg().isShowAd, c.entry["isShowAd"].get<bool>());
        EXPECT_EQ(cfg().isDrawShow, c.entry["isDrawShow"].get<bool>());
        EXPECT_EQ(cfg().isJigsawShow, c.entry["isJigsawShow"].get<bool>());
        EXPECT_EQ(cfg().isIntVideo, c.entry["isIntVideo"].get<int>());
        EXPECT_EQ(cfg().isSupportPush, c.entry["isSupportPush"].get<bool>());
        EXPECT_EQ(AdCalls(), c.calls);
        EXPECT_TRUE(Logged(c.entry.dump()));
        auto b = [](const json& v) { return v.get<bool>() ? "True" : "False"; };
        const std::vector<std::string> lines = {
            std::string("isShowAd:") + b(c.entry["isShowAd"]),
            std::string("isDrawShow:") + b(c.entry["isDrawShow"]),
            std::string("isJigsawShow:") + b(c.entry["isJigsawShow"]),
            "isIntVideo:" + std::to_string(c.entry["isIntVideo"].get<int>()),
            std::string("isSupportPush:") + b(c.entry["isSupportPush"])};
        std::vector<std::string> logged;
        for (const auto& e : engine::Log::Captured())
            if (e.text.starts_with("is")) logged.push_back(e.text);
        EXPECT_EQ(logged, lines);

        // The item at its corner of the parent, the list at the parent's left edge.
        ASSERT_TRUE(Controller().itemObj);
        const engine::Vec2 size = Controller().itemParent->rect().size();
        const engine::Transform& item = Controller().itemObj->transform();
        EXPECT_FLOAT_EQ(item.localPosition().x, size.x * 0.5f - 134);
        EXPECT_FLOAT_EQ(item.localPosition().y, -(size.y * 0.5f - 105));
        EXPECT_FLOAT_EQ(item.localScale().x, 1.1f);
        ASSERT_EQ(static_cast<bool>(Controller().listObj), c.list);
        if (c.list) {
            const engine::Transform& list = Controller().listObj->transform();
            EXPECT_FLOAT_EQ(list.localPosition().x, -0.5f * size.x);
            EXPECT_FLOAT_EQ(list.localPosition().y, -100);
            EXPECT_FLOAT_EQ(list.localScale().x, 1);
        }

        // The banner repeats every 30 s; returning to the menu does not download again.
        const int banners = host().CountOf("AddBanner");
        StepSeconds(30.1);
        EXPECT_EQ(host().CountOf("AddBanner"), banners + (c.entry["isShowAd"].get<bool>() ? 1 : 0));
        Enter("menu");
        Settle();
        EXPECT_EQ(server.RequestsOf("/adconfig.json"), downloads + 1);
        EXPECT_TRUE(Controller().itemObj->activeSelf());
    }
}

// No configuration: the advertising set-up with the flags as they are and the banner every 30 s, and
// no promotion; the next menu start downloads again, and this time it works.
TEST_F(GetADInfoTest, FailedDownloadFallsBackToTheDefaultsAndIsRetriedOnTheNextMenuStart) {
    struct Case {
        const char* name;
        std::function<void()> breakServer;
        bool feed;  // the feed is there for the promotion after the retry
    };
    const Case cases[] = {
        // The feed comes from the same server, and is fetched only once in a process.
        {"refused connection",
         [] { Config::sharedConfig->Host = testing_support::LocalServer::RefusingBase(); }, false},
        {"404", [this] { server.Remove("/adconfig.json"); }, true},
        {"trickling server",
         [this] {
             ConfigServer::documentOptions.totalTimeout = 300ms;
             server.Route("/adconfig.json", testing_support::LocalServer::Trickle(server));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewProcess();
        engine::Log::StartCapture();
        json good = {{"oppo", Entry(true, true, true, 2, true)}};
        c.breakServer();
        host().SetAnswer("GetChannel", "oppo");
        host().Clear();
        Enter("menu");
        ASSERT_TRUE(testing_support::StepUntil(world(), [this] { return Logged("读取ADJSON失败"); }));
        EXPECT_FALSE(cfg().isLoadJson);
        EXPECT_EQ(AdCalls(), (std::vector<std::string>{"AddBanner", "InitIntAds", "InitNativeAd"}));
        EXPECT_FALSE(Controller().itemObj);
        EXPECT_FALSE(Controller().listObj);
        host().Clear();
        StepSeconds(29.9);
        EXPECT_EQ(host().CountOf("AddBanner"), 0);
        StepSeconds(0.2);
        EXPECT_EQ(host().CountOf("AddBanner"), 1);

        // Mended, the server answers the next start of the menu in the same process.
        Config::sharedConfig->Host = server.base();
        ServeConfig(good);
        Enter("menu");
        Settle();
        EXPECT_TRUE(cfg().isLoadJson);
        EXPECT_EQ(cfg().isIntVideo, 2);
        EXPECT_EQ(static_cast<bool>(Controller().itemObj), c.feed);
        EXPECT_EQ(static_cast<bool>(Controller().listObj), c.feed);
        EXPECT_EQ(Logged("读取pushMsg失败"), !c.feed);
        ServeConfig({{"oppo", Entry(true, true, true, 1, false)}});
        for (const char* ch : {"oppo"}) ServeFeed(ch, {{"a.app", "a"}, {"b.app", "b"}});
    }
}

// A body that is not a JSON document stops the task before anything is applied: no flag, no
// advertising set-up, no banner timer, no promotion, and the next start tries again.
TEST_F(GetADInfoTest, BodyThatIsNoDocumentChangesNothing) {
    struct Case {
        const char* name;
        std::function<void()> serve;
    };
    const Case cases[] = {
        {"not JSON",
         [this] { server.Serve("/adconfig.json", "<html><body>Welcome</body></html>", "text/html"); }},
        {"100 MB without a length",
         [this] { server.Route("/adconfig.json", testing_support::LocalServer::Endless(100u << 20)); }},
        {"100 000 deep",
         [this] { server.Serve("/adconfig.json", std::string(100000, '[') + std::string(100000, ']')); }},
        {"deep inside the entry",
         [this] {
             server.Serve("/adconfig.json", R"({"oppo": {"isShowAd": false, "x": )" + std::string(5000, '[') +
                                                std::string(5000, ']') + "}}");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewProcess();
        c.serve();
        host().SetAnswer("GetChannel", "oppo");
        host().Clear();
        Enter("menu");
        Settle();
        EXPECT_FALSE(cfg().isLoadJson);
        EXPECT_TRUE(cfg().isShowAd);
        EXPECT_TRUE(AdCalls().empty());
        EXPECT_FALSE(Logged("读取ADJSON失败"));
        EXPECT_FALSE(Controller().itemObj);
        StepSeconds(31);
        EXPECT_TRUE(AdCalls().empty()) << "no banner timer";
    }
}

// A missing entry or key, or a value of another type, stops the task where it is met: the document
// counts as loaded and the flags read before keep their new values, but nothing is set up.
TEST_F(GetADInfoTest, BrokenEntryStopsAfterTheFlagsReadBeforeIt) {
    struct Case {
        const char* name;
        json doc;
        bool showAd, drawShow;
        int32_t intVideo;
    };
    json missingJigsaw = {
        {"isShowAd", false}, {"isDrawShow", false}, {"isIntVideo", 2}, {"isSupportPush", true}};
    json intAsText = Entry(false, false, false, 0, true);
    intAsText["isIntVideo"] = "2";
    json boolAsNumber = Entry(false, true, true, 2, true);
    boolAsNumber["isDrawShow"] = 0;
    json intTooBig = Entry(false, false, false, 0, true);
    intTooBig["isIntVideo"] = 4294967296LL;
    json intAsFloat = Entry(false, false, false, 0, true);
    intAsFloat["isIntVideo"] = 2.0;
    const Case cases[] = {
        {"no entry for the channel", {{"vivo", Entry(false, false, false, 0, true)}}, true, true, 1},
        {"entry is no object", {{"oppo", 1}}, true, true, 1},
        {"key missing", {{"oppo", missingJigsaw}}, false, false, 1},
        {"integer as text", {{"oppo", intAsText}}, false, false, 1},
        {"boolean as a number", {{"oppo", boolAsNumber}}, false, true, 1},
        {"integer over 32 bits", {{"oppo", intTooBig}}, false, false, 1},
        {"integer written as a fraction", {{"oppo", intAsFloat}}, false, false, 1},
        {"document is an array", json::array({1, 2}), true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ServeConfig(c.doc);
        StartMenu("oppo");
        EXPECT_TRUE(cfg().isLoadJson);
        EXPECT_EQ(cfg().isShowAd, c.showAd);
        EXPECT_EQ(cfg().isDrawShow, c.drawShow);
        EXPECT_EQ(cfg().isIntVideo, c.intVideo);
        EXPECT_FALSE(cfg().isSupportPush);
        EXPECT_TRUE(AdCalls().empty());
        EXPECT_FALSE(Logged("isShowAd:"));
        EXPECT_FALSE(Controller().itemObj);

        // The next menu start takes the loaded branch: the banner and its timer, no second download.
        host().Clear();
        Enter("menu");
        Settle();
        EXPECT_EQ(AdCalls(), c.showAd ? std::vector<std::string>{"AddBanner"} : std::vector<std::string>{});
        EXPECT_EQ(host().CountOf("GetJsonName"), 0);
    }
}

// A host that cannot name the file stops the task before any download.
TEST_F(GetADInfoTest, FailingHostCallStopsTheTaskBeforeTheDownload) {
    host().FailOn("GetJsonName");
    const int before = server.RequestsOf("/adconfig.json");
    StartMenu("oppo");
    EXPECT_EQ(server.RequestsOf("/adconfig.json"), before);
    EXPECT_FALSE(cfg().isLoadJson);
    EXPECT_TRUE(AdCalls().empty());
}

// Leaving the menu while the download runs ends the task: nothing arrives in the next scene.
TEST_F(GetADInfoTest, LeavingTheMenuBeforeTheAnswerAppliesNothing) {
    ConfigServer::documentOptions.totalTimeout = 300ms;
    server.Route("/adconfig.json", testing_support::LocalServer::Trickle(server));
    host().SetAnswer("GetChannel", "oppo");
    Enter("menu");
    Step(2);
    Enter("SelectAlbumB");
    Settle();
    StepSeconds(31);
    EXPECT_FALSE(Logged("读取ADJSON失败"));
    EXPECT_FALSE(cfg().isLoadJson);
    EXPECT_EQ(host().CountOf("AddBanner"), 0);
}

}  // namespace
}  // namespace shell_test
