/*
 * Checks what the logo and the menu do to the shared configuration record at start-up, and how the
 * record's static settings behave. The logo swaps in a new record after its delay, and the menu
 * then writes the host's channel into that one. Simulated time passes only when a test steps the
 * world, so delays can be probed from both sides. The default host and the shared record are
 * static and outlive the objects that read them.
 */
#include <memory>
#include <string>

#include "ShellFixture.h"
#include "shell/Config.h"
#include "shell/Tintery/Logo.h"

namespace shell_test {
namespace {

class StartUpTest : public ShellTest {};

TEST_F(StartUpTest, LogoStartsAFreshConfigurationWithChannelQQAndMovesOn) {
    // Holding the old record keeps its address in use, so a new record can't land there and pass
    // for the old one in the pointer comparisons.
    std::shared_ptr<Config> before = Config::sharedConfig;
    // These three values differ from the defaults expected later, so a reused or copied record
    // would fail the checks.
    before->isShowAd = false;
    before->isLoadJson = true;
    before->Channel = "oppo";
    engine::SceneManager::Register("LogoNext", [](engine::World& w) { w.CreateObject("next"); });
    LoadScene("LogoTest", [](engine::World& w) {
        auto& logo = w.CreateObject("Logo").AddComponent<Tintery::Logo>();
        EXPECT_FLOAT_EQ(logo.sleepTime, 0.1f);
        logo.nextSceneName = "LogoNext";
    });
    Step();
    EXPECT_TRUE(Logged("Logo的start"));
    // The two waits straddle the 0.1 s delay: 0.08 s is too short, and 0.12 s in all is past it.
    StepSeconds(0.08);
    EXPECT_EQ(Config::sharedConfig, before) << "not before the delay";
    StepSeconds(0.04);

    ASSERT_NE(Config::sharedConfig, before);
    const Config& fresh = *Config::sharedConfig;
    EXPECT_EQ(fresh.Channel, "QQ");
    EXPECT_TRUE(fresh.isShowAd);
    EXPECT_TRUE(fresh.isDrawShow);
    EXPECT_TRUE(fresh.isJigsawShow);
    EXPECT_EQ(fresh.isIntVideo, 1);
    EXPECT_FALSE(fresh.isSupportPush);
    EXPECT_FALSE(fresh.isLoadJson);
    EXPECT_EQ(fresh.Host, Config::DefaultHost());
    EXPECT_EQ(activeScene(), "LogoNext");
}

TEST_F(StartUpTest, LogoWithoutNextSceneStays) {
    LoadScene("LogoTest", [](engine::World& w) { w.CreateObject("Logo").AddComponent<Tintery::Logo>(); });
    // One second is ten times the delay. The record is still replaced, but with no next scene set
    // nothing is loaded and nothing is logged as a problem.
    StepSeconds(1);
    EXPECT_EQ(Config::sharedConfig->Channel, "QQ");
    EXPECT_EQ(activeScene(), "LogoTest");
    EXPECT_TRUE(Complaints().empty());
}

// The app's first scene shows its logo for a moment, then the menu replaces "QQ" with the host's channel.
TEST_F(StartUpTest, AppStartsOnTheSplashAndReachesTheMenu) {
    host().SetAnswer("GetChannel", "xiaomi");
    Enter(kShellFirstScene);
    StepSeconds(1.0);
    EXPECT_EQ(activeScene(), kShellFirstScene);
    // The splash is still up at 1.0 s and gone by 1.6 s, so the change falls between the two.
    StepSeconds(0.6);
    EXPECT_EQ(activeScene(), "menu");
    EXPECT_EQ(Config::sharedConfig->Channel, "xiaomi");
}

TEST_F(StartUpTest, DefaultHostAlwaysEndsInASlashAndReachesTheCurrentRecord) {
    const std::string saved = Config::DefaultHost();
    Config::SetDefaultHost("file:///opt/crayonix/server");
    EXPECT_EQ(Config::DefaultHost(), "file:///opt/crayonix/server/");
    // The setter also updates the record already in use, not just those constructed later.
    EXPECT_EQ(Config::sharedConfig->Host, "file:///opt/crayonix/server/");
    EXPECT_EQ(Config().Host, "file:///opt/crayonix/server/");
    // The checks above are EXPECT and not ASSERT, so a failed one still lets this line restore the
    // static host.
    Config::SetDefaultHost(saved);
}

TEST_F(StartUpTest, RatedCreatesItsKeyOnFirstReadAndStoresWrites) {
    // This read has a side effect: it writes the key with 0. The fallback of -1 below tells that
    // stored 0 from a missing key.
    EXPECT_FALSE(Config::Rated());
    ASSERT_TRUE(store().HasKey("Rated"));
    EXPECT_EQ(store().GetInt("Rated", -1), 0);

    Config::setRated(true);
    EXPECT_EQ(store().GetInt("Rated"), 1);
    EXPECT_TRUE(Config::Rated());
    Config::setRated(false);
    EXPECT_EQ(store().GetInt("Rated", -1), 0);
    EXPECT_FALSE(Config::Rated());
}

}  // namespace
}  // namespace shell_test
