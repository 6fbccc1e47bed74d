/*
 * Checks how positions, rotations, scales and rectangles pass between local and world space, with
 * expected values that can be worked out by hand. The plain transform tests build short parent
 * chains, write on one side and read on the other. The rectangle tests share a canvas and a
 * stretched panel from SetUp and change them as they go, so later expectations depend on earlier
 * writes. Reads are expected to reflect a write at once: no frame is stepped in between.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

constexpr float kTol = 1e-4f;

// Evaluates its argument once and reports all three components. The do/while makes it a single
// statement, so it can stand in an unbraced if. An argument with a braced list outside parentheses
// needs its own pair around it, because the preprocessor would split it at the commas.
#define EXPECT_VEC3_NEAR(actual, ex, ey, ez)      \
    do {                                          \
        const Vec3 v_ = (actual);                 \
        EXPECT_NEAR(v_.x, (ex), kTol) << #actual; \
        EXPECT_NEAR(v_.y, (ey), kTol) << #actual; \
        EXPECT_NEAR(v_.z, (ez), kTol) << #actual; \
    } while (0)

class CoreTransform : public testing_support::TestWorld {};

// Parent at (10,0,0), turned 90° about z, scaled 2; child at world (12,0,0) with no rotation or scale.
TEST_F(CoreTransform, SetParentKeepsOrDropsTheWorldPlacement) {
    Transform& parent = world().CreateObject("parent").transform();
    parent.setPosition({10, 0, 0});
    parent.setEulerAngles({0, 0, 90});
    parent.setLocalScale({2, 2, 2});

    Transform& kept = world().CreateObject("kept").transform();
    kept.setPosition({12, 0, 0});
    // The world offset from the parent is (2,0,0). Turning it back by 90° gives (0,-2,0), and
    // dividing by the scale 2 gives (0,-1,0). The local angle is -90, read back as 270.
    kept.SetParent(&parent, true);
    EXPECT_VEC3_NEAR(kept.position(), 12, 0, 0);
    EXPECT_VEC3_NEAR(kept.localPosition(), 0, -1, 0);
    EXPECT_VEC3_NEAR(kept.localScale(), 0.5f, 0.5f, 0.5f);
    EXPECT_VEC3_NEAR(kept.lossyScale(), 1, 1, 1);
    EXPECT_VEC3_NEAR(kept.localEulerAngles(), 0, 0, 270);
    EXPECT_VEC3_NEAR(kept.eulerAngles(), 0, 0, 0);

    Transform& moved = world().CreateObject("moved").transform();
    moved.setPosition({12, 0, 0});
    // Here the local values stay and the world ones change: 12 is scaled to 24, turned onto y and
    // added to the parent's (10,0,0).
    moved.SetParent(&parent, false);
    EXPECT_VEC3_NEAR(moved.localPosition(), 12, 0, 0);
    EXPECT_VEC3_NEAR(moved.position(), 10, 24, 0);
    EXPECT_VEC3_NEAR(moved.lossyScale(), 2, 2, 2);
    EXPECT_VEC3_NEAR(moved.eulerAngles(), 0, 0, 90);

    // Back to the root, keeping the world placement.
    moved.SetParent(nullptr);
    // A root has no parent to convert through, so its local values become what its world values
    // were.
    EXPECT_VEC3_NEAR(moved.localPosition(), 10, 24, 0);
    EXPECT_VEC3_NEAR(moved.localScale(), 2, 2, 2);
    EXPECT_VEC3_NEAR(moved.localEulerAngles(), 0, 0, 90);
}

TEST_F(CoreTransform, WorldAndLocalPositionsConvertThroughTheParentChain) {
    Transform& a = world().CreateObject("a").transform();
    a.setPosition({1, 2, 3});
    a.setLocalScale({2, 3, 1});
    Transform& b = world().CreateObject("b", &a).transform();
    b.setLocalPosition({1, 1, 0});
    b.setLocalScale({0.5f, 2, 4});
    Transform& c = world().CreateObject("c", &b).transform();
    c.setLocalPosition({2, 0, 1});

    // Child offsets are scaled by the parent before being added: (1 + 1*2, 2 + 1*3, 3 + 0).
    EXPECT_VEC3_NEAR(b.position(), 3, 5, 3);
    EXPECT_VEC3_NEAR(c.position(), 5, 5, 7);  // b + (2*0.5*2, 0, 1*4*1)
    EXPECT_VEC3_NEAR(c.lossyScale(), 1, 6, 4);

    // A world write is converted back through both parents: the offset from b is (-3,-5,-3),
    // divided by the combined scale (1,6,4).
    c.setPosition({0, 0, 0});
    EXPECT_VEC3_NEAR(c.position(), 0, 0, 0);
    EXPECT_VEC3_NEAR(c.localPosition(), -3, -5.f / 6.f, -0.75f);
    EXPECT_VEC3_NEAR(b.InverseTransformPoint(b.TransformPoint({7, -2, 5})), 7, -2, 5);

    // The step is in world units: the scales above don't stretch it, although c's local position
    // changes by only 1/6 on y.
    c.Translate({1, 1, 1});
    EXPECT_VEC3_NEAR(c.position(), 1, 1, 1);
}

TEST_F(CoreTransform, EulerAnglesApplyZThenXThenY) {
    // Single-axis rows fix the direction of each turn, and the last two depend on order. In the
    // last one, turning about y first would send x to -z, where the z turn leaves it, instead of
    // to y.
    const struct {
        Vec3 euler, in, out;
    } cases[] = {
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
        {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},  // z first: x→y, then x turns y into z
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        EXPECT_VEC3_NEAR(Quat::Euler(c.euler) * c.in, c.out.x, c.out.y, c.out.z);
    }
}

TEST_F(CoreTransform, EulerAnglesRoundTripUnderARotatedParent) {
    Transform& parent = world().CreateObject("parent").transform();
    parent.setEulerAngles({20, 30, 40});
    Transform& child = world().CreateObject("child", &parent).transform();
    // Inputs with x inside (-90, 90) read back as given, wrapped into [0, 360).
    const struct {
        Vec3 in, out;
    } cases[] = {
        {{0, 0, 45}, {0, 0, 45}},           {{30, 60, 90}, {30, 60, 90}}, {{10, 200, 350}, {10, 200, 350}},
        {{-30, -45, -60}, {330, 315, 300}}, {{0, 0, 360}, {0, 0, 0}},     {{89, 0, 0}, {89, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        // Sets the world rotation, so the tilted parent has to be divided out of what is stored
        // locally and multiplied back in on reading.
        child.setEulerAngles(c.in);
        Vec3 got = child.eulerAngles();
        // 0 and 360 name the same angle.
        for (float* a : {&got.x, &got.y, &got.z})
            if (*a > 360 - kTol * 10) *a -= 360;
        // Looser than kTol because these are degrees recovered from a float rotation, which loses
        // more precision than positions do.
        EXPECT_NEAR(got.x, c.out.x, 1e-2f);
        EXPECT_NEAR(got.y, c.out.y, 1e-2f);
        EXPECT_NEAR(got.z, c.out.z, 1e-2f);
        // Checks the stored local rotation apart from the angle read-back: parent times child must
        // turn a vector just as the requested angles do.
        Vec3 fromLocal = (parent.rotation() * child.localRotation()) * Vec3{1, 2, 3};
        Vec3 expected = Quat::Euler(c.in) * Vec3{1, 2, 3};
        EXPECT_VEC3_NEAR(fromLocal, expected.x, expected.y, expected.z);
    }
    // Past 90 on x the angles come back as another triple naming the same rotation.
    child.setEulerAngles({100, 0, 0});
    // Compares what the rotations do to a vector, since the triples differ: (80,180,180) is the
    // same rotation as (100,0,0).
    Vec3 again = Quat::Euler(child.eulerAngles()) * Vec3{0, 1, 0};
    Vec3 expected = Quat::Euler({100, 0, 0}) * Vec3{0, 1, 0};
    EXPECT_VEC3_NEAR(again, expected.x, expected.y, expected.z);
}

TEST_F(CoreTransform, RootKeepsTheEulerAnglesItWasGiven) {
    Transform& t = world().CreateObject("spinner").transform();
    t.setLocalEulerAngles({0, 0, -90});
    EXPECT_VEC3_NEAR(t.eulerAngles(), 0, 0, 270);
    // Three turns of 120° make a full circle, so the angle must return to 270 rather than grow or
    // drift.
    for (int i = 0; i < 3; ++i) t.Rotate({0, 0, 120});
    EXPECT_VEC3_NEAR(t.eulerAngles(), 0, 0, 270);
    EXPECT_VEC3_NEAR((t.rotation() * Vec3{1, 0, 0}), 0, -1, 0);
}

// Canvas 800x600 at the origin with a centred pivot: its rect is (-400,-300)..(400,300).
class CoreRectTransform : public testing_support::TestWorld {
protected:
    // The panel is anchored to all four canvas edges, so its offsets act as insets: 10 from the
    // left, 20 from the bottom, 30 from the right and 40 from the top.
    void SetUp() override {
        TestWorld::SetUp();
        canvas = world().CreateUIObject("canvas").rectTransform();
        canvas->sizeDelta = {800, 600};
        panel = world().CreateUIObject("panel", canvas).rectTransform();
        panel->anchorMin = {0, 0};
        panel->anchorMax = {1, 1};
        panel->setOffsetMin({10, 20});
        panel->setOffsetMax({-30, -40});
    }
    // Corners run bottom left, top left, top right, bottom right. Two points are enough to
    // describe them only while the rectangle isn't rotated.
    static void ExpectCorners(const RectTransform& rt, Vec2 bottomLeft, Vec2 topRight) {
        Vec3 c[4];
        rt.GetWorldCorners(c);
        EXPECT_VEC3_NEAR(c[0], bottomLeft.x, bottomLeft.y, 0);
        EXPECT_VEC3_NEAR(c[1], bottomLeft.x, topRight.y, 0);
        EXPECT_VEC3_NEAR(c[2], topRight.x, topRight.y, 0);
        EXPECT_VEC3_NEAR(c[3], topRight.x, bottomLeft.y, 0);
    }
    RectTransform* canvas = nullptr;
    RectTransform* panel = nullptr;
};

TEST_F(CoreRectTransform, StretchedChildFollowsItsOffsets) {
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->rect(), Rect(-400, -300, 800, 600));
    // The size delta is offsetMax minus offsetMin: -30 - 10 and -40 - 20. Added to the canvas size
    // it gives 760 by 540. With a centred pivot the anchored position is the mean of the two
    // offsets, (-10,-10).
    EXPECT_EQ(panel->sizeDelta, Vec2(-40, -60));
    EXPECT_EQ(panel->anchoredPosition(), Vec2(-10, -10));
    EXPECT_EQ(panel->offsetMin(), Vec2(10, 20));
    EXPECT_EQ(panel->offsetMax(), Vec2(-30, -40));
    EXPECT_EQ(panel->rect(), Rect(-380, -270, 760, 540));
    EXPECT_VEC3_NEAR(panel->localPosition(), -10, -10, 0);
    ExpectCorners(*panel, {-390, -280}, {370, 260});

    // The stretch follows the parent's size.
    canvas->sizeDelta = {1000, 600};
    // Only the width grows, by 200. The insets hold, so the edges move to -500 + 10 and 500 - 30.
    EXPECT_EQ(panel->rect().size(), Vec2(960, 540));
    ExpectCorners(*panel, {-490, -280}, {470, 260});
}

TEST_F(CoreRectTransform, CornerAnchoredChildAndParentPlacement) {
    RectTransform* badge = world().CreateUIObject("badge", panel).rectTransform();
    badge->anchorMin = badge->anchorMax = {0, 1};
    badge->pivot = {0, 1};
    badge->sizeDelta = {200, 100};
    badge->setAnchoredPosition({15, -25});
    EXPECT_EQ(badge->rect(), Rect(0, -100, 200, 100));
    // Measured from the panel's pivot, the panel's top left corner is (-380,270); adding (15,-25)
    // gives this.
    EXPECT_VEC3_NEAR(badge->localPosition(), -365, 245, 0);
    ExpectCorners(*badge, {-375, 135}, {-175, 235});

    // Moving and scaling the canvas carries everything under it.
    canvas->setPosition({100, 50, 0});
    canvas->setLocalScale({2, 2, 1});
    // Each earlier corner is doubled and then shifted by (100,50): -390 becomes -780 + 100 = -680.
    ExpectCorners(*panel, {-680, -510}, {840, 570});
    ExpectCorners(*badge, {-650, 320}, {-250, 520});

    // Writing a world position goes back into the anchored position.
    badge->setPosition({100, 50, 0});
    EXPECT_VEC3_NEAR(badge->position(), 100, 50, 0);
    // The target is the canvas centre, which is (10,10) from the panel's pivot. Subtracting the
    // anchor at (-380,270) leaves (390,-260).
    EXPECT_VEC3_NEAR(badge->anchoredPosition(), 390, -260, 0);
}

TEST_F(CoreRectTransform, SizeWithCurrentAnchors) {
    panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    panel->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 100);
    EXPECT_EQ(panel->rect().size(), Vec2(500, 100));
    // The requested size is reached through the delta, with the anchors untouched: 500 - 800 and
    // 100 - 600.
    EXPECT_EQ(panel->sizeDelta, Vec2(-300, -500));
}

}  // namespace
}  // namespace engine

TEST(CoreMath, InverseOfFlatTransformKeepsThePlane) {
    // z scale 0 (a flattened 2D object): points in its plane still map back.
    engine::Mat4 m = engine::Mat4::TRS({3, -2, 0}, engine::Quat::Euler({0, 0, 30}), {2, 4, 0});
    engine::Vec3 local{1.5f, -0.5f, 0};
    // Such a matrix has determinant 0, so a plain inverse would divide by zero. Only x and y are
    // compared, because flattening loses z.
    engine::Vec3 back = m.inverse().MultiplyPoint(m.MultiplyPoint(local));
    EXPECT_NEAR(back.x, local.x, 1e-4f);
    EXPECT_NEAR(back.y, local.y, 1e-4f);
}
