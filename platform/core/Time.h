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

    double delta = 0;
    double smoothDelta = 0;
    double now = 0;
    int64_t frames = 0;
    double fixedStep = 1.0 / 60.0;
    double fixedAccumulator = 0;
    int fixedStepsThisFrame = 0;
};

}  // namespace engine
