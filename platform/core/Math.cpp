/*
 * Implements rotations and affine matrices for column vectors, so in a product the right-hand
 * factor acts first. Euler builds a Quat from three AngleAxis turns and eulerAngles recovers the
 * angles; TRS turns a Quat with a position and scale into a Mat4, which inverse undoes. Rotating
 * vectors and reading angles both expect unit quaternions.
 */
#include "platform/core/Math.h"

namespace engine {

Quat Quat::AngleAxis(float deg, Vec3 axis) {
    Vec3 n = axis.normalized();
    // A quaternion holds half the angle: 90 degrees about y gives y = w = 0.707. An axis too short
    // to normalize becomes zero, and the result then leaves vectors unturned.
    float h = deg * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::Euler(Vec3 deg) {
    // Z first, then X, then Y: q = qy * qx * qz.
    return AngleAxis(deg.y, {0, 1, 0}) * AngleAxis(deg.x, {1, 0, 0}) * AngleAxis(deg.z, {0, 0, 1});
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
    // Short form of q * v * inverse(q). For 90 degrees about z and v = (1, 0, 0), t is (0, 1.414,
    // 0) and the sum is (0, 1, 0).
    Vec3 u{x, y, z};
    Vec3 t = Vec3::Cross(u, v) * 2.f;
    return v + t * w + Vec3::Cross(u, t);
}

namespace {
float WrapDegrees(float d) {
    d = std::fmod(d, 360.f);
    // fmod keeps the sign, so -90 arrives here as -90 and becomes 270.
    if (d < 0) d += 360.f;
    if (d >= 359.9995f) d = 0;  // keep 360 - epsilon from reading as 360
    return d;
}
}  // namespace

Vec3 Quat::eulerAngles() const {
    // Inverse of Euler() for the Y * X * Z order.
    float sinX = 2.f * (w * x - y * z);
    // Rounding can push the sine just past 1, where asin would give NaN.
    sinX = std::clamp(sinX, -1.f, 1.f);
    float ex, ey, ez;
    // Near X = 90 or -90 degrees, Y and Z turn about the same axis and cannot be told apart, so Z
    // is set to 0 and Y takes the whole turn.
    if (std::fabs(sinX) > 0.99999f) {
        ex = std::copysign(kPi / 2, sinX);
        ey = std::atan2(-2.f * (x * z - w * y), 1.f - 2.f * (y * y + z * z));
        ez = 0;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.f * (x * z + w * y), 1.f - 2.f * (x * x + y * y));
        ez = std::atan2(2.f * (x * y + w * z), 1.f - 2.f * (x * x + z * z));
    }
    return {WrapDegrees(ex * kRad2Deg), WrapDegrees(ey * kRad2Deg), WrapDegrees(ez * kRad2Deg)};
}

Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) {
    Mat4 out;
    // The columns are the rotated axes times the scale, so a point is scaled, then rotated, then
    // moved.
    Vec3 ax = r * Vec3{1, 0, 0} * s.x;
    Vec3 ay = r * Vec3{0, 1, 0} * s.y;
    Vec3 az = r * Vec3{0, 0, 1} * s.z;
    float v[16] = {ax.x, ax.y, ax.z, 0, ay.x, ay.y, ay.z, 0, az.x, az.y, az.z, 0, t.x, t.y, t.z, 1};
    std::copy(v, v + 16, out.m);
    return out;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += m[k * 4 + row] * o.m[c * 4 + k];
            r.m[c * 4 + row] = s;
        }
    return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::inverse() const {
    // Affine inverse: invert the 3x3 part, then the translation.
    const float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
    float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    Mat4 r;
    if (std::fabs(det) < 1e-12f) {
        // Flat in z (zero z scale, common for 2D and UI objects): invert the xy plane and keep z as is.
        float det2 = a * e - b * d;
        if (std::fabs(det2) < 1e-12f) return r;  // no inverse at all: identity rather than NaNs
        float i2 = 1.f / det2;
        r.m[0] = e * i2;
        r.m[4] = -b * i2;
        r.m[1] = -d * i2;
        r.m[5] = a * i2;
        r.m[12] = -(r.m[0] * m[12] + r.m[4] * m[13]);
        r.m[13] = -(r.m[1] * m[12] + r.m[5] * m[13]);
        r.m[14] = -m[14];
        return r;
    }
    float inv = 1.f / det;
    float n[9] = {(e * i - f * h) * inv, (c * h - b * i) * inv, (b * f - c * e) * inv,
                  (f * g - d * i) * inv, (a * i - c * g) * inv, (c * d - a * f) * inv,
                  (d * h - e * g) * inv, (b * g - a * h) * inv, (a * e - b * d) * inv};
    // n is row-major: n[row*3+col]
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) r.m[col * 4 + row] = n[row * 3 + col];
    Vec3 t{m[12], m[13], m[14]};
    // Undoing A * p + t needs -inverse(A) * t as the translation, so the 3x3 part must be filled
    // in first.
    Vec3 it = r.MultiplyVector(t);
    r.m[12] = -it.x;
    r.m[13] = -it.y;
    r.m[14] = -it.z;
    return r;
}

}  // namespace engine
