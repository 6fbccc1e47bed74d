#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Task.h"
#include "shell/BackKey.h"

// The back key of an activity scene: leaves the app, or loads `sceneName` asynchronously.
class EscapeEvent : public engine::Component {
public:
    std::string sceneName;
    bool leaveTheApplication = false;
    // The app-wide music plays again (unless muted) on the way to `sceneName`, as the scene's back
    // button does: set in activities the menu paused the music for.
    bool playMusic = false;
    // When set, the back key does what the scene's back button does (its interstitial, its music, its
    // way up) instead of loading `sceneName`.
    std::function<void()> onEscape;

    // Once per press of the back key; may also be bound to an on-screen button. Kinds with their own
    // way back override it.
    virtual void OnEscapeClick();
    // Loads `sceneName` and waits, frame by frame, until the load has finished.
    engine::Task LoadSceneAsync();

    void Update() override;

private:
    BackKey backKey_;
};
