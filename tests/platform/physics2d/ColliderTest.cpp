/*
 * Checks which points lie inside box, circle and polygon colliders, and the bounds of the last
 * two. Each test places an object, adds a collider, sets its shape and then queries that collider
 * directly. Boxes and circles answer from their current fields without a frame being stepped; a
 * polygon that takes its shape from a sprite renderer is given one step first. Sprites are drawn
 * as rows of text, so the expected outline can be read off the source.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

class Physics2DColliders : public testing_support::TestWorld {
protected:
    // Positive angles turn counter-clockwise: at 90 degrees, an offset of (3, 0) ends up at (0,
    // 3).
    GameObject& Placed(Vec3 pos, float zDeg, Vec3 scale) {
        GameObject& go = world().CreateObject("shape");
        go.transform().setPosition(pos);
        go.transform().setEulerAngles({0, 0, zDeg});
        go.transform().setLocalScale(scale);
        return go;
    }
};

TEST_F(Physics2DColliders, BoxFollowsPositionRotationScaleAndOffset) {
    struct Case {
        const char* name;
        Vec3 pos;
        float zDeg;
        Vec3 scale;
        Vec2 offset;
        Vec2 point;
        bool inside;
    };
    // Box of size 2 x 1.
    const Case cases[] = {
        {"inside", {5, 5, 0}, 0, {1, 1, 1}, {}, {5.9f, 5.4f}, true},
        {"beyond the short side", {5, 5, 0}, 0, {1, 1, 1}, {}, {5.0f, 5.6f}, false},
        {"rotated: long side now vertical", {0, 0, 0}, 90, {1, 1, 1}, {}, {0.f, 0.9f}, true},
        {"rotated: old long axis is short", {0, 0, 0}, 90, {1, 1, 1}, {}, {0.9f, 0.f}, false},
        {"scaled", {0, 0, 0}, 0, {3, 1, 1}, {}, {2.9f, 0.f}, true},
        {"mirrored scale", {0, 0, 0}, 0, {-3, 1, 1}, {}, {-2.9f, 0.f}, true},
        {"flat z scale still works", {0, 0, 0}, 0, {2, 2, 0}, {}, {1.9f, 0.9f}, true},
        {"zero scale hits nothing", {0, 0, 0}, 0, {0, 1, 1}, {}, {0.f, 0.f}, false},
        {"offset turns with the object", {0, 0, 0}, 90, {1, 1, 1}, {3, 0}, {0.f, 3.9f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& box = Placed(c.pos, c.zDeg, c.scale).AddComponent<BoxCollider2D>();
        // Size is the full extent, so the half extents are 1 and 0.5 before scaling. With x scaled
        // by 3 the box reaches x = 3, and 2.9 is inside. In the offset case the turned box is
        // centred at (0, 3) and spans y from 2 to 4, so 3.9 is inside.
        box.size = {2, 1};
        box.offset = c.offset;
        EXPECT_EQ(box.OverlapPoint(c.point), c.inside);
    }
}

TEST_F(Physics2DColliders, CircleRadiusGrowsWithTheLargerScale) {
    // The larger scale is picked by magnitude: -3 beats 0.5 and gives a radius of 3.
    auto& circle = Placed({1, 1, 0}, 45, {0.5f, -3, 1}).AddComponent<CircleCollider2D>();
    circle.radius = 1;
    EXPECT_FLOAT_EQ(circle.worldRadius(), 3);
    EXPECT_TRUE(circle.OverlapPoint({3.9f, 1}));
    // The point is 2.2 away on both axes, about 3.11 in all. That is outside the circle but inside
    // its bounds, so a test against the bounds alone would fail here.
    EXPECT_FALSE(circle.OverlapPoint({3.2f, 3.2f}));
    // Position then size: the centre 1 minus the radius 3 gives -2, and the diameter is 6.
    EXPECT_EQ(circle.bounds(), (Rect{-2, -2, 6, 6}));
}

// Sprite at one pixel per unit from rows written top row first: '#' opaque, '+' faint (under the alpha
// threshold), '.' clear.
std::shared_ptr<Sprite> SpriteFrom(const std::vector<std::string>& topDown, Vec2 pivot = {0, 0}) {
    // The first row sets the width, so the list must not be empty and the rows must be equally
    // long.
    const int h = static_cast<int>(topDown.size()), w = static_cast<int>(topDown[0].size());
    auto tex = std::make_shared<Texture2D>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Texture row 0 is the bottom one, so y = 0 reads the last string.
            char c = topDown[static_cast<size_t>(h - 1 - y)][static_cast<size_t>(x)];
            tex->SetPixel32(x, y, {255, 255, 255, static_cast<uint8_t>(c == '#' ? 255 : c == '+' ? 5 : 0)});
        }
    return Sprite::Create(tex, {0, 0, static_cast<float>(w), static_cast<float>(h)}, pivot, 1);
}

// The collider must agree with the picture pixel by pixel, and straight runs of pixel edges must
// merge into single sides, which is why the L has just 6 corners.
TEST_F(Physics2DColliders, SpriteOutlineHoldsExactlyTheOpaquePixels) {
    // clang-format off
    const std::vector<std::vector<std::string>> shapes = {
        {   // an L: the notch at the top right is outside
            "..........",
            ".##.......",
            ".##.......",
            ".##.....+.",
            ".##.......",
            ".#######..",
            ".#######..",
            ".........."},
        {   // a ring: its hole is outside
            "......",
            ".####.",
            ".#..#.",
            ".#..#.",
            ".####.",
            "......"},
        {   // pieces touching only at corners stay apart
            "#..#",
            ".##.",
            ".##.",
            "#..#"},
    };
    // clang-format on
    for (const auto& rows : shapes) {
        SCOPED_TRACE(rows[0]);
        auto sprite = SpriteFrom(rows);
        auto& poly = world().CreateObject("poly").AddComponent<PolygonCollider2D>();
        poly.GenerateFromSprite(*sprite);
        const int h = static_cast<int>(rows.size()), w = static_cast<int>(rows[0].size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Flipped in the same way as in SpriteFrom. A faint '+' pixel is expected to be
                // outside.
                const bool opaque = rows[static_cast<size_t>(h - 1 - y)][static_cast<size_t>(x)] == '#';
                // Sampling at pixel centres keeps the point off the outline, where inside and
                // outside would be ambiguous.
                EXPECT_EQ(poly.OverlapPoint({x + 0.5f, y + 0.5f}), opaque) << "pixel " << x << "," << y;
            }
    }
    // The L is one 6-cornered outline; the ring an outline and a hole; the corner pieces five regions.
    EXPECT_EQ(PolygonCollider2D::OutlineFromSprite(*SpriteFrom(shapes[0]))[0].size(), 6u);
    EXPECT_EQ(PolygonCollider2D::OutlineFromSprite(*SpriteFrom(shapes[1])).size(), 2u);
    EXPECT_EQ(PolygonCollider2D::OutlineFromSprite(*SpriteFrom(shapes[2])).size(), 5u);
}

TEST_F(Physics2DColliders, PolygonDefaultsToItsSpriteAroundThePivot) {
    auto sprite = SpriteFrom({"##..", "##..", "####", "####"}, {0.5f, 0.5f});
    GameObject& go = Placed({10, 0, 0}, 0, {2, 2, 1});
    go.AddComponent<SpriteRenderer>().sprite = sprite;
    auto& poly = go.AddComponent<PolygonCollider2D>();
    // No path is set by hand: after this step the collider must have taken its outline from the
    // sprite on the same object.
    Step();
    ASSERT_EQ(poly.pathCount(), 1);
    EXPECT_TRUE(poly.OverlapPoint({10 - 3, 3}));   // top-left pixel, 2 units per pixel
    EXPECT_FALSE(poly.OverlapPoint({10 + 3, 3}));  // the empty top-right corner
    // Four pixels at scale 2 are 8 units wide. With the pivot in the middle, they run from 10 - 4
    // = 6 in x and from -4 in y.
    EXPECT_EQ(poly.bounds(), (Rect{6, -4, 8, 8}));
}

}  // namespace
}  // namespace engine
