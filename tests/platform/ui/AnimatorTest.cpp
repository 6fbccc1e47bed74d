/*
 * Exercises an animator's named parameters, its current state with a clock, and looks, which are
 * callbacks tied to a bool. Parameters and Play take effect at once, while the state clock and
 * running looks advance with Step at 1/60 s per frame.
 */
#include <gtest/gtest.h>

#include "platform/ui/Animator.h"
#include "support/TestWorld.h"

namespace {

using namespace engine;

class AnimatorTest : public testing_support::TestWorld {
protected:
    Animator& Make() { return world().CreateObject("Star").AddComponent<Animator>(); }
};

// A trigger survives any number of frames, unlike a one-frame event. GetTrigger only peeks, while
// ConsumeTrigger reads and clears, so the second consume fails.
TEST_F(AnimatorTest, TriggerStaysSetUntilConsumedOrReset) {
    auto& a = Make();
    EXPECT_FALSE(a.ConsumeTrigger("pop"));
    a.SetTrigger("pop");
    Step(5);
    EXPECT_TRUE(a.GetTrigger("pop"));
    EXPECT_TRUE(a.ConsumeTrigger("pop"));
    EXPECT_FALSE(a.ConsumeTrigger("pop"));
    EXPECT_FALSE(a.GetTrigger("pop"));
    a.SetTrigger("pop");
    a.ResetTrigger("pop");
    EXPECT_FALSE(a.ConsumeTrigger("pop"));
}

TEST_F(AnimatorTest, ParametersAreKeptPerName) {
    auto& a = Make();
    a.SetBool("happy", true);
    a.SetInteger("stars", 3);
    a.SetFloat("speed", 0.5f);
    EXPECT_TRUE(a.GetBool("happy"));
    EXPECT_FALSE(a.GetBool("sad"));
    EXPECT_EQ(a.GetInteger("stars"), 3);
    // The bool of that name is true, yet the integer reads 0: types don't share values, and an
    // unset name reads as the default.
    EXPECT_EQ(a.GetInteger("happy"), 0);
    EXPECT_EQ(a.GetFloat("speed"), 0.5f);

    std::vector<std::string> states;
    a.onStateChanged.AddListener([&](const std::string& s) { states.push_back(s); });
    a.Play("Idle");
    Step(30);
    EXPECT_NEAR(a.stateTime(), 0.5f, 1e-4f);
    a.Play("Idle");  // restarts, no change
    a.Play("Dance");
    EXPECT_EQ(a.currentState(), "Dance");
    EXPECT_EQ(a.stateTime(), 0.f);
    // The listener joined before the first Play, so Idle is reported once, and its restart adds no
    // second entry.
    EXPECT_EQ(states, (std::vector<std::string>{"Idle", "Dance"}));
}

TEST_F(AnimatorTest, BoolLookRunsWhileTrue) {
    auto& a = Make();
    std::vector<float> frames;
    int stops = 0;
    a.AddBoolLook(
        "pulse", [&](float t) { frames.push_back(t); }, [&] { ++stops; });
    a.speed = 2;
    Step(3);
    EXPECT_TRUE(frames.empty());
    a.SetBool("pulse", true);
    Step(3);
    // Stops the test here on a mismatch, because the next checks index into the vector.
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_FLOAT_EQ(frames[0], 0);
    // The first frame gets time 0, so the third is two frames in: 2 frames * speed 2 / 60.
    EXPECT_NEAR(frames[2], 2 * 2 / 60.f, 1e-5f);
    a.SetBool("pulse", false);
    Step(2);
    EXPECT_EQ(frames.size(), 3u);
    EXPECT_EQ(stops, 1);

    a.SetBool("pulse", true);
    Step();
    EXPECT_FLOAT_EQ(frames.back(), 0);  // restarts from zero
    a.setEnabled(false);
    EXPECT_EQ(stops, 2);  // disabling ends the look so it can undo its effect
    Step();
    // The bool is still true, but a disabled animator adds no frame to the three from the first
    // run and one from the second.
    EXPECT_EQ(frames.size(), 4u);
}

}  // namespace
