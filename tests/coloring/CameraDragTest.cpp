/*
 * Drives the view with simulated mouse and touch input and checks where panning takes it. Most
 * tests zoom in first, since at the initial size there is no room to move. They then press, move
 * and release with world steps in between, and step on until the view has come to rest before
 * comparing positions. Finger travel in pixels is converted with PixelsPerUnit, which depends on
 * the zoom, and the view moves against the finger.
 */
#include <gtest/gtest.h>

#include <string>

#include "PanZoomTestScene.h"

namespace pan_zoom_test {
namespace {

using Tintery::CameraDrag;
using Tintery::CameraZoom;

TEST_F(PanZoomTest, AtTheInitialSizeTheViewDoesNotPan) {
    MouseDrag(kCentre, kCentre + Vec2{300, -200}, 10);
    Step(60);
    EXPECT_FLOAT_EQ(CameraPosition().x, 0.f);
    EXPECT_FLOAT_EQ(CameraPosition().y, 0.f);
    EXPECT_FALSE(CameraDrag::isCameraMoved);
}

// Size 4 of 5 leaves one unit of room: x within ±1.5 (aspect 1.5) and y within ±1, and the view
// reaches the bound it is pushed against.
TEST_F(PanZoomTest, PanStaysInTheRoomTheZoomMakes) {
    struct Case {
        std::string name;
        Vec2 fingerTravel;
        Vec3 expected;
    };
    const Case cases[] = {
        {"finger to the left", {-3000, 0}, {1.5f, 0, 0}},
        {"finger to the right", {3000, 0}, {-1.5f, 0, 0}},
        {"finger up", {0, 3000}, {0, -1, 0}},
        {"finger down and left", {-3000, -3000}, {1.5f, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts every case afresh: back to full size, picture at the origin, then zoomed in
        // again.
        ZoomTo(5);
        picture->transform().setPosition({});
        ZoomTo(4);
        input().MouseDown(0, kCentre);
        Step();
        // Spreads the travel over 30 moves, up to 100 px each per axis, and checks the bounds
        // after every step, so an overshoot that is later corrected still fails. The small
        // tolerance is for float rounding.
        for (int i = 1; i <= 30; ++i) {
            input().MouseMove(kCentre + c.fingerTravel * (static_cast<float>(i) / 30.f));
            Step();
            const Vec3 p = CameraPosition();
            ASSERT_LE(std::abs(p.x), 1.5f + 1e-5f);
            ASSERT_LE(std::abs(p.y), 1.f + 1e-5f);
        }
        // Holding the finger still gives the view time to reach the bound before the exact check.
        Step(120);
        EXPECT_NEAR(CameraPosition().x, c.expected.x, 1e-3);
        EXPECT_NEAR(CameraPosition().y, c.expected.y, 1e-3);
        input().MouseUp(0, kCentre + c.fingerTravel);
        Step();
    }
}

TEST_F(PanZoomTest, ViewFollowsTheFingerAndMovingBackFromABoundMovesAtOnce) {
    ZoomTo(4);
    input().MouseDown(0, kCentre);
    Step();
    input().MouseMove(kCentre + Vec2{-36, 0});  // half a unit at size 4 is 36 px
    Step(120);
    EXPECT_NEAR(CameraPosition().x, 36.f / PixelsPerUnit(), 1e-3);
    input().MouseMove(kCentre + Vec2{-3000, 0});  // far past the bound
    Step(120);
    EXPECT_NEAR(CameraPosition().x, 1.5f, 1e-4);
    // The finger is still far past the bound, but the surplus must not count: coming back 36 px
    // moves the view half a unit at once, from 1.5 to 1.0.
    input().MouseMove(kCentre + Vec2{-3000 + 36, 0});
    Step(120);
    EXPECT_NEAR(CameraPosition().x, 1.5f - 36.f / PixelsPerUnit(), 1e-3);
}

TEST_F(PanZoomTest, CameraMovedFlagTellsADragFromATap) {
    ZoomTo(3);
    input().MouseDown(0, kCentre);
    Step();
    input().MouseUp(0, kCentre);
    Step();
    EXPECT_FALSE(CameraDrag::isCameraMoved) << "a tap without movement";

    // The false leaves the button down, so the flag can be read both before and after the release
    // below.
    MouseDrag(kCentre, kCentre + Vec2{-100, 0}, 5, false);
    EXPECT_TRUE(CameraDrag::isCameraMoved) << "the drag moved the view";
    input().MouseUp(0, kCentre + Vec2{-100, 0});
    Step();
    EXPECT_TRUE(CameraDrag::isCameraMoved) << "still set at the release, where the tap handler reads it";

    input().MouseDown(0, kCentre);
    Step();
    EXPECT_FALSE(CameraDrag::isCameraMoved) << "the next press starts afresh";
}

TEST_F(PanZoomTest, ReleaseDoesNotFlingTheView) {
    ZoomTo(2);
    MouseDrag(kCentre, kCentre + Vec2{-200, 0}, 2, false);  // a quick swipe: 100 px per frame
    // At size 2 a unit is 144 px, so the target is about 1.39 units. The bound is at (5 - 2) * 1.5
    // = 4.5, too far away to hide a fling.
    const float target = 200.f / PixelsPerUnit();
    input().MouseUp(0, kCentre + Vec2{-200, 0});
    Step(240);
    EXPECT_NEAR(CameraPosition().x, target, 1e-3);
    EXPECT_FALSE(CameraDrag::isRunning);
}

TEST_F(PanZoomTest, RightButtonPansOnDesktopOnly) {
    ZoomTo(3);
    input().MouseDown(1, kCentre);
    Step();
    input().MouseMove(kCentre + Vec2{-50, 0});
    Step(120);
    EXPECT_GT(CameraPosition().x, 0.1f);
    input().MouseUp(1, kCentre + Vec2{-50, 0});
    Step();

    // The same gesture, with six times the travel, must leave the view where it was once the input
    // counts as mobile.
    input().mobile = true;
    const Vec3 before = CameraPosition();
    input().MouseDown(1, kCentre);
    Step();
    input().MouseMove(kCentre + Vec2{-300, 0});
    Step(60);
    EXPECT_FLOAT_EQ(CameraPosition().x, before.x);
}

TEST_F(PanZoomTest, FingerLeftFromAPinchStartsAFreshPan) {
    input().mobile = true;
    ZoomTo(2);
    input().TouchDown(0, kCentre);
    Step();
    input().TouchDown(1, kCentre + Vec2{100, 0});
    Step();
    // The pinch: finger 0 travels far while both are down.
    for (int i = 1; i <= 10; ++i) {
        // Ends at {-200, -100} from the centre, while the second finger ends at 150.
        input().TouchMove(0, kCentre + Vec2{-20.f * i, -10.f * i});
        input().TouchMove(1, kCentre + Vec2{100.f + 5.f * i, 0});
        Step();
    }
    input().TouchUp(1, kCentre + Vec2{150, 0});
    Step(120);
    // Taken once the view is at rest, so that what follows is due to the last move alone.
    const Vec3 settled = CameraPosition();
    // One pixel further than at the end of the pinch. A pan still measured from the first touch
    // would jump by about 200 px, far beyond the two pixels allowed.
    input().TouchMove(0, kCentre + Vec2{-201, -100});
    Step(120);
    EXPECT_NEAR(CameraPosition().x, settled.x, 2.f / PixelsPerUnit());
    EXPECT_NEAR(CameraPosition().y, settled.y, 2.f / PixelsPerUnit());
    EXPECT_FALSE(CameraZoom::zoomStartedBefore);
}

TEST_F(PanZoomTest, OutsideThePictureNoPanStartsButTheViewKeepsSettling) {
    ZoomTo(2);
    input().MouseDown(0, kCentre);
    Step();
    input().MouseMove(kCentre + Vec2{-100, 0});
    Step();
    gameManager->pointerInShapeArea = false;
    drag->TouchRelease();  // what the screen does when the cursor leaves the picture
    // The drag has been let go, yet the view must still cover the full 100 px it was asked for.
    Step(240);
    const float settled = CameraPosition().x;
    EXPECT_NEAR(settled, 100.f / PixelsPerUnit(), 1e-3);

    // Presses again with pointerInShapeArea still false, so this drag must not move the view.
    input().MouseUp(0, kCentre);
    input().MouseDown(0, kCentre);
    Step();
    input().MouseMove(kCentre + Vec2{-300, 0});
    Step(60);
    EXPECT_FLOAT_EQ(CameraPosition().x, settled);
}

}  // namespace
}  // namespace pan_zoom_test
