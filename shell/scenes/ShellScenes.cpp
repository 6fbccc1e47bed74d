/*
 * Ties scene names to the functions that build them.
 */
#include "shell/scenes/ShellScenes.h"

#include "platform/core/SceneManager.h"
#include "shell/scenes/ShellSceneBuilders.h"

void RegisterShellScenes() {
    using engine::SceneManager;
    SceneManager::Register(kShellFirstScene, shell_scenes::BuildSplashScene);
    // BuildSplashScene names this scene as its successor, so both spellings must match.
    SceneManager::Register("menu", shell_scenes::BuildMenuScene);
}
