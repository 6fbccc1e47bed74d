#pragma once
#include "coloring/PanZoom.h"

namespace Tintery {

// Zooms the coloring screen's picture camera: pinch, scroll wheel and two press-and-hold buttons,
// eased towards the requested size. Input is taken only while the pointer is over the picture.
class CameraZoom : public PanZoomZoom<CameraZoom> {
public:
    // Button handlers: while a zoom button is held the picture is not panned.
    void OnZoomInPress();
    void OnZoomInPressRelease();
    void OnZoomOutPress();
    void OnZoomOutPressRelease();

protected:
    bool InputGateOpen() const override;
};

}  // namespace Tintery
