#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {

class Camera;
class Graphic;
class RectTransform;
class World;

// Root of a UI tree. Screen-space canvases size and place their own RectTransform to cover the
// screen (or the camera's view); world-space canvases stay where they were put.
class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;    // ScreenSpaceCamera: the camera it faces; WorldSpace: the event camera
    float planeDistance = 100;  // ScreenSpaceCamera: distance of the canvas plane in front of the camera
    int sortingOrder = 0;       // higher draws (and receives pointers) on top

    Canvas();
    ~Canvas() override;

    // Screen pixels per canvas unit, from a CanvasScaler on this object (1 without one or in world space).
    float scaleFactor() const;
    RectTransform* rectTransform() const;
    // The outermost active canvas above (or this one); nested canvases follow their root.
    Canvas* rootCanvas() const;
    bool isRootCanvas() const { return rootCanvas() == this; }
    // The camera screen points go through for this canvas; null means screen pixels are world units.
    Camera* eventCamera() const;
    // The screen area the canvas covers: the whole screen, or the camera's viewport in camera mode.
    Rect pixelRect() const;

    // Lays out the canvas rectangle now (done every LateUpdate too).
    void UpdateLayout();
    // Active graphics of this canvas tree, back to front.
    std::vector<Graphic*> graphics() const;

    // Lays out every active canvas and layout group, outermost first.
    static void ForceUpdateCanvases(World& world);
    // Active root canvases, front-most first: overlays above camera and world canvases, then by
    // sorting order, then later-made on top.
    static std::vector<Canvas*> RootCanvasesFrontToBack(World& world);

    void OnEnable() override;
    void LateUpdate() override;

private:
    void LayOutOverlay(RectTransform& rt);
    void LayOutOnCamera(RectTransform& rt, const Camera& cam);
    bool warnedNoRect_ = false;
};

}  // namespace engine
