/*
 * Accepts zoom input only over the shape area and turns the zoom buttons into held flags. A press
 * also clears CameraDrag::isRunning, which CameraDrag's Update checks before panning, and a
 * release sets it again.
 */
#include "coloring/CameraZoom.h"

#include "coloring/CameraDrag.h"
#include "coloring/GameManager.h"
#include "platform/core/Statics.h"

namespace Tintery {

ENGINE_STATIC_RESET(Tintery_CameraZoom) {
    CameraZoom::ResetClassState();
}

bool CameraZoom::InputGateOpen() const {
    return GameManager::PointerInShapeArea();
}

void CameraZoom::OnZoomInPress() {
    zoomInPress = true;
    CameraDrag::isRunning = false;
}

void CameraZoom::OnZoomInPressRelease() {
    zoomInPress = false;
    CameraDrag::isRunning = true;
}

void CameraZoom::OnZoomOutPress() {
    zoomOutPress = true;
    CameraDrag::isRunning = false;
}

void CameraZoom::OnZoomOutPressRelease() {
    zoomOutPress = false;
    CameraDrag::isRunning = true;
}

}  // namespace Tintery
