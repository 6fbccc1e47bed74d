/*
 * Steps a world one frame at a time, 60 frames to the second, and checks the exact frame on which
 * coroutines and delayed calls run. Both write tag@frame entries into the fixture's log, so one
 * list shows order and timing together. Each fixture spends frame 1 in SetUp, and the fixed frame
 * numbers below count on from there: adding or dropping a Step shifts every number after it.
 * Coroutine tests start a Runner task, step, then read the log or the handle; delayed-call tests
 * hand closures to a probe and often filter out the probe's own entries.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "tests/platform/core/Probe.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing_core::EventLog;

// Counts how many of its kind are alive: a task's locals must be destroyed with the task.
struct Guard {
    explicit Guard(int& live) : live_(live) { ++live_; }
    ~Guard() { --live_; }
    int& live_;
};

// Runs whatever task a test hands it; tasks log "<tag>@<frame>" as they go.
class Runner : public Component {
public:
    explicit Runner(EventLog& log) : log_(log) {}
    void Mark(const std::string& tag) { log_.push_back(tag + "@" + std::to_string(Time::frameCount())); }

    // The tag is taken by value because a coroutine keeps its parameters in its own frame; a
    // reference could dangle after the first wait. With frames at 0 there is no wait, so begin and
    // end would fall on the same frame.
    Task NextFrames(std::string tag, int frames) {
        Mark(tag + " begin");
        for (int i = 0; i < frames; ++i) co_await NextFrame{};
        Mark(tag + " end");
    }
    Task Seconds(std::string tag, double s) {
        co_await WaitForSeconds(s);
        Mark(tag);
    }
    // Hands the wait a float, so the rounding in a value such as 0.3f, slightly above 0.3, reaches
    // WaitForSeconds instead of being hidden by a double parameter.
    Task FloatSeconds(std::string tag, float s) {
        co_await WaitForSeconds(s);
        Mark(tag);
    }
    // The pointer is read anew at each check, so the caller's flag must outlive the task.
    Task Until(std::string tag, const bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        Mark(tag);
    }
    Task AtEndOfFrame(std::string tag) {
        co_await EndOfFrame{};
        Mark(tag);
    }
    // Has no way to finish by itself: the guard's count can drop back only when the suspended
    // coroutine is destroyed.
    Task Holding(int* live) {
        Guard g(*live);
        for (;;) co_await WaitForSeconds(10);
    }
    // With the flag set, the throw happens inside StartCoroutine; otherwise it happens while the
    // world is stepping, one frame later.
    Task Throwing(std::string tag, bool beforeFirstWait) {
        if (beforeFirstWait) throw std::runtime_error(tag);
        co_await NextFrame{};
        throw std::runtime_error(tag);
    }
    Task Awaiting(TaskHandle other, std::string tag) {
        co_await WaitFor(other);
        Mark(tag);
    }

private:
    EventLog& log_;
};

class CoreTasks : public testing_core::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        runner = &world().CreateObject("runner").AddComponent<Runner>(log);
        Step();  // frame 1: the runner is awake
    }
    Runner* runner = nullptr;
};

TEST_F(CoreTasks, TasksRunToTheirFirstWaitAtOnceAndResumeInStartOrder) {
    // The tags are out of alphabetical order so that start order can't be mistaken for sorting.
    // From frame 1, one wait ends on frame 2 and two waits end on frame 3.
    runner->StartCoroutine(runner->NextFrames("c", 1));
    runner->StartCoroutine(runner->NextFrames("a", 1));
    runner->StartCoroutine(runner->NextFrames("b", 2));
    EXPECT_THAT(log, ElementsAre("c begin@1", "a begin@1", "b begin@1"));
    Step(3);
    EXPECT_THAT(log, ElementsAre("c begin@1", "a begin@1", "b begin@1", "c end@2", "a end@2", "b end@3"));
}

// A wait of s seconds takes s * 60 frames, rounded up: 0.51 gives 30.6, so 31. Zero still costs
// one frame.
TEST_F(CoreTasks, WaitForSecondsResumesOnTheFirstFrameAtOrAfterTheTime) {
    // Float waits are the decimal they spell: 0.3f ends on frame 18, not a hair later on frame 19.
    const struct {
        double seconds;
        bool asFloat;
        int frames;
    } cases[] = {{0.5, false, 30},  {1.0 / 60.0, false, 1}, {0.0, false, 1}, {0.51, false, 31},
                 {2.0, false, 120}, {0.1, true, 6},         {0.3, true, 18}, {1.1, true, 66}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << (c.asFloat ? "f" : ""));
        log.clear();
        Step(7);  // start from some frame other than the first
        const int startFrame = Time::frameCount();
        runner->StartCoroutine(c.asFloat ? runner->FloatSeconds("done", static_cast<float>(c.seconds))
                                         : runner->Seconds("done", c.seconds));
        // Stopping one frame short first shows that the task isn't early; the single Step after it
        // shows that it isn't late.
        Step(c.frames - 1);
        EXPECT_TRUE(log.empty());
        Step();
        EXPECT_THAT(log, ElementsAre("done@" + std::to_string(startFrame + c.frames)));
    }
}

TEST_F(CoreTasks, WaitUntilEndOfFrameAndWaitingForAnotherTask) {
    bool flag = false;
    runner->StartCoroutine(runner->Until("until", &flag));
    TaskHandle longer = runner->StartCoroutine(runner->NextFrames("long", 3));
    runner->StartCoroutine(runner->Awaiting(longer, "after long"));
    EXPECT_TRUE(longer.running());
    Step(2);
    // Set after frame 3, so the condition first holds on frame 4. The task waiting three frames
    // from frame 1 ends there too, and the one awaiting it resumes within that same frame.
    flag = true;
    Step(2);
    EXPECT_FALSE(longer.running());
    EXPECT_THAT(log, ElementsAre("long begin@1", "until@4", "long end@4", "after long@4"));

    log.clear();
    testing_core::Probe& p = MakeProbe("p");
    Step();
    p.onUpdate = [this](testing_core::Probe& self) {
        self.onUpdate = nullptr;
        runner->StartCoroutine(runner->AtEndOfFrame("end of frame"));
    };
    // Drops what the probe logged in its first frame, leaving one frame's entries. The task starts
    // during Update, yet its mark must come after LateUpdate of that frame.
    log.clear();
    Step();
    EXPECT_THAT(log, ElementsAre("p.Update", "p.LateUpdate", "end of frame@7"));
}

TEST_F(CoreTasks, TaskEndsWithItsOwnerAndItsLocalsAreDestroyed) {
    // Seven ways to end a task: the first four also destroy the Runner, the last three leave it
    // alive with its task gone.
    const struct {
        const char* name;
        std::function<void(World&, Runner&, TaskHandle)> end;
        bool ownerSurvives;
    } cases[] = {
        {"Destroy object", [](World& w, Runner& r, TaskHandle) { w.Destroy(&r.gameObject()); }, false},
        {"Destroy component", [](World& w, Runner& r, TaskHandle) { w.Destroy(&r); }, false},
        {"DestroyImmediate object",
         [](World& w, Runner& r, TaskHandle) { w.DestroyImmediate(&r.gameObject()); }, false},
        {"scene unload", [](World&, Runner&, TaskHandle) { SceneManager::LoadScene("CoreTasks/Empty"); },
         false},
        {"SetActive(false)", [](World&, Runner& r, TaskHandle) { r.gameObject().SetActive(false); }, true},
        {"StopAllCoroutines", [](World&, Runner& r, TaskHandle) { r.StopAllCoroutines(); }, true},
        {"StopCoroutine", [](World&, Runner& r, TaskHandle h) { r.StopCoroutine(h); }, true},
    };
    SceneManager::Register("CoreTasks/Empty", nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int live = 0;
        // Each case builds its own owner, since some endings destroy it. The Ref tells afterwards
        // whether the component still exists without touching the plain reference, which may
        // dangle by then.
        Runner& owner = world().CreateObject("owner").AddComponent<Runner>(log);
        Ref<Runner> ref(owner);
        Step();
        TaskHandle h = owner.StartCoroutine(owner.Holding(&live));
        Step(3);
        ASSERT_EQ(live, 1);
        c.end(world(), owner, h);
        // Two frames pass before checking, so endings that take effect after the call returns are
        // covered too. The task's 10-second wait is far from over, so it can't have resumed by
        // itself.
        Step(2);
        EXPECT_EQ(live, 0);
        // The handle has to stay usable after its task, and even its owner, is gone.
        EXPECT_FALSE(h.running());
        EXPECT_EQ(static_cast<bool>(ref), c.ownerSurvives);
        if (ref) world().DestroyImmediate(&ref->gameObject());
    }
}

TEST_F(CoreTasks, StoppingOneTaskLeavesTheOthersRunning) {
    Runner& other = world().CreateObject("other").AddComponent<Runner>(log);
    Step();
    TaskHandle a = runner->StartCoroutine(runner->NextFrames("a", 3));
    TaskHandle b = runner->StartCoroutine(runner->NextFrames("b", 3));
    // Three waits from frame 2 end on frame 5. Task c belongs to another Runner, so it also shows
    // that stopping is per component.
    TaskHandle c = other.StartCoroutine(other.NextFrames("c", 3));
    Step();
    runner->StopCoroutine(a);
    EXPECT_FALSE(a.running());
    EXPECT_TRUE(b.running());
    Step(3);
    EXPECT_THAT(log, ElementsAre("a begin@2", "b begin@2", "c begin@2", "b end@5", "c end@5"));

    log.clear();
    runner->StartCoroutine(runner->NextFrames("d", 2));
    runner->StartCoroutine(runner->NextFrames("e", 2));
    other.StartCoroutine(other.NextFrames("f", 2));
    // Stops d and e but not f, which runs on the other component and ends two frames after frame
    // 6.
    runner->StopAllCoroutines();
    Step(3);
    EXPECT_THAT(log, ElementsAre("d begin@6", "e begin@6", "f begin@6", "f end@8"));
    runner->StopCoroutine(TaskHandle{});  // an empty handle is ignored
}

TEST_F(CoreTasks, ExceptionEndsOnlyTheTaskThatThrewAndIsLogged) {
    TaskHandle early = runner->StartCoroutine(runner->Throwing("thrown at once", true));
    TaskHandle late = runner->StartCoroutine(runner->Throwing("thrown later", false));
    runner->StartCoroutine(runner->NextFrames("survivor", 2));
    // Checked before any Step: the exception was caught inside StartCoroutine, ended the task
    // there and didn't reach this test.
    EXPECT_FALSE(early.running());
    EXPECT_TRUE(Log::Contains("thrown at once", LogLevel::Error));
    Step(2);
    EXPECT_FALSE(late.running());
    EXPECT_TRUE(Log::Contains("thrown later", LogLevel::Error));
    EXPECT_THAT(log, ElementsAre("survivor begin@1", "survivor end@3"));
}

// Delayed calls.
class CoreInvoke : public testing_core::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        probe = &MakeProbe("p");
        Step();  // frame 1, time 1/60
    }
    // Returns a closure that reads the frame count when it fires, not when it is made. It holds
    // its own copy of the tag.
    std::function<void()> Mark(const std::string& tag) {
        return [this, tag] { log.push_back(tag + "@" + std::to_string(Time::frameCount())); };
    }
    testing_core::Probe* probe = nullptr;
};

TEST_F(CoreInvoke, InvokeOnceAndRepeating) {
    log.clear();
    probe->Invoke("once", Mark("once"), 0.5f);
    probe->InvokeRepeating("tick", Mark("tick"), 30, 30);
    EXPECT_TRUE(probe->IsInvoking("once"));
    EXPECT_TRUE(probe->IsInvoking());
    // Runs to frame 5461. The half-second call is due 30 frames after frame 1, the repeating one
    // every 1800 frames, so its fourth call at 7201 lies beyond the end.
    Step(91 * 60);
    std::vector<std::string> calls;
    for (auto& e : log)
        if (e.rfind("p.", 0) != 0) calls.push_back(e);
    EXPECT_THAT(calls, ElementsAre("once@31", "tick@1801", "tick@3601", "tick@5401"));
    // A call that ran once is no longer pending, while a repeating one stays so until cancelled.
    EXPECT_FALSE(probe->IsInvoking("once"));
    EXPECT_TRUE(probe->IsInvoking("tick"));
}

// Delays are written as decimal floats; one that lands on a frame boundary must not slip a frame
// because the float is a hair above the decimal value.
TEST_F(CoreInvoke, DecimalDelaysLandOnTheirFrame) {
    const struct {
        float delay;
        int frames;
    } cases[] = {{0.1f, 6}, {0.2f, 12}, {0.3f, 18}, {0.7f, 42}, {1.1f, 66}, {2.5f, 150}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delay);
        log.clear();
        const int start = Time::frameCount();
        // The one-shot call, the repeating call and the timed Destroy all get the same delay and
        // must agree on the frame. For 0.3f that is 18 frames after start, with the second repeat
        // at 36.
        probe->Invoke("call", Mark("call"), c.delay);
        probe->InvokeRepeating("repeat", Mark("repeat"), c.delay, c.delay);
        GameObject& doomed = world().CreateObject("doomed");
        world().Destroy(&doomed, c.delay);
        Ref<GameObject> doomedRef(doomed);
        Step(c.frames - 1);
        EXPECT_TRUE(doomedRef);
        Step();
        EXPECT_FALSE(doomedRef);
        Step(c.frames);
        std::vector<std::string> calls;
        for (auto& e : log)
            if (e.rfind("p.", 0) != 0) calls.push_back(e);
        const std::string at = std::to_string(start + c.frames), again = std::to_string(start + 2 * c.frames);
        EXPECT_THAT(calls, ElementsAre("call@" + at, "repeat@" + at, "repeat@" + again));
        // Without this the repeating call would go on into the next case and add entries to its
        // log.
        probe->CancelInvoke();
    }
}

TEST_F(CoreInvoke, CancelByNameOrAllAndEndWithTheComponent) {
    log.clear();
    for (const char* name : {"a", "b", "c"}) probe->InvokeRepeating(name, Mark(name), 0, 0.04f);
    // A zero delay means the next frame, 2. The interval is 2.4 frames, and the second call is due
    // 2.4 after frame 1, at 3.4, so it runs on frame 4. Counted from the frame of the first call
    // it would be 4.4, hence frame 5.
    Step();
    probe->CancelInvoke("b");
    EXPECT_FALSE(probe->IsInvoking("b"));
    EXPECT_TRUE(probe->IsInvoking("a"));
    Step(2);
    probe->CancelInvoke();
    EXPECT_FALSE(probe->IsInvoking());
    Step(4);
    std::vector<std::string> calls;
    for (auto& e : log)
        if (e.rfind("p.", 0) != 0) calls.push_back(e);
    EXPECT_THAT(calls, ElementsAre("a@2", "b@2", "c@2", "a@4", "c@4"));

    log.clear();
    probe->Invoke("late", Mark("late"), 0.1f);
    // The interval is shorter than a frame, but it fires once per frame: once in the Step below
    // and once in the frame that carries out the Destroy. The other call needs six frames and so
    // loses its owner first.
    probe->InvokeRepeating("again", Mark("again"), 0, 0.01f);
    Step();
    world().Destroy(probe);
    Step(20);
    EXPECT_THAT(log, testing::Not(testing::Contains(testing::StartsWith("late"))));
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](auto& e) { return e.rfind("again", 0) == 0; }), 2)
        << "it still runs in the frame that destroys its owner, then never again";
}

}  // namespace
}  // namespace engine
