#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The world's one seeded generator. Static calls use the current world's generator.
class Random {
public:
    explicit Random(uint32_t seed = 12345) : gen_(seed) {}
    void Seed(uint32_t seed) { gen_.seed(seed); }

    // [min, max): max <= min gives min.
    int NextInt(int min, int maxExclusive);
    // [min, max], both ends reachable.
    float NextFloat(float min, float max);

    static int Range(int min, int maxExclusive);
    static float Range(float min, float max);
    static float value() { return Range(0.f, 1.f); }
    static void InitState(uint32_t seed);

private:
    std::mt19937 gen_;
};

}  // namespace engine
