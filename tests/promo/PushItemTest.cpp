#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "PromoFixture.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "shell/ConfigServer.h"
#include "shell/PromotionObjects.h"

namespace promo_test {
namespace {

using namespace std::chrono_literals;

class PushItemTest : public PromoTest {
protected:
    // The item of a feed of `apps`, made once the feed is in.
    PushItem& MakeItem(const std::vector<App>& apps) {
        ServeFeed("oppo", apps);
        StartController().CreateItem({0, 0, 0}, 1.1f);
        Settle();
        return Item();
    }
    // An icon that takes `delay` to come, so the item is there before its picture is.
    void SlowIcon(const std::string& path, std::chrono::milliseconds delay) {
        server.Route(path, [delay](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(delay);
            res.set_content(testing_support::PngFile(8, 8), "image/png");
        });
    }
    int IconRequests(const std::vector<App>& apps) {
        int n = 0;
        for (const App& a : apps) n += server.RequestsOf("/icons/" + a.icon + ".png");
        return n;
    }
};

TEST_F(PushItemTest, TapsOpenTheShownAppOnlyOnceItsIconIsThere) {
    ServeFeed("oppo", Apps(2));
    SlowIcon("/icons/a.png", 150ms);
    PushController& controller = StartController();
    controller.CreateItem({0, 0, 0}, 1.1f);
    ASSERT_TRUE(testing_support::StepUntil(world(), [&] { return static_cast<bool>(controller.itemObj); }));
    PushItem& item = Item();
    EXPECT_FALSE(item.isCanTouch);
    for (int held : {1, 6, 60}) Press(item.gameObject(), held);
    EXPECT_TRUE(GoLLKs().empty());
    EXPECT_FALSE(item.isCanTouch) << "still loading";

    Settle();
    ASSERT_TRUE(item.isCanTouch);
    ASSERT_TRUE(item.icon->sprite);
    EXPECT_EQ(item.icon->sprite->texture()->width(), 8);
    EXPECT_EQ(item.icon->sprite->pivot().x, 0.5f);
    for (int held : {1, 6, 60}) Press(item.gameObject(), held);
    EXPECT_EQ(GoLLKs(), (std::vector<std::string>(3, "a|a name")));
}

TEST_F(PushItemTest, ItemTurnsToAnotherEntryEveryChangeTimeSeconds) {
    const std::vector<App> apps = Apps(3);
    PushItem& item = MakeItem(apps);
    ASSERT_TRUE(item.isCanTouch);
    const int first = IconRequests(apps);
    StepSeconds(item.changeTime - 0.5);
    EXPECT_EQ(IconRequests(apps), first);
    StepSeconds(0.6);
    Settle();
    EXPECT_EQ(IconRequests(apps), first + 1);
    std::set<std::string> shown;
    for (int i = 0; i < 8; ++i) {
        StepSeconds(item.changeTime);
        Settle();
        ASSERT_TRUE(item.isCanTouch);
        shown.insert(item.id);
    }
    // Entries 0 and 1 of three; the last one is never picked.
    EXPECT_EQ(shown, (std::set<std::string>{"a", "b"}));
}

// A body that is not a sane picture is a failed icon: the item keeps what it showed, refuses taps
// and stops turning.
TEST_F(PushItemTest, BadIconKeepsThePreviousPictureAndStopsTheItem) {
    struct Case {
        const char* name;
        std::function<void()> breakIcon;
    };
    const Case cases[] = {
        {"HTML page",
         [this] { server.Serve("/icons/b.png", "<html><body>Not here</body></html>", "text/html"); }},
        {"60000 x 60000 picture",
         [this] { server.Serve("/icons/b.png", testing_support::PngClaiming(60000, 60000), "image/png"); }},
        {"2000 x 8 picture",
         [this] { server.Serve("/icons/b.png", testing_support::PngFile(2000, 8), "image/png"); }},
        {"cut-off picture",
         [this] {
             server.Serve("/icons/b.png", testing_support::PngFile(64, 64).substr(0, 60), "image/png");
         }},
        {"404", [this] { server.Remove("/icons/b.png"); }},
        {"100 MB without a length",
         [this] { server.Route("/icons/b.png", testing_support::LocalServer::Endless(100u << 20)); }},
        {"trickling server",
         [this] {
             ConfigServer::pictureOptions.totalTimeout = 300ms;
             server.Route("/icons/b.png", testing_support::LocalServer::Trickle(server));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewProcess();
        engine::Log::StartCapture();
        // a, then b on the first turn: with two entries each pick is the first of them.
        PushItem& item = MakeItem({{"a", "a"}, {"b", "b"}});
        ASSERT_TRUE(item.isCanTouch);
        const std::shared_ptr<engine::Sprite> shown = item.icon->sprite;
        c.breakIcon();
        Controller().pushInfoList = {{"b", "b", "b name"}, {"a", "a", "a name"}};
        StepSeconds(item.changeTime + 0.1);
        Settle();
        EXPECT_TRUE(Logged("读取iconName失败"));
        EXPECT_EQ(item.id, "b");
        EXPECT_FALSE(item.isCanTouch);
        EXPECT_EQ(item.icon->sprite, shown);
        Press(item.gameObject());
        EXPECT_TRUE(GoLLKs().empty());
        const int requests = server.RequestsOf("/icons/a.png") + server.RequestsOf("/icons/b.png");
        StepSeconds(3 * item.changeTime);
        Settle();
        EXPECT_EQ(server.RequestsOf("/icons/a.png") + server.RequestsOf("/icons/b.png"), requests)
            << "no more turns";
        // Nor after being hidden and shown again: only a cut-off load is picked up.
        PromotionObjects::ShowItem(false);
        PromotionObjects::ShowItem(true);
        Settle();
        EXPECT_EQ(server.RequestsOf("/icons/a.png") + server.RequestsOf("/icons/b.png"), requests);
    }
}

// Until its first icon is there the item draws nothing, so a failed first icon leaves no empty button.
TEST_F(PushItemTest, ItemShowsWithItsFirstIcon) {
    for (bool iconComes : {false, true}) {
        SCOPED_TRACE(iconComes ? "icon comes" : "icon fails");
        NewProcess();
        ServeFeed("oppo", Apps(2));
        if (!iconComes) server.Serve("/icons/a.png", "<html>gone</html>", "text/html");
        StartController().CreateItem({0, 0, 0}, 1.1f);
        Settle();
        PushItem& item = Item();
        EXPECT_EQ(item.isCanTouch, iconComes);
        EXPECT_EQ(item.face->color.a, iconComes ? 1 : 0);
        EXPECT_EQ(item.icon->color.a, iconComes ? 1 : 0);
    }
}

// The icon name is one path segment of the icon URL: it can name no other folder or server.
TEST_F(PushItemTest, IconNameStaysOneFileNameOnTheServer) {
    server.Serve("/icons/a b?c#d%.png", testing_support::PngFile(4, 4), "image/png");
    server.Serve("/adconfig.png", testing_support::PngFile(4, 4), "image/png");
    struct Case {
        const char* icon;
        bool shown;
    };
    for (const Case& c : {Case{"a b?c#d%", true}, Case{"../adconfig", false}, Case{"..\\adconfig", false},
                          Case{"http://example.com/x", false}}) {
        SCOPED_TRACE(c.icon);
        NewProcess();
        engine::Log::StartCapture();
        ServeFeed("oppo", {{"x", "x"}});
        server.Serve("/apk/oppo/pushMsg.json",
                     nlohmann::json{{"body", {{{"ID", "x"}, {"icon", c.icon}, {"name", "x"}}}}}.dump());
        StartController().CreateItem({0, 0, 0}, 1);
        Settle();
        EXPECT_EQ(Item().isCanTouch, c.shown);
        EXPECT_EQ(Logged("读取iconName失败"), !c.shown);
    }
    EXPECT_EQ(server.RequestsOf("/icons/a b?c#d%.png"), 1);
    EXPECT_EQ(server.RequestsOf("/adconfig.png"), 0);
}

// Hiding the item stops its tasks; shown again, it goes on loading and turning.
TEST_F(PushItemTest, HiddenItemPicksUpWhenShownAgain) {
    ServeFeed("oppo", Apps(3));
    SlowIcon("/icons/a.png", 100ms);
    SlowIcon("/icons/b.png", 100ms);
    PushController& controller = StartController();
    controller.CreateItem({0, 0, 0}, 1);
    ASSERT_TRUE(testing_support::StepUntil(world(), [&] { return static_cast<bool>(controller.itemObj); }));
    PushItem& item = Item();
    PromotionObjects::ShowItem(false);  // while its icon loads
    Settle();
    EXPECT_FALSE(item.isCanTouch);
    PromotionObjects::ShowItem(true);
    Settle();
    EXPECT_TRUE(item.isCanTouch);

    const int requests = server.RequestsOf("/icons/a.png") + server.RequestsOf("/icons/b.png");
    PromotionObjects::ShowItem(false);  // while it waits for its next turn
    StepSeconds(item.changeTime + 1);
    PromotionObjects::ShowItem(true);
    StepSeconds(item.changeTime + 1);
    Settle();
    EXPECT_EQ(server.RequestsOf("/icons/a.png") + server.RequestsOf("/icons/b.png"), requests + 1);
    EXPECT_TRUE(item.isCanTouch);
}

}  // namespace
}  // namespace promo_test
