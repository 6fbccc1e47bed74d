/*
 * Translates mouse and touch input into the begin, move and release calls of the pan base class.
 * The static isRunning flag decides whether a pan may happen; a right click sets it here, and
 * FreeDrawCameraZoom switches it around its button presses.
 */
#include "freedraw/FreeDrawCameraDrag.h"

#include "freedraw/FreeDrawGameManager.h"
#include "platform/core/Input.h"
#include "platform/core/Statics.h"
#include "platform/core/World.h"

namespace Doodlery::Logic {

ENGINE_STATIC_RESET(Doodlery_FreeDrawCameraDrag) {
    FreeDrawCameraDrag::ResetClassState();
}

void FreeDrawCameraDrag::Start() {
    PanZoomDrag::Start();
    if (!gameManager) gameManager = world().FindObjectOfType<FreeDrawGameManager>();
}

bool FreeDrawCameraDrag::InputGateOpen() const {
    return FreeDrawGameManager::pointerInDrawArea;
}

bool FreeDrawCameraDrag::HandSelected() const {
    return FreeDrawGameManager::CurrentToolIs(gameManager.get(), ToolFeature::Hand);
}

void FreeDrawCameraDrag::Update() {
    using engine::Input;
    if (!InputGateOpen()) return;
    const bool mobile = Input::isMobile();
    if (!mobile && Input::GetMouseButtonDown(1)) {
        isRunning = true;
        rightClickBegan = true;
        TouchBegan(Input::mousePosition());
    }
    if (!isRunning) return;
    if (mobile) {
        OnSceeenTouch();
        return;
    }
    if (Input::GetMouseButtonDown(0)) {
        TouchBegan(Input::mousePosition());
    } else if (Input::GetMouseButtonUp(0) || Input::GetMouseButtonUp(1)) {
        if (rightClickBegan) {
            TouchRelease();
            // A right-button pan under another tool ends here; if isRunning stayed set, the next
            // left press would pan while that tool is in use. The Hand tool keeps it for its next
            // drag.
            if (!HandSelected()) isRunning = false;
        } else if (touchBegan) {
            TouchRelease();
        }
    }
    if (touchBegan || rightClickBegan) TouchMoved(Input::mousePosition());
}

}  // namespace Doodlery::Logic
