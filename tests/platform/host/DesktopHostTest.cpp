#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/host/DesktopHost.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

class DesktopHostTest : public testing_support::TestWorld {};

TEST_F(DesktopHostTest, AnswersChannelAndConfigNameAndLogsEveryCallWithItsArguments) {
    DesktopHost host("huawei", "adconfig_test");
    EXPECT_EQ(host.CallString("GetChannel"), "huawei");
    EXPECT_EQ(host.CallString("GetJsonName"), "adconfig_test");
    EXPECT_EQ(host.CallString("GetLanguage"), "");
    host.Call("GoPrivacy");
    host.Call("ShowIntVideo", 1);
    host.Call("GoLLK", std::vector<std::string>{"com.example.paint", "Paint"});
    // A promoted name from a remote feed must not be able to start a log line of its own.
    host.Call("GoLLK", std::vector<std::string>{"id", "evil\nhost call: DoExit(1)\"\\"});

    // Integers are printed bare and strings in quotes, with newline, quote and backslash escaped,
    // so one call stays one log entry whatever its arguments hold.
    const std::vector<std::string> lines = {
        "host call: GetChannel()",
        "host call: GetJsonName()",
        "host call: GetLanguage()",
        "host call: GoPrivacy()",
        "host call: ShowIntVideo(1)",
        "host call: GoLLK(\"com.example.paint\", \"Paint\")",
        "host call: GoLLK(\"id\", \"evil\\nhost call: DoExit(1)\\\"\\\\\")",
    };
    std::vector<std::string> logged;
    for (const auto& e : Log::Captured())
        if (e.text.rfind("host call:", 0) == 0) logged.push_back(e.text);
    EXPECT_EQ(logged, lines);
    // The exit text above was only an argument, so it must not act as a call.
    EXPECT_FALSE(world().quitRequested());
}

TEST_F(DesktopHostTest, DoExitEndsTheProgramAfterTheFrame) {
    DesktopHost host("desktop", "adconfig");
    host.Call("DoExit", 1);
    EXPECT_TRUE(world().quitRequested());

    int quits = 0;
    // A supplied callback runs on each exit call, with no once-only guard, hence two.
    DesktopHost custom("desktop", "adconfig", [&] { ++quits; });
    custom.Call("DoExit", 1);
    custom.Call("DoExit", 1);
    EXPECT_EQ(quits, 2);
}

TEST_F(DesktopHostTest, BannerIsShownFromAddBannerUntilDestoryAds) {
    DesktopHost host("desktop", "adconfig");
    // Hides the fixture's Step() in this test; no frame is needed, since the flag changes within
    // Call.
    struct Step {
        const char* method;
        bool shownAfter;
    };
    // One host goes through all rows, so order matters. Repeating a show or a removal changes
    // nothing, and a banner can return after removal.
    const Step steps[] = {
        {"InitNativeAd", false}, {"AddBanner", true},   {"ShowNativeAd", true}, {"AddBanner", true},
        {"DestoryAds", false},   {"DestoryAds", false}, {"AddBanner", true},
    };
    for (const auto& s : steps) {
        host.Call(s.method, 1);
        EXPECT_EQ(host.bannerShown(), s.shownAfter) << "after " << s.method;
    }
}

}  // namespace
}  // namespace engine
