#include "tracing/Timer.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "tracing/Progress.h"

namespace Letterpath {

void Timer::Start() {
    if (!uiText) uiText = gameObject().GetComponent<engine::Text>();
    Begin();
}

void Timer::Begin() {
    if (isRunning) return;
    timeInSeconds = 0;
    timeCounter = 0;
    sleepTime = 0.01f;
    isRunning = true;
    startedAt_ = engine::Time::timeAsDouble();
    steps_ = 0;
    InvokeRepeating(
        "Step", [this] { Step(); }, 0, sleepTime);
}

void Timer::Step() {
    // Frames are longer than a step: the steps a frame covers all run in it, so the counted
    // seconds follow the clock.
    const long due =
        static_cast<long>(std::floor((engine::Time::timeAsDouble() - startedAt_) / sleepTime + 1e-6)) + 1;
    do {
        timeCounter += sleepTime;
        ++steps_;
    } while (steps_ < due);
    timeInSeconds = static_cast<int>(timeCounter);
    if (engine::Text* label = uiText.get()) label->text = std::to_string(timeInSeconds);
    if (Progress* p = progress.get()) p->SetProgress(timeCounter);
}

void Timer::Stop() {
    if (!isRunning) return;
    isRunning = false;
    CancelInvoke("Step");
}

void Timer::Reset() {
    Stop();
    Begin();
}

}  // namespace Letterpath
