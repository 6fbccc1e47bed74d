#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "freedraw/FreeDrawCameraDrag.h"
#include "freedraw/FreeDrawCameraZoom.h"

namespace board_test {
namespace {

// The board with its camera pair on the drawing camera, zoomed in to size 3 (two units of room up
// and down, 2 x 16/9 to the sides), the pointer over the drawing area.
class FreeDrawCameraTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        engine::GameObject& go = world().CreateObject("CameraPair");
        zoom = &go.AddComponent<FreeDrawCameraZoom>();
        zoom->targetCamera = drawCam;
        drag = &go.AddComponent<FreeDrawCameraDrag>();
        drag->targetCamera = drawCam;
        FreeDrawGameManager::pointerInDrawArea = true;
        Step();
        FreeDrawCameraZoom::currentOrthographicSize = 3;
        Step(120);
    }
    float CameraX() const { return drawCam->transform().position().x; }
    // A quick left-to-right swipe of `frames` frames, 40 px a frame, with `button`.
    void Swipe(int button, int frames) {
        input().MouseDown(button, {400, 360});
        Step();
        for (int i = 1; i <= frames; ++i) {
            input().MouseMove({400 + 40.f * static_cast<float>(i), 360});
            Step();
        }
        input().MouseUp(button, {400 + 40.f * static_cast<float>(frames), 360});
        Step();
    }
    FreeDrawCameraZoom* zoom = nullptr;
    FreeDrawCameraDrag* drag = nullptr;
};

TEST_F(FreeDrawCameraTest, TheHandPansAndASwipeCarriesTheViewOnAfterRelease) {
    events->ToolClickEvent(hand);
    Swipe(0, 4);
    const float atRelease = CameraX();
    EXPECT_LT(atRelease, 0) << "the view moves against the finger";
    // Where the view would settle without the fling: the finger's travel, 160 px at size 3.
    const float travel = 160.f / (72.f * 5.f / 3.f);
    Step(240);
    EXPECT_LT(CameraX(), -travel - 0.1f) << "flung beyond the finger's travel";
    EXPECT_TRUE(FreeDrawCameraDrag::isRunning) << "the hand keeps panning on";
    EXPECT_EQ(history->GetPoolSize(), 0);
}

TEST_F(FreeDrawCameraTest, OutsideTheHandOnlyTheRightButtonPansAndOnlyWhileHeld) {
    events->ToolClickEvent(marker);
    events->EnableGameManager();
    Swipe(0, 4);
    Step(120);
    EXPECT_FLOAT_EQ(CameraX(), 0) << "the left button draws";
    Swipe(1, 4);
    EXPECT_FALSE(FreeDrawCameraDrag::isRunning);
    Step(120);
    EXPECT_LT(CameraX(), 0);
}

TEST_F(FreeDrawCameraTest, ResetZoomReturnsToTheFullBoardAndCentresIt) {
    events->ToolClickEvent(hand);
    Swipe(0, 4);
    events->ResetZoom();
    Step(240);
    EXPECT_NEAR(drawCam->orthographicSize, 5, 1e-3);
    EXPECT_NEAR(CameraX(), 0, 1e-3);
}

TEST_F(FreeDrawCameraTest, ZoomButtonsPauseThePanAsTheHandNeeds) {
    events->ToolClickEvent(hand);
    zoom->OnZoomInPress();
    EXPECT_FALSE(FreeDrawCameraDrag::isRunning);
    zoom->OnZoomInPressRelease();
    EXPECT_TRUE(FreeDrawCameraDrag::isRunning);
    events->ToolClickEvent(marker);
    zoom->OnZoomOutPress();
    zoom->OnZoomOutPressRelease();
    EXPECT_FALSE(FreeDrawCameraDrag::isRunning) << "no pan switched on outside the hand";
}

// Drawing while two fingers pinch: the pinch zooms and nothing is drawn.
TEST_F(FreeDrawCameraTest, APinchZoomsWithoutDrawing) {
    input().mobile = true;
    events->EnableGameManager();
    input().TouchDown(0, {540, 360});
    input().TouchDown(1, {740, 360});
    Step();
    for (int i = 1; i <= 10; ++i) {
        input().TouchMove(0, {540 - 10.f * static_cast<float>(i), 360});
        input().TouchMove(1, {740 + 10.f * static_cast<float>(i), 360});
        Step();
    }
    EXPECT_LT(FreeDrawCameraZoom::currentOrthographicSize, 3);
    EXPECT_EQ(history->GetPoolSize(), 0);
}

}  // namespace
}  // namespace board_test
