#pragma once
#include <cstdint>

namespace engine {

// The world's clock. Static accessors read the clock of the current world.
class Time {
public:
    static float deltaTime();
    static float smoothDeltaTime();
    static float time();
    static double timeAsDouble();
    static int frameCount();
    static float fixedDeltaTime();
    static float realtimeSinceStartup();

    // Moves the clock by one frame of `dt` seconds.
    void Advance(double dt);

    // A float duration as the decimal it was written as (0.1f gives 0.1, not 0.100000001): delays that
    // land exactly on a frame would otherwise slip a frame on float rounding.
    static double FromFloatSeconds(float seconds);

    double delta = 0;
    double smoothDelta = 0;
    double now = 0;
    int64_t frames = 0;
    double fixedStep = 1.0 / 60.0;
    double fixedAccumulator = 0;
    int fixedStepsThisFrame = 0;
};

}  // namespace engine
