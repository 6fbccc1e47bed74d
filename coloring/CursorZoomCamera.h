#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Tintery {

// Eases its own object towards the point of the picture camera's view that lies under the cursor,
// so a camera carrying it follows the cursor through the zoomed picture.
class CursorZoomCamera : public engine::Component {
public:
    engine::Ref<engine::Transform> cursor;  // the object "Cursor", found at start
    float speed = 10;
    engine::Vec3 tempVector;
    engine::Vec2 newPosition;               // target x and y of the last frame
    engine::Ref<engine::Camera> middleCam;  // of "MiddleCamera"
    engine::Ref<engine::Camera> mainCam;    // of "MainCamera"

    void Start() override;
    void Update() override;
};

}  // namespace Tintery
