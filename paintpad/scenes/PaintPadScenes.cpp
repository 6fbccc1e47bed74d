/*
 * Connects each pad's scene path with the function that builds its scene.
 */
#include "paintpad/scenes/PaintPadScenes.h"

#include "platform/core/SceneManager.h"

void RegisterPaintPadScenes() {
    engine::SceneManager::Register(kDrawPadScene, BuildDrawPadScene);
    engine::SceneManager::Register(kDrawPadRTScene, BuildDrawPadRTScene);
}
