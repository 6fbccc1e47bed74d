#pragma once
#include "platform/core/Component.h"

// Back button of an activity scene: restarts the app-wide music (unless muted) and returns to the menu.
class back : public engine::Component {
public:
    void LoadMenuScene();

    // The app-wide music plays again unless muted: the way back from an activity the menu paused it for.
    static void PlayMusic();
};
