/*
 * Answers the Escape key either by showing the exit dialog, unless it is already up, or by
 * starting a coroutine that loads the target scene.
 */
#include "tracing/EscapeEvent.h"

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "tracing/Dialog.h"
#include "tracing/SceneLoader.h"
#include "tracing/ShapesManager.h"

namespace Letterpath {

void EscapeEvent::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) OnEscapeClick();
}

void EscapeEvent::OnEscapeClick() {
    // This branch returns before any scene is loaded, so without the dialog the key has no effect.
    if (leaveTheApplication) {
        engine::GameObject* go = world().Find("ExitConfirmDialog");
        Dialog* dialog = go ? go->GetComponent<Dialog>() : nullptr;
        if (dialog && !dialog->IsShowing()) dialog->Show();
        return;
    }
    std::string target = sceneName;
    if (loadShapesManagerSceneName) {
        const ShapesManager* m = ShapesManager::Find(ShapesManager::shapesManagerReference);
        target = m ? m->sceneName : std::string();
    }
    StartCoroutine(SceneLoader::LoadSceneAsync(target));
}

}  // namespace Letterpath
