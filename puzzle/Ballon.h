#pragma once
#include "platform/core/Component.h"
#include "platform/core/Task.h"

// On every balloon, bubble and rocket of the victory scene: what a tap on it does.
class Ballon : public engine::Component {
public:
    void ballon();
    void bubbleEffect();
    void rocketEffect();

private:
    engine::Task StopPlaying();
    engine::Task Burst(engine::Ref<engine::GameObject> effect);
    void Pop(bool rocket);
    bool popped_ = false;
};
