#include <gtest/gtest.h>

#include "coloring/CursorZoomCamera.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "support/TestWorld.h"

namespace coloring_test {
namespace {

using engine::Vec3;

class CursorZoomCameraTest : public testing_support::TestWorld {};

// It eases towards cursor × (picture size / main size) + picture camera position, by speed × frame
// time each frame, and keeps its own z.
TEST_F(CursorZoomCameraTest, EasesTowardsThePointUnderTheCursor) {
    auto& mainCam = world().CreateObject("MainCamera").AddComponent<engine::Camera>();
    mainCam.orthographicSize = 5;
    auto& middle = world().CreateObject("MiddleCamera").AddComponent<engine::Camera>();
    middle.orthographicSize = 2.5f;
    middle.transform().setPosition({1, -1, -10});
    world().CreateObject("Cursor").transform().setPosition({2, 4, 0});
    engine::GameObject& follower = world().CreateObject("Follower");
    follower.transform().setPosition({0, 0, -7});
    auto& zoomCam = follower.AddComponent<Tintery::CursorZoomCamera>();
    Step();  // Start finds the cursor and the cameras; the first Update runs

    const Vec3 target{2 * 0.5f + 1, 4 * 0.5f - 1, -7};
    const float t = 10.f / 60.f;
    EXPECT_EQ(zoomCam.newPosition, (engine::Vec2{target.x, target.y}));
    const Vec3 p = follower.transform().position();
    EXPECT_NEAR(p.x, target.x * t, 1e-5);
    EXPECT_NEAR(p.y, target.y * t, 1e-5);
    EXPECT_FLOAT_EQ(p.z, -7);
    Step(120);
    EXPECT_NEAR(follower.transform().position().x, target.x, 1e-4);
    EXPECT_NEAR(follower.transform().position().y, target.y, 1e-4);
}

TEST_F(CursorZoomCameraTest, WithoutItsObjectsItStaysPut) {
    engine::GameObject& follower = world().CreateObject("Follower");
    follower.transform().setPosition({3, 3, 0});
    follower.AddComponent<Tintery::CursorZoomCamera>();
    Step(5);
    EXPECT_EQ(follower.transform().position(), (Vec3{3, 3, 0}));
}

}  // namespace
}  // namespace coloring_test
