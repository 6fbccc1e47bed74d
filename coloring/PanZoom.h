#pragma once
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

// The pan and zoom controllers shared by the coloring screen and the free-drawing board. Each screen
// derives one pair: `Zoom` derives from PanZoomZoom<Zoom> and its pan controller from
// PanZoomDrag<Zoom>, so every pair has its own set of class-level flags. A pair supplies the area
// gate, the per-frame pan input and the zoom button handlers, which are where the twins differ.

namespace Tintery {

template <class Pair>
class PanZoomZoom : public engine::Component {
public:
    // Class-level: the pan controller and the tap filter read them.
    static inline bool zoomStartedBefore = false;  // a pinch since the last one-finger begin
    static inline bool isCameraZooming = false;    // two or more fingers are down
    static inline bool isRunning = true;
    static inline float currentOrthographicSize = 5;  // requested size
    static inline bool zoomInPress = false;
    static inline bool zoomOutPress = false;
    static inline float initialOrthographicSize = 5;
    static inline float factor = 0.01f;  // size change per unit of input

    engine::Ref<engine::Camera> targetCamera;
    engine::Vec2 cameraScope{2, 5};  // allowed orthographic size (min, max)
    float speed = 5;
    engine::Vec2 firstTouchPosition, secondTouchPosition;
    bool twoTouchesOrMoreDetected = false;
    bool enableWheelZoom = true;
    float currentDistance = 0, initialDistance = 0, offset = 0;

    void OnScreenTouches() {
        if (engine::Input::touchCount() < 2) {
            twoTouchesOrMoreDetected = false;
            isCameraZooming = false;
            return;
        }
        zoomStartedBefore = true;
        isCameraZooming = true;
        firstTouchPosition = engine::Input::GetTouch(0).position;
        secondTouchPosition = engine::Input::GetTouch(1).position;
        currentDistance = engine::Vec2::Distance(firstTouchPosition, secondTouchPosition);
        if (!twoTouchesOrMoreDetected) {
            twoTouchesOrMoreDetected = true;
            initialDistance = currentDistance;
        }
        offset = initialDistance - currentDistance;
        if (offset != 0) {
            SetRequestedSize(currentOrthographicSize + offset * factor);
            initialDistance = currentDistance;
        }
    }
    void ZoomIn(float value) {
        SetRequestedSize(currentOrthographicSize - factor * value * engine::Time::deltaTime());
    }
    void ZoomOut(float value) {
        SetRequestedSize(currentOrthographicSize + factor * value * engine::Time::deltaTime());
    }
    void LerpToSize() {
        SetRequestedSize(currentOrthographicSize);
        if (engine::Camera* cam = targetCamera.get())
            cam->orthographicSize = engine::math::Lerp(cam->orthographicSize, currentOrthographicSize,
                                                       speed * engine::Time::smoothDeltaTime());
    }
    static void ResetZoom() { currentOrthographicSize = initialOrthographicSize; }

    static void ResetClassState() {
        zoomStartedBefore = isCameraZooming = zoomInPress = zoomOutPress = false;
        isRunning = true;
        currentOrthographicSize = initialOrthographicSize = 5;
        factor = 0.01f;
    }

    void Start() override {
        isRunning = true;
        zoomOutPress = zoomInPress = zoomStartedBefore = isCameraZooming = false;
        if (engine::Camera* cam = targetCamera.get()) currentOrthographicSize = cam->orthographicSize;
        initialOrthographicSize = currentOrthographicSize;
    }
    void Update() override {
        if (!isRunning || !InputGateOpen()) return;
        OnScreenTouches();
        if (enableWheelZoom) {
            const float wheel = engine::Input::GetAxis("Mouse ScrollWheel");
            if (wheel > 0)
                ZoomIn(1200);
            else if (wheel < 0)
                ZoomOut(1200);
        }
    }
    void LateUpdate() override {
        LerpToSize();
        if (zoomInPress)
            ZoomIn(500);
        else if (zoomOutPress)
            ZoomOut(500);
    }

protected:
    // Whether the pointer is over the area this pair serves; input is taken only then.
    virtual bool InputGateOpen() const = 0;

private:
    // Kept inside the scope at every change, not only when easing: the pan room is taken from the
    // requested size, and a controller stepped before this one must not see a size past the bound.
    void SetRequestedSize(float size) {
        if (!std::isfinite(size)) return;
        currentOrthographicSize =
            std::clamp(size, std::min(cameraScope.x, cameraScope.y), std::max(cameraScope.x, cameraScope.y));
    }
};

template <class Zoom>
class PanZoomDrag : public engine::Component {
public:
    static inline bool touchBegan = false;  // a gesture is in progress
    static inline bool isRunning = false;   // panning is enabled

    static constexpr float releaseFactor = 5;

    engine::Ref<engine::Camera> targetCamera;
    engine::Touch touch;
    engine::Vec3 currentTouchPosition, previousTouchPosition;
    engine::Vec3 offset;  // first finger position minus camera position at the gesture start
    engine::Vec3 firstTouchPosition;
    engine::Vec3 targetCameraPosition;
    engine::Vec2 yClamp, xClamp;  // (min, max)
    float speed = 10;
    float maxSpeed = 10;
    float xDistance = 0, yDistance = 0;
    float xMirrorPosition = 0, yMirrorPosition = 0;
    float initialOrthographicSize = 5;
    float difference = 0;
    bool rightClickBegan = false;

    void TouchBegan(engine::Vec3 screenTouchPosition) {
        touchBegan = true;
        speed = maxSpeed;
        targetCameraPosition = CameraPosition();
        const engine::Vec3 p = ToTargetUnits(screenTouchPosition);
        currentTouchPosition = previousTouchPosition = firstTouchPosition = p;
        offset = p - CameraPosition();
    }
    void TouchMoved(engine::Vec3 screenTouchPosition) {
        const engine::Vec3 q = ToTargetUnits(screenTouchPosition);
        previousTouchPosition = TracksPreviousPosition() ? currentTouchPosition : q;
        currentTouchPosition = q;
    }
    void TouchRelease() {
        speed = maxSpeed * 0.5f;
        currentTouchPosition.x += (currentTouchPosition.x - previousTouchPosition.x) * releaseFactor;
        currentTouchPosition.y += (currentTouchPosition.y - previousTouchPosition.y) * releaseFactor;
        touchBegan = false;
        rightClickBegan = false;
    }
    void OnSceeenTouch() {
        if (engine::Input::touchCount() != 1 || Zoom::isCameraZooming) return;
        touch = engine::Input::GetTouch(0);
        const engine::Vec3 p{touch.position.x, touch.position.y, 0};
        switch (touch.phase) {
            case engine::TouchPhase::Began:
                TouchBegan(p);
                break;
            case engine::TouchPhase::Moved:
                if (Zoom::zoomStartedBefore) {
                    // A finger left over from a pinch starts afresh, so the view does not jump.
                    Zoom::zoomStartedBefore = false;
                    TouchBegan(p);
                } else {
                    TouchMoved(p);
                }
                break;
            case engine::TouchPhase::Ended:
                if (!Zoom::zoomStartedBefore && touchBegan) TouchRelease();
                break;
            default:
                break;
        }
    }
    void LerpToTouchPosition() {
        engine::Camera* cam = targetCamera.get();
        if (!cam) return;
        targetCameraPosition = CameraPosition();
        xDistance = currentTouchPosition.x - firstTouchPosition.x;
        yDistance = currentTouchPosition.y - firstTouchPosition.y;
        xMirrorPosition = firstTouchPosition.x - (offset.x + xDistance);
        yMirrorPosition = firstTouchPosition.y - (offset.y + yDistance);
        const float t = speed * engine::Time::smoothDeltaTime();
        float x = engine::math::Lerp(targetCameraPosition.x, xMirrorPosition, t);
        float y = engine::math::Lerp(targetCameraPosition.y, yMirrorPosition, t);
        x = std::clamp(x, xClamp.x, xClamp.y);
        y = std::clamp(y, yClamp.x, yClamp.y);
        // At a bound the gesture restarts from the finger, so moving back moves the view at once.
        if (x == xClamp.x || x == xClamp.y) {
            firstTouchPosition.x = currentTouchPosition.x;
            offset.x = currentTouchPosition.x - x;
        }
        if (y == yClamp.x || y == yClamp.y) {
            firstTouchPosition.y = currentTouchPosition.y;
            offset.y = currentTouchPosition.y - y;
        }
        targetCameraPosition = {x, y, targetCameraPosition.z};
        cam->transform().setPosition(targetCameraPosition);
    }
    engine::Vec3 GetTargetPosition() const { return targetCameraPosition; }

    static void ResetClassState() { touchBegan = isRunning = false; }

    void Start() override {
        isRunning = false;
        touchBegan = false;
        rightClickBegan = false;
        maxSpeed = speed;
        if (engine::Camera* cam = targetCamera.get()) initialOrthographicSize = cam->orthographicSize;
    }
    void LateUpdate() override {
        const float d = initialOrthographicSize - Zoom::currentOrthographicSize;
        difference = d;
        const float a = targetCamera ? targetCamera->aspect() : 1.f;
        const float room = std::fabs(d);
        xClamp = {-room * a, room * a};
        yClamp = {-room, room};
        LerpToTouchPosition();
    }

protected:
    virtual bool InputGateOpen() const = 0;
    // Free drawing keeps the step before the last for its fling; the coloring screen does not fling.
    virtual bool TracksPreviousPosition() const = 0;

    engine::Vec3 CameraPosition() const {
        engine::Camera* cam = targetCamera.get();
        return cam ? cam->transform().position() : engine::Vec3{};
    }
    // Screen pixels to target-camera world units: the main camera's world point scaled by the ratio of
    // the two cameras' sizes.
    engine::Vec3 ToTargetUnits(engine::Vec3 screen) const {
        engine::Camera* target = targetCamera.get();
        engine::Camera* main = engine::Camera::main();
        if (!main) main = target;
        if (!main || !(main->orthographicSize > 0)) return {};
        const engine::Vec3 w = main->ScreenToWorldPoint(screen);
        const float scale =
            (target ? target->orthographicSize : main->orthographicSize) / main->orthographicSize;
        return {w.x * scale, w.y * scale, w.z};
    }
};

}  // namespace Tintery
