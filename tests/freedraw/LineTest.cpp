/*
 * Tests a drawn line as its points arrive: which points it accepts, how they become smoothed
 * renderer vertices, and how paint drips start from it and run down. Lines are made from the game
 * manager's prefab and fed by direct calls to AddPoint or CreatePaintLine, so no pointer input is
 * involved. Frames are stepped only where time matters, for the spacing of drips and for their
 * fall.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "BoardFixture.h"
#include "freedraw/BezierPath.h"
#include "freedraw/PaintLine.h"

namespace board_test {
namespace {

class LineTest : public BoardTest {
protected:
    Line& NewLine() {
        engine::GameObject* go = engine::Resources::Instantiate(gm->linePrefab, Vec3{});
        return *go->GetComponent<Line>();
    }
    // Searches the children afresh on each call; the drip test relies on the newest drip being at
    // the back.
    static std::vector<PaintLine*> Drips(const Line& line) {
        return line.gameObject().GetComponentsInChildren<PaintLine>();
    }
};

TEST_F(LineTest, PointsCloserThanTheOffsetAreIgnoredOnceTwoAreAccepted) {
    Line& line = NewLine();
    // Set before the first point, because AddPoint puts this depth in place of the z it is given:
    // 9 becomes 2.
    line.pointZPosition = 2;
    line.AddPoint({0, 0, 9});
    EXPECT_EQ(Renderer(line.gameObject().name())->positionCount(), 0) << "one point is no curve yet";
    line.AddPoint({0.01f, 0, 0});  // the second point is taken whatever its distance
    line.AddPoint({0.04f, 0, 0});  // 0.03 from the last: ignored
    line.AddPoint({0.07f, 0, 0});  // 0.06: taken
    // The distance runs from the last accepted point, 0.01, and not from the ignored 0.04, which
    // would make the last step 0.03 and too short.
    ASSERT_EQ(line.GetPointsCount(), 3);
    EXPECT_EQ(line.points[0], (Vec3{0, 0, 2})) << "z replaced";
    EXPECT_FLOAT_EQ(line.points[2].x, 0.07f);
}

// The renderer's vertices after every accepted point are those of a full smoothing pass over all
// the points so far, on random strokes.
TEST_F(LineTest, IncrementalSmoothingMatchesAFullPassVertexForVertex) {
    // The fixed seed lets a failing stroke be repeated.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> step(-0.5f, 0.5f);
    for (int stroke = 0; stroke < 10; ++stroke) {
        SCOPED_TRACE(stroke);
        Line& line = NewLine();
        engine::LineRenderer& lr = *line.lineRenderer;
        Vec3 p{step(rng) * 4, step(rng) * 4, 0};
        for (int i = 0; i < 200; ++i) {
            // p moves on even when the line ignores a step as too short. The full pass reads
            // line.points, so the comparison holds on those turns as well.
            p = p + Vec3{step(rng), step(rng), 0};
            line.AddPoint(p);
            BezierPath full;
            full.Interpolate(line.points, Line::kBezierScale);
            const std::vector<Vec3> expected = full.GetDrawingPoints2();
            ASSERT_EQ(lr.positions(), expected) << "after point " << i;
            // This buffer is static and shared by the lines, so the first point of a new stroke
            // also checks that the previous stroke's vertices are gone.
            ASSERT_EQ(Line::bezierDrawingPoints, expected);
        }
    }
}

TEST_F(LineTest, DripsStartAfterAPauseAtAcceptedPointsAtMostOncePerPeriod) {
    Line& line = NewLine();
    line.createPaintLines = true;
    const float created = engine::Time::time();
    std::vector<float> times;
    for (int frame = 0; frame < 120; ++frame) {
        // Counting before and after the call ties a new drip to this very point. The integer
        // division gives frames 6 and 7 the same x of 0.3, so the repeat is too close to be
        // accepted.
        const size_t before = Drips(line).size();
        // A point every frame, a new accepted point every other frame.
        line.AddPoint({static_cast<float>(frame / 2) * 0.1f, 0, 0});
        if (Drips(line).size() > before) {
            times.push_back(engine::Time::time());
            ASSERT_EQ(Drips(line).back()->firstPoint, line.points.back()) << "at the point just accepted";
        }
        Step();
    }
    ASSERT_FALSE(times.empty());
    EXPECT_GE(times.front() - created, 0.15f - 1e-4f) << "none in the first 0.15 s";
    for (size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 0.15f - 1e-4f);
    // The checks above would pass with a single drip; this one makes sure they keep coming.
    EXPECT_GE(times.size(), 10u);
}

TEST_F(LineTest, ADripOfAThinStrokeHangsAndNarrowsWithinItsRanges) {
    Line& line = NewLine();
    line.SetWidth(0.1f, 0.1f);
    // Many drips from one point, so that the bounds are tried against many values of width and
    // drop.
    for (int i = 0; i < 300; ++i) line.CreatePaintLine({1, 2, 0});
    const auto drips = Drips(line);
    ASSERT_EQ(drips.size(), 300u);
    std::vector<float> widthsBefore;
    for (PaintLine* d : drips) {
        EXPECT_EQ(d->gameObject().name(), "PaintLine");
        EXPECT_GE(d->startWidth, 0.02f - 1e-6f);
        EXPECT_LE(d->startWidth, 0.07f + 1e-6f);
        EXPECT_GE(d->targetWidth, 0.01f - 1e-6f);
        EXPECT_LE(d->targetWidth, 0.04f + 1e-6f);
        const float drop = d->firstPoint.y - d->targetPoint.y;
        EXPECT_GE(drop, 0.2f - 1e-5f);
        EXPECT_LE(drop, 1.3f + 1e-5f);
        EXPECT_EQ(d->GetLineRenderer()->positionCount(), 2);
    }
    Step(600);
    for (PaintLine* d : drips) {
        // The top stays, the bottom has moved towards its target and narrowed.
        EXPECT_EQ(d->GetLineRenderer()->GetPosition(0), (Vec3{1, 2, 0}));
        EXPECT_LT(d->secondPoint.y, 2.f);
        EXPECT_GE(d->secondPoint.y, d->targetPoint.y - 1e-5f);
        // The two width ranges overlap: a drip starting at 0.02 with a target of 0.04 grows wider,
        // so the bounds take the larger and the smaller of the two.
        EXPECT_LE(d->endWidth, std::max(d->startWidth, d->targetWidth) + 1e-5f);
        EXPECT_GE(d->endWidth, std::min(d->startWidth, d->targetWidth) - 1e-5f);
        // The small allowance lets a drip pass whose start and target widths are equal and which
        // therefore has no distance to close.
        EXPECT_LT(std::abs(d->endWidth - d->targetWidth), std::abs(d->startWidth - d->targetWidth) + 1e-6f);
        EXPECT_FLOAT_EQ(d->GetLineRenderer()->endWidth, d->endWidth);
    }
}

TEST_F(LineTest, DripsOfAToolWithoutRoundedEdgesHaveSquareEnds) {
    // Chosen before the line is made, so that line and drip are both set up with this tool
    // current.
    events->ToolClickEvent(crayon);
    Line& line = NewLine();
    line.CreatePaintLine({0, 0, 0});
    EXPECT_EQ(Drips(line).front()->GetLineRenderer()->numCapVertices, 0);
}

}  // namespace
}  // namespace board_test
