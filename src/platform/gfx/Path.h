// Vector outlines: figures of lines and cubic Bézier curves, with the shapes the toolkit needs
// (rectangles, ellipses, arcs, rounded rectangles).
#pragma once

#include <optional>
#include <vector>

#include "platform/gfx/Geometry.h"

typedef struct _cairo cairo_t;

namespace orvane::gfx {

enum class FillRule { kAlternate, kWinding };  // even-odd, non-zero

class Path {
  public:
    explicit Path(FillRule rule = FillRule::kAlternate) : rule_(rule) {}

    void MoveTo(PointF p);
    void LineTo(PointF p);  // starts a figure at p when none is open
    void CurveTo(PointF c1, PointF c2, PointF end);
    void CloseFigure();

    void AddLines(const std::vector<PointF>& points);    // one open figure
    void AddPolygon(const std::vector<PointF>& points);  // one closed figure
    void AddRectangle(const RectF& rect);
    void AddEllipse(const RectF& rect);
    // Arc of the ellipse inscribed in `rect`, from startDegrees sweeping sweepDegrees clockwise (y
    // down), continuing the open figure.
    void AddArc(const RectF& rect, float startDegrees, float sweepDegrees);
    // A rectangle whose corners are quarter circles of `radius` (cut to half the shorter side).
    void AddRoundRect(const RectF& rect, float radius);

    FillRule fillRule() const { return rule_; }
    void SetFillRule(FillRule rule) { rule_ = rule; }
    bool empty() const { return ops_.empty(); }
    // The bounds of all points, control points included.
    RectF Bounds() const;

    // The rectangle when the path is one axis-aligned rectangle with whole-pixel corners (as
    // AddRectangle makes it); none otherwise.
    std::optional<Rect> WholeRectangle() const;

    // Replays the path into a Cairo context's current path (translated by dx, dy).
    void AppendTo(cairo_t* cr, double dx = 0, double dy = 0) const;

  private:
    enum class Op { kMove, kLine, kCurve, kClose };
    struct Item {
        Op op;
        PointF p[3];
    };
    std::vector<Item> ops_;
    FillRule rule_;
    bool open_ = false;
};

}  // namespace orvane::gfx
