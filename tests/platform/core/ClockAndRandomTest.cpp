/*
 * Pins down the world's clock and its seeded random generator. The clock tests step a world and
 * compare what Time reports with frames of a sixtieth of a second, then plug in a hand-driven real
 * clock to see how elapsed time is limited and smoothed. The random tests compare sequences from
 * equal and different seeds and sample ranges for their bounds. Fixed seeds keep those samples
 * repeatable, which matters because the checks depend on the extremes being drawn.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

class CoreClock : public testing_support::TestWorld {};

TEST_F(CoreClock, FixedStepsAdvanceTimeAndFrameCount) {
    // What a component sees during Update of each frame.
    struct Watch : Component {
        std::vector<float> times, deltas, smooth;
        std::vector<int> frames;
        void Update() override {
            times.push_back(Time::time());
            deltas.push_back(Time::deltaTime());
            smooth.push_back(Time::smoothDeltaTime());
            frames.push_back(Time::frameCount());
        }
    };
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_FLOAT_EQ(Time::time(), 0);
    Watch& w = world().CreateObject("watch").AddComponent<Watch>();
    Step(600);
    ASSERT_EQ(w.frames.size(), 600u);
    for (int f : {1, 2, 30, 60, 599, 600}) {
        SCOPED_TRACE(f);
        // Sample 0 belongs to frame 1, and the time seen in Update already includes the running
        // frame: frame 30 is at index 29 and reads 30 / 60 = 0.5.
        const size_t i = static_cast<size_t>(f - 1);
        EXPECT_EQ(w.frames[i], f);
        EXPECT_NEAR(w.times[i], f / 60.0, 1e-5);
        EXPECT_FLOAT_EQ(w.deltas[i], 1.f / 60);
        // Holds from frame 1 on, so smoothing does not have to climb from zero.
        EXPECT_FLOAT_EQ(w.smooth[i], 1.f / 60);
    }
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 1.f / 60);
    world().StepSeconds(1.0);
    // One second adds 60 fixed frames to the 600 already run, and 660 / 60 gives the 11 seconds
    // below.
    EXPECT_EQ(Time::frameCount(), 660);
    EXPECT_NEAR(Time::timeAsDouble(), 11.0, 1e-9);
}

TEST_F(CoreClock, RealClockIsClampedAndSmoothed) {
    double now = 100.0;
    WorldOptions opts;
    // The clock reads now by reference, so the test moves time by changing it; now is declared
    // before w and therefore outlives it.
    opts.realClock = [&now] { return now; };
    World w(opts);
    w.Step();  // the first frame has no previous reading: one fixed step
    EXPECT_NEAR(w.time().delta, 1.0 / 60, 1e-12);
    // Elapsed time is held within 0 to 0.25: going back 5 seconds gives 0 and a jump of 10 gives
    // 0.25. The last row shows that the excess is dropped, not carried over, because the next
    // frame measures a plain 0.02.
    const struct { double advance, delta; } cases[] = {{0.1, 0.1}, {-5.0, 0.0}, {10.0, 0.25}, {0.02, 0.02}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.advance);
        now += c.advance;
        const double smoothBefore = w.time().smoothDelta;
        w.Step();
        EXPECT_NEAR(w.time().delta, c.delta, 1e-12);
        // The smoothed value moves a fifth of the way to the new delta: from 1/60, a delta of 0.1
        // gives 0.0167 + 0.0833 * 0.2 = 0.0333.
        EXPECT_NEAR(w.time().smoothDelta, smoothBefore + (c.delta - smoothBefore) * 0.2, 1e-12);
    }
}

class CoreRandom : public testing_support::TestWorld {};

TEST_F(CoreRandom, SameSeedGivesTheSameSequence) {
    auto draw = [](Random& r) {
        std::vector<double> out;
        // Alternates float and int draws, so the comparison covers both kinds taking turns on one
        // generator state.
        for (int i = 0; i < 50; ++i) out.push_back(i % 2 ? r.NextInt(0, 1000) : r.NextFloat(0, 1));
        return out;
    };
    Random a(7), b(7), c(8);
    const auto seqA = draw(a);
    EXPECT_EQ(seqA, draw(b));
    EXPECT_NE(seqA, draw(c));
    // Seeding again restarts the sequence, although a has already made 50 draws.
    a.Seed(7);
    EXPECT_EQ(draw(a), seqA);

    // The static calls draw from the current world's generator.
    Random::InitState(42);
    std::vector<int> viaStatic;
    for (int i = 0; i < 20; ++i) viaStatic.push_back(Random::Range(0, 100));
    Random fresh(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(viaStatic[static_cast<size_t>(i)], fresh.NextInt(0, 100));
}

TEST_F(CoreRandom, IntRangeExcludesTheMaximum) {
    const struct {
        int min, max;
        int lo, hi;  // expected smallest and largest values seen
    } cases[] = {
        {0, 2, 0, 1},
        {-3, 3, -3, 2},
        {5, 6, 5, 5},
        {4, 4, 4, 4},  // empty range gives min
        {9, 2, 9, 9},  // reversed range gives min
        {INT_MIN, INT_MIN + 3, INT_MIN, INT_MIN + 2},
        {INT_MAX - 2, INT_MAX, INT_MAX - 2, INT_MAX - 1},
    };
    Random r(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        // Starts inverted so that the first draw replaces both values.
        int lo = INT_MAX, hi = INT_MIN;
        // The widest range here holds six values, so 2000 draws practically cannot miss either
        // end.
        for (int i = 0; i < 2000; ++i) {
            int v = r.NextInt(c.min, c.max);
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        EXPECT_EQ(lo, c.lo);
        EXPECT_EQ(hi, c.hi);
    }
    // The whole int range stays in bounds.
    for (int i = 0; i < 1000; ++i) EXPECT_LT(r.NextInt(INT_MIN, INT_MAX), INT_MAX);
}

TEST_F(CoreRandom, FloatRangeStaysWithinBothBounds) {
    const struct { float min, max; } cases[] = {{0, 1}, {-2.5f, 2.5f}, {3, 3}, {10, 1}, {1e6f, 1e6f + 1}};
    Random r(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max);
        // Reversed bounds are swapped here: {10, 1} may give anything from 1 to 10, whereas
        // NextInt gives min for a reversed range.
        const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        float seenLo = hi, seenHi = lo;
        for (int i = 0; i < 5000; ++i) {
            float v = r.NextFloat(c.min, c.max);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            seenLo = std::min(seenLo, v);
            seenHi = std::max(seenHi, v);
        }
        // Spread over the range, not stuck at one end.
        const double span = static_cast<double>(hi) - lo;
        // Near 1e6 a float moves in steps of 0.0625, so for the last case a 0.01 margin means that
        // both ends must be hit exactly. The maximum is thus reachable, unlike in the int version.
        EXPECT_LE(seenLo, lo + span * 0.01);
        EXPECT_GE(seenHi, hi - span * 0.01);
    }
    Random::InitState(5);
    for (int i = 0; i < 100; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
    }
}

}  // namespace
}  // namespace engine
