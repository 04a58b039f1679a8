/*
 * Turns a pen's dash style into dash lengths in pixels, and builds a two-stop linear gradient
 * brush whose gradient line crosses a rectangle in one of four directions.
 */
#include "platform/gfx/Paint.h"

#include <cmath>

namespace orvane::gfx {

std::vector<double> Pen::DashLengths() const {
    std::vector<float> unit;
    switch (dash) {
        case DashStyle::kSolid:
            return {};
        case DashStyle::kDash:
            unit = {3, 1};
            break;
        case DashStyle::kDot:
            unit = {1, 1};
            break;
        case DashStyle::kDashDot:
            unit = {3, 1, 1, 1};
            break;
        case DashStyle::kDashDotDot:
            unit = {3, 1, 1, 1, 1, 1};
            break;
        case DashStyle::kCustom:
            unit = customDashes;
            break;
    }
    // Widths at or below 1, including zero and negative ones, scale as 1, so each dash unit is at
    // least a pixel; e.g. kDashDot at width 2 gives {6, 2, 2, 2}.
    const double w = width > 1.0f ? width : 1.0;
    std::vector<double> out;
    double total = 0;
    for (float v : unit) {
        // One negative or non-finite entry drops the whole pattern, so the pen strokes solid.
        if (!std::isfinite(v) || v < 0) return {};
        out.push_back(v * w);
        total += v * w;
    }
    // An empty custom list or an all-zero one totals 0 and is treated as solid too.
    if (total <= 0) return {};
    return out;
}

Brush Brush::LinearFromRect(const RectF& r, Argb from, Argb to, GradientMode mode) {
    PointF a{r.x, r.y}, b{r.x + r.width, r.y};
    switch (mode) {
        case GradientMode::kHorizontal:
            break;
        case GradientMode::kVertical:
            b = {r.x, r.y + r.height};
            break;
        case GradientMode::kForwardDiagonal:
            b = {r.x + r.width, r.y + r.height};
            break;
        case GradientMode::kBackwardDiagonal:
            // The backward diagonal runs from the top-right corner to the bottom-left one.
            a = {r.x + r.width, r.y};
            b = {r.x, r.y + r.height};
            break;
    }
    return Linear(a, b, from, to);
}

}  // namespace orvane::gfx
