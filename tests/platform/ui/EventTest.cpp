/*
 * Checks how Event behaves when a listener changes the listener list during Invoke: additions wait
 * for the next call, while removals take effect at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/Event.h"

namespace {

using engine::Event;

TEST(UiEvent, ListenersAddedOrRemovedWhileInvoking) {
    Event<int> e;
    std::vector<std::string> calls;
    int second = 0;
    // Appended rather than "a" + ...: GCC 12 at -O3 warns falsely (-Wrestrict) inside the latter.
    auto named = [](std::string name, int v) { return name.append(std::to_string(v)); };
    e.AddListener([&](int v) {
        calls.push_back(named("a", v));
        if (v == 1) e.AddListener([&](int w) { calls.push_back(named("late", w)); });
        // Captured by reference because the id is assigned only after this listener has been
        // registered; a copy would still hold 0.
        if (v == 2) e.RemoveListener(second);
    });
    second = e.AddListener([&](int v) { calls.push_back(named("b", v)); });
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));  // the new one waits for the next Invoke
    calls.clear();
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "late2"}));  // b was removed before its turn
    // The first listener and the late one are left. The late one was added once, since only the
    // value 1 adds it.
    EXPECT_EQ(e.listenerCount(), 2);
    e.RemoveAllListeners();
    calls.clear();
    e.Invoke(3);
    EXPECT_TRUE(calls.empty());
}

TEST(UiEvent, RemoveAllInsideAListenerStopsTheRest) {
    Event<engine::Vec2> e;
    std::vector<engine::Vec2> seen;
    e.AddListener([&](engine::Vec2 v) {
        seen.push_back(v);
        e.RemoveAllListeners();
    });
    e.AddListener([&](engine::Vec2 v) { seen.push_back(v); });
    e.Invoke({1, 2});
    // The list is empty by now, so this call must add nothing to what was seen.
    e.Invoke({3, 4});
    EXPECT_EQ(seen, (std::vector<engine::Vec2>{{1, 2}}));
    EXPECT_EQ(e.listenerCount(), 0);
}

}  // namespace
