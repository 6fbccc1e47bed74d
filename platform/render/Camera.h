#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class RenderTexture;

// Orthographic 2D camera; position and z rotation come from its transform.
class Camera : public Component {
public:
    enum class ClearFlags { SolidColor, Depth, Nothing };

    Camera();
    ~Camera() override;

    float orthographicSize = 5.f;  // half the view height in world units
    float depth = 0.f;
    Rect rect{0, 0, 1, 1};  // normalized viewport
    Color backgroundColor{0.19f, 0.3f, 0.47f, 0.f};
    ClearFlags clearFlags = ClearFlags::SolidColor;
    std::shared_ptr<RenderTexture> targetTexture;
    int cullingMask = -1;

    // Width over height of pixelRect unless fixed by setAspect.
    float aspect() const;
    void setAspect(float a) {
        aspect_ = a;
        hasAspect_ = true;
    }
    void ResetAspect() { hasAspect_ = false; }

    // Viewport in pixels of the target texture, or else of the current world's screen.
    Rect pixelRect() const;
    int pixelWidth() const { return static_cast<int>(pixelRect().width); }
    int pixelHeight() const { return static_cast<int>(pixelRect().height); }

    // Screen points are pixels from the bottom-left; their z is the distance in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    // Visible world rectangle when the camera is not rotated (axis-aligned bounds otherwise).
    Rect worldViewRect() const;

    // First enabled camera on an active object tagged "MainCamera", else nullptr.
    static Camera* main();
    // Enabled cameras on active objects, by depth (creation order among equals).
    static std::vector<Camera*> allCameras();

private:
    float aspect_ = 1.f;
    bool hasAspect_ = false;
};

}  // namespace engine
