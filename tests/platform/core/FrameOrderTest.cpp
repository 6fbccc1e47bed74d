/*
 * Fixes the order of work inside one frame by letting components and hooks append short texts to a
 * shared log and comparing the whole list. Recorder lives from Awake to OnDestroy within a single
 * Step, while Waiter, started a frame earlier, adds a resumed task, a delayed call and a
 * destruction caused by the scene change. The second test uses the same kind of log for classes
 * that inherit, chain, privately override or overload the per-frame methods.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "tests/platform/core/Probe.h"

namespace engine {
namespace {

using testing_core::EventLog;

// Made between frames, so its whole first frame (Awake through destruction) happens in one Step.
class Recorder : public Component {
public:
    explicit Recorder(EventLog& log) : log_(log) {}
    void Awake() override {
        // Space is pressed by the Input hook of this same frame, so the text tells whether queued
        // input was applied before Awake.
        log_.push_back(Input::GetKeyDown(KeyCode::Space) ? "Awake (key seen)" : "Awake");
    }
    void OnEnable() override { log_.push_back("OnEnable"); }
    void Start() override {
        log_.push_back("Start");
        StartCoroutine(AtEndOfFrame());
    }
    void Update() override {
        log_.push_back("Update");
        // Both this destroy and the scene load are deferred, which is why LateUpdate and OnGUI of
        // this object still follow in the expected order.
        Destroy(&gameObject());
        SceneManager::LoadScene("CoreFrameOrder/Next");
    }
    void LateUpdate() override { log_.push_back("LateUpdate"); }
    void OnGUI() override { log_.push_back("OnGUI"); }
    void OnDisable() override { log_.push_back("OnDisable"); }
    void OnDestroy() override { log_.push_back("OnDestroy"); }

private:
    Task AtEndOfFrame() {
        // Resumes after the Present hook but before deferred destruction, so the entry appears
        // although the object is already marked for destruction.
        co_await EndOfFrame{};
        log_.push_back("end-of-frame task");
    }
    EventLog& log_;
};

// Already running: its task and delayed call were set up a frame earlier and come due in the recorded frame.
class Waiter : public Component {
public:
    explicit Waiter(EventLog& log) : log_(log) {}
    void Start() override {
        StartCoroutine(NextFrameTask());
        // The 0.01 s delay is shorter than a frame of 1/60 s, about 0.0167, so the call is due in
        // the frame after Start.
        Invoke(
            "delayed", [this] { log_.push_back("delayed call"); }, 0.01f);
    }
    void OnDestroy() override { log_.push_back("waiter OnDestroy (scene unload)"); }

private:
    Task NextFrameTask() {
        co_await NextFrame{};
        log_.push_back("task");
    }
    EventLog& log_;
};

class CoreFrameOrder : public testing_support::TestWorld {
protected:
    EventLog log;
};

TEST_F(CoreFrameOrder, OneFrameRunsEveryPhaseInOrderAndLoadsTheNextSceneLast) {
    SceneManager::Register("CoreFrameOrder/Next", [this](World&) { log.push_back("next scene built"); });
    LoadScene("CoreFrameOrder/First",
              [this](World& w) { w.CreateObject("waiter").AddComponent<Waiter>(log); });
    const std::pair<Phase, const char*> hooks[] = {
        {Phase::Input, "hook Input"},     {Phase::Events, "hook Events"},     {Phase::Tweens, "hook Tweens"},
        {Phase::Render, "hook Render"},   {Phase::GuiBegin, "hook GuiBegin"}, {Phase::GuiEnd, "hook GuiEnd"},
        {Phase::Present, "hook Present"},
    };
    // The hook makes its own copies of phase and text, as it runs long after these loop variables
    // are gone.
    for (auto [phase, text] : hooks)
        world().AddHook(phase, [this, phase = phase, text = text](World& w) {
            log.push_back(text);
            // An input service queues events here; they must be applied in this same frame.
            if (phase == Phase::Input) w.input().KeyDown(KeyCode::Space);
        });
    // Starts the waiter so that its task and delayed call are pending. The recorder must be made
    // after this frame or its Awake would fall into it, and clearing the log drops what the hooks
    // wrote here.
    Step();
    world().CreateObject("recorder").AddComponent<Recorder>(log);
    log.clear();

    Step();

    // Tasks and delayed calls come between Update and LateUpdate. At the end, deferred destruction
    // comes first, then the old scene's unloading, then the builder of the next scene.
    EXPECT_THAT(log, testing::ElementsAre(
                         "hook Input", "Awake (key seen)", "OnEnable", "Start", "hook Events", "Update",
                         "task", "delayed call", "LateUpdate", "hook Tweens", "hook Render", "hook GuiBegin",
                         "OnGUI", "hook GuiEnd", "hook Present", "end-of-frame task", "OnDisable",
                         "OnDestroy", "waiter OnDestroy (scene unload)", "next scene built"));
    EXPECT_EQ(world().activeScene().path(), "CoreFrameOrder/Next");
}

// Classes that implement the per-frame hooks in less direct ways; each must still be called every frame.
struct Hooked : Component {
    explicit Hooked(EventLog& l) : log(l) {}
    EventLog& log;
};
// Overrides the three methods directly and is the base whose versions the next two classes
// inherit.
struct InheritsHooks : Hooked {
    using Hooked::Hooked;
    void Update() override { log.push_back("inherited Update"); }
    void LateUpdate() override { log.push_back("inherited LateUpdate"); }
    void OnGUI() override { log.push_back("inherited OnGUI"); }
};
// Declares no override of its own, so detection that looks just at the class's own members would
// miss its hooks.
struct FromIntermediateBase : InheritsHooks {
    using InheritsHooks::InheritsHooks;
};
// Mixes an override of its own with inherited ones: its Update writes two entries, while
// LateUpdate and OnGUI come unchanged from the base.
struct CallsBase : FromIntermediateBase {
    using FromIntermediateBase::FromIntermediateBase;
    void Update() override {
        FromIntermediateBase::Update();
        log.push_back("derived Update");
    }
};
// Access is checked against the type used for the call, so a private override still runs through
// the virtual method of the base.
struct PrivateOverride : Hooked {
    using Hooked::Hooked;

private:
    void LateUpdate() override { log.push_back("private LateUpdate"); }
};
// OnGUI names two functions here, so taking its address without stating a signature would be
// ambiguous.
struct OverloadedName : Hooked {
    using Component::OnGUI;
    using Hooked::Hooked;
    void OnGUI(int) {}
    void OnGUI() override { log.push_back("overloaded OnGUI"); }
};

TEST_F(CoreFrameOrder, FrameHooksReachEveryWayOfImplementingThem) {
    world().CreateObject("a").AddComponent<FromIntermediateBase>(log);
    world().CreateObject("b").AddComponent<CallsBase>(log);
    world().CreateObject("c").AddComponent<PrivateOverride>(log);
    world().CreateObject("d").AddComponent<OverloadedName>(log);
    // Implements none of the hooks and must therefore add nothing to the log.
    world().CreateObject("e").AddComponent<Hooked>(log);
    Step(2);
    // Entries are grouped by phase, and within a phase they follow creation order: a, then b with
    // its two Update texts, then c or d.
    const std::vector<std::string> frame = {
        "inherited Update",     "inherited Update",     "derived Update",
        "inherited LateUpdate", "inherited LateUpdate", "private LateUpdate",
        "inherited OnGUI",      "inherited OnGUI",      "overloaded OnGUI",
    };
    std::vector<std::string> twice = frame;
    twice.insert(twice.end(), frame.begin(), frame.end());
    EXPECT_EQ(log, twice);
}

}  // namespace
}  // namespace engine
