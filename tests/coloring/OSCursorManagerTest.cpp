/*
 * Steps a world holding a cursor manager and checks that a changed status reaches both the
 * visibility flag and the replaceable system hook.
 */
#include <gtest/gtest.h>

#include <vector>

#include "coloring/OSCursorManager.h"
#include "platform/core/World.h"
#include "support/TestWorld.h"

namespace coloring_test {
namespace {

using Tintery::OSCursorManager;

class OSCursorManagerTest : public testing_support::TestWorld {
protected:
    void TearDown() override {
        // The hook is static and refers to a vector local to the test, so it must not outlive that
        // test.
        OSCursorManager::showSystemPointer = nullptr;
        TestWorld::TearDown();
    }
};

// The status is applied every frame, so a change shows on the next one.
TEST_F(OSCursorManagerTest, StatusShowsOrHidesTheSystemPointer) {
    std::vector<bool> calls;
    OSCursorManager::showSystemPointer = [&](bool visible) { calls.push_back(visible); };
    auto& manager = world().CreateObject("Cursor manager").AddComponent<OSCursorManager>();
    manager.status = OSCursorManager::CursorStatus::DISABLED;
    Step();
    EXPECT_FALSE(OSCursorManager::systemPointerVisible);
    manager.status = OSCursorManager::CursorStatus::ENABLED;
    Step();
    EXPECT_TRUE(OSCursorManager::systemPointerVisible);
    // One step follows each change, so exactly two calls are expected, hide before show.
    EXPECT_EQ(calls, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace coloring_test
