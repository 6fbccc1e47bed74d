#pragma once
#include <string>

#include "platform/core/Component.h"

namespace Letterpath {

// The back key of the activity's scenes: asks before leaving, or goes back a scene.
class EscapeEvent : public engine::Component {
public:
    std::string sceneName;
    bool leaveTheApplication = false;
    // Go back to the album scene of the album in use instead of `sceneName`.
    bool loadShapesManagerSceneName = false;

    void OnEscapeClick();

    void Update() override;
};

}  // namespace Letterpath
