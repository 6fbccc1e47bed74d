/*
 * Checks the triangle mesh built for a line: its area, vertex count, widths, colours and texture
 * coordinates, as well as position access and the gradient. A test sets points and style on a
 * line, builds the mesh and measures the triangles. Comparing the summed triangle area with a
 * value worked out by geometry exposes overlaps and gaps without fixing the order of the vertices.
 * The gradient is also tested alone, since it can replace the start and end colours.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/World.h"
#include "platform/render/LineRenderer.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

class RenderLine : public testing_support::TestWorld {
protected:
    LineRenderer& Line(std::vector<Vec3> pts, float width = 1.f) {
        auto& lr = world().CreateObject("line").AddComponent<LineRenderer>();
        lr.SetPositions(pts);
        lr.startWidth = lr.endWidth = width;
        return lr;
    }
};

// Summed unsigned triangle area: equals the covered area only if triangles neither overlap nor leave gaps.
float Area(const std::vector<Vertex>& mesh) {
    double sum = 0;
    // Every three vertices form one triangle. Half the absolute cross product is its area
    // whichever way it winds, so overlapping parts add up instead of cancelling.
    for (size_t i = 0; i + 2 < mesh.size(); i += 3) {
        Vec2 a = mesh[i].position, b = mesh[i + 1].position, c = mesh[i + 2].position;
        sum += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2.0;
    }
    return static_cast<float>(sum);
}

// Area of a regular fan of `steps` triangles of radius r over `sweep` radians.
float FanArea(float r, float sweep, int steps) {
    // Each triangle has two sides of length r with an angle of sweep / steps between them, so its
    // area is r * r * sin(angle) / 2. This is the area of the flat-sided fan, slightly less than
    // that of the true disc.
    return 0.5f * r * r * std::sin(sweep / steps) * steps;
}

TEST_F(RenderLine, MeshCoversTheStrokeExactly) {
    struct Case {
        const char* name;
        std::vector<Vec3> pts;
        float width;
        int caps, corners;
        bool loop;
        // A segment takes 6 vertices and a fan triangle 3. A cap or corner setting of n makes n +
        // 1 triangles: three cap vertices give 6 + 2 * 4 * 3 = 30, and four corner vertices give
        // 12 + 5 * 3 = 27. A repeated point adds nothing, but a collinear one still splits the
        // line into two segments.
        size_t vertices;
        // In the mitred case the arms give 2 * 2 * 0.5 = 2. The square they share inside the bend
        // is as large as the one the mitre adds outside, so the total stays 2.
        float area;
    };
    const float q = 0.25f;  // half of the 0.5 width
    // clang-format off
    const Case cases[] = {
        {"straight", {{0, 0}, {4, 0}}, 1, 0, 0, false, 6, 4},
        {"repeats and collinear points", {{0, 0}, {0, 0}, {1, 0}, {4, 0}}, 1, 0, 0, false, 12, 4},
        {"round caps", {{0, 0}, {4, 0}}, 1, 3, 0, false, 6 + 2 * 4 * 3, 4 + 2 * FanArea(0.5f, kPi, 4)},
        {"mitred right angle", {{0, 0}, {2, 0}, {2, 2}}, 0.5f, 0, 0, false, 12, 2},
        // Two butt-ended arms overlapping in a q x q square, plus a quarter disc outside the corner.
        {"rounded corner", {{0, 0}, {2, 0}, {2, 2}}, 0.5f, 0, 4, false, 27, 2 - q * q + FanArea(q, kPi / 2, 5)},
        {"closed square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0.2f, 0, 0, true, 24, 1.2f * 1.2f - 0.8f * 0.8f},
        {"lone point with caps: a dot", {{1, 1}, {1, 1}}, 1, 2, 0, false, 18, FanArea(0.5f, 2 * kPi, 6)},
        {"lone point without caps: nothing", {{1, 1}}, 1, 0, 0, false, 0, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineRenderer& lr = Line(c.pts, c.width);
        lr.numCapVertices = c.caps;
        lr.numCornerVertices = c.corners;
        lr.loop = c.loop;
        auto mesh = lr.BuildMesh();
        EXPECT_EQ(mesh.size(), c.vertices);
        EXPECT_NEAR(Area(mesh), c.area, 1e-4f);
    }
}

TEST_F(RenderLine, SharpTurnIsBevelledInsteadOfSpiking) {
    // The line almost doubles back at x = 2, where a mitre would shoot far out to the right. The
    // bevel costs one extra triangle, and the mesh may pass the corner by no more than half the
    // width, 0.25.
    LineRenderer& lr = Line({{0, 0}, {2, 0}, {0, 0.1f}}, 0.5f);
    auto mesh = lr.BuildMesh();
    EXPECT_EQ(mesh.size(), 12u + 3u);
    float maxX = 0;
    for (const Vertex& v : mesh) maxX = std::max(maxX, v.position.x);
    EXPECT_LE(maxX, 2.25f + 1e-4f);
}

TEST_F(RenderLine, WidthColourAndUvFollowTheLength) {
    LineRenderer& lr = Line({{0, 0}, {1, 0}, {4, 0}});
    lr.startWidth = 1;
    lr.endWidth = 3;
    lr.widthMultiplier = 0.5f;
    lr.startColor = {1, 0, 0, 1};
    lr.endColor = {0, 0, 1, 0};
    auto mesh = lr.BuildMesh();
    // The width grows from 1 * 0.5 to 3 * 0.5 over a length of 4: a trapezoid with an area of 4.
    EXPECT_NEAR(Area(mesh), 4 * (0.5f + 1.5f) / 2, 1e-4f);
    for (const Vertex& v : mesh) {
        // Progress is measured by length, not by point index: the middle point at x = 1 has t =
        // 0.25 and a width of 0.75.
        float t = v.position.x / 4;
        EXPECT_NEAR(std::fabs(v.position.y) * 2, (1 + 2 * t) * 0.5f, 1e-5f);
        EXPECT_NEAR(v.color.r, 1 - t, 1e-5f);
        EXPECT_NEAR(v.color.a, 1 - t, 1e-5f);
        EXPECT_NEAR(v.uv.x, t, 1e-5f);
        EXPECT_EQ(v.uv.y, v.position.y > 0 ? 0.f : 1.f);  // v = 0 on the left of travel
    }

    lr.textureMode = LineRenderer::LineTextureMode::Tile;
    // The gradient takes over from the start and end colours. Green falls from 1 to 0 at the key
    // at 0.5, which is x = 2, and stays 0 after it.
    lr.colorGradient = Gradient{{{0, {0, 1, 0, 1}}, {0.5f, {0, 0, 0, 1}}}};
    for (const Vertex& v : lr.BuildMesh()) {
        EXPECT_NEAR(v.uv.x, v.position.x, 1e-5f);  // world units
        EXPECT_NEAR(v.color.g, std::max(0.f, 1 - v.position.x / 2), 1e-5f);
    }
}

TEST_F(RenderLine, LocalSpacePointsFollowTheTransform) {
    LineRenderer& lr = Line({{0, 0}, {1, 0}}, 0.5f);
    lr.useWorldSpace = false;
    lr.transform().setPosition({10, 5, 0});
    lr.transform().setLocalScale({2, 2, 1});
    auto mesh = lr.BuildMesh();
    ASSERT_EQ(mesh.size(), 6u);
    // The scale applies to the width as well as the length: 1 * 2 long and 0.5 * 2 wide.
    EXPECT_NEAR(Area(mesh), 2 * 1, 1e-4f);
    for (const Vertex& v : mesh) {
        EXPECT_TRUE(v.position.x == 10 || v.position.x == 12);
        EXPECT_NEAR(std::fabs(v.position.y - 5), 0.5f, 1e-5f);
    }
}

TEST_F(RenderLine, PositionAccessIgnoresOutOfRange) {
    LineRenderer& lr = Line({});
    // Growing the count fills the new places with zero points.
    lr.setPositionCount(2);
    lr.SetPosition(1, {3, 4, 0});
    // Index 2 is one past the end; it must neither write nor grow the list.
    lr.SetPosition(2, {9, 9, 9});
    lr.SetPosition(-1, {9, 9, 9});
    EXPECT_EQ(lr.positions(), (std::vector<Vec3>{{0, 0, 0}, {3, 4, 0}}));
    // Reading out of range gives a zero point.
    EXPECT_EQ(lr.GetPosition(5), Vec3{});
    // A negative count is treated as 0.
    lr.setPositionCount(-3);
    EXPECT_EQ(lr.positionCount(), 0);
}

TEST_F(RenderLine, GradientInterpolatesBetweenKeys) {
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    struct Case {
        Gradient g;
        float t;
        Color expected;
    };
    // Without keys the result is white, and outside the keys the nearest one holds. Keys given out
    // of order must act as if sorted: 0.5 is three quarters of the way from red at 0.2 to blue at
    // 0.6, hence 0.25 red and 0.75 blue.
    const Case cases[] = {
        {{}, 0.3f, Color::white()},
        {{{{0.2f, red}, {0.6f, blue}}}, 0.f, red},
        {{{{0.2f, red}, {0.6f, blue}}}, 0.4f, {0.5f, 0, 0.5f, 1}},
        {{{{0.2f, red}, {0.6f, blue}}}, 1.f, blue},
        {{{{0.6f, blue}, {0.2f, red}}}, 0.5f, {0.25f, 0, 0.75f, 1}},  // keys out of order
    };
    for (const Case& c : cases) {
        Color got = c.g.Evaluate(c.t);
        EXPECT_NEAR(got.r, c.expected.r, 1e-5f);
        EXPECT_NEAR(got.b, c.expected.b, 1e-5f);
        EXPECT_NEAR(got.a, c.expected.a, 1e-5f);
    }
}

}  // namespace
}  // namespace engine
