// Constants and comparisons shared by the easing curves and the tweens. Both follow the same
// curve formulas, which use these truncated constants and compare with a small tolerance.
#pragma once

#include <cmath>

namespace orvane::curve {

inline constexpr double kPi = 3.1415926535;
inline constexpr double kTwoPi = 6.283185307;
inline constexpr double kTolerance = 1e-7;

// "value reaches threshold", allowing the tolerance below it.
inline bool Reaches(double value, double threshold) {
    return value - threshold >= -kTolerance;
}
inline bool Near(double a, double b) {
    return std::fabs(a - b) <= kTolerance;
}
// A progress a hair past 1 stays within the tolerance; the root must not turn it into NaN.
inline double Root(double x) {
    return std::sqrt(x > 0 ? x : 0);
}
inline double ElasticWave(double u) {
    return std::sin((u - 0.075) * kTwoPi / 0.3);
}

}  // namespace orvane::curve
