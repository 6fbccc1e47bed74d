/*
 * Turns raw 32-bit generator output into ranged numbers. The static calls draw from the current
 * world's generator, so they share one sequence; without a world, Range returns min and InitState
 * does nothing.
 */
#include "platform/core/Random.h"

#include "platform/core/World.h"

namespace engine {

int Random::NextInt(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened first, since the difference of two ints can overflow an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t v;
    // With a span of 3, the limit is 4294967295, so only a draw of 4294967295 is repeated.
    do v = gen_(); while (v >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(v % span));
}

float Random::NextFloat(float min, float max) {
    double u = static_cast<double>(gen_()) / 4294967295.0;
    return static_cast<float>(min + (static_cast<double>(max) - min) * u);
}

int Random::Range(int min, int maxExclusive) {
    World* w = World::Current();
    return w ? w->random().NextInt(min, maxExclusive) : min;
}

float Random::Range(float min, float max) {
    World* w = World::Current();
    return w ? w->random().NextFloat(min, max) : min;
}

void Random::InitState(uint32_t seed) {
    if (World* w = World::Current()) w->random().Seed(seed);
}

}  // namespace engine
