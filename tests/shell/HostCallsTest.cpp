/*
 * Drives the ad and host-activity wrappers against a recording host and checks the method names,
 * call kinds and arguments that reach it. A case sets flags on the shared config, makes the call,
 * then reads the host's record. That record grows with each call, so the table-driven tests clear
 * it for each row. The last test runs the ad component through a scene start instead of calling
 * its functions directly.
 */
#include <functional>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "shell/AdsInit.h"
#include "shell/Config.h"
#include "shell/HostActivity.h"
#include "support/FakePromotion.h"

namespace shell_test {
namespace {

using engine::HostCall;
using engine::HostCallKind;

class HostCallsTest : public ShellTest {};

TEST_F(HostCallsTest, AdvertisingCallsNameTheirMethodWithArgumentOneAndStaySilentWhenAdsAreOff) {
    struct Case {
        const char* method;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"AddBanner", [] { AdsInit::InitBanner(); }},
        {"DestoryAds", [] { AdsInit::CloseBanner(); }},
        {"InitNativeAd", [] { AdsInit::InitNativeAds(); }},
        {"ShowNativeAd", [] { AdsInit::ShowNativeAds(7); }},
        {"HideNativeAd", [] { AdsInit::HideNativeAds(); }},
        {"InitIntAds", [] { AdsInit::InitIntAds(); }},
        {"ShowIntAds", [] { AdsInit::ShowIntAds(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // Without this the second row would find more than the single record it expects.
        host().Clear();
        Config::sharedConfig->isShowAd = true;
        c.call();
        ASSERT_EQ(host().calls().size(), 1u);
        const HostCall call = host().calls()[0];
        EXPECT_EQ(call.method, c.method);
        EXPECT_EQ(call.kind, HostCallKind::Int);
        // The caller's own parameter is not what goes out: ShowNativeAds(7) still records 1.
        EXPECT_EQ(call.arg, 1);

        // The record is not cleared before the second call, so a total still at 1 proves that
        // nothing was added with ads off.
        Config::sharedConfig->isShowAd = false;
        c.call();
        EXPECT_EQ(host().calls().size(), 1u);
    }
}

// 1 selects the plain interstitial pair and 0 sends nothing, while 2 and -1 both give the video
// pair, so a value need not be positive to mean video. isShowAd is left at its starting value.
TEST_F(HostCallsTest, InterstitialKindFollowsIsIntVideo) {
    struct Case {
        int32_t isIntVideo;
        std::vector<std::string> methods;
    };
    const Case cases[] = {
        {0, {}},
        {1, {"InitIntAds", "ShowIntAds"}},
        {2, {"InitIntVideoAds", "ShowIntVideo"}},
        {-1, {"InitIntVideoAds", "ShowIntVideo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.isIntVideo);
        host().Clear();
        Config::sharedConfig->isIntVideo = c.isIntVideo;
        AdsInit::InitIntAds();
        AdsInit::ShowIntAds();
        EXPECT_EQ(HostMethods(), c.methods);
    }
}

TEST_F(HostCallsTest, HostActivityCallsCarryTheirArguments) {
    host().SetAnswer("GetChannel", "huawei_store");
    host().SetAnswer("GetJsonName", "adconfig");
    EXPECT_EQ(HostActivity::GetChannel(), "huawei_store");
    EXPECT_EQ(HostActivity::GetJsonName(), "adconfig");
    HostActivity::DoExit();
    HostActivity::GoPrivacy();
    HostActivity::GoRate();
    HostActivity::GoLLK("com.example.app", "Bubbles");

    const auto calls = host().calls();
    // Stops here on a wrong count, because the checks below index up to calls[5]. The two queries
    // are recorded as well and take slots 0 and 1.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].kind, HostCallKind::String);
    EXPECT_EQ(calls[1].kind, HostCallKind::String);
    EXPECT_EQ(calls[2].method, "DoExit");
    EXPECT_EQ(calls[2].kind, HostCallKind::Int);
    EXPECT_EQ(calls[2].arg, 1);
    EXPECT_EQ(calls[3].method, "GoPrivacy");
    EXPECT_EQ(calls[3].kind, HostCallKind::Plain);
    EXPECT_EQ(calls[4].method, "GoRate");
    EXPECT_EQ(calls[4].kind, HostCallKind::Int);
    EXPECT_EQ(calls[4].arg, 1);
    EXPECT_EQ(calls[5].method, "GoLLK");
    EXPECT_EQ(calls[5].args, (std::vector<std::string>{"com.example.app", "Bubbles"}));
}

// As a scene component: the banner at scene start, and the promotion item hidden only on the
// album-set A screen of a channel with the promotion list.
TEST_F(HostCallsTest, AdsInitSceneStartOpensTheBannerAndHidesTheItemOnlyWhereAsked) {
    struct Case {
        const char* scene;
        bool push;
        bool itemShown;
    };
    for (const Case& c : {Case{"SelectAlbum", true, false}, Case{"SelectAlbum", false, true},
                          Case{"SelectAlbumB", true, true}}) {
        SCOPED_TRACE(std::string(c.scene) + (c.push ? " push" : ""));
        Config::sharedConfig->isSupportPush = c.push;
        Enter(c.scene);
        // Made after Enter, so the item belongs to the loaded scene and is there when the
        // component starts.
        engine::GameObject& item = world().CreateObject("item");
        testing_support::UsePromotion(world(), &item, nullptr);
        // Drops whatever entering the scene recorded, leaving only the component's own calls.
        host().Clear();
        world().CreateObject("Ads").AddComponent<AdsInit>();
        Step();
        EXPECT_EQ(HostMethods(), std::vector<std::string>{"AddBanner"});
        EXPECT_EQ(item.activeSelf(), c.itemShown);
    }
}

}  // namespace
}  // namespace shell_test
