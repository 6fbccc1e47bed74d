#pragma once
#include "coloring/CameraZoom.h"
#include "coloring/PanZoom.h"
#include "platform/core/Math.h"

namespace Tintery {

// Pans the coloring screen's picture camera with one finger or the mouse, inside the room that
// zooming in makes. The view stops where the finger leaves it (no fling).
class CameraDrag : public PanZoomDrag<CameraZoom> {
public:
    // The camera moved more than 0.005 units since the last press: the tap that ends it is no fill.
    static inline bool isCameraMoved = false;
    static constexpr float kMovedThreshold = 0.005f;

    engine::Vec2 initialCameraPosition;

    // A press on the picture starts a gesture.
    void OnDragBegan();

    void Update() override;

    static void ResetClassState();

protected:
    bool InputGateOpen() const override;
    bool TracksPreviousPosition() const override { return false; }
};

}  // namespace Tintery
