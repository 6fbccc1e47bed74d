/*
 * Drives tweens through a test world in fixed frames of 1/60 s and compares transforms with
 * positions worked out by hand. The fixture puts the tween system into the world, so a test
 * creates an object, starts a tween on it and calls Step to advance both. The returned handle
 * reports the end of a tween however it came about, while the completion callback tells a finished
 * one from a killed or orphaned one. Values in flight are compared with a tolerance, but landings
 * on a target are mostly compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TweenTest : public testing_support::TestWorld {
protected:
    // The base SetUp has to run first, because Install needs the world it prepares.
    void SetUp() override {
        TestWorld::SetUp();
        TweenSystem::Install(world());
    }
    GameObject& Make(Vec3 at = {}) {
        GameObject& go = world().CreateObject("mover");
        go.transform().setPosition(at);
        return go;
    }
};

// The midpoints pin the formula of the curve: InOutExpo at 0.25 is 2^(20*0.25-10)/2 = 1/64, and
// OutBack at 0.5 already lies above 1 because it overshoots. Inputs outside 0..1 clamp to the
// ends, which must be exactly 0 and 1 even for curves that only approach them.
TEST(EaseTest, CurvesHitTheirEndsExactlyAndKnownMidpoints) {
    struct Case {
        Ease ease;
        float t;
        float value;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},    {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},  {Ease::OutExpo, 0.1f, 0.5f},
        {Ease::InOutExpo, 0.25f, 0.015625f}, {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::OutElastic, 0.5f, 1.015625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.value, 1e-5f);
        EXPECT_EQ(EaseValue(c.ease, 0.f), 0.f);
        EXPECT_EQ(EaseValue(c.ease, 1.f), 1.f);
        EXPECT_EQ(EaseValue(c.ease, -2.f), 0.f);
        EXPECT_EQ(EaseValue(c.ease, 7.f), 1.f);
        // NaN fails every ordered comparison, so a plain clamp could let it through. It has to
        // count as the start of the curve.
        EXPECT_EQ(EaseValue(c.ease, std::nanf("")), 0.f);
    }
}

TEST_F(TweenTest, PositionFollowsTheEaseFrameByFrame) {
    struct Case {
        Ease ease;
        // The expected curve is written out here instead of calling EaseValue, so an error there
        // can't hide itself.
        std::function<float(float)> curve;
    };
    const Case cases[] = {
        {Ease::Linear, [](float t) { return t; }},
        {Ease::OutExpo, [](float t) { return 1 - std::pow(2.f, -10 * t); }},
    };
    const Vec3 from{1, 1, 1}, to{11, -19, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        GameObject& go = Make(from);
        auto tween = Tween::Move(go, to, 0.5f, c.ease);  // 30 frames
        int frame = 0;
        for (int k : {1, 10, 15, 29}) {
            // Steps only the difference, 1, 9, 5 and 14 frames, so that k is the total so far. For
            // Linear at k = 15 the position is (1,1,1) + (10,-20,0) * 0.5 = (6,-9,1).
            Step(k - frame);
            frame = k;
            ExpectNear(go.transform().position(), from + (to - from) * c.curve(k / 30.f));
            EXPECT_FALSE(tween->isDone());
        }
        // Frame 30 has to land on the target itself. The raw OutExpo formula gives only 1 - 2^-10,
        // about 0.999, at t = 1, so evaluating it would stop short.
        Step();
        EXPECT_EQ(go.transform().position(), to);
        EXPECT_TRUE(tween->isDone());
        Destroy(&go);
        Step();
    }
}

// 0.3 s is 18 frames: nothing may be reported after 17, and the 18th both lands and calls back.
// OutBack passes the target on the way, so reaching it is not the same as being done.
TEST_F(TweenTest, CompletionRunsOnceWithTheTargetExact) {
    GameObject& go = Make({0.1f, 0.2f, 0.3f});
    int calls = 0;
    const Vec3 to{0.7f, -0.3f, 0.9f};
    auto tween = Tween::Move(go, to, 0.3f, Ease::OutBack);
    tween->OnComplete([&] {
        ++calls;
        // The final position must be written before the callback runs, since chained code may read
        // it.
        EXPECT_EQ(go.transform().position(), to);
        // Starts a tween while the system is still finishing another, so the active set must cope
        // with being added to during a callback. The handle is dropped, and the tween still has to
        // run.
        Tween::Scale(go, {2, 2, 2}, 0.f);  // chained from the callback
    });
    Step(17);
    EXPECT_EQ(calls, 0);
    Step(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(go.transform().position(), to);
    Step(10);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(go.transform().localScale(), (Vec3{2, 2, 2}));  // a zero-length tween lands at once
    EXPECT_EQ(TweenSystem::activeCount(), 0);

    int late = 0;
    tween->OnComplete([&] { ++late; });  // already complete: runs now
    EXPECT_EQ(late, 1);
}

// At 60 units per second, 30 frames reach x = 30. The 60 frames after Kill are more than the rest
// of the tween would need, so any leftover motion would show.
TEST_F(TweenTest, KillStopsWhereItIsWithoutCompleting) {
    GameObject& go = Make();
    bool completed = false;
    auto tween = Tween::Move(go, {60, 0, 0}, 1.f, Ease::Linear);
    tween->OnComplete([&] { completed = true; });
    Step(30);
    tween->Kill();
    Step(60);
    ExpectNear(go.transform().position(), {30, 0, 0});
    EXPECT_TRUE(tween->isDone());
    EXPECT_FALSE(completed);
    EXPECT_EQ(TweenSystem::activeCount(), 0);
}

// The delay of 0.25 s takes 15 frames, after which the 30 frames of motion begin. The start point
// is read at that moment: halfway from -20 to 10 is -5, whereas a start remembered from creation
// would give 5.
TEST_F(TweenTest, DelayWaitsAndStartsFromWhereTheObjectIsThen) {
    GameObject& go = Make();
    auto tween = Tween::Move(go, {10, 0, 0}, 0.5f, Ease::Linear);
    tween->SetDelay(0.25f);
    Step(10);
    go.transform().setPosition({-20, 0, 0});  // moved by something else while waiting
    Step(5);
    ExpectNear(go.transform().position(), {-20, 0, 0});
    Step(15);
    ExpectNear(go.transform().position(), {-5, 0, 0});
    // If this were accepted, the object would stall for 300 frames and miss its landing 15 frames
    // later.
    tween->SetDelay(5.f);  // too late: already moving
    Step(15);
    EXPECT_EQ(go.transform().position(), (Vec3{10, 0, 0}));
    EXPECT_TRUE(tween->isDone());
}

// The target goes at frame 10 of 30, and the world then runs past the planned end. The handle
// outlives the object, so it must answer null for the target rather than keep a stale pointer.
TEST_F(TweenTest, DestroyedTargetDropsTheTween) {
    GameObject& go = Make();
    bool completed = false;
    auto tween = Tween::Move(go, {10, 0, 0}, 0.5f);
    tween->OnComplete([&] { completed = true; });
    Step(10);
    Destroy(&go);
    Step(40);
    EXPECT_TRUE(tween->isDone());
    EXPECT_FALSE(completed);
    EXPECT_EQ(tween->target(), nullptr);
    EXPECT_EQ(TweenSystem::activeCount(), 0);
}

// Both tweens start at world x = 100 and reach 105 halfway, since 5 local units under a scale of 2
// are 10 world units. They part only when the parent moves by 100 mid-flight: the world tween
// still ends at 110, which is (110 - 200) / 2 = -45 locally, and the local one ends at 200 + 5 * 2
// = 210.
TEST_F(TweenTest, WorldAndLocalSpaceUnderAMovingParent) {
    for (Space space : {Space::World, Space::Self}) {
        SCOPED_TRACE(static_cast<int>(space));
        GameObject& parent = Make({100, 0, 0});
        parent.transform().setLocalScale({2, 2, 2});
        GameObject& child = world().CreateObject("child", &parent.transform());
        auto tween = space == Space::World ? Tween::Move(child, {110, 0, 0}, 0.5f, Ease::Linear)
                                           : Tween::MoveLocal(child, {5, 0, 0}, 0.5f, Ease::Linear);
        Step(15);
        ExpectNear(child.transform().position(), {105, 0, 0});
        parent.transform().setPosition({200, 0, 0});
        Step(15);
        if (space == Space::World) {
            // Aims at the world point whatever the parent does.
            EXPECT_EQ(child.transform().position(), (Vec3{110, 0, 0}));
            ExpectNear(child.transform().localPosition(), {-45, 0, 0});
        } else {
            EXPECT_EQ(child.transform().localPosition(), (Vec3{5, 0, 0}));
            ExpectNear(child.transform().position(), {210, 0, 0});
        }
        Destroy(&parent);
        Step();
    }
}

TEST_F(TweenTest, NewTweenOfTheSamePropertyReplacesTheOld) {
    GameObject& go = Make();
    auto first = Tween::Move(go, {100, 0, 0}, 1.f, Ease::Linear);
    auto scale = Tween::Scale(go, {3, 3, 3}, 1.f, Ease::Linear);
    Step(30);
    // Move and MoveLocal drive the same property in different spaces, so this one takes over from
    // x = 50. The old handle is done at once, without a step, and can no longer pull x towards
    // 100.
    auto second = Tween::MoveLocal(go, {0, 50, 0}, 0.5f, Ease::Linear);
    EXPECT_TRUE(first->isDone());
    EXPECT_FALSE(scale->isDone());  // another property carries on
    Step(30);
    EXPECT_EQ(go.transform().position(), (Vec3{0, 50, 0}));
    EXPECT_TRUE(second->isDone());
    EXPECT_EQ(go.transform().localScale(), (Vec3{3, 3, 3}));
}

// Angles are blended as plain numbers, so 270 degrees is a three-quarter turn with its middle at
// 135. A shortest-arc blend would turn by -90 instead.
TEST_F(TweenTest, RotateInterpolatesEulerAnglesDirectly) {
    GameObject& go = Make();
    auto tween = Tween::Rotate(go, {0, 0, 270}, 1.f, Ease::Linear);
    Step(30);
    ExpectNear(go.transform().eulerAngles(), {0, 0, 135});  // the long way, not -45
    Step(30);
    ExpectNear(go.transform().eulerAngles(), {0, 0, 270});

    GameObject& parent = Make();
    parent.transform().setEulerAngles({0, 0, 90});
    GameObject& child = world().CreateObject("child", &parent.transform());
    // Space::Self aims at the local angle, so the world angle ends at 90 + 30 = 120.
    Tween::Rotate(child, {0, 0, 30}, 0.5f, Ease::Linear, Space::Self);
    Step(30);
    ExpectNear(child.transform().localEulerAngles(), {0, 0, 30});
    ExpectNear(child.transform().eulerAngles(), {0, 0, 120}, 1e-3f);
}

}  // namespace
}  // namespace engine
