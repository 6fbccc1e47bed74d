/*
 * Records which zoom button is held and pauses panning through the drag class's static isRunning
 * flag. Each press should be followed by its release call, which clears the held state and lets
 * the Hand tool pan again.
 */
#include "freedraw/FreeDrawCameraZoom.h"

#include "freedraw/FreeDrawCameraDrag.h"
#include "freedraw/FreeDrawGameManager.h"
#include "platform/core/Statics.h"
#include "platform/core/World.h"

namespace Doodlery::Logic {

ENGINE_STATIC_RESET(Doodlery_FreeDrawCameraZoom) {
    FreeDrawCameraZoom::ResetClassState();
}

void FreeDrawCameraZoom::Start() {
    PanZoomZoom::Start();
    if (!gameManager) gameManager = world().FindObjectOfType<FreeDrawGameManager>();
}

bool FreeDrawCameraZoom::InputGateOpen() const {
    return FreeDrawGameManager::pointerInDrawArea;
}

bool FreeDrawCameraZoom::HandSelected() const {
    return FreeDrawGameManager::CurrentToolIs(gameManager.get(), ToolFeature::Hand);
}

void FreeDrawCameraZoom::OnZoomInPress() {
    zoomInPress = true;
    if (HandSelected()) FreeDrawCameraDrag::isRunning = false;
}

void FreeDrawCameraZoom::OnZoomInPressRelease() {
    zoomInPress = false;
    if (HandSelected()) FreeDrawCameraDrag::isRunning = true;
}

void FreeDrawCameraZoom::OnZoomOutPress() {
    zoomOutPress = true;
    // Unlike zoom-in, this has no tool check, so a right-button pan under another tool stops too.
    // The release resumes panning for the Hand tool only.
    FreeDrawCameraDrag::isRunning = false;
}

void FreeDrawCameraZoom::OnZoomOutPressRelease() {
    zoomOutPress = false;
    if (HandSelected()) FreeDrawCameraDrag::isRunning = true;
}

}  // namespace Doodlery::Logic
