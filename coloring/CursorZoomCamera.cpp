/*
 * Eases its own object towards a target derived from the cursor and the middle camera. Start looks
 * up the cursor and both cameras by name, and Update does nothing while one of them is missing.
 * Only x and y follow; z keeps its value.
 */
#include "coloring/CursorZoomCamera.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace Tintery {

namespace {
engine::Camera* CameraOf(const engine::World& world, const char* objectName) {
    engine::GameObject* go = world.Find(objectName);
    return go ? go->GetComponent<engine::Camera>() : nullptr;
}
}  // namespace

void CursorZoomCamera::Start() {
    engine::GameObject* c = world().Find("Cursor");
    cursor = c ? &c->transform() : nullptr;
    middleCam = CameraOf(world(), "MiddleCamera");
    mainCam = CameraOf(world(), "MainCamera");
}

void CursorZoomCamera::Update() {
    engine::Transform* c = cursor.get();
    engine::Camera* middle = middleCam.get();
    engine::Camera* main = mainCam.get();
    if (!c || !middle || !main || main->orthographicSize == 0) return;
    // Scales the cursor position by the two view sizes: with sizes 2 and 5 the ratio is 0.4, so a
    // cursor at x = 3 and a middle camera at x = 1 give 2.2.
    const float ratio = middle->orthographicSize / main->orthographicSize;
    const engine::Vec3 cursorPosition = c->position();
    const engine::Vec3 middlePosition = middle->transform().position();
    newPosition = {cursorPosition.x * ratio + middlePosition.x, cursorPosition.y * ratio + middlePosition.y};
    // Each step starts from the current position, so a single non-finite target would stay in the
    // transform for good.
    if (!std::isfinite(newPosition.x) || !std::isfinite(newPosition.y)) return;
    const float t = speed * engine::Time::deltaTime();
    tempVector = transform().position();
    tempVector.x = engine::math::Lerp(tempVector.x, newPosition.x, t);
    tempVector.y = engine::math::Lerp(tempVector.y, newPosition.y, t);
    transform().setPosition(tempVector);
}

}  // namespace Tintery
