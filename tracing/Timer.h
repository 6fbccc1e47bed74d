#pragma once
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Text;
}

namespace Letterpath {

class Progress;

// Counts the seconds of a play in steps of `sleepTime` and passes them to the star rating.
class Timer : public engine::Component {
public:
    engine::Ref<engine::Text> uiText;
    int timeInSeconds = 0;
    engine::Ref<Progress> progress;
    bool isRunning = false;
    float timeCounter = 0;
    float sleepTime = 0.01f;

    void Start() override;
    void Stop();
    void Reset();

private:
    void Step();
    void Begin();
    double startedAt_ = 0;
    long steps_ = 0;
};

}  // namespace Letterpath
