#pragma once
#include <string>

#include "platform/core/Component.h"

namespace Letterpath {

// The letter-tracing splash: shows for `sleepTime` seconds, then loads `nextSceneName`.
class Logo : public engine::Component {
public:
    float sleepTime = 5;
    std::string nextSceneName;

    void LoadScene();

    void Start() override;
};

}  // namespace Letterpath
