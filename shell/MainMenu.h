#pragma once
#include "platform/core/Component.h"
#include "platform/core/Task.h"

// The puzzle's mode buttons.
class MainMenu : public engine::Component {
public:
    // 1 color-block, 2 classic, 3 sticker, 4 tangram; other numbers keep the mode. Plays the button
    // sound, and for the two playable modes opens their theme screen after a short wait.
    void ChoseNextScene(int play);

private:
    engine::Task GoNextScene();
};
