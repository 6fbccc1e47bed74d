/*
 * Runs the promotion controller against a local HTTP server and checks how it chooses a feed,
 * reads it and makes its two widgets. The feed is put on the server first, because StartController
 * loads the holder scene and waits for the download at once. CreateItem and CreateList are
 * requests, so a test settles before it reads itemObj, listObj or the request counts. The
 * controller and its entries outlive a scene change, which is why tests that try several channels
 * or feeds begin each round with NewProcess.
 */
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "PromoFixture.h"
#include "shell/ConfigServer.h"

namespace promo_test {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

class PushControllerTest : public PromoTest {
protected:
    // Item and list hang side by side under itemParent, so a finished pair counts 2; a widget left
    // over from a replacement or a broken feed would raise the number.
    int Children() { return Controller().itemParent->childCount(); }
};

TEST_F(PushControllerTest, ChannelIsLowerCasedThenNormalisedForTheFeed) {
    struct Case {
        const char* channel;
        const char* feed;
    };
    // Vivo_Mi has to end as vivo although "mi" occurs in it too, and QQ, which names none of the
    // four feeds, falls back to oppo.
    for (const Case& c : {Case{"OPPO_Store", "oppo"}, Case{"Honor", "huawei"}, Case{"HUAWEI", "huawei"},
                          Case{"XiaoMi", "xiaomi"}, Case{"Vivo_Mi", "vivo"}, Case{"QQ", "oppo"}}) {
        SCOPED_TRACE(c.channel);
        NewProcess();
        ServeFeed(c.feed, Apps(2));
        // Two rounds fetch huawei and two fetch oppo, so the count is compared with its value
        // before the start and not with 1.
        const int before = server.RequestsOf(std::string("/apk/") + c.feed + "/pushMsg.json");
        StartController(c.channel);
        EXPECT_EQ(PushController::Channel, c.feed);
        EXPECT_EQ(server.RequestsOf(std::string("/apk/") + c.feed + "/pushMsg.json"), before + 1);
        EXPECT_TRUE(Controller().isGetPushInfo);
    }
}

TEST_F(PushControllerTest, EmptyChannelDelaysTheFeedUntilTheHostHasNamedOne) {
    ServeFeed("vivo", Apps(2));
    StartController("");
    // Thirty frames pass with the channel still empty. The controller must go on waiting, since
    // setting the channel afterwards has to start the download without another scene load.
    Step(30);
    EXPECT_EQ(server.RequestsOf("/apk/vivo/pushMsg.json"), 0);
    EXPECT_FALSE(Controller().isGetPushInfo);
    Config::sharedConfig->Channel = "vivo";
    Settle();
    EXPECT_EQ(server.RequestsOf("/apk/vivo/pushMsg.json"), 1);
    EXPECT_TRUE(Controller().isGetPushInfo);
}

TEST_F(PushControllerTest, FeedSkipsTheAppsOwnEntryAndTheItemAlwaysShowsTheFirstOfTwo) {
    // The app's own entry stands in the middle, so skipping it must not end the reading: B still
    // has to follow A.
    ServeFeed("oppo", {{"A", "a"}, {PushController::kOwnId, "own"}, {"B", "b"}});
    StartController();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"A", "B"}));
    // With two entries the only index that can be picked is 0, so no seed may bring up B. Each
    // round replaces the item of the round before, which is why Item() is looked up afresh.
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        world().random().Seed(seed);
        Controller().CreateItem({0, 0, 0}, 1);
        Settle();
        EXPECT_EQ(Item().id, "A");
        StepSeconds(10.5);  // a rotation, which again picks from 0 up to and excluding 1
        Settle();
        EXPECT_EQ(Item().id, "A");
        EXPECT_EQ(Item().name, "A name");
    }
    EXPECT_EQ(server.RequestsOf("/icons/own.png"), 0);
}

// A feed that cannot be read completely creates no item and no list in this process; entries before
// a broken element stay.
TEST_F(PushControllerTest, UnreadableFeedCreatesNoWidgets) {
    struct Case {
        const char* name;
        std::function<void()> serve;
        std::vector<std::string> kept;
        // True where the failure is logged as a failed download: 404, timeout and refused
        // connection. A reply whose content cannot be used leaves it false, and so does the
        // endless one.
        bool downloadFailed;
    };
    // The case lambdas hold this one by reference, so it has to stay in scope until the loop below
    // is done.
    auto feed = [this](json body) { server.Serve("/apk/oppo/pushMsg.json", json{{"body", body}}.dump()); };
    const json a = {{"ID", "A"}, {"icon", "a"}, {"name", "A name"}};
    const json c = {{"ID", "C"}, {"icon", "c"}, {"name", "C name"}};
    const Case cases[] = {
        {"element without a name",
         [&] {
             // Reading stops at B, which lacks its name: A is kept, and C is not reached although
             // it is complete.
             feed({a, {{"ID", "B"}, {"icon", "b"}}, c});
         },
         {"A"},
         false},
        {"name of another type",
         [&] {
             feed({a, {{"ID", "B"}, {"icon", "b"}, {"name", 5}}, c});
         },
         {"A"},
         false},
        {"element that is no object",
         [&] {
             feed({a, "B", c});
         },
         {"A"},
         false},
        {"no body", [this] { server.Serve("/apk/oppo/pushMsg.json", R"({"apps": []})"); }, {}, false},
        {"not JSON",
         [this] { server.Serve("/apk/oppo/pushMsg.json", "<html>oops</html>", "text/html"); },
         {},
         false},
        {"100 000 deep",
         [this] {
             // The brackets pair up, so this is well-formed JSON of 200 000 bytes; its nesting
             // depth alone has to make it fail.
             server.Serve("/apk/oppo/pushMsg.json", std::string(100000, '[') + std::string(100000, ']'));
         },
         {},
         false},
        {"100 MB without a length",
         [this] {
             server.Route("/apk/oppo/pushMsg.json", testing_support::LocalServer::Endless(100u << 20));
         },
         {},
         false},
        {"404", [this] { server.Remove("/apk/oppo/pushMsg.json"); }, {}, true},
        {"trickling server",
         [this] {
             // The shorter limit lets the round end by timeout after 300 ms.
             ConfigServer::documentOptions.totalTimeout = 300ms;
             server.Route("/apk/oppo/pushMsg.json", testing_support::LocalServer::Trickle(server));
         },
         {},
         true},
        {"refused connection",
         [] { Config::sharedConfig->Host = testing_support::LocalServer::RefusingBase(); },
         {},
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        NewProcess();
        engine::Log::StartCapture();
        ServeFeed("oppo", Apps(3));
        // Has to come after ServeFeed, which would otherwise put the good feed of three apps back
        // in place.
        k.serve();
        PushController& controller = StartController();
        controller.CreateItem({0, 0, 0}, 1);
        controller.CreateList(-100, 1);
        Settle();
        StepSeconds(1);
        // In the first three rounds A is in pushInfoList, yet no widget may appear: entries kept
        // from a broken feed do not make it a usable one.
        EXPECT_FALSE(controller.isGetPushInfo);
        EXPECT_EQ(Ids(), k.kept);
        EXPECT_EQ(Logged("读取pushMsg失败"), k.downloadFailed);
        EXPECT_FALSE(controller.itemObj);
        EXPECT_FALSE(controller.listObj);
        EXPECT_EQ(Children(), 0) << "no half-made widget";
    }
}

TEST_F(PushControllerTest, FeedWithNothingToPromoteCreatesNoItemAndAnEmptyList) {
    ServeFeed("oppo", {{PushController::kOwnId, "own"}});
    PushController& controller = StartController();
    // A feed left empty by the skipped own entry still counts as read. The list panel is therefore
    // made, while the item has no entry to show and is not.
    EXPECT_TRUE(controller.isGetPushInfo);
    controller.CreateItem({0, 0, 0}, 1);
    controller.CreateList(-100, 1);
    Settle();
    EXPECT_FALSE(controller.itemObj);
    ASSERT_TRUE(controller.listObj);
    EXPECT_TRUE(List().itemParent->gameObject().GetComponentsInChildren<PushItem>().empty());
}

// Each request replaces the widget before it, also when it comes while the feed is still on its way.
TEST_F(PushControllerTest, SecondCreateReplacesTheFirst) {
    for (bool feedFirst : {true, false}) {
        SCOPED_TRACE(feedFirst ? "after the feed" : "while the feed loads");
        NewProcess();
        ServeFeed("oppo", Apps(3));
        // StartController would settle and so finish the download; the scene is entered by hand to
        // allow requests while the feed is still loading.
        Config::sharedConfig->Channel = "oppo";
        Enter("PromoHolder");
        if (feedFirst) Settle();
        PushController& controller = Controller();
        controller.CreateItem({10, 0, 0}, 1);
        controller.CreateList(-100, 1);
        // This frame separates the two pairs of requests once the feed is in. In the other round
        // all four requests are made before it has arrived, and the later pair must win.
        if (feedFirst) Step();
        controller.CreateItem({20, 0, 0}, 1);
        controller.CreateList(-50, 1);
        Settle();
        EXPECT_EQ(Children(), 2);
        // One PushItem belongs to the item and three are the list's slots; `true` takes in hidden
        // ones, so a leftover widget cannot escape the count.
        EXPECT_EQ(controller.itemParent->gameObject().GetComponentsInChildren<PushItem>(true).size(),
                  1u + 3u);
        EXPECT_FLOAT_EQ(controller.itemObj->transform().localPosition().x, 20);
        EXPECT_FLOAT_EQ(controller.listObj->transform().localPosition().y, -50);
        controller.DestoryItemObj();
        controller.DestoryListObj();
        Step();
        EXPECT_EQ(Children(), 0);
    }
}

TEST_F(PushControllerTest, ReloadingTheHoldingSceneKeepsOneControllerAndOneFeed) {
    ServeFeed("oppo", Apps(3));
    PushController& first = StartController();
    first.CreateItem({0, 0, 0}, 1);
    Settle();
    for (int i = 0; i < 2; ++i) {
        // Each entry runs MakePushController again, so the surplus controller has to give way to
        // the first, which keeps its item and its entries.
        Enter("PromoHolder");
        Settle();
    }
    EXPECT_EQ(world().FindObjectsOfType<PushController>().size(), 1u);
    EXPECT_EQ(PushController::instance.get(), &first);
    EXPECT_EQ(server.RequestsOf("/apk/oppo/pushMsg.json"), 1);
    EXPECT_TRUE(first.itemObj) << "the item outlives the scene";
    EXPECT_EQ(Ids().size(), 3u) << "the list is never read twice";
}

}  // namespace
}  // namespace promo_test
