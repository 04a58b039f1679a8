// Pens and brushes: how lines are stroked and areas filled. Colours are straight ARGB.
#pragma once

#include <vector>

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"

namespace orvane::gfx {

// Dash patterns in units of the pen width: dash 3-1, dot 1-1, dash-dot 3-1-1-1, dash-dot-dot
// 3-1-1-1-1-1; kCustom takes Pen::customDashes.
enum class DashStyle { kSolid, kDash, kDot, kDashDot, kDashDotDot, kCustom };

struct Pen {
    Pen() = default;
    explicit Pen(Argb c, float w = 1.0f) : color(c), width(w) {}

    Argb color = 0xFF000000;
    float width = 1.0f;  // 0 or less draws one pixel wide
    DashStyle dash = DashStyle::kSolid;
    std::vector<float> customDashes;  // on, off, on, off... in pen widths
    float dashOffset = 0;             // in pen widths

    // The dash lengths in pixels for this pen (empty for solid lines or an unusable pattern).
    std::vector<double> DashLengths() const;
};

enum class GradientMode { kHorizontal, kVertical, kForwardDiagonal, kBackwardDiagonal };

struct GradientStop {
    float offset;  // 0..1
    Argb color;
};

struct Brush {
    enum class Kind { kSolid, kLinear };
    Kind kind = Kind::kSolid;
    Argb color = 0xFF000000;
    PointF start, end;  // the gradient line of a linear brush
    std::vector<GradientStop> stops;

    static Brush Solid(Argb color) { return Brush{Kind::kSolid, color, {}, {}, {}}; }
    static Brush Linear(PointF start, PointF end, Argb from, Argb to) {
        return Brush{Kind::kLinear, from, start, end, {{0, from}, {1, to}}};
    }
    // A gradient across `rect`: left to right, top to bottom, or along a diagonal.
    static Brush LinearFromRect(const RectF& rect, Argb from, Argb to, GradientMode mode);
};

}  // namespace orvane::gfx
