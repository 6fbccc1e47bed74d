/*
 * Runs a pan gesture from press to release while the pointer is in the shape area. A press records
 * where the camera stood, later frames pass the pointer to the base class, and Update then
 * compares the camera with the recorded position. CameraZoom's buttons write the shared isRunning
 * flag, which Update checks before it pans.
 */
#include "coloring/CameraDrag.h"

#include "coloring/GameManager.h"
#include "platform/core/Input.h"
#include "platform/core/Statics.h"

namespace Tintery {

ENGINE_STATIC_RESET(Tintery_CameraDrag) {
    CameraDrag::ResetClassState();
}

void CameraDrag::ResetClassState() {
    PanZoomDrag<CameraZoom>::ResetClassState();
    isCameraMoved = false;
}

bool CameraDrag::InputGateOpen() const {
    return GameManager::PointerInShapeArea();
}

void CameraDrag::OnDragBegan() {
    isRunning = true;
    rightClickBegan = true;
    isCameraMoved = false;
    TouchBegan(engine::Input::mousePosition());
    const engine::Vec3 cam = CameraPosition();
    initialCameraPosition = {cam.x, cam.y};
}

void CameraDrag::Update() {
    using engine::Input;
    if (!InputGateOpen()) return;
    const bool mobile = Input::isMobile();
    if (Input::GetMouseButtonDown(0) || (!mobile && Input::GetMouseButtonDown(1))) OnDragBegan();
    if (!isRunning) return;
    if (mobile) {
        OnSceeenTouch();
    } else {
        if (Input::GetMouseButtonUp(0) || Input::GetMouseButtonUp(1)) {
            if (rightClickBegan) {
                isRunning = false;
                TouchRelease();
            } else if (touchBegan) {
                TouchRelease();
            }
        }
        if (touchBegan || rightClickBegan) TouchMoved(Input::mousePosition());
    }
    const engine::Vec3 cam = CameraPosition();
    // Latches: once set, the flag stays true until the next press, even if the camera is dragged
    // back to where it began.
    if (!isCameraMoved && engine::Vec2::Distance(initialCameraPosition, {cam.x, cam.y}) > kMovedThreshold)
        isCameraMoved = true;
}

}  // namespace Tintery
