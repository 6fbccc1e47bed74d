#pragma once
#include <vector>

#include "platform/core/Math.h"

// A chain of cubic Bézier curves through a stroke's points, sampled densely where it bends and
// sparsely where it is straight. For curve c the control points 3c..3c+3 are its four points;
// neighbouring curves share an end point.
class BezierPath {
public:
    static constexpr int SEGMENTS_PER_CURVE = 10;
    static constexpr float MINIMUM_SQR_DISTANCE = 0.01f;
    static constexpr float DIVISION_THRESHOLD = -0.99f;

    std::vector<engine::Vec3> controlPoints;
    int curveCount = 0;

    // Control points through every point of `segmentPoints`; tangents `scale` times the neighbour
    // distances. Fewer than two points leave no curve (and curveCount as it was).
    void Interpolate(const std::vector<engine::Vec3>& segmentPoints, float scale);

    // The same control points as Interpolate over all points so far, for one more point at the end:
    // only the last two curves change. Returns the first curve whose control points changed, or
    // curveCount when none did (the first point).
    int AppendPoint(const std::vector<engine::Vec3>& segmentPoints, float scale);

    // Every curve sampled adaptively, joined without repeating the shared ends.
    std::vector<engine::Vec3> GetDrawingPoints2() const;
    // Fixed steps: SEGMENTS_PER_CURVE points per curve after the first curve's start.
    std::vector<engine::Vec3> GetDrawingPoints0() const;
    std::vector<engine::Vec3> GetDrawingPoints1() const;

    std::vector<engine::Vec3> FindDrawingPoints(int curveIndex) const;
    int FindDrawingPoints(int curveIndex, float t0, float t1, std::vector<engine::Vec3>& pointList,
                          int insertionIndex) const;

    engine::Vec3 CalculateBezierPoint(int curveIndex, float t) const;
    static engine::Vec3 CalculateBezierPoint(float t, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2,
                                             engine::Vec3 p3);

    void SetControlPoints(const std::vector<engine::Vec3>& list);
    const std::vector<engine::Vec3>& GetControlPoints() const { return controlPoints; }

    // Thins `sourcePoints` by squared distances (an inner point closer than minSqrDistance to the last
    // kept one is dropped; a gap wider than maxSqrDistance gets its midpoint) and interpolates the rest.
    void SamplePoints(const std::vector<engine::Vec3>& sourcePoints, float minSqrDistance,
                      float maxSqrDistance, float scale);

private:
    // Recursion deeper than this would only split a curve below any visible size; it stops absurd
    // inputs (huge coordinates) from producing millions of samples.
    static constexpr int kMaxDepth = 16;
    int FindDrawingPoints(int curveIndex, float t0, float t1, std::vector<engine::Vec3>& pointList,
                          int insertionIndex, int depth) const;
    // The control points point i contributes, given its neighbours.
    static void AppendControlPointsOf(const std::vector<engine::Vec3>& p, size_t i, float scale,
                                      std::vector<engine::Vec3>& out);
};
