/*
 * Pins down when components receive their life-cycle calls, and what happens when objects are made
 * or destroyed at awkward moments. Probes write their name and each event to a log, and carry
 * replaceable callbacks through which a test acts from inside Awake, Update, LateUpdate or
 * OnDestroy. Tests typically build objects, Step until they have started, clear the log, cause one
 * change and compare what was logged. Ref handles turn false once their target is gone, so they
 * answer questions for which a plain pointer would dangle.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Resources.h"
#include "platform/core/Statics.h"
#include "platform/core/World.h"
#include "tests/platform/core/Probe.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing_core::EventLog;
using testing_core::Probe;

class CoreLifecycle : public testing_core::CoreTest {};

TEST_F(CoreLifecycle, ObjectsMadeOutsideAFrameWakeAtTheStartOfTheNextFrame) {
    // Two ways to create the same probe outside a frame; both must lead to the same sequence of
    // calls.
    const std::function<void()> makers[] = {
        [this] {
            LoadScene("CoreLifecycle/Built", [this](World& w) { AddProbe(w.CreateObject("p"), "p"); });
        },
        [this] { MakeProbe("p"); },
    };
    for (size_t i = 0; i < std::size(makers); ++i) {
        SCOPED_TRACE(i == 0 ? "scene builder" : "between frames");
        log.clear();
        makers[i]();
        // Creation alone calls nothing; even Awake waits for the next Step.
        EXPECT_THAT(EventsOf("p"), IsEmpty());
        Step();
        EXPECT_THAT(EventsOf("p"), ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate"));
        // Removes this round's probe so that the next round steps a single "p".
        DestroyImmediate(world().Find("p"));
    }
}

TEST_F(CoreLifecycle, AddComponentInsideAFrameWakesAtOnceAndStartsNextFrame) {
    Probe& a = MakeProbe("a");
    Step();
    log.clear();
    a.onUpdate = [this](Probe& self) {
        // Clearing the callback makes it run once; otherwise the second Step would add another
        // "b".
        self.onUpdate = nullptr;
        AddProbe(self.gameObject(), "b");
        self.Note("after AddComponent");
    };
    Step();
    // The entries of b come before a's note, so Awake and OnEnable ran inside AddComponent itself.
    // In this frame b gets neither Start nor LateUpdate.
    EXPECT_THAT(log,
                ElementsAre("a.Update", "b.Awake", "b.OnEnable", "a.after AddComponent", "a.LateUpdate"));
    log.clear();
    Step();
    // The late Start of b runs ahead of the frame's updates, even that of the older a.
    EXPECT_THAT(log, ElementsAre("b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
}

// Registers a template with a root and one child, and keeps what the root saw during its Awake.
// The test can then tell whether name, position and parent were in place before Awake, not merely
// after Instantiate returned.
class CoreInstantiate : public testing_core::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Resources::RegisterTemplate("Props/Balloon", [this](World& w) {
            GameObject& go = w.CreateObject("Balloon");
            Probe& p = AddProbe(go, "balloon");
            // Inside a frame AddComponent normally wakes a component at once. For a template,
            // Awake has to wait until the clone has its final name, position and parent, or the
            // values stored here would be those of the bare object.
            p.onAwake = [this](Probe& self) {
                awakeName = self.gameObject().name();
                awakePosition = self.transform().position();
                awakeParent = self.transform().parent();
            };
            AddProbe(w.CreateObject("String", &go.transform()), "string");
            return &go;
        });
    }
    std::string awakeName;
    Vec3 awakePosition;
    Transform* awakeParent = nullptr;
};

TEST_F(CoreInstantiate, AwakeHasRunWhenInstantiateReturnsInsideAndOutsideAFrame) {
    GameObject& holder = world().CreateObject("holder");
    for (bool insideFrame : {false, true}) {
        SCOPED_TRACE(insideFrame ? "inside a frame" : "between frames");
        log.clear();
        GameObject* clone = nullptr;
        auto make = [&] {
            // Inside a frame the spawner's own Update has already been logged by the time its
            // callback gets here, so the log is cleared once more.
            log.clear();
            clone = Resources::Instantiate(Resources::GetTemplate("Props/Balloon"), Vec3{3, 4, 0},
                                           &holder.transform());
            ASSERT_NE(clone, nullptr);
            // Each object finishes Awake and OnEnable before the next one begins, parent before
            // child.
            EXPECT_THAT(log,
                        ElementsAre("balloon.Awake", "balloon.OnEnable", "string.Awake", "string.OnEnable"));
        };
        if (insideFrame) {
            Probe& spawner = MakeProbe("spawner");
            // Lets the spawner go through Awake and Start first, so its callback is set on a
            // component that is already running.
            Step();
            log.clear();
            spawner.onUpdate = [&](Probe& self) {
                self.onUpdate = nullptr;
                make();
            };
            Step();
        } else {
            make();
        }
        // The ASSERT inside make returns from the lambda only, so the pointer has to be checked
        // again before it is used here.
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->name(), "Balloon(Clone)");
        EXPECT_EQ(awakeName, "Balloon(Clone)");
        EXPECT_EQ(awakeParent, &holder.transform());
        EXPECT_FLOAT_EQ(awakePosition.x, 3);
        EXPECT_FLOAT_EQ(awakePosition.y, 4);
        EXPECT_NE(clone->transform().Find("String"), nullptr);
        DestroyImmediate(clone);
    }
}

TEST_F(CoreLifecycle, SetActiveFalseDisablesTheTreeAndStopsItsTasks) {
    struct Counter : Component {
        int ticks = 0;
        void Start() override { StartCoroutine(Tick()); }
        Task Tick() {
            for (;;) {
                // Counts before waiting, so the first tick falls in the frame of Start and three
                // frames give three ticks.
                ++ticks;
                co_await NextFrame{};
            }
        }
    };
    Probe& parent = MakeProbe("parent");
    MakeProbe("child", &parent.transform());
    Counter& counter = parent.gameObject().AddComponent<Counter>();
    Step(3);
    EXPECT_EQ(counter.ticks, 3);
    log.clear();

    parent.gameObject().SetActive(false);
    // Checked without a Step: SetActive calls OnDisable right away, parent before child.
    EXPECT_THAT(log, ElementsAre("parent.OnDisable", "child.OnDisable"));
    Step(3);
    EXPECT_EQ(counter.ticks, 3);
    EXPECT_EQ(parent.updates, 3);

    log.clear();
    parent.gameObject().SetActive(true);
    EXPECT_THAT(log, ElementsAre("parent.OnEnable", "child.OnEnable"));
    Step(2);
    // The three updates from before plus the two frames since; the inactive frames add none.
    EXPECT_EQ(parent.updates, 5);
    // This also shows that Start does not run a second time, as it would launch a new task and
    // raise the count.
    EXPECT_EQ(counter.ticks, 3) << "a stopped task stays stopped";
}

TEST_F(CoreLifecycle, DisabledComponentAwakesButWaitsForEnableBeforeStartAndUpdate) {
    Probe& p = MakeProbe("p");
    p.setEnabled(false);
    Step(3);
    EXPECT_THAT(EventsOf("p"), ElementsAre("Awake"));
    // Enabling calls OnEnable at once, outside any frame, while Start still waits for the next
    // Step.
    p.setEnabled(true);
    EXPECT_THAT(EventsOf("p"), ElementsAre("Awake", "OnEnable"));
    Step();
    EXPECT_THAT(EventsOf("p"), ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate"));
}

TEST_F(CoreLifecycle, DestroyWaitsForTheEndOfTheFrameAndDestroyImmediateDoesNot) {
    Probe& actor = MakeProbe("actor");
    Probe& watcher = MakeProbe("watcher");
    MakeProbe("deferred");
    MakeProbe("immediate");
    Step();
    log.clear();
    actor.onUpdate = [](Probe& self) {
        self.onUpdate = nullptr;
        World& w = self.world();
        w.Destroy(w.Find("deferred"));
        // Takes effect in the middle of the actor's Update, so the object's OnDestroy is logged
        // before the note below, and it gets no Update of its own in this frame.
        w.DestroyImmediate(w.Find("immediate"));
        self.Note("after destroy calls");
    };
    // A handle rather than a pointer, because it is read after the object is gone.
    Ref<GameObject> deferred(world().Find("deferred"));
    bool deferredAliveInLateUpdate = false;
    watcher.onLateUpdate = [&](Probe& self) {
        self.onLateUpdate = nullptr;
        // Sampled later in the same frame as the Destroy call, to prove that the object was still
        // there.
        deferredAliveInLateUpdate = static_cast<bool>(deferred);
    };
    Step();
    EXPECT_TRUE(deferredAliveInLateUpdate);
    EXPECT_FALSE(deferred);
    // The object passed to Destroy still receives Update and LateUpdate in this frame; its
    // OnDisable and OnDestroy come after everyone's LateUpdate.
    EXPECT_THAT(log, ElementsAre("actor.Update", "immediate.OnDisable", "immediate.OnDestroy",
                                 "actor.after destroy calls", "watcher.Update", "deferred.Update",
                                 "actor.LateUpdate", "watcher.LateUpdate", "deferred.LateUpdate",
                                 "deferred.OnDisable", "deferred.OnDestroy"));
}

TEST_F(CoreLifecycle, DestroyingAParentDestroysItsChildren) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
        log.clear();
        Probe& parent = MakeProbe("parent");
        Probe& child = MakeProbe("child", &parent.transform());
        Probe& grandchild = MakeProbe("grandchild", &child.transform());
        Step();
        // Taken while the three are alive; the references above dangle after the destruction and
        // are not used again.
        Ref<Probe> refs[] = {parent, child, grandchild};
        if (immediate) {
            world().DestroyImmediate(&parent.gameObject());
        } else {
            world().Destroy(&parent.gameObject());
            Step();
        }
        for (auto& r : refs) EXPECT_FALSE(r);
        // Checks the total, so the order in which the three are destroyed is left open.
        EXPECT_EQ(CountOf("parent.OnDestroy") + CountOf("child.OnDestroy") + CountOf("grandchild.OnDestroy"),
                  3);
        EXPECT_TRUE(world().AllObjects().empty());
    }
}

TEST_F(CoreLifecycle, ComponentDestroyingItselfInUpdate) {
    enum class How { DestroySelf, DestroyObject, DestroySelfImmediate, DestroyObjectImmediate };
    for (How how :
         {How::DestroySelf, How::DestroyObject, How::DestroySelfImmediate, How::DestroyObjectImmediate}) {
        SCOPED_TRACE(static_cast<int>(how));
        log.clear();
        Probe& p = MakeProbe("p");
        // This reference dangles in the cases that destroy the object, so it is used again only
        // after goRef shows that the object still exists.
        GameObject& go = p.gameObject();
        Ref<GameObject> goRef(go);
        Ref<Probe> ref(p);
        p.onUpdate = [how](Probe& self) {
            World& w = self.world();
            switch (how) {
                case How::DestroySelf:
                    w.Destroy(&self);
                    break;
                case How::DestroyObject:
                    w.Destroy(&self.gameObject());
                    break;
                case How::DestroySelfImmediate:
                    w.DestroyImmediate(&self);
                    break;
                case How::DestroyObjectImmediate:
                    w.DestroyImmediate(&self.gameObject());
                    break;
            }
        };
        // The first frame runs the Update that destroys; the second would expose an Update on a
        // component that should be gone.
        Step(2);
        EXPECT_FALSE(ref);
        EXPECT_EQ(CountOf("p.Update"), 1);
        EXPECT_EQ(CountOf("p.OnDestroy"), 1);
        // Destroying a component leaves its object in place, now without a Probe.
        const bool objectStays = how == How::DestroySelf || how == How::DestroySelfImmediate;
        EXPECT_EQ(static_cast<bool>(goRef), objectStays);
        if (goRef) {
            EXPECT_EQ(go.GetComponent<Probe>(), nullptr);
            DestroyImmediate(&go);
        }
    }
}

TEST_F(CoreLifecycle, DestroyCallbacksThatDestroyAgainRunOnce) {
    // A null builder gives an empty scene, so a later Find can see nothing that the scene itself
    // brought along.
    SceneManager::Register("CoreLifecycle/After", nullptr);
    using Action = std::function<void(Probe&)>;
    const Action destroyOwnObject = [](Probe& self) { self.world().DestroyImmediate(&self.gameObject()); };
    const Action destroySelf = [](Probe& self) { self.world().DestroyImmediate(&self); };
    // Reaches upwards from the child, which in one case means destroying a parent whose own
    // destruction is already under way.
    const Action destroyParent = [](Probe& self) {
        self.world().DestroyImmediate(&self.transform().parent()->gameObject());
    };
    const Action spawnChild = [](Probe& self) { self.world().CreateObject("spawned", &self.transform()); };
    const Action spawnRoot = [](Probe& self) { self.world().CreateObject("spawned"); };
    enum class Trigger { Destroy, DestroyImmediate, DestroyComponent, DestroyChild, LoadScene };
    const struct {
        const char* name;
        // A null action leaves that probe's onDestroy empty.
        Action parentAction, childAction;
        Trigger trigger;
    } cases[] = {
        {"OnDestroy destroys its object again (deferred)", destroyOwnObject, nullptr, Trigger::Destroy},
        {"OnDestroy destroys its object again (immediate)", destroyOwnObject, nullptr,
         Trigger::DestroyImmediate},
        {"OnDestroy destroys its own component", destroySelf, nullptr, Trigger::DestroyComponent},
        {"child's OnDestroy destroys the parent being destroyed", nullptr, destroyParent,
         Trigger::DestroyImmediate},
        {"child destroyed alone destroys its parent", nullptr, destroyParent, Trigger::DestroyChild},
        {"OnDestroy makes a child", spawnChild, nullptr, Trigger::DestroyImmediate},
        {"OnDestroy makes an object while the scene unloads", spawnRoot, nullptr, Trigger::LoadScene},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading a scene clears what the last case left behind, such as the object that survives
        // DestroyComponent. The log is cleared after that, so late OnDestroy calls from the old
        // objects are not counted.
        LoadScene("CoreLifecycle/Before", nullptr);
        log.clear();
        Probe& parent = MakeProbe("parent");
        Probe& child = MakeProbe("child", &parent.transform());
        parent.onDestroy = c.parentAction;
        child.onDestroy = c.childAction;
        Step();
        switch (c.trigger) {
            case Trigger::Destroy:
                world().Destroy(&parent.gameObject());
                break;
            case Trigger::DestroyImmediate:
                world().DestroyImmediate(&parent.gameObject());
                break;
            case Trigger::DestroyComponent:
                world().DestroyImmediate(&parent);
                break;
            case Trigger::DestroyChild:
                world().DestroyImmediate(&child.gameObject());
                break;
            case Trigger::LoadScene:
                SceneManager::LoadScene("CoreLifecycle/After");
                break;
        }
        // Completes the deferred triggers, Destroy and LoadScene; the immediate ones have already
        // done their work.
        Step();
        EXPECT_EQ(CountOf("parent.OnDestroy"), 1);
        // DestroyComponent removes just the probe: the parent object and its child live on, so
        // these checks do not apply to it.
        if (c.trigger != Trigger::DestroyComponent) {
            EXPECT_EQ(CountOf("child.OnDestroy"), 1);
            EXPECT_EQ(world().Find("parent"), nullptr);
        }
        // An object made during destruction must not outlive it, whether it hangs under the dying
        // object or is a root made while the scene unloads.
        EXPECT_EQ(world().Find("spawned"), nullptr);
    }
}

TEST_F(CoreLifecycle, TearDownCopesWithOnDestroyMakingObjects) {
    EventLog local;
    {
        // The world is destroyed at the end of this block, which sets off the OnDestroy calls. The
        // log is declared outside so that it outlives them.
        World w;
        for (int i = 0; i < 4; ++i) {
            Probe& p = w.CreateObject("maker").AddComponent<Probe>(local, "maker");
            // Debris that leaves more debris: objects keep appearing while the world goes through its list.
            p.onDestroy = [&local](Probe& self) {
                // With four makers this adds 32 objects during the teardown, and each of those
                // adds one more when it goes.
                for (int k = 0; k < 8; ++k) {
                    Probe& d = self.world().CreateObject("debris").AddComponent<Probe>(local, "debris");
                    d.onDestroy = [](Probe& me) { me.world().CreateObject("dust"); };
                }
            };
        }
        w.Step();
    }
    EXPECT_EQ(std::count(local.begin(), local.end(), "maker.OnDestroy"), 4);
    // Four makers times eight: objects born during the teardown get their own OnDestroy as well.
    // The "dust" objects carry no probe and so leave no entry.
    EXPECT_EQ(std::count(local.begin(), local.end(), "debris.OnDestroy"), 32);
}

// The usual keep-one-alive pattern of the game code: the first one persists, later copies remove themselves.
class Jukebox : public Component {
public:
    // As a handle it turns false when the kept object is destroyed, so a later Jukebox can take
    // the place.
    static Ref<Jukebox> instance;
    static int starts;
    void Awake() override {
        if (instance) {
            // Destroy is deferred and the copy lives on until the end of the frame, so the return
            // below is needed to keep it from replacing instance and making itself persistent.
            Destroy(&gameObject());
            return;
        }
        instance = this;
        DontDestroyOnLoad(&gameObject());
    }
    void Start() override { ++starts; }
};
Ref<Jukebox> Jukebox::instance;
int Jukebox::starts = 0;
ENGINE_STATIC_RESET(core_test_jukebox) {
    // Statics outlive a world, so a test starting with old values would find a count that is not
    // its own.
    Jukebox::instance.reset();
    Jukebox::starts = 0;
}

TEST_F(CoreLifecycle, SingletonSurvivesSceneLoadsAndStaysUnique) {
    auto builder = [](World& w) {
        w.CreateObject("Jukebox").AddComponent<Jukebox>();
        w.CreateObject("Scenery");
    };
    // Both scenes use the same builder, so each load makes one more Jukebox that has to give way
    // to the first.
    SceneManager::Register("CoreLifecycle/Other", builder);
    LoadScene("CoreLifecycle/Home", builder);
    Step();
    Jukebox* first = Jukebox::instance.get();
    ASSERT_NE(first, nullptr);
    for (const char* next : {"CoreLifecycle/Other", "CoreLifecycle/Home"}) {
        SCOPED_TRACE(next);
        SceneManager::LoadScene(next);
        // The first Step loads the scene at its end. The second wakes the new copy, which finds
        // instance taken and is removed at the end of that frame.
        Step(2);
        EXPECT_EQ(world().FindObjectsOfType<Jukebox>().size(), 1u);
        EXPECT_EQ(Jukebox::instance.get(), first);
        EXPECT_EQ(world().activeScene().path(), next);
        // Scenery is not marked to persist, so this one comes from the newly built scene.
        EXPECT_NE(world().Find("Scenery"), nullptr);
    }
    EXPECT_EQ(Jukebox::starts, 1) << "a copy that removes itself in Awake never starts";
}

TEST_F(CoreLifecycle, PauseReachesActiveAwakeComponents) {
    MakeProbe("active");
    Probe& hidden = MakeProbe("hidden");
    Step();
    hidden.gameObject().SetActive(false);
    // Drops the OnDisable entry that hiding the object has just logged.
    log.clear();
    world().SetPaused(true);
    EXPECT_TRUE(world().paused());
    world().SetPaused(false);
    // Both calls arrive without a Step in between, and the inactive probe gets neither, although
    // it is already awake.
    EXPECT_THAT(log, ElementsAre("active.Pause(true)", "active.Pause(false)"));
}

}  // namespace
}  // namespace engine
