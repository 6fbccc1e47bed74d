/*
 * Checks the geometry, texture coordinates, value range and aspect fitting of Image on a 200x100
 * rectangle. Fill results are judged by total area and by sample points, through the helpers
 * Cross, Area and Covers, so the tests don't depend on how the shape is cut into triangles.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

namespace ui_test {
namespace {

using namespace engine;
using Method = Image::FillMethod;

class ImageTest : public UiTest {
protected:
    // A 200x100 rectangle with its bottom-left corner at the local origin.
    Image& MakeFilled() {
        auto& img = MakeImage("Fill", MakeCanvas(), {0, 0, 200, 100});
        img.type = Image::Type::Filled;
        return img;
    }
};

// Twice the signed area of the triangle a, b, c: positive when c lies to the left of the line from
// a to b, zero when it is on it.
float Cross(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Adds the triangles without regard to winding. Overlapping triangles count twice, so comparing
// this with the expected area also catches geometry that covers a spot more than once.
float Area(const std::vector<UIVertex>& v) {
    float a = 0;
    for (size_t i = 0; i + 2 < v.size(); i += 3)
        a += std::fabs(Cross(v[i].position, v[i + 1].position, v[i + 2].position)) / 2;
    return a;
}

bool Covers(const std::vector<UIVertex>& v, Vec2 p) {
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        float d1 = Cross(v[i].position, v[i + 1].position, p),
              d2 = Cross(v[i + 1].position, v[i + 2].position, p),
              d3 = Cross(v[i + 2].position, v[i].position, p);
        // The point is outside a triangle when it is left of one edge and right of another.
        // Comparing signs this way works for both windings, and a zero, a point on an edge, counts
        // as covered.
        bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

TEST_F(ImageTest, FillGeometryCoversTheFilledPart) {
    struct Case {
        Method method;
        int origin;
        bool clockwise;
        float amount;
        std::vector<Vec2> inside, outside;  // fractions of the rectangle
    };
    // Origin 0 is left for Horizontal and bottom for Vertical, and 1 is the opposite side. For
    // Radial360 the origins 0 to 3 are bottom, right, top and left.
    const Case cases[] = {
        {Method::Horizontal, 0, true, 0, {}, {{0.01f, 0.5f}}},
        {Method::Horizontal, 0, true, 0.25f, {{0.2f, 0.5f}}, {{0.3f, 0.5f}}},
        {Method::Horizontal, 1, true, 0.25f, {{0.8f, 0.5f}}, {{0.7f, 0.5f}}},
        {Method::Horizontal, 0, true, 0.5f, {{0.45f, 0.9f}}, {{0.55f, 0.1f}}},
        {Method::Horizontal, 0, true, 1, {{0.99f, 0.99f}}, {}},
        {Method::Vertical, 0, true, 0.25f, {{0.5f, 0.2f}}, {{0.5f, 0.3f}}},
        {Method::Vertical, 1, true, 0.5f, {{0.1f, 0.6f}}, {{0.1f, 0.4f}}},
        {Method::Vertical, 1, true, 0, {}, {{0.5f, 0.99f}}},
        // Radial from the bottom, clockwise, turns towards the left first.
        {Method::Radial360, 0, true, 0.25f, {{0.25f, 0.25f}}, {{0.75f, 0.25f}, {0.25f, 0.75f}}},
        {Method::Radial360, 0, false, 0.25f, {{0.75f, 0.25f}}, {{0.25f, 0.25f}}},
        {Method::Radial360, 2, true, 0.5f, {{0.9f, 0.9f}, {0.9f, 0.1f}}, {{0.1f, 0.9f}, {0.1f, 0.1f}}},
        {Method::Radial360, 3, true, 0.5f, {{0.1f, 0.9f}, {0.9f, 0.9f}}, {{0.1f, 0.1f}, {0.9f, 0.1f}}},
        {Method::Radial360, 1, false, 0.125f, {{0.95f, 0.6f}}, {{0.95f, 0.4f}, {0.6f, 0.95f}}},
        {Method::Radial360, 0, true, 0, {}, {{0.5f, 0.1f}}},
        {Method::Radial360, 1, true, 1, {{0.01f, 0.01f}, {0.99f, 0.99f}, {0.01f, 0.99f}, {0.99f, 0.01f}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin
                                        << " cw " << c.clockwise << " amount " << c.amount);
        TearDown();
        SetUp();
        Image& img = MakeFilled();
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.fillClockwise = c.clockwise;
        img.fillAmount = c.amount;
        Step();
        auto v = img.BuildFillGeometry();
        EXPECT_EQ(v.size() % 3, 0u);
        // Radial fills must also give their exact share of the area, so the angle is taken as if
        // the rectangle were a square. An amount of 0.125 from the right ends at the corner, a
        // triangle of 100 * 50 / 2 = 2500, which is 0.125 of 20000. A true 45 degrees would cover
        // 3750.
        EXPECT_NEAR(Area(v), c.amount * 200 * 100, 1e-2f);
        for (Vec2 p : c.inside) EXPECT_TRUE(Covers(v, {p.x * 200, p.y * 100})) << p.x << "," << p.y;
        for (Vec2 p : c.outside) EXPECT_FALSE(Covers(v, {p.x * 200, p.y * 100})) << p.x << "," << p.y;
    }
}

TEST_F(ImageTest, FillUVsFollowThePositionsInsideTheSprite) {
    auto tex = std::make_shared<Texture2D>(400, 200);
    Image& img = MakeFilled();
    img.sprite = Sprite::Create(tex, {100, 50, 200, 100});  // uv x 0.25..0.75, y 0.25..0.75
    img.fillMethod = Method::Radial360;
    img.fillAmount = 0.3f;
    img.color = {1, 0, 0, 0.5f};
    Step();
    auto v = img.BuildFillGeometry();
    ASSERT_FALSE(v.empty());
    for (const UIVertex& p : v) {
        // The sprite is half as wide as its texture and starts a quarter in, so x = 100 gives 0.25
        // + 0.5 * 0.5 = 0.5. Vertices on the cut edges must follow the same line, or the picture
        // would shift as the amount changes.
        EXPECT_NEAR(p.uv.x, 0.25f + 0.5f * p.position.x / 200, 1e-5f);
        EXPECT_NEAR(p.uv.y, 0.25f + 0.5f * p.position.y / 100, 1e-5f);
        EXPECT_EQ(p.color, img.color);
    }
}

TEST_F(ImageTest, FillAmountStaysInRange) {
    Image& img = MakeFilled();
    img.fillAmount = 1.5f;
    EXPECT_EQ(img.fillAmount, 1.f);
    img.fillAmount -= 3;
    EXPECT_EQ(img.fillAmount, 0.f);
    // NaN compares false with both limits, so a plain clamp would let it through. It must become
    // 0, and the addition below shows that the stored value is usable again.
    img.fillAmount = std::nanf("");
    EXPECT_EQ(img.fillAmount, 0.f);
    img.fillAmount += 0.25f;
    EXPECT_EQ(img.fillAmount, 0.25f);
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteByThePivot) {
    struct Case {
        Rect spriteRect;
        Vec2 pivot;
        Rect expected;  // local to the pivot of a 200x100 rectangle
    };
    // A 50x50 sprite grows by min(200 / 50, 100 / 50) = 2 to 100x100, and the pivot shares out the
    // 100 units of spare width: half on each side for 0.5, all on the left for 1. The 400x100
    // sprite shrinks to 200x50 and has spare height instead.
    const Case cases[] = {
        {{0, 0, 50, 50}, {0.5f, 0.5f}, {-50, -50, 100, 100}},
        {{0, 0, 50, 50}, {0, 0}, {0, 0, 100, 100}},
        {{0, 0, 50, 50}, {1, 0}, {-100, 0, 100, 100}},
        {{0, 0, 400, 100}, {0.5f, 0.5f}, {-100, -25, 200, 50}},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        Image& img = MakeFilled();
        img.type = Image::Type::Simple;
        img.rectTransform()->pivot = c.pivot;
        img.sprite = Sprite::Create(std::make_shared<Texture2D>(400, 400), c.spriteRect);
        img.preserveAspect = true;
        EXPECT_EQ(img.DrawRect(), c.expected);
        img.preserveAspect = false;
        EXPECT_EQ(img.DrawRect(), img.rectTransform()->rect());
    }
}

}  // namespace
}  // namespace ui_test
