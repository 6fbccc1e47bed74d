/*
 * Checks that Ref handles turn empty when their target is destroyed, and that overlapping destroy
 * calls tear each target down once. Destroy acts at the end of the frame and DestroyImmediate at
 * once, so the tests place Step calls between the request and the check. Probes write to the log
 * in CoreTest, which outlives the objects and lets OnDestroy calls be counted afterwards.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "tests/platform/core/Probe.h"

namespace engine {
namespace {

using testing_core::Probe;

class CoreRef : public testing_core::CoreTest {};

TEST_F(CoreRef, HandlesReadEmptyOnceTheTargetIsGone) {
    // `immediate` picks the destroy call, `wholeObject` whether it gets the object or just its
    // Probe.
    struct Case {
        const char* name;
        bool immediate;
        bool wholeObject;
    };
    const Case cases[] = {
        {"Destroy object", false, true},
        {"Destroy component", false, false},
        {"DestroyImmediate object", true, true},
        {"DestroyImmediate component", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe& p = MakeProbe("target");
        Step();
        Ref<GameObject> go(p.gameObject());
        Ref<Probe> comp(p);
        // A handle to the base type made from the derived one. It has to go empty together with
        // `comp`.
        Ref<Component> base(comp);
        Ref<Transform> tf(p.transform());
        if (c.immediate) {
            c.wholeObject ? world().DestroyImmediate(&p.gameObject()) : world().DestroyImmediate(&p);
        } else {
            c.wholeObject ? world().Destroy(&p.gameObject()) : world().Destroy(&p);
            EXPECT_TRUE(comp) << "a deferred destroy keeps the target until the frame ends";
            Step();
        }
        // From here on `p` refers to a destroyed component, so the checks go through the handles
        // alone.
        EXPECT_FALSE(comp);
        EXPECT_FALSE(base);
        EXPECT_EQ(comp.get(), nullptr);
        EXPECT_TRUE(comp == nullptr);
        // Destroying just the component leaves the object and its transform in place, so these two
        // handles stay set in those cases.
        EXPECT_EQ(static_cast<bool>(go), !c.wholeObject);
        EXPECT_EQ(static_cast<bool>(tf), !c.wholeObject);
        // Removes the surviving object so that the next case starts with a single "target".
        if (go) world().DestroyImmediate(go.get());
    }
}

// Keeps handles to others and uses them every frame, as game code does with its targets.
class Follower : public Component {
public:
    std::vector<Ref<GameObject>> targets;
    std::vector<Ref<Probe>> probes;
    int seen = 0;
    void Update() override {
        // Reset every frame, so the count covers the targets alive in this update and not a
        // running total.
        seen = 0;
        for (auto& t : targets)
            if (t) {
                // Uses the target instead of just testing the handle, so a handle that wrongly
                // stayed set would touch a dead object here.
                t->transform().setPosition(transform().position());
                ++seen;
            }
        for (auto& p : probes)
            if (p) p->Note("poked");
    }
};

TEST_F(CoreRef, ComponentHoldingHandlesToDestroyedObjectsKeepsRunning) {
    LoadScene("CoreRef/Level", [](World& w) {
        for (const char* name : {"a", "b", "c", "d"}) w.CreateObject(name);
    });
    GameObject& keeper = world().CreateObject("keeper");
    // The Follower has to live through the scene load below, because its count afterwards is what
    // the test reads.
    DontDestroyOnLoad(&keeper);
    Follower& f = keeper.AddComponent<Follower>();
    for (const char* name : {"a", "b", "c", "d"}) {
        GameObject* go = world().Find(name);
        f.targets.emplace_back(go);
        f.probes.emplace_back(&AddProbe(*go, name));
    }
    Step();
    EXPECT_EQ(f.seen, 4);

    // a goes at the end of the next frame, b at once, and c loses only its Probe. The next update
    // therefore sees a, c and d, and the one after it c and d.
    world().Destroy(world().Find("a"));
    world().DestroyImmediate(world().Find("b"));
    world().Destroy(world().Find("c")->GetComponent<Probe>());
    Step();
    EXPECT_EQ(f.seen, 3) << "a is only removed at the end of this frame";
    Step();
    EXPECT_EQ(f.seen, 2) << "c's object stays, only its probe went";
    EXPECT_FALSE(f.probes[2]);

    SceneManager::LoadScene("CoreRef/Level");
    // The first frame ends with the load and the second runs the Follower in the new scene. That
    // scene has objects named a to d again, but handles follow the object and not the name, so
    // none of them is seen.
    Step(2);
    EXPECT_EQ(f.seen, 0);
    for (auto& p : f.probes) EXPECT_FALSE(p);
}

// Destroy calls that overlap: the later one must not touch what the earlier one already freed.
TEST_F(CoreRef, OverlappingDestroyCallsFreeEachTargetOnce) {
    // Each case gets the victim, which has a Probe of its own and one child with another.
    const std::function<void(World&, GameObject&)> cases[] = {
        [](World& w, GameObject& go) {
            w.Destroy(&go);
            w.DestroyImmediate(&go);
        },
        [](World& w, GameObject& go) {
            w.Destroy(go.GetComponent<Probe>());
            w.DestroyImmediate(&go);
        },
        [](World& w, GameObject& go) {
            // The child is already waiting to be destroyed when its parent takes it down at once.
            // Its OnDestroy must still be logged a single time.
            w.Destroy(&go.transform().GetChild(0)->gameObject());
            w.DestroyImmediate(&go);
        },
        [](World& w, GameObject& go) {
            // The timed request is still outstanding when its object goes.
            w.Destroy(&go, 0.5f);
            w.DestroyImmediate(&go);
        },
        [](World& w, GameObject& go) {
            w.DestroyImmediate(go.GetComponent<Probe>());
            w.Destroy(&go);
            w.Destroy(&go);
        },
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The same calls are made from outside and from within an Update, where the world is in
        // the middle of running components.
        for (bool inFrame : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "case " << i << (inFrame ? " inside a frame" : " between frames"));
            log.clear();
            Probe& victim = MakeProbe("victim");
            MakeProbe("child", &victim.transform());
            Probe& actor = MakeProbe("actor");
            Step();
            GameObject& target = victim.gameObject();
            if (inFrame) {
                actor.onUpdate = [&, i](Probe& self) {
                    // Cleared first so the case runs once; `target` is gone by later frames. Probe
                    // runs a copy of the action, so the captures used on the next line stay valid.
                    self.onUpdate = nullptr;
                    cases[i](self.world(), target);
                };
            } else {
                cases[i](world(), target);
            }
            Step(40);
            EXPECT_EQ(world().Find("victim"), nullptr);
            EXPECT_EQ(CountOf("victim.OnDestroy"), 1);
            EXPECT_EQ(CountOf("child.OnDestroy"), 1);
            // actor is not part of any case and would otherwise pile up from round to round.
            DestroyImmediate(&actor.gameObject());
        }
    }
}

TEST_F(CoreRef, ObjectDestroyedBeforeItEverWokeIsForgotten) {
    Probe& p = MakeProbe("early");
    GameObject& other = world().CreateObject("other");
    Probe& q = AddProbe(other, "late");
    // No Step has run since the probes were created, so neither has had its Awake. The second call
    // removes only the component, and its object "other" must remain.
    world().DestroyImmediate(&p.gameObject());
    world().DestroyImmediate(&q);
    Step(2);
    EXPECT_TRUE(log.empty()) << "never awake, so no OnDestroy either";
    EXPECT_NE(world().Find("other"), nullptr);
}

}  // namespace
}  // namespace engine
