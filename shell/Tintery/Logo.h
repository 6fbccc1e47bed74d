#pragma once
#include <string>

#include "platform/core/Component.h"

namespace Tintery {

// The app's splash: shows for `sleepTime` seconds, then starts the process with a fresh
// configuration record and moves on to `nextSceneName`.
class Logo : public engine::Component {
public:
    float sleepTime = 0.1f;
    std::string nextSceneName;

    void LoadScene();

    void Start() override;
};

}  // namespace Tintery
