/*
 * Drives the zoom of a pan-and-zoom test scene with simulated fingers, wheel steps and button
 * presses, then advances frames with Step. Two sizes matter throughout: the requested size, a
 * class-level value that input changes within 2 to 5, and the picture camera's own size, which
 * eases towards it over later frames. The first is therefore checked soon after the input, the
 * second after a long run of frames. Being class-level, the zoom state can outlast one component,
 * so a new one has to start it afresh.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PanZoomTestScene.h"

namespace pan_zoom_test {
namespace {

using Tintery::CameraDrag;
using Tintery::CameraZoom;

// Two fingers `gap` pixels apart around the centre; the first call puts them down.
void Pinch(engine::Input& in, float gap, bool down) {
    // Each finger sits half the gap from the centre, so a gap of 100 puts them 50 pixels to its
    // left and right.
    const Vec2 a = kCentre - Vec2{gap / 2, 0}, b = kCentre + Vec2{gap / 2, 0};
    if (down) {
        in.TouchDown(0, a);
        in.TouchDown(1, b);
    } else {
        in.TouchMove(0, a);
        in.TouchMove(1, b);
    }
}

// Fingers leave where they are.
void LiftBoth(PanZoomTest& t) {
    // Using the last known position means that lifting adds no movement, which would count as more
    // pinching.
    for (int id : {0, 1}) t.input().TouchUp(id, engine::Input::GetTouch(id).position);
}

TEST_F(PanZoomTest, SpreadingOnePixelAsksForASizeOneHundredthSmaller) {
    // The gap grows by 10 pixels at 0.01 units each, so the requested size goes from 5 to 4.9.
    Pinch(input(), 100, true);
    Step();
    Pinch(input(), 110, false);
    Step();
    EXPECT_FLOAT_EQ(CameraZoom::currentOrthographicSize, 4.9f);
    EXPECT_TRUE(CameraZoom::isCameraZooming);
    EXPECT_TRUE(CameraZoom::zoomStartedBefore);
    EXPECT_LT(picture->orthographicSize, 5.f);  // easing towards it
    input().TouchUp(1, kCentre);
    Step(2);
    EXPECT_FALSE(CameraZoom::isCameraZooming);
}

// Every input that zooms stops at the bound, however long it goes on, and the camera settles there.
TEST_F(PanZoomTest, PinchWheelAndButtonsStopAtTheSizeBounds) {
    struct Case {
        std::string name;
        std::function<void(PanZoomTest&, int frame)> frameInput;
        std::function<void(PanZoomTest&)> finish;
        float bound;
    };
    // The first three cases zoom in to 2, the last three zoom out to 5. Over 50 frames the
    // spreading pinch goes from 100 to 1080 pixels, which asks for 9.8 units, far beyond the 3
    // units between the bounds.
    const Case cases[] = {
        {"pinch apart", [](PanZoomTest& t, int f) { Pinch(t.input(), 100.f + 20.f * f, f == 0); }, LiftBoth,
         2},
        {"wheel forward", [](PanZoomTest& t, int) { t.input().Scroll(1); }, [](PanZoomTest&) {}, 2},
        {"zoom-in button",
         [](PanZoomTest& t, int f) {
             if (f == 0) t.zoom->OnZoomInPress();
         },
         [](PanZoomTest& t) { t.zoom->OnZoomInPressRelease(); }, 2},
        {"pinch together after zooming in",
         [](PanZoomTest& t, int f) { Pinch(t.input(), 1200.f - 20.f * f, f == 0); }, LiftBoth, 5},
        {"wheel back", [](PanZoomTest& t, int) { t.input().Scroll(-1); }, [](PanZoomTest&) {}, 5},
        {"zoom-out button",
         [](PanZoomTest& t, int f) {
             if (f == 0) t.zoom->OnZoomOutPress();
         },
         [](PanZoomTest& t) { t.zoom->OnZoomOutPressRelease(); }, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Start at the opposite bound, so that reaching the expected one takes real zooming.
        ZoomTo(c.bound == 2 ? 5.f : 2.f);
        for (int f = 0; f < 50; ++f) {
            c.frameInput(*this, f);
            Step();
            ASSERT_GE(CameraZoom::currentOrthographicSize, 2.f);
            ASSERT_LE(CameraZoom::currentOrthographicSize, 5.f);
        }
        EXPECT_FLOAT_EQ(CameraZoom::currentOrthographicSize, c.bound);
        c.finish(*this);
        Step(120);
        EXPECT_NEAR(picture->orthographicSize, c.bound, 1e-3);
    }
}

TEST_F(PanZoomTest, HoldingZoomInShrinksFiveUnitsPerSecondAndStopsPanning) {
    zoom->OnZoomInPress();
    EXPECT_FALSE(CameraDrag::isRunning);
    Step(30);  // half a second
    // At 60 frames a second, 30 frames take 2.5 units off. The result stays above the lower bound
    // of 2, so clamping cannot hide a wrong speed.
    EXPECT_NEAR(CameraZoom::currentOrthographicSize, 5.f - 2.5f, 0.01f);
    zoom->OnZoomInPressRelease();
    EXPECT_TRUE(CameraDrag::isRunning);
    const float held = CameraZoom::currentOrthographicSize;
    Step(30);
    EXPECT_FLOAT_EQ(CameraZoom::currentOrthographicSize, held);
}

TEST_F(PanZoomTest, WheelStepIsFactorTimesTwelveHundredTimesFrameTime) {
    input().Scroll(1);
    Step();
    // 0.01 x 1200 / 60 is 0.2, so one wheel step asks for 4.8.
    EXPECT_NEAR(CameraZoom::currentOrthographicSize, 5.f - 0.01f * 1200.f / 60.f, 1e-4);
}

TEST_F(PanZoomTest, OutsideThePictureNoZoomIsTakenButEasingCompletes) {
    input().Scroll(1);
    Step();
    const float requested = CameraZoom::currentOrthographicSize;
    // From here on the wheel and a pinch of 200 pixels must leave the request alone, while the
    // camera still finishes easing to the size asked for earlier.
    gameManager->pointerInShapeArea = false;
    input().Scroll(1);
    Pinch(input(), 100, true);
    Step();
    Pinch(input(), 300, false);
    Step(120);
    EXPECT_FLOAT_EQ(CameraZoom::currentOrthographicSize, requested);
    EXPECT_FALSE(CameraZoom::isCameraZooming);
    EXPECT_NEAR(picture->orthographicSize, requested, 1e-3);
}

TEST_F(PanZoomTest, WithoutAColoringScreenNothingIsTaken) {
    engine::DestroyImmediate(&gameManager->gameObject());
    input().Scroll(1);
    Step();
    EXPECT_FLOAT_EQ(CameraZoom::currentOrthographicSize, 5.f);
}

TEST_F(PanZoomTest, ResetZoomBringsBackTheSizeAndCentresTheView) {
    ZoomTo(2);
    MouseDrag(kCentre, kCentre + Vec2{-2000, -2000}, 10);
    Step(120);
    // Without this check, a camera that never left the centre would pass the centring test below.
    ASSERT_GT(CameraPosition().x, 1.f);
    CameraZoom::ResetZoom();
    Step(240);
    EXPECT_NEAR(picture->orthographicSize, 5.f, 1e-3);
    EXPECT_NEAR(CameraPosition().x, 0.f, 1e-3);
    EXPECT_NEAR(CameraPosition().y, 0.f, 1e-3);
}

TEST_F(PanZoomTest, StartTakesTheCameraSizeAndClearsFlagsLeftByAnEarlierScreen) {
    CameraZoom::zoomInPress = true;
    CameraZoom::isCameraZooming = true;
    engine::GameObject& other = world().CreateObject("Camera2");
    auto& cam = other.AddComponent<engine::Camera>();
    cam.orthographicSize = 4;
    auto& second = other.AddComponent<CameraZoom>();
    // The camera has to be set before Step, because the new component reads its starting size of 4
    // there.
    second.targetCamera = &cam;
    Step();
    EXPECT_FALSE(CameraZoom::zoomInPress);
    EXPECT_FALSE(CameraZoom::isCameraZooming);
    EXPECT_FLOAT_EQ(CameraZoom::initialOrthographicSize, 4.f);
}

}  // namespace
}  // namespace pan_zoom_test
