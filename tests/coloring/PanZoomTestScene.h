#pragma once
#include "coloring/CameraDrag.h"
#include "coloring/CameraZoom.h"
#include "coloring/GameManager.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

namespace pan_zoom_test {

using engine::Vec2;
using engine::Vec3;

// The coloring screen's cameras: the main camera (size 5, on a 1280 x 720 screen) and the picture
// camera of aspect 1.5 that the pair pans and zooms, with the pointer over the picture.
class PanZoomTest : public testing_support::TestWorld {
public:
    // Public, so a table of cases can drive the scene.
    using TestWorld::input;
    using TestWorld::Step;

protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::GameObject& mainObj = world().CreateObject("MainCamera");
        mainObj.setTag("MainCamera");
        mainObj.AddComponent<engine::Camera>().orthographicSize = 5;

        engine::GameObject& pictureObj = world().CreateObject("MiddleCamera");
        picture = &pictureObj.AddComponent<engine::Camera>();
        picture->orthographicSize = 5;
        picture->setAspect(1.5f);

        engine::GameObject& screen = world().CreateObject("GameManager");
        gameManager = &screen.AddComponent<Tintery::GameManager>();
        gameManager->pointerInShapeArea = true;

        engine::GameObject& controllers = world().CreateObject("Controllers");
        zoom = &controllers.AddComponent<Tintery::CameraZoom>();
        zoom->targetCamera = picture;
        drag = &controllers.AddComponent<Tintery::CameraDrag>();
        drag->targetCamera = picture;
        Step();  // Start
    }

public:
    Vec3 CameraPosition() const { return picture->transform().position(); }

    // The pair asked for `size` and the camera has eased there.
    void ZoomTo(float size) {
        Tintery::CameraZoom::currentOrthographicSize = size;
        Step(120);
    }

    // Screen pixels per picture-camera unit at the current size: the main camera spans 720 px for 10
    // units, and panning scales that by the picture camera's size.
    float PixelsPerUnit() const { return 72.f * 5.f / picture->orthographicSize; }

    // A desktop drag with the left button: press at `from`, move in `steps` even steps, release.
    void MouseDrag(Vec2 from, Vec2 to, int steps, bool release = true) {
        input().MouseDown(0, from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            input().MouseMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            Step();
        }
        if (release) {
            input().MouseUp(0, to);
            Step();
        }
    }

    engine::Camera* picture = nullptr;
    Tintery::GameManager* gameManager = nullptr;
    Tintery::CameraZoom* zoom = nullptr;
    Tintery::CameraDrag* drag = nullptr;
};

inline constexpr Vec2 kCentre{640, 360};

}  // namespace pan_zoom_test
