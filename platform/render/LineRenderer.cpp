/*
 * Turns a list of points into a triangle list for a line with width, colour, corners and caps.
 * BuildMesh first drops repeated points, then measures the segments, works out one joint per
 * remaining point, and finally spans each segment with two triangles between neighbouring joints.
 * Cap and corner fans are pushed while the joints are computed, so they come before the segment
 * triangles in the result. The mesh is rebuilt from the current fields on each call and nothing is
 * cached. Constructor and destructor keep the instance list in step with the object's lifetime.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/core/InstanceList.h"

namespace engine {

namespace {

// Beyond this many half widths a mitred corner becomes a bevel, as drawing programs usually do.
constexpr float kMiterLimit = 4.f;
// As a squared value this stands for a gap of 1e-6 units, compared without taking a square root.
constexpr float kSamePoint = 1e-12f;  // squared distance

// Quarter turn counter-clockwise with y up: {1, 0} becomes {0, 1}, so the result points to the
// left of the direction of travel.
Vec2 Perp(Vec2 d) {
    return {-d.y, d.x};
}
// For unit vectors this is the sine of the turn from a to b, positive for a left turn: {1, 0} then
// {0, 1} gives 1.
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
Vec2 Dir(float angle) {
    return {std::cos(angle), std::sin(angle)};
}

}  // namespace

LineRenderer::LineRenderer() {
    InstanceList<LineRenderer>::Add(this);
}

LineRenderer::~LineRenderer() {
    InstanceList<LineRenderer>::Remove(this);
}

void LineRenderer::setPositionCount(int count) {
    // Clamping must come before the cast, since -1 as size_t would ask for an enormous vector.
    positions_.resize(static_cast<size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vec3 p) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vec3{};
}

Color LineRenderer::ColorAt(float t) const {
    return colorGradient.keys.empty() ? Color::Lerp(startColor, endColor, t) : colorGradient.Evaluate(t);
}

std::vector<Vertex> LineRenderer::BuildMesh() const {
    std::vector<Vertex> out;
    // Repeated points carry no direction.
    std::vector<Vec3> pts;
    // Only x and y are compared, so points that differ just in z merge and the first one's z
    // stays. The comparison is with the last point kept, not the last one read.
    for (const Vec3& p : positions_)
        if (pts.empty() || (Vec2(p) - Vec2(pts.back())).sqrMagnitude() > kSamePoint) pts.push_back(p);
    // A loop needs three distinct points. Given A, B, A, the closing A is removed below, two
    // points remain and the line is drawn open.
    bool closed = loop && pts.size() >= 3;
    if (closed && (Vec2(pts.front()) - Vec2(pts.back())).sqrMagnitude() <= kSamePoint) pts.pop_back();
    if (pts.size() < 3) closed = false;
    const size_t n = pts.size();
    if (n == 0) return out;

    // Extra vertices cut an arc into one more piece than their number: 2 extra vertices give 3
    // triangles.
    const int capSteps = std::max(0, numCapVertices) + 1;
    const int cornerSteps = std::max(0, numCornerVertices) + 1;
    auto vtx = [&](Vec2 p, float z, float t, float u, float v) {
        return Vertex{Vec3{p.x, p.y, z}, ColorAt(t), {u, v}};
    };
    auto tri = [&](const Vertex& a, const Vertex& b, const Vertex& c) {
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
    };
    // Fan from `apex` over the arc of radius r around `centre` from angle a0, turning by `sweep`.
    auto fan = [&](const Vertex& apex, Vec2 centre, float r, float a0, float sweep, int steps, float z,
                   float t, float u, float v0, float v1) {
        Vertex prev = vtx(centre + Dir(a0) * r, z, t, u, v0);
        for (int k = 1; k <= steps; ++k) {
            float f = static_cast<float>(k) / static_cast<float>(steps);
            Vertex next = vtx(centre + Dir(a0 + sweep * f) * r, z, t, u, v0 + (v1 - v0) * f);
            tri(apex, prev, next);
            prev = next;
        }
    };
    auto finish = [&]() {
        if (!useWorldSpace)
            for (auto& v : out) v.position = transform().TransformPoint(v.position);
        return out;
    };

    if (n == 1) {
        // A dot is a full circle, so it takes twice the steps of a half-turn cap: one cap vertex
        // gives 4 triangles. Without caps the mesh is empty.
        if (numCapVertices > 0) {
            Vec2 c = pts[0];
            fan(vtx(c, pts[0].z, 0, 0, 0.5f), c, WidthAt(0) * 0.5f, 0, 2 * kPi, 2 * capSteps, pts[0].z, 0, 0,
                0, 1);
        }
        return finish();
    }

    // A loop has one more segment, from the last point back to the first, which is why end points
    // are indexed modulo n.
    const size_t segs = closed ? n : n - 1;
    // Running length at each point, with one entry more than there are segments. A closed unit
    // square gives 0, 1, 2, 3, 4, and the last entry is the total.
    std::vector<float> dist(segs + 1, 0.f);
    std::vector<Vec2> dir(segs);
    for (size_t i = 0; i < segs; ++i) {
        Vec2 d = Vec2(pts[(i + 1) % n]) - Vec2(pts[i]);
        dist[i + 1] = dist[i] + d.magnitude();
        dir[i] = d.normalized();
    }
    const float total = dist[segs];
    auto tAt = [&](float d) { return total > 0 ? d / total : 0.f; };
    auto uAt = [&](float d) { return textureMode == LineTextureMode::Stretch ? tAt(d) : d; };

    // Each point ends the incoming segment with (inL, inR) and starts the outgoing one with (outL, outR).
    struct Joint {
        Vertex inL, inR, outL, outR;
    };
    std::vector<Joint> joints(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 p = pts[i];
        const float z = pts[i].z;
        const float d = dist[i], t = tAt(d), u = uAt(d), hw = WidthAt(t) * 0.5f;
        // The first point of a loop is also where it ends.
        const float dIn = closed && i == 0 ? total : d, tIn = tAt(dIn), uIn = uAt(dIn);
        Joint& j = joints[i];
        auto sides = [&](Vec2 inL, Vec2 inR, Vec2 outL, Vec2 outR) {
            j.inL = vtx(inL, z, tIn, uIn, 0), j.inR = vtx(inR, z, tIn, uIn, 1);
            j.outL = vtx(outL, z, t, u, 0), j.outR = vtx(outR, z, t, u, 1);
        };
        const bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
        if (!hasPrev || !hasNext) {
            // The last point of an open line starts no segment, so it borrows the direction of the
            // one that ends there.
            Vec2 nrm = Perp(hasNext ? dir[i] : dir[i - 1]) * hw;
            sides(p + nrm, p - nrm, p + nrm, p - nrm);
            // a0 points at the left edge, where v is 0. Half a turn counter-clockwise from there
            // passes behind the start to the right edge. The finish cap begins on the right edge
            // instead, so its v runs from 1 to 0.
            float a0 = std::atan2(nrm.y, nrm.x);
            // Round caps sweep half a turn around the end, behind the start and ahead of the finish.
            if (numCapVertices > 0) {
                if (!hasPrev)
                    fan(vtx(p, z, t, u, 0.5f), p, hw, a0, kPi, capSteps, z, t, u, 0, 1);
                else
                    fan(vtx(p, z, tIn, uIn, 0.5f), p, hw, a0 + kPi, kPi, capSteps, z, tIn, uIn, 1, 0);
            }
            continue;
        }
        // Wraps to the closing segment for point 0 of a loop; for inner points of an open line it
        // is simply i - 1.
        const Vec2 dp = dir[(i + segs - 1) % segs], dn = dir[i];
        const Vec2 np = Perp(dp), nn = Perp(dn);
        const float cr = Cross(dp, dn), dt = Vec2::Dot(dp, dn);
        // A cross product near zero also occurs when the line doubles back, so the dot product
        // must confirm that it goes straight on.
        if (std::fabs(cr) < 1e-6f && dt > 0) {
            sides(p + np * hw, p - np * hw, p + np * hw, p - np * hw);
            continue;
        }
        const Vec2 sum = np + nn;
        const float sumLen = sum.magnitude();
        // Unit bisector of the two left normals. They cancel when the line folds back on itself,
        // and m stays zero rather than dividing by almost nothing.
        const Vec2 m = sumLen > 1e-4f ? sum / sumLen : Vec2{};
        const float cosHalf = Vec2::Dot(m, np);
        // Distance from the point to the mitre tip. A 90 degree turn has cosHalf 0.707 and a tip
        // at 1.41 half widths; the limit of 4 is reached at cosHalf 0.25, a turn of about 151
        // degrees. The fallback is twice the limit, so a line with width takes the bevel path.
        const float mlen = cosHalf > 1e-6f ? hw / cosHalf : kMiterLimit * hw * 2.f;
        if (numCornerVertices <= 0 && mlen <= kMiterLimit * hw) {
            sides(p + m * mlen, p - m * mlen, p + m * mlen, p - m * mlen);
            continue;
        }
        // Bevel or round: the inner side shares one point, the outer side keeps each segment's own edge
        // and the wedge between them is filled from the inner point.
        const float s = cr > 0 ? -1.f : 1.f;  // +1: outer side is the left
        // The inner point is held to the same limit, or it would run far away from the corner on
        // sharp turns.
        const Vec2 inner = p - m * (s * std::min(mlen, kMiterLimit * hw));
        const Vec2 outIn = p + np * (s * hw), outOut = p + nn * (s * hw);
        if (s < 0)
            sides(inner, outIn, inner, outOut);
        else
            sides(outIn, inner, outOut, inner);
        const float vOuter = s < 0 ? 1.f : 0.f;
        const Vertex apex = vtx(inner, z, t, u, 1.f - vOuter);
        const float a0 = std::atan2(outIn.y - p.y, outIn.x - p.x);
        // atan2(cr, dt) is the signed turn angle, so the arc goes from the incoming segment's
        // outer edge to the outgoing one's. With no corner vertices there is one step, and that
        // single triangle is the bevel.
        fan(apex, p, hw, a0, std::atan2(cr, dt), cornerSteps, z, t, u, vOuter, vOuter);
    }
    // Each segment runs from the outgoing edge of its first joint to the incoming edge of the
    // next. In a stretched loop the closing segment therefore ends at u = 1, not at the u = 0 with
    // which the same point starts.
    for (size_t i = 0; i < segs; ++i) {
        const Joint& a = joints[i];
        const Joint& b = joints[(i + 1) % n];
        tri(a.outL, a.outR, b.inL);
        tri(b.inL, a.outR, b.inR);
    }
    return finish();
}

}  // namespace engine
