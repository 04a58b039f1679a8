// The controls' measures (scroll positions, row heights, ripple radii) count as equal, or as zero,
// within this tolerance.
#pragma once

namespace orvane {

inline constexpr double kEpsilon = 1e-7;

}  // namespace orvane
