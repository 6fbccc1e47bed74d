/*
 * Schedules the next scene's load at start; with an empty nextSceneName the splash stays.
 */
#include "shell/Letterpath/Logo.h"

#include "platform/core/SceneManager.h"

namespace Letterpath {

void Logo::Start() {
    Invoke(
        "LoadScene", [this] { LoadScene(); }, sleepTime);
}

void Logo::LoadScene() {
    if (!nextSceneName.empty()) engine::SceneManager::LoadScene(nextSceneName);
}

}  // namespace Letterpath
