/*
 * Checks how canvases are sized and placed for overlay, camera and world-space rendering, and how
 * screen points map into their rectangles. A test sets the screen, camera and scaler, calls Step
 * so that the layout is brought up to date, and only then reads sizes and corners. Sizes are in
 * canvas units, while corners are in world space, which for an overlay canvas equals screen
 * pixels. The expected numbers outside the resizing tests rest on a 1280x720 screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiFixture.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransformUtility.h"

namespace ui_test {
namespace {

using namespace engine;

class CanvasTest : public UiTest {
protected:
    // The orthographic size is half the view height, so the default of 5 shows 10 world units. On
    // a screen 720 px high that makes 72 px per unit, which the mapping tests below rely on.
    Camera& MakeCamera(Vec3 pos, float size = 5) {
        auto& go = world().CreateObject("Camera");
        go.transform().setPosition(pos);
        auto& cam = go.AddComponent<Camera>();
        cam.orthographicSize = size;
        return cam;
    }
    // The label goes into the failure message, since several corners are checked through the same
    // lines.
    static void ExpectNear(Vec3 a, Vec3 b, float eps, const char* what) {
        EXPECT_NEAR(a.x, b.x, eps) << what;
        EXPECT_NEAR(a.y, b.y, eps) << what;
        EXPECT_NEAR(a.z, b.z, eps) << what;
    }
};

TEST_F(CanvasTest, ScalerSizesTheOverlayCanvasToCoverTheScreen) {
    using Mode = CanvasScaler::ScaleMode;
    // A match of 0.5 gives sqrt(0.78125 * 1.25) = 0.98821, where a plain average would give
    // 1.015625. The blend is 0.78125^(1-match) * 1.25^match.
    struct Case {
        Mode mode;
        Vec2 reference;
        float match;
        float constant;
        float expected;
    };
    // Reference 1280x720 on a 1000x900 screen: width says 0.78125, height 1.25; blends are geometric.
    const Case cases[] = {
        {Mode::ScaleWithScreenSize, {1280, 720}, 0, 1, 0.78125f},
        {Mode::ScaleWithScreenSize, {1280, 720}, 1, 1, 1.25f},
        {Mode::ScaleWithScreenSize, {1280, 720}, 0.5f, 1, 0.98821177f},
        {Mode::ScaleWithScreenSize, {1280, 720}, 0.75f, 1, 1.11142463f},
        {Mode::ScaleWithScreenSize, {1280, 720}, 7, 1, 1.25f},  // match clamps to 1
        {Mode::ScaleWithScreenSize, {0, 720}, 0, 1, 1},         // broken reference: no scaling
        {Mode::ConstantPixelSize, {1280, 720}, 0, 2, 2},
        {Mode::ConstantPixelSize, {1280, 720}, 0, 0, 1},  // zero would divide the canvas by 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "match " << c.match << " expected " << c.expected);
        TearDown();
        SetUp();
        // The screen is set before the Step that lays out the canvas, so the first layout already
        // uses 1000x900.
        world().SetScreenSize(1000, 900);
        auto& canvas = MakeCanvas();
        auto& scaler = canvas.gameObject().AddComponent<CanvasScaler>();
        scaler.uiScaleMode = c.mode;
        scaler.referenceResolution = c.reference;
        scaler.matchWidthOrHeight = c.match;
        scaler.scaleFactor = c.constant;
        Step();
        EXPECT_NEAR(canvas.scaleFactor(), c.expected, 1e-5f);
        RectTransform& rt = *canvas.rectTransform();
        // The rectangle shrinks as the scale grows: at 0.78125 it is 1280x1152 units. Multiplied
        // by the scale this gives the screen again, so the corners are the same in all cases.
        EXPECT_NEAR(rt.rect().width, 1000 / c.expected, 1e-2f);
        EXPECT_NEAR(rt.rect().height, 900 / c.expected, 1e-2f);
        Vec3 corners[4];
        rt.GetWorldCorners(corners);
        // GetWorldCorners puts the bottom left at index 0 and the top right at index 2.
        ExpectNear(corners[0], {0, 0, 0}, 1e-2f, "bottom left");
        ExpectNear(corners[2], {1000, 900, 0}, 1e-2f, "top right");
    }
}

// At 1280x720 and scale 2 the canvas is 640x360 units. The insets take 10 + 30 and 20 + 40 from
// it, which leaves a panel of 600x300.
TEST_F(CanvasTest, StretchedChildrenFollowTheScreen) {
    auto& canvas = MakeCanvas();
    auto& scaler = canvas.gameObject().AddComponent<CanvasScaler>();
    scaler.scaleFactor = 2;
    auto& panel = *world().CreateUIObject("Panel", &canvas.transform()).rectTransform();
    panel.anchorMin = {0, 0};
    panel.anchorMax = {1, 1};
    // With the anchors at opposite corners of the parent, the offsets are insets. That is why the
    // top right one is negative.
    panel.setOffsetMin({10, 20});
    panel.setOffsetMax({-30, -40});
    auto& badge = *world().CreateUIObject("Badge", &panel).rectTransform();
    // Anchors that coincide make sizeDelta the size itself, so the badge keeps 100x50 units while
    // the panel grows. Its top right corner hangs 5 units, or 10 px, inside the panel's: (1220 -
    // 10, 640 - 10), and less 200x100 px that puts the bottom left at (1010, 530).
    badge.anchorMin = badge.anchorMax = badge.pivot = {1, 1};
    badge.sizeDelta = {100, 50};
    badge.setAnchoredPosition({-5, -5});

    struct Case {
        int w, h;
        Vec2 panelSize;
        Vec3 panelTopRight, badgeBottomLeft;
    };
    // Canvas units are 2 px: the panel insets are 20/40 px at the bottom left and 60/80 px at the top right.
    for (Case c : {Case{1280, 720, {600, 300}, {1220, 640, 0}, {1010, 530, 0}},
                   Case{1920, 1080, {920, 480}, {1860, 1000, 0}, {1650, 890, 0}}}) {
        SCOPED_TRACE(c.w);
        // The same canvas is resized instead of rebuilt, so the second round also shows that
        // existing rectangles follow a change of screen.
        world().SetScreenSize(c.w, c.h);
        Step();
        EXPECT_EQ(panel.rect().size(), c.panelSize);
        Vec3 pc[4], bc[4];
        panel.GetWorldCorners(pc);
        badge.GetWorldCorners(bc);
        ExpectNear(pc[0], {20, 40, 0}, 1e-3f, "panel bottom left");
        ExpectNear(pc[2], c.panelTopRight, 1e-3f, "panel top right");
        ExpectNear(bc[0], c.badgeBottomLeft, 1e-3f, "badge bottom left");
        ExpectNear(bc[2], c.badgeBottomLeft + Vec3{200, 100, 0}, 1e-3f, "badge top right");
    }
}

// The canvas fills the camera's part of the screen, not the whole of it. The last viewport is
// 640x360 px, which at scale 2 makes a canvas of 320x180 units.
TEST_F(CanvasTest, CameraCanvasCoversTheCameraView) {
    struct Case {
        Rect viewport;
        float scale;
    };
    for (Case c : {Case{{0, 0, 1, 1}, 1}, Case{{0, 0, 0.5f, 1}, 1}, Case{{0.25f, 0, 0.5f, 0.5f}, 2}}) {
        SCOPED_TRACE(testing::Message() << c.viewport.x << " " << c.viewport.width << " " << c.scale);
        TearDown();
        SetUp();
        auto& cam = MakeCamera({3, 2, -10});
        cam.rect = c.viewport;
        auto& canvas = MakeCanvas();
        canvas.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
        canvas.worldCamera = &cam;
        canvas.gameObject().AddComponent<CanvasScaler>().scaleFactor = c.scale;
        Step();
        const Rect px = cam.pixelRect();
        EXPECT_EQ(canvas.rectTransform()->rect().size(), px.size() / c.scale);
        const Rect view = cam.worldViewRect();
        Vec3 corners[4];
        canvas.rectTransform()->GetWorldCorners(corners);
        // The camera is at z = -10 and the canvas plane 100 units in front of it, hence 90. The
        // corners come from the camera's view, so its position and viewport both count.
        ExpectNear(corners[0], {view.xMin(), view.yMin(), 90}, 1e-3f, "bottom left");
        ExpectNear(corners[2], {view.xMax(), view.yMax(), 90}, 1e-3f, "top right");
    }
}

TEST_F(CanvasTest, WorldSpaceCanvasKeepsItsTransform) {
    auto& canvas = MakeCanvas();
    canvas.renderMode = Canvas::RenderMode::WorldSpace;
    auto& rt = *canvas.rectTransform();
    rt.sizeDelta = {400, 300};
    rt.setPosition({1, 2, 0});
    rt.setLocalScale({0.01f, 0.01f, 1});
    // In this mode size, position and scale belong to the caller. Running the layout twice shows
    // that no frame writes them back to fit the screen.
    Step(2);
    EXPECT_EQ(rt.sizeDelta, (Vec2{400, 300}));
    EXPECT_EQ(rt.position(), (Vec3{1, 2, 0}));
    EXPECT_EQ(rt.localScale(), (Vec3{0.01f, 0.01f, 1}));
}

// Screen points become positions relative to the pivot, in the rectangle's own units. At 2x, (250,
// 240) px is (125, 120) units, less the corner (100, 100) gives (25, 20). In the world canvas 128
// px right of the centre is 128 / 72 = 1.7778 units. A point outside the rectangle still maps,
// since mapping is not a hit test.
TEST_F(CanvasTest, ScreenPointToLocalPointInRectangle) {
    enum class Setup { Overlay, CameraCanvas, ScaledCameraCanvas, WorldCanvas };
    struct Case {
        const char* name;
        Setup setup;
        Vec2 screen;
        Vec2 pivot;
        bool ok;
        Vec2 local;
    };
    // The rectangle sits at canvas units (100,100) size 200x100; the world canvas is 4x3 units at the origin.
    const Case cases[] = {
        {"overlay", Setup::Overlay, {150, 120}, {0, 0}, true, {50, 20}},
        {"overlay, centred pivot", Setup::Overlay, {150, 120}, {0.5f, 0.5f}, true, {-50, -30}},
        {"outside still maps", Setup::Overlay, {20, 700}, {0, 0}, true, {-80, 600}},
        {"camera canvas", Setup::CameraCanvas, {150, 120}, {0, 0}, true, {50, 20}},
        {"camera canvas at 2x", Setup::ScaledCameraCanvas, {250, 240}, {0, 0}, true, {25, 20}},
        {"world canvas", Setup::WorldCanvas, {640 + 128, 360}, {0.5f, 0.5f}, true, {1.7777778f, 0}},
        {"NaN", Setup::Overlay, {std::nanf(""), 120}, {0, 0}, false, {}},
        {"infinite", Setup::CameraCanvas, {std::numeric_limits<float>::infinity(), 0}, {0, 0}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        auto& cam = MakeCamera({0, 0, -10});
        auto& canvas = MakeCanvas();
        RectTransform* target = nullptr;
        if (c.setup == Setup::WorldCanvas) {
            canvas.renderMode = Canvas::RenderMode::WorldSpace;
            canvas.worldCamera = &cam;
            canvas.rectTransform()->sizeDelta = {4, 3};
            target = canvas.rectTransform();
        } else {
            if (c.setup != Setup::Overlay) {
                canvas.renderMode = Canvas::RenderMode::ScreenSpaceCamera;
                canvas.worldCamera = &cam;
            }
            if (c.setup == Setup::ScaledCameraCanvas)
                canvas.gameObject().AddComponent<CanvasScaler>().scaleFactor = 2;
            target = &MakeRect("R", canvas, {100, 100, 200, 100});
        }
        // The pivot is set before the position, because the anchored position places the pivot and
        // not the corner.
        target->pivot = c.pivot;
        // Adds pivot * size so that the bottom left corner stays at (100, 100) whatever the pivot:
        // for a centred one the position becomes (200, 150). The world canvas already lies centred
        // on the origin and is left there.
        if (c.setup != Setup::WorldCanvas)
            target->setAnchoredPosition(Vec2{100, 100} + Vec2::Scale(c.pivot, {200, 100}));
        Step();
        const Camera* eventCam = canvas.eventCamera();
        // An overlay canvas has no event camera, and the conversions take that null to mean that
        // screen pixels are already world coordinates.
        EXPECT_EQ(eventCam != nullptr, c.setup != Setup::Overlay);
        // A value that no case expects, so a write on failure can be noticed.
        Vec2 local{-999, -999};
        EXPECT_EQ(
            RectTransformUtility::ScreenPointToLocalPointInRectangle(*target, c.screen, eventCam, local),
            c.ok);
        if (c.ok) {
            EXPECT_NEAR(local.x, c.local.x, 1e-3f);
            EXPECT_NEAR(local.y, c.local.y, 1e-3f);
            // Maps the result back to the screen, so the two conversions are also checked against
            // each other.
            Vec2 back = RectTransformUtility::WorldToScreenPoint(eventCam, target->TransformPoint(local));
            EXPECT_NEAR(back.x, c.screen.x, 1e-2f);
            EXPECT_NEAR(back.y, c.screen.y, 1e-2f);
        } else {
            EXPECT_EQ(local, (Vec2{-999, -999}));  // left alone on failure
        }
    }
}

// Mapping needs a rectangle that the view ray can cross at one point and whose x and y can be
// undone. The camera is passed in by hand, so the canvas has none assigned.
TEST_F(CanvasTest, UnmappableRectanglesReportFailure) {
    auto& cam = MakeCamera({0, 0, -10});
    auto& canvas = MakeCanvas();
    canvas.renderMode = Canvas::RenderMode::WorldSpace;
    canvas.rectTransform()->sizeDelta = {4, 3};
    // Each 1x1 rectangle has its bottom-left corner at the world origin, the centre of the view.
    auto& flat = MakeRect("Flat", canvas, {2, 1.5f, 1, 1});
    // A zero width scale maps all local x to the same place, so no local x can be recovered.
    flat.setLocalScale({0, 1, 1});
    auto& edgeOn = MakeRect("EdgeOn", canvas, {2, 1.5f, 1, 1});
    // Turned 90 degrees about y, the plane runs along the view direction, so the camera's ray is
    // parallel to it and gives no single crossing point.
    edgeOn.setLocalEulerAngles({0, 90, 0});
    auto& thin = MakeRect("ThinZ", canvas, {2, 1.5f, 1, 1});
    thin.setLocalScale({1, 1, 0});  // flat in z only: still a fine rectangle
    Step();
    Vec2 local;
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(flat, {640, 360}, &cam, local));
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(edgeOn, {640, 360}, &cam, local));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(flat, {640, 360}, &cam));
    EXPECT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(thin, {640, 360}, &cam, local));
    // 10 px is about 0.14 units, well inside the 1x1 rectangle. The same distance to the left of
    // the corner falls outside.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(thin, {640 + 10, 360 + 10}, &cam));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(thin, {640 - 10, 360 + 10}, &cam));
}

}  // namespace
}  // namespace ui_test
