#pragma once
#include "coloring/PanZoom.h"
#include "freedraw/FreeDrawCameraZoom.h"
#include "platform/core/Object.h"

namespace Doodlery::Logic {

class FreeDrawGameManager;

// Pans the board's drawing camera with the Hand tool, or with the right mouse button under any
// tool, inside the room zooming in makes. A quick swipe carries the view on after release.
class FreeDrawCameraDrag : public Tintery::PanZoomDrag<FreeDrawCameraZoom> {
public:
    engine::Ref<FreeDrawGameManager> gameManager;

    void Start() override;
    void Update() override;

protected:
    bool InputGateOpen() const override;
    bool TracksPreviousPosition() const override { return true; }

private:
    bool HandSelected() const;
};

}  // namespace Doodlery::Logic
