/*
 * Checks how a camera maps between screen, viewport and world, which pixels it covers, and how
 * cameras are selected and ordered. The mapping depends on the camera's transform, its
 * orthographic size, its viewport rectangle and the aspect, which comes from the screen, a target
 * texture or an override. Tests change one of these and read the result straight away, so values
 * must follow the current state. Most tests rely on the fixture's 1280x720 screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

class RenderCamera : public testing_support::TestWorld {
protected:
    Camera& MakeCamera(const std::string& name, Vec3 pos = {}, float zDeg = 0) {
        GameObject& go = world().CreateObject(name);
        go.transform().setPosition(pos);
        go.transform().setEulerAngles({0, 0, zDeg});
        return go.AddComponent<Camera>();
    }
};

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(RenderCamera, ScreenAndWorldMapBothWays) {
    struct Case {
        const char* name;
        Vec3 camPos;
        float zDeg;
        // Half the view height in world units. At 5 the view is 10 high and 10 * 1280 / 720 =
        // 17.78 wide, so the side edges lie 8.8889 from the centre.
        float size;
        Rect viewport;
        // z is the distance in front of the camera: from a camera at z = -10, a screen z of 10
        // lands at world z = 0, and 0 stays at -10.
        Vec3 screen;    // screen point to map
        Vec3 expected;  // its world point
    };
    // 1280x720 at size 5: the view is 17.78 x 10 world units.
    const Case cases[] = {
        {"centre is the camera", {3, -2, -10}, 0, 5, {0, 0, 1, 1}, {640, 360, 10}, {3, -2, 0}},
        {"bottom-left corner", {3, -2, -10}, 0, 5, {0, 0, 1, 1}, {0, 0, 10}, {3 - 8.8889f, -7, 0}},
        {"top-right corner", {0, 0, -10}, 0, 5, {0, 0, 1, 1}, {1280, 720, 0}, {8.8889f, 5, -10}},
        {"smaller size zooms in", {0, 0, 0}, 0, 2.5f, {0, 0, 1, 1}, {1280, 360, 0}, {4.4444f, 0, 0}},
        // Right half of the screen: 640x720 pixels, aspect 0.889, centred at x = 960.
        {"viewport right half centre", {1, 1, 0}, 0, 5, {0.5f, 0, 0.5f, 1}, {960, 360, 0}, {1, 1, 0}},
        {"viewport right half edge", {0, 0, 0}, 0, 5, {0.5f, 0, 0.5f, 1}, {1280, 360, 0}, {4.4444f, 0, 0}},
        // Turned a quarter left: the screen's right points along world +y.
        {"rotated camera", {0, 0, 0}, 90, 5, {0, 0, 1, 1}, {1280, 360, 0}, {0, 8.8889f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera& cam = MakeCamera(c.name, c.camPos, c.zDeg);
        cam.orthographicSize = c.size;
        cam.rect = c.viewport;
        ExpectNear(cam.ScreenToWorldPoint(c.screen), c.expected);
        // The tolerance is wider because the expected world points are rounded to four decimals,
        // and one unit is 72 pixels or more here.
        ExpectNear(cam.WorldToScreenPoint(c.expected), c.screen, 0.05f);
        world().DestroyImmediate(&cam.gameObject());
    }
}

TEST_F(RenderCamera, AspectAndPixelRectFollowScreenTargetOrOverride) {
    Camera& cam = MakeCamera("cam");
    EXPECT_EQ(cam.pixelRect(), (Rect{0, 0, 1280, 720}));
    EXPECT_NEAR(cam.aspect(), 1280.f / 720.f, 1e-5f);
    // The right edge lies half a view width from the centre, hence the doubling.
    EXPECT_NEAR(cam.ViewportToWorldPoint({1, 0.5f, 0}).x * 2, 17.78f, 0.01f);

    world().SetScreenSize(600, 800);
    EXPECT_NEAR(cam.aspect(), 0.75f, 1e-5f);

    cam.rect = {0.5f, 0.5f, 1, 1};  // hangs off the screen: only the visible quarter counts
    // The rectangle starts at (300, 400) and would be 600x800 pixels, but the screen ends after
    // another 300x400.
    EXPECT_EQ(cam.pixelRect(), (Rect{300, 400, 300, 400}));
    // Measured within the clipped rectangle: (450 - 300) / 300 = 0.5 and (600 - 400) / 400 = 0.5.
    // z passes through unchanged.
    EXPECT_EQ(cam.ScreenToViewportPoint({450, 600, 2}), (Vec3{0.5f, 0.5f, 2}));

    // From here the texture's size replaces the screen's.
    cam.targetTexture = RenderTexture::Create(256, 128);
    cam.rect = {0, 0, 1, 1};
    EXPECT_EQ(cam.pixelRect(), (Rect{0, 0, 256, 128}));
    EXPECT_FLOAT_EQ(cam.aspect(), 2.f);

    // An aspect set by hand holds until it is reset. It changes the mapping as well: the right
    // edge is now at x = 5, where the texture's own aspect of 2 would put it at 10.
    cam.setAspect(1.f);
    EXPECT_FLOAT_EQ(cam.aspect(), 1.f);
    ExpectNear(cam.ScreenToWorldPoint({256, 128, 0}), {5, 5, 0});
    cam.ResetAspect();
    EXPECT_FLOAT_EQ(cam.aspect(), 2.f);
}

// Uses its own world, because the supported aspect range is passed in when the world is created.
TEST(RenderCameraLetterbox, ScreensBeyondTheSupportedShapesAreFilledInTheirMiddleBandOnly) {
    WorldOptions options;
    options.minAspect = 4.f / 3.f;
    options.maxAspect = 21.f / 9.f;
    options.screenWidth = 300;
    options.screenHeight = 4000;
    World w(options);
    Camera& cam = w.CreateObject("cam").AddComponent<Camera>();
    struct Case {
        int width, height;
        Rect view;
    };
    // 300x4000 is too narrow for 4:3, so the height becomes 300 * 3 / 4 = 225, starting at (4000 -
    // 225) / 2 = 1887.5, cut to 1887. 4000x300 is too wide, so the width becomes 300 * 21 / 9 =
    // 700, starting at 1650. 1024x768 is exactly 4:3 and is kept whole.
    for (const Case c : {Case{300, 4000, {0, 1887, 300, 225}}, Case{4000, 300, {1650, 0, 700, 300}},
                         Case{1280, 720, {0, 0, 1280, 720}}, Case{1024, 768, {0, 0, 1024, 768}}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        w.SetScreenSize(c.width, c.height);
        EXPECT_EQ(w.viewRect(), c.view);
        EXPECT_EQ(cam.pixelRect(), c.view);
        // The band's centre is the picture's centre.
        ExpectNear(cam.ScreenToWorldPoint({c.view.center().x, c.view.center().y, 0}), {0, 0, 0});
    }
}

TEST_F(RenderCamera, MainIsFirstUsableTaggedCameraAndAllAreByDepth) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& untagged = MakeCamera("untagged");
    Camera& disabled = MakeCamera("disabled");
    Camera& inactive = MakeCamera("inactive");
    Camera& tagged = MakeCamera("tagged");
    for (Camera* c : {&disabled, &inactive, &tagged}) c->gameObject().setTag("MainCamera");
    // "disabled" is still enabled at this point, and wins as the first created of the tagged
    // cameras.
    EXPECT_EQ(Camera::main(), &disabled);
    disabled.setEnabled(false);
    inactive.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &tagged);

    untagged.depth = 2;
    tagged.depth = -1;
    Camera& sameDepthLater = MakeCamera("later");
    sameDepthLater.depth = 2;
    // Lowest depth first, with equal depths in creation order. The disabled and the inactive
    // camera are left out.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&tagged, &untagged, &sameDepthLater}));
}

}  // namespace
}  // namespace engine
