#pragma once
#include <string>

#include "platform/core/Task.h"

namespace Letterpath {

// Every asynchronous scene load of the activity: a task of the component that asks for it.
class SceneLoader {
public:
    static engine::Task LoadSceneAsync(std::string sceneName);
};

}  // namespace Letterpath
