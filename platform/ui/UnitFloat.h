#pragma once
#include <algorithm>
#include <cmath>

namespace engine {

// A float field that stays within 0..1 on every write (NaN writes 0), so `fill += dt` can't run away.
class UnitFloat {
public:
    constexpr UnitFloat(float v = 0) : v_(Clamp(v)) {}  // NOLINT: assigned from plain floats
    UnitFloat& operator=(float v) {
        v_ = Clamp(v);
        return *this;
    }
    UnitFloat& operator+=(float d) { return *this = v_ + d; }
    UnitFloat& operator-=(float d) { return *this = v_ - d; }
    constexpr operator float() const { return v_; }  // NOLINT

private:
    static constexpr float Clamp(float v) { return v > 0 ? (v < 1 ? v : 1.f) : 0.f; }
    float v_;
};

}  // namespace engine
