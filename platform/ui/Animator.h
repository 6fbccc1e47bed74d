#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Event.h"

namespace engine {

// Parameter store with a current state name. It plays no clips itself: code attaches "looks",
// callbacks run every frame while a bool parameter is true (a scale pulse, a wobble).
class Animator : public Component {
public:
    float speed = 1;  // scales the time passed to looks and stateTime

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;

    // A trigger stays set until consumed or reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const;
    // Clears the trigger; returns whether it was set.
    bool ConsumeTrigger(const std::string& name);

    void Play(const std::string& stateName);
    const std::string& currentState() const { return state_; }
    float stateTime() const { return stateTime_; }  // seconds (times speed) since the state began
    Event<const std::string&> onStateChanged;

    // `onFrame(elapsed)` runs each Update while the bool is true, `elapsed` counting (times speed)
    // from when it turned true; `onStop` runs when it turns false or the animator is disabled.
    // Returns an id for RemoveLook.
    int AddBoolLook(const std::string& boolName, std::function<void(float elapsed)> onFrame,
                    std::function<void()> onStop = {});
    void RemoveLook(int id);

    void Update() override;
    void OnDisable() override;

private:
    struct Look {
        int id;
        std::string boolName;
        std::function<void(float)> onFrame;
        std::function<void()> onStop;
        bool running = false;
        float elapsed = 0;
    };
    void StopLook(Look& look);

    std::map<std::string, bool> bools_;
    std::map<std::string, bool> triggers_;
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
    std::string state_;
    float stateTime_ = 0;
    std::vector<Look> looks_;
    int nextLookId_ = 1;
};

}  // namespace engine
