/*
 * Records a path as Items (an op and up to three points) in ops_, with open_ marking whether a
 * figure is in progress for later lines and arcs to join. The shape builders compose MoveTo,
 * LineTo, CurveTo and CloseFigure, and arcs are split into cubic Bézier pieces of at most 90
 * degrees each. Bounds, WholeRectangle and AppendTo only read ops_: AppendTo replays it into
 * Cairo, Bounds spans every stored point, and WholeRectangle recognises the five-op figure
 * AddRectangle makes.
 */
#include "platform/gfx/Path.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvane::gfx {

void Path::MoveTo(PointF p) {
    ops_.push_back({Op::kMove, {p}});
    open_ = true;
}

void Path::LineTo(PointF p) {
    // A line with no open figure becomes a move, so the first point of a figure is never lost.
    if (!open_) {
        MoveTo(p);
        return;
    }
    ops_.push_back({Op::kLine, {p}});
}

void Path::CurveTo(PointF c1, PointF c2, PointF end) {
    // A curve with no open figure starts at its first control point.
    if (!open_) MoveTo(c1);
    ops_.push_back({Op::kCurve, {c1, c2, end}});
}

void Path::CloseFigure() {
    // Closing with nothing open is ignored, so repeated closes add a single kClose.
    if (!open_) return;
    ops_.push_back({Op::kClose, {}});
    open_ = false;
}

void Path::AddLines(const std::vector<PointF>& points) {
    if (points.empty()) return;
    MoveTo(points[0]);
    for (std::size_t i = 1; i < points.size(); ++i) LineTo(points[i]);
    // Clearing open_ makes the next LineTo or AddArc start a new figure instead of joining this
    // one.
    open_ = false;  // a new shape starts a new figure
}

void Path::AddPolygon(const std::vector<PointF>& points) {
    if (points.empty()) return;
    MoveTo(points[0]);
    for (std::size_t i = 1; i < points.size(); ++i) LineTo(points[i]);
    CloseFigure();
}

void Path::AddRectangle(const RectF& r) {
    AddPolygon({{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}});
}

std::optional<Rect> Path::WholeRectangle() const {
    // Only a move, three lines and a close, the shape AddRectangle makes, can match.
    if (ops_.size() != 5 || ops_[0].op != Op::kMove || ops_[4].op != Op::kClose) return std::nullopt;
    PointF corner[4];
    for (int i = 0; i < 4; ++i) {
        if (i > 0 && ops_[i].op != Op::kLine) return std::nullopt;
        corner[i] = ops_[i].p[0];
        // Non-whole corners fail, and so do NaN corners, since NaN never equals itself.
        if (corner[i].x != std::trunc(corner[i].x) || corner[i].y != std::trunc(corner[i].y))
            return std::nullopt;
    }
    // The sides run along the axes, whichever way round the corners go.
    const bool across = corner[0].y == corner[1].y && corner[1].x == corner[2].x &&
                        corner[2].y == corner[3].y && corner[3].x == corner[0].x;
    const bool down = corner[0].x == corner[1].x && corner[1].y == corner[2].y &&
                      corner[2].x == corner[3].x && corner[3].y == corner[0].y;
    if (!across && !down) return std::nullopt;
    // Corners 0 and 2 are opposite, so their min and max give the edges even for negative widths:
    // {6, 3, −4, 5} also gives left 2.
    const float left = std::min(corner[0].x, corner[2].x), right = std::max(corner[0].x, corner[2].x);
    const float top = std::min(corner[0].y, corner[2].y), bottom = std::max(corner[0].y, corner[2].y);
    // The limits keep the int conversions below within range.
    if (right - left > 1e9f || bottom - top > 1e9f || std::fabs(left) > 1e9f || std::fabs(top) > 1e9f)
        return std::nullopt;
    return Rect{int(left), int(top), int(right - left), int(bottom - top)};
}

void Path::AddArc(const RectF& rect, float startDegrees, float sweepDegrees) {
    const double cx = rect.x + rect.width / 2.0, cy = rect.y + rect.height / 2.0;
    const double rx = rect.width / 2.0, ry = rect.height / 2.0;
    const double start = startDegrees * std::numbers::pi / 180.0;
    // The sweep is clamped to one full turn either way.
    const double sweep = std::clamp<double>(sweepDegrees, -360.0, 360.0) * std::numbers::pi / 180.0;
    // One piece per quarter turn; the 1e-9 stops an exact 90 or 360 degrees from rounding up to an
    // extra piece, so 360 gives 4 pieces of 90.
    const int pieces = std::max(1, int(std::ceil(std::fabs(sweep) / (std::numbers::pi / 2) - 1e-9)));
    const double step = sweep / pieces;
    // k is the handle length, as a fraction of the radius, that makes a cubic match a circular arc
    // of angle step; a negative step gives a negative k, turning the handles round.
    const double k = 4.0 / 3.0 * std::tan(step / 4.0);
    auto at = [&](double t) { return PointF{float(cx + rx * std::cos(t)), float(cy + ry * std::sin(t))}; };
    PointF first = at(start);
    // An open figure is joined with a straight line to the arc's start, which is how AddRoundRect
    // gets its straight sides.
    if (open_)
        LineTo(first);
    else
        MoveTo(first);
    for (int i = 0; i < pieces; ++i) {
        double t0 = start + step * i, t1 = t0 + step;
        PointF c1{float(cx + rx * (std::cos(t0) - k * std::sin(t0))),
                  float(cy + ry * (std::sin(t0) + k * std::cos(t0)))};
        PointF c2{float(cx + rx * (std::cos(t1) + k * std::sin(t1))),
                  float(cy + ry * (std::sin(t1) - k * std::cos(t1)))};
        CurveTo(c1, c2, at(t1));
    }
}

void Path::AddEllipse(const RectF& rect) {
    // Forcing open_ off starts the ellipse as its own figure rather than joining an open one.
    open_ = false;
    AddArc(rect, 0, 360);
    CloseFigure();
}

void Path::AddRoundRect(const RectF& r, float radius) {
    // Zero or negative radii fall back to a plain rectangle.
    float rad = std::min({radius, std::fabs(r.width) / 2, std::fabs(r.height) / 2});
    if (rad <= 0) {
        AddRectangle(r);
        return;
    }
    const float d = rad * 2;
    // Only the first corner arc starts a new figure; each later one lines from the previous arc's
    // end, and CloseFigure adds the left side.
    open_ = false;
    AddArc({r.x, r.y, d, d}, 180, 90);
    AddArc({r.x + r.width - d, r.y, d, d}, 270, 90);
    AddArc({r.x + r.width - d, r.y + r.height - d, d, d}, 0, 90);
    AddArc({r.x, r.y + r.height - d, d, d}, 90, 90);
    CloseFigure();
}

RectF Path::Bounds() const {
    bool any = false;
    // An empty path gives the rectangle (0, 0, 0, 0).
    float l = 0, t = 0, r = 0, b = 0;
    for (const Item& item : ops_) {
        // Curves store three points, moves and lines one, closes none; only stored points count,
        // so curve bounds include control points.
        int n = item.op == Op::kCurve ? 3 : (item.op == Op::kClose ? 0 : 1);
        for (int i = 0; i < n; ++i) {
            const PointF& p = item.p[i];
            if (!any) {
                l = r = p.x;
                t = b = p.y;
                any = true;
            }
            l = std::min(l, p.x), r = std::max(r, p.x), t = std::min(t, p.y), b = std::max(b, p.y);
        }
    }
    return {l, t, r - l, b - t};
}

// The offset is added to every point, control points included, moving the whole outline.
void Path::AppendTo(cairo_t* cr, double dx, double dy) const {
    for (const Item& item : ops_) {
        switch (item.op) {
            case Op::kMove:
                cairo_move_to(cr, item.p[0].x + dx, item.p[0].y + dy);
                break;
            case Op::kLine:
                cairo_line_to(cr, item.p[0].x + dx, item.p[0].y + dy);
                break;
            case Op::kCurve:
                cairo_curve_to(cr, item.p[0].x + dx, item.p[0].y + dy, item.p[1].x + dx, item.p[1].y + dy,
                               item.p[2].x + dx, item.p[2].y + dy);
                break;
            case Op::kClose:
                cairo_close_path(cr);
                break;
        }
    }
}

}  // namespace orvane::gfx
