/*
 * Turns a stroke's points into a chain of cubic curves and samples them into a polyline.
 * Interpolate rebuilds the control points from all points, AppendPoint patches the tail for one
 * more point, and SetControlPoints takes a finished list. The sampling methods only read
 * controlPoints and curveCount, so one of these has to run first. GetDrawingPoints2 halves curves
 * recursively where they bend, while the other two take equal steps in t.
 */
#include "freedraw/BezierPath.h"

#include <cmath>

using engine::Vec3;

// End points add two entries and inner points three, so n points give 3n - 2 entries and n - 1
// curves: four points give 2 + 3 + 3 + 2 = 10 entries and three curves. At least two points are
// needed, because each end reads its neighbour.
void BezierPath::AppendControlPointsOf(const std::vector<Vec3>& p, size_t i, float scale,
                                       std::vector<Vec3>& out) {
    const size_t n = p.size();
    if (i == 0) {
        out.push_back(p[0]);
        out.push_back(p[0] + (p[1] - p[0]) * scale);
    } else if (i == n - 1) {
        out.push_back(p[i] - (p[i] - p[i - 1]) * scale);
        out.push_back(p[i]);
    } else {
        // The tangent runs parallel to the line between the two neighbours, so both handles lie on
        // one line and the curves join without a corner. Each handle scales with the distance on
        // its own side, so a short gap gets a short handle.
        const Vec3 tangent = (p[i + 1] - p[i - 1]).normalized();
        out.push_back(p[i] - tangent * scale * (p[i] - p[i - 1]).magnitude());
        out.push_back(p[i]);
        out.push_back(p[i] + tangent * scale * (p[i + 1] - p[i]).magnitude());
    }
}

void BezierPath::Interpolate(const std::vector<Vec3>& segmentPoints, float scale) {
    controlPoints.clear();
    if (segmentPoints.size() < 2) return;
    for (size_t i = 0; i < segmentPoints.size(); ++i)
        AppendControlPointsOf(segmentPoints, i, scale, controlPoints);
    curveCount = static_cast<int>((controlPoints.size() - 1) / 3);
}

int BezierPath::AppendPoint(const std::vector<Vec3>& segmentPoints, float scale) {
    const size_t n = segmentPoints.size();
    if (n < 2) {
        controlPoints.clear();
        return curveCount;
    }
    if (n == 2) {
        Interpolate(segmentPoints, scale);
        return 0;
    }
    // The old last point ended the chain with two entries; it is now an inner point with three.
    controlPoints.resize(controlPoints.size() - 2);
    // With a fourth point, 7 entries shrink to 5 and grow by 3 and 2 to 10, which is three curves.
    // The result is then 1: curve 1 got a new end handle and curve 2 is new. This holds only if
    // the chain already covers the first n - 1 points.
    AppendControlPointsOf(segmentPoints, n - 2, scale, controlPoints);
    AppendControlPointsOf(segmentPoints, n - 1, scale, controlPoints);
    curveCount = static_cast<int>((controlPoints.size() - 1) / 3);
    return curveCount - 2;
}

Vec3 BezierPath::CalculateBezierPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
    const float u = 1 - t;
    const float tt = t * t, uu = u * u;
    return p0 * (uu * u) + p1 * (3 * uu * t) + p2 * (3 * u * tt) + p3 * (tt * t);
}

Vec3 BezierPath::CalculateBezierPoint(int curveIndex, float t) const {
    const size_t i = static_cast<size_t>(curveIndex) * 3;
    return CalculateBezierPoint(t, controlPoints[i], controlPoints[i + 1], controlPoints[i + 2],
                                controlPoints[i + 3]);
}

std::vector<Vec3> BezierPath::GetDrawingPoints0() const {
    std::vector<Vec3> out;
    if (curveCount <= 0) return out;
    out.push_back(CalculateBezierPoint(0, 0.f));
    for (int c = 0; c < curveCount; ++c)
        for (int j = 1; j <= SEGMENTS_PER_CURVE; ++j)
            out.push_back(CalculateBezierPoint(c, static_cast<float>(j) / SEGMENTS_PER_CURVE));
    return out;
}

std::vector<Vec3> BezierPath::GetDrawingPoints1() const {
    std::vector<Vec3> out;
    for (size_t i = 0; i + 3 < controlPoints.size(); i += 3) {
        const Vec3 p0 = controlPoints[i], p1 = controlPoints[i + 1], p2 = controlPoints[i + 2],
                   p3 = controlPoints[i + 3];
        if (i == 0) out.push_back(CalculateBezierPoint(0.f, p0, p1, p2, p3));
        for (int j = 1; j <= SEGMENTS_PER_CURVE; ++j)
            out.push_back(CalculateBezierPoint(static_cast<float>(j) / SEGMENTS_PER_CURVE, p0, p1, p2, p3));
    }
    return out;
}

std::vector<Vec3> BezierPath::GetDrawingPoints2() const {
    std::vector<Vec3> out;
    for (int c = 0; c < curveCount; ++c) {
        std::vector<Vec3> curve = FindDrawingPoints(c);
        out.insert(out.end(), curve.begin() + (c == 0 ? 0 : 1), curve.end());
    }
    return out;
}

std::vector<Vec3> BezierPath::FindDrawingPoints(int curveIndex) const {
    std::vector<Vec3> list{CalculateBezierPoint(curveIndex, 0.f), CalculateBezierPoint(curveIndex, 1.f)};
    FindDrawingPoints(curveIndex, 0, 1, list, 1, 0);
    return list;
}

int BezierPath::FindDrawingPoints(int curveIndex, float t0, float t1, std::vector<Vec3>& pointList,
                                  int insertionIndex) const {
    return FindDrawingPoints(curveIndex, t0, t1, pointList, insertionIndex, 0);
}

// Returns how many points it inserted, so that the caller can shift the index for whatever comes
// next.
int BezierPath::FindDrawingPoints(int curveIndex, float t0, float t1, std::vector<Vec3>& pointList,
                                  int insertionIndex, int depth) const {
    const Vec3 left = CalculateBezierPoint(curveIndex, t0);
    const Vec3 right = CalculateBezierPoint(curveIndex, t1);
    if ((left - right).sqrMagnitude() < MINIMUM_SQR_DISTANCE || depth >= kMaxDepth) return 0;
    const float tMid = (t0 + t1) * 0.5f;
    const Vec3 mid = CalculateBezierPoint(curveIndex, tMid);
    const Vec3 leftDirection = (left - mid).normalized();
    const Vec3 rightDirection = (right - mid).normalized();
    // The dot product is -1 on a straight run, so a value above -0.99, an angle below about 172
    // degrees, means a bend. The split at t = 0.5 is forced, because the middle of an S-shaped
    // curve can lie on the chord and look straight.
    if (Vec3::Dot(leftDirection, rightDirection) > DIVISION_THRESHOLD || std::fabs(tMid - 0.5f) < 0.0001f) {
        int k = FindDrawingPoints(curveIndex, t0, tMid, pointList, insertionIndex, depth + 1);
        // If the left half adds 2 points from index 1 on, mid goes to index 3 and the right half
        // starts at 4.
        pointList.insert(pointList.begin() + insertionIndex + k, mid);
        ++k;
        k += FindDrawingPoints(curveIndex, tMid, t1, pointList, insertionIndex + k, depth + 1);
        return k;
    }
    return 0;
}

void BezierPath::SetControlPoints(const std::vector<Vec3>& list) {
    controlPoints = list;
    // size() is unsigned, so for an empty list size() - 1 would wrap around.
    curveCount = controlPoints.empty() ? 0 : static_cast<int>((controlPoints.size() - 1) / 3);
}

void BezierPath::SamplePoints(const std::vector<Vec3>& sourcePoints, float minSqrDistance,
                              float maxSqrDistance, float scale) {
    if (sourcePoints.size() < 2) return;
    std::vector<Vec3> kept{sourcePoints.front()};
    for (size_t i = 1; i + 1 < sourcePoints.size(); ++i) {
        const float d = (sourcePoints[i] - kept.back()).sqrMagnitude();
        if (d < minSqrDistance) continue;
        // A gap gets one midpoint however wide it is: with a limit of 9, points at x = 0 and 4
        // (squared distance 16) become 0, 2 and 4.
        if (d > maxSqrDistance) kept.push_back((kept.back() + sourcePoints[i]) * 0.5f);
        kept.push_back(sourcePoints[i]);
    }
    kept.push_back(sourcePoints.back());
    Interpolate(kept, scale);
}
