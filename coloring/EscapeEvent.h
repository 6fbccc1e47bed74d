#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Task.h"

namespace Tintery {

// The back key of the coloring scenes: back to the menu with the coloring music, or to `sceneName`;
// "Album" stands for the album table of the family that is open.
class EscapeEvent : public engine::Component {
public:
    std::string sceneName;
    bool leaveTheApplication = false;
    // Once per press of the back key; may also be bound to an on-screen button.
    void OnEscapeClick();
    engine::Task LoadSceneAsync();
    void Update() override;
};

}  // namespace Tintery
