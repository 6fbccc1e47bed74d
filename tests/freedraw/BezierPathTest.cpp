/*
 * Checks the smoothing of a row of points into cubic curves and the sampling of those curves into
 * a polyline. Interpolate computes the control points for the whole row at once, while AppendPoint
 * extends them as one more point arrives; the drawing functions then turn control points into
 * vertices. Neighbouring curves share an end point, in the control points as well as in the joined
 * polyline. The incremental and the full route are held to exactly equal results, so a change to
 * one needs the same change in the other.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "freedraw/BezierPath.h"

namespace {

using engine::Vec3;

// A single point has no curve and so no vertices. Two points 0.1 or more apart give both ends and
// the middle, such as 0, 0.05 and 0.1, while points only 0.05 apart give just the two ends.
TEST(BezierPathTest, OneAndTwoPointsGiveNoCurveOrOneStraightCurve) {
    struct Case {
        const char* name;
        std::vector<Vec3> points;
        size_t vertices;
    };
    const Case cases[] = {
        {"one point", {{1, 1, 0}}, 0},
        {"two points 0.1 apart", {{0, 0, 0}, {0.1f, 0, 0}}, 3},
        {"two points 1 apart", {{0, 0, 0}, {1, 0, 0}}, 3},
        {"two points 0.05 apart", {{0, 0, 0}, {0.05f, 0, 0}}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BezierPath path;
        path.Interpolate(c.points, 0.3f);
        const std::vector<Vec3> drawn = path.GetDrawingPoints2();
        ASSERT_EQ(drawn.size(), c.vertices);
        if (c.vertices == 3) {
            EXPECT_EQ(drawn[0], c.points[0]);
            EXPECT_NEAR(drawn[1].x, (c.points[0].x + c.points[1].x) / 2, 1e-6);
            EXPECT_EQ(drawn[2], c.points[1]);
        }
    }
}

TEST(BezierPathTest, InterpolationPassesThroughEveryPointWithSharedEnds) {
    const std::vector<Vec3> p = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {2, 3, 0}};
    BezierPath path;
    path.Interpolate(p, 0.3f);
    // Four points make three curves, and with shared ends that is 3 * 3 + 1 = 10 control points.
    // Curve c starts at control point 3c.
    ASSERT_EQ(path.curveCount, 3);
    ASSERT_EQ(path.controlPoints.size(), 10u);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(path.CalculateBezierPoint(c, 0), p[static_cast<size_t>(c)]);
        EXPECT_EQ(path.CalculateBezierPoint(c, 1), p[static_cast<size_t>(c) + 1]);
    }
    // The tangent at an inner point is along its neighbours' chord.
    const Vec3 before = path.controlPoints[2], after = path.controlPoints[4];
    // Control point 3 is p[1], and 2 and 4 are the handles on either side of it. The chord from
    // p[0] to p[2] is (2, 1, 0); a dot product of 1 between unit vectors means the same direction.
    const Vec3 chord = (p[2] - p[0]).normalized();
    EXPECT_NEAR(Vec3::Dot((after - before).normalized(), chord), 1, 1e-5);
    const std::vector<Vec3> drawn = path.GetDrawingPoints2();
    EXPECT_EQ(drawn.front(), p.front());
    EXPECT_EQ(drawn.back(), p.back());
    for (size_t i = 1; i < drawn.size(); ++i) EXPECT_NE(drawn[i], drawn[i - 1]) << "repeated vertex " << i;
}

// Adding the points one at a time gives, at every step, the same control points and the same
// sampled polyline as a full pass over all points so far, vertex for vertex.
TEST(BezierPathTest, AppendingPointByPointMatchesAFullPassExactly) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> step(-0.6f, 0.6f);
    for (int stroke = 0; stroke < 20; ++stroke) {
        SCOPED_TRACE(stroke);
        std::vector<Vec3> points;
        BezierPath incremental;
        std::vector<std::vector<Vec3>> curves;
        Vec3 p{step(rng) * 5, step(rng) * 5, 0};
        for (int i = 0; i < 150; ++i) {
            points.push_back(p);
            p = p + Vec3{step(rng), step(rng), 0};
            // AppendPoint returns the first curve that differs from before. An earlier curve can
            // change too, because the tangent at the previous point depends on its new neighbour,
            // so the kept samples are cut back to that index and redone from there.
            const int first = incremental.AppendPoint(points, 0.3f);
            curves.resize(static_cast<size_t>(std::min(first, incremental.curveCount)));
            for (int c = first; c < incremental.curveCount; ++c)
                curves.push_back(incremental.FindDrawingPoints(c));

            BezierPath full;
            full.Interpolate(points, 0.3f);
            // There is no tolerance in this comparison, so both routes must also round alike.
            ASSERT_EQ(incremental.controlPoints, full.controlPoints) << "after point " << i;
            std::vector<Vec3> joined;
            // A curve's first vertex repeats the last one of the curve before, so it is skipped
            // for all but the first curve.
            for (size_t c = 0; c < curves.size(); ++c)
                joined.insert(joined.end(), curves[c].begin() + (c == 0 ? 0 : 1), curves[c].end());
            ASSERT_EQ(joined, full.GetDrawingPoints2()) << "after point " << i;
        }
    }
}

TEST(BezierPathTest, FixedStepSamplingGivesTenPointsPerCurve) {
    BezierPath path;
    path.Interpolate({{0, 0, 0}, {1, 0, 0}, {2, 1, 0}}, 0.3f);
    const auto a = path.GetDrawingPoints0();
    const auto b = path.GetDrawingPoints1();
    // Two curves of ten points each plus the starting point make 21.
    ASSERT_EQ(a.size(), 21u);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.back(), (Vec3{2, 1, 0}));
}

// The bound of 70000 vertices for each of the three curves shows that subdivision stops even when
// the distances are enormous.
TEST(BezierPathTest, AbsurdCoordinatesStillEndQuickly) {
    BezierPath path;
    path.Interpolate({{0, 0, 0}, {1e20f, 1e20f, 0}, {-1e20f, 1e20f, 0}, {0, 0, 0}}, 0.3f);
    EXPECT_LT(path.GetDrawingPoints2().size(), 3u * 70000u);
}

}  // namespace
