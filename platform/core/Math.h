/*
 * Small value types for geometry and colour, plus scalar helpers that clamp or saturate. Vectors
 * are computed componentwise in float; a Quat rotates a Vec3, and a Mat4 carries points from one
 * space to another. Default values matter: a default Quat or Mat4 is the identity, which
 * Mat4::inverse builds on. Colours go from floats to bytes through Color::to32 and back through
 * Color32::toColor, losing precision on the way to bytes.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.f;
inline constexpr float kRad2Deg = 180.f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Compares floats exactly, so values that differ only by rounding are unequal and a NaN is
    // unequal to itself.
    constexpr bool operator==(const Vec2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // (3, 4) has length 5 and gives (0.6, 0.8). A length of 1e-5 or less gives the zero vector,
    // which avoids dividing by zero, so callers cannot count on a result of length 1.
    Vec2 normalized() const { float m = magnitude(); return m > 1e-5f ? *this / m : Vec2{}; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).magnitude(); }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { t = std::clamp(t, 0.f, 1.f); return a + (b - a) * t; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engines it mirrors
    // Drops z silently, so a Vec3 passed through a Vec2 and back returns with z = 0.
    constexpr operator Vec2() const { return {x, y}; }  // NOLINT
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vec3 normalized() const { float m = magnitude(); return m > 1e-5f ? *this / m : Vec3{}; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { t = std::clamp(t, 0.f, 1.f); return a + (b - a) * t; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

// Unit quaternion; Euler angles in degrees applied Z, then X, then Y (the usual game-engine order).
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    static Quat Euler(Vec3 deg);
    static Quat AngleAxis(float deg, Vec3 axis);
    Vec3 eulerAngles() const;
    Quat operator*(const Quat& o) const;
    Vec3 operator*(Vec3 v) const;
    // Flipping the vector part inverts only a unit quaternion; other lengths would need a division
    // by the squared length.
    Quat inverse() const { return {-x, -y, -z, w}; }
    static constexpr Quat identity() { return {}; }
};

// Column-major 4x4 affine transform.
struct Mat4 {
    // Element (row, col) is m[col * 4 + row], so the translation sits in m[12], m[13] and m[14].
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    Mat4 operator*(const Mat4& o) const;
    Vec3 MultiplyPoint(Vec3 p) const;
    Vec3 MultiplyVector(Vec3 v) const;
    Mat4 inverse() const;
};

// x and y are the minimum corner as long as width and height are not negative; with a negative
// width, xMax falls below xMin and Contains finds nothing.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    constexpr Vec2 position() const { return {x, y}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + width, y + height}; }
    constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    // Half-open, so rectangles that share an edge do not both claim a point on it: with x = 0 and
    // width = 10, 0 is inside and 10 is outside.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

struct Color32;

// Four floats in 0..1.
struct Color {
    // Alpha starts at 1 here but at 0 in Color32, so a default Color is opaque black and a default
    // Color32 is fully transparent.
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    Color32 to32() const;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static Color Lerp(Color a, Color b, float t);
};

// Four bytes; equal only when all four bytes are equal.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
    constexpr Color toColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

// Channel rule: below 0 gives 0, otherwise truncation of min(v, 1) * 255. NaN counts as 0.
inline uint8_t ColorChannelToByte(float v) {
    // Written as a negation because comparisons with NaN are false; v <= 0 would let NaN through
    // to the cast.
    if (!(v > 0)) return 0;
    // The cap comes before the cast, since converting a float too big for a byte is undefined. 0.5
    // gives 127.5 and so 127.
    return static_cast<uint8_t>(std::min(v, 1.f) * 255.f);
}
inline Color32 Color::to32() const {
    return {ColorChannelToByte(r), ColorChannelToByte(g), ColorChannelToByte(b), ColorChannelToByte(a)};
}
inline Color Color::Lerp(Color a, Color b, float t) {
    t = std::clamp(t, 0.f, 1.f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace math {
inline float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.f, 1.f); }
inline float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
// Float to int that never hits undefined behaviour: NaN gives `fallback`, out-of-range values saturate.
inline int SafeFloorToInt(double v, int fallback = 0) {
    if (std::isnan(v)) return fallback;
    // Both int limits are exact in a double, and the tests come before the cast because an
    // out-of-range conversion is undefined.
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(std::floor(v));
}
// Drops the fraction toward zero: -2.5 gives -2, where SafeFloorToInt gives -3.
inline int SafeTruncToInt(double v, int fallback = 0) {
    if (std::isnan(v)) return fallback;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}
}  // namespace math

}  // namespace engine
