/*
 * Advances a world's clock frame by frame and serves the static reads from the current world,
 * which give 0 when there is none.
 */
#include "platform/core/Time.h"

#include <charconv>
#include <cmath>

#include "platform/core/World.h"

namespace engine {
namespace {
const Time* Clock() {
    World* w = World::Current();
    return w ? &w->time() : nullptr;
}
}  // namespace

float Time::deltaTime() { return Clock() ? static_cast<float>(Clock()->delta) : 0.f; }
float Time::smoothDeltaTime() { return Clock() ? static_cast<float>(Clock()->smoothDelta) : 0.f; }
float Time::time() { return Clock() ? static_cast<float>(Clock()->now) : 0.f; }
double Time::timeAsDouble() { return Clock() ? Clock()->now : 0.0; }
int Time::frameCount() { return Clock() ? static_cast<int>(Clock()->frames) : 0; }
float Time::fixedDeltaTime() { return Clock() ? static_cast<float>(Clock()->fixedStep) : 0.f; }
float Time::realtimeSinceStartup() { return time(); }

double Time::FromFloatSeconds(float seconds) {
    if (!std::isfinite(seconds)) return seconds;
    char buf[32];
    // 0.1f widened directly is 0.10000000149; its shortest text is "0.1", which parses to the
    // double 0.1.
    auto written = std::to_chars(buf, buf + sizeof buf, seconds);  // shortest text that reads back the same
    double out = seconds;
    if (written.ec == std::errc()) std::from_chars(buf, written.ptr, out);
    return out;
}

void Time::Advance(double dt) {
    // The negated test also turns NaN into 0.
    if (!(dt >= 0)) dt = 0;  // a broken real clock must not run time backwards
    delta = dt;
    // Exponential smoothing, seeded by the first frame.
    smoothDelta = frames == 0 ? dt : smoothDelta + (dt - smoothDelta) * 0.2;
    now += dt;
    ++frames;
    fixedAccumulator += dt;
    fixedStepsThisFrame = 0;
    // A frame of 0.05 s at a step of 1/60 counts 3 steps; the slack keeps rounding from losing the
    // last, and a step of 0 or less skips the loop, which would not end.
    while (fixedStep > 0 && fixedAccumulator + 1e-9 >= fixedStep) {
        fixedAccumulator -= fixedStep;
        ++fixedStepsThisFrame;
    }
}

}  // namespace engine
