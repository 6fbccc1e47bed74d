#pragma once
#include "coloring/PanZoom.h"
#include "platform/core/Object.h"

namespace Doodlery::Logic {

class FreeDrawGameManager;

// Zooms the board's drawing camera: pinch, scroll wheel and the zoom buttons, eased towards the
// requested size, while the pointer is over the drawing area.
class FreeDrawCameraZoom : public Tintery::PanZoomZoom<FreeDrawCameraZoom> {
public:
    engine::Ref<FreeDrawGameManager> gameManager;

    // While zoom-in is held the Hand tool's pan pauses; zoom-out always pauses it.
    void OnZoomInPress();
    void OnZoomInPressRelease();
    void OnZoomOutPress();
    void OnZoomOutPressRelease();

    void Start() override;

protected:
    bool InputGateOpen() const override;

private:
    bool HandSelected() const;
};

}  // namespace Doodlery::Logic
