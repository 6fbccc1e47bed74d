/*
 * Waits inside the task until the scene load is done; an empty name ends it without loading.
 */
#include "tracing/SceneLoader.h"

#include "platform/core/SceneManager.h"

namespace Letterpath {

engine::Task SceneLoader::LoadSceneAsync(std::string sceneName) {
    if (sceneName.empty()) co_return;
    auto load = engine::SceneManager::LoadSceneAsync(sceneName);
    co_await engine::WaitFor(load);
}

}  // namespace Letterpath
