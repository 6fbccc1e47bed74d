#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Animator;
class GameObject;
class Image;
}  // namespace engine

// What the tracing book's animator parameters look like on screen.
namespace tracing_scenes {

// Turns each named trigger of the animator on its object into the bool of the same name, so a look
// can run from a trigger until code clears the bool.
class TriggerLatch : public engine::Component {
public:
    std::vector<std::string> names;
    void Update() override;
};

// The demonstration hand of a shape: while the bool named like its current path's trigger is set,
// the hand moves along that path from its start to its end, again and again.
class HandLook : public engine::Component {
public:
    static constexpr float kCycle = 2.2f;
    engine::Ref<engine::Image> hand;
    void Update() override;

private:
    std::string running_;
    float elapsed_ = 0;
};

// A numbered marker: "Select" makes it breathe; the digit fades with the disc.
class MarkerLook : public engine::Component {
public:
    void Update() override;

private:
    float elapsed_ = 0;
};

// A panel shown on the trigger "On" and hidden on "Off" (the confirmation dialogs).
class PanelLook : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> panel;
    void Update() override;
};

// A veil shown from the trigger "Running" until its bool "Running" is cleared (the white and the
// dimming area).
class VeilLook : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Image> image;
    void Update() override;
};

// The win dialog: the trigger "Running" shows it and starts the star reveal; clearing the bool
// hides it.
class WinDialogLook : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;
    void Update() override;
};

// A star of the win dialog: lit with a pop on the trigger "Running", dark once the bool is cleared.
class StarLook : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    void Update() override;

private:
    float elapsed_ = 0;
};

// A burst of stars flying out from where it was made; it removes itself when they have faded.
class BurstLook : public engine::Component {
public:
    static constexpr float kSeconds = 1.1f;
    static constexpr float kReach = 230;
    void Update() override;

private:
    float elapsed_ = 0;
};

}  // namespace tracing_scenes
