/*
 * Checks the process-wide bridge through which game code calls its host, using a host that records
 * calls instead of acting on them. A test installs its own host with SetInstance, makes calls
 * through Instance, as game code would, and reads the record from the shared pointer it kept. The
 * last test adds a component to show what a failing call does to a running world.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/host/HostBridge.h"
#include "platform/host/RecordingHost.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

class HostBridgeTest : public testing_support::TestWorld {};

TEST_F(HostBridgeTest, RecordsEveryCallInOrderWithItsArguments) {
    auto host = std::make_shared<RecordingHost>();
    HostBridge::SetInstance(host);
    // Must be taken after SetInstance, because it refers to whichever host is installed at that
    // moment.
    HostBridge& bridge = HostBridge::Instance();
    bridge.Call("DoExit");
    bridge.Call("SetOrientation", -7);
    bridge.Call("Share", std::vector<std::string>{"picture.png", "", "ünïcode"});
    bridge.CallString("GetLanguage");
    bridge.Call("DoExit");

    struct Expected {
        std::string method;
        HostCallKind kind;
        int32_t arg;
        std::vector<std::string> args;
    };
    // Fields a call form doesn't use stay at 0 or empty. The empty string in the middle must keep
    // its place among the arguments.
    const std::vector<Expected> expected = {
        {"DoExit", HostCallKind::Plain, 0, {}},
        {"SetOrientation", HostCallKind::Int, -7, {}},
        {"Share", HostCallKind::Strings, 0, {"picture.png", "", "ünïcode"}},
        {"GetLanguage", HostCallKind::String, 0, {}},
        {"DoExit", HostCallKind::Plain, 0, {}},
    };
    const std::vector<HostCall> calls = host->calls();
    // Stops here on a mismatch, as the loop indexes both lists by the same position.
    ASSERT_EQ(calls.size(), expected.size());
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].method, expected[i].method);
        EXPECT_EQ(calls[i].kind, expected[i].kind);
        EXPECT_EQ(calls[i].arg, expected[i].arg);
        EXPECT_EQ(calls[i].args, expected[i].args);
    }
    EXPECT_EQ(host->CountOf("DoExit"), 2);
    EXPECT_EQ(host->CountOf("Missing"), 0);

    host->Clear();
    EXPECT_TRUE(host->calls().empty());
}

TEST_F(HostBridgeTest, AnswersComeFromTheMapAndAreEmptyOtherwise) {
    auto host = std::make_shared<RecordingHost>();
    HostBridge::SetInstance(host);
    host->SetAnswer("GetLanguage", "fr");
    host->SetAnswer("GetLanguage", "de");  // the latest answer wins
    EXPECT_EQ(HostBridge::Instance().CallString("GetLanguage"), "de");
    EXPECT_EQ(HostBridge::Instance().CallString("GetDeviceName"), "");
    // A query without a prepared answer is still recorded.
    EXPECT_EQ(host->CountOf("GetDeviceName"), 1);
}

TEST_F(HostBridgeTest, DefaultHostIsARecordingHostAndNullRestoresOne) {
    auto* first = dynamic_cast<RecordingHost*>(&HostBridge::Instance());
    ASSERT_NE(first, nullptr);
    // Leaves a mark, so that the empty record at the end proves the restored host is a new one and
    // not this one.
    first->Call("Leftover");

    auto mine = std::make_shared<RecordingHost>();
    HostBridge::SetInstance(mine);
    EXPECT_EQ(&HostBridge::Instance(), mine.get());

    HostBridge::SetInstance(nullptr);
    auto* fresh = dynamic_cast<RecordingHost*>(&HostBridge::Instance());
    ASSERT_NE(fresh, nullptr);
    // The address comparison means something because this test still owns the replaced host, so
    // its memory can't have been reused.
    EXPECT_NE(fresh, mine.get());
    EXPECT_TRUE(fresh->calls().empty());
}

// Calls "Before", then "Buy" (which fails), then "After" every frame.
class Shopper : public Component {
public:
    int updates = 0;
    // The exception from the second call leaves Update at once, skipping the third. The counter
    // goes up first, so it counts failed updates too.
    void Update() override {
        ++updates;
        HostBridge::Instance().Call("Before");
        HostBridge::Instance().Call("Buy", 3);
        HostBridge::Instance().Call("After");
    }
};

TEST_F(HostBridgeTest, FailingCallThrowsAndEndsTheOperationButNotTheFrameLoop) {
    auto host = std::make_shared<RecordingHost>();
    HostBridge::SetInstance(host);
    host->FailOn("Buy");

    EXPECT_THROW(HostBridge::Instance().Call("Buy", 1), std::runtime_error);
    EXPECT_THROW(HostBridge::Instance().CallString("Buy"), std::runtime_error);
    // Forgets the recorded calls but not the failure setting: the component's calls below still
    // throw.
    host->Clear();

    auto& shopper = world().CreateObject("shop").AddComponent<Shopper>();
    Step(2);
    // A second update shows that the first exception was caught around the component and neither
    // stopped the loop nor disabled it.
    EXPECT_EQ(shopper.updates, 2);
    EXPECT_EQ(host->CountOf("Before"), 2);
    EXPECT_EQ(host->CountOf("Buy"), 2);  // the failed call is still on record
    EXPECT_EQ(host->CountOf("After"), 0);
    EXPECT_TRUE(Log::Contains("host call Buy failed", LogLevel::Error));
}

}  // namespace
}  // namespace engine
