/*
 * Thin wrappers over gfx::Painter for fills, outlines, lines, rounded-rectangle paths and regions.
 * Each drawing call builds its own brush or pen and hands it straight to the painter. Fill mode 1
 * selects the winding rule, and any other value selects alternate. RoundRectPath joins the four
 * corner boxes from RoundRectArcBoxes into one closed figure, which DrawPathDashed then strokes.
 */
#include "ui/controls/ShapeDrawing.h"

#include <cmath>

#include "platform/gdiplus/Gdi.h"

namespace orvane {

namespace {

gfx::FillRule RuleOf(std::int32_t fillMode) {
    return fillMode == 1 ? gfx::FillRule::kWinding : gfx::FillRule::kAlternate;
}

}  // namespace

gfx::Brush NewSolidFill(gfx::Argb color) {
    return gfx::Brush::Solid(color);
}

void FillRectSolid(gfx::Painter& painter, const gfx::RectF& rect, gfx::Argb color) {
    painter.FillRect(rect, NewSolidFill(color));
}

void FillGradientRect(gfx::Painter& painter, const gfx::RectF& rect, gfx::Argb from, gfx::Argb to,
                      std::int32_t mode) {
    // A mode outside 0–3 falls back to vertical (1).
    if (mode < 0 || mode > 3) mode = 1;
    painter.FillRect(rect, gfx::Brush::LinearFromRect(rect, from, to, static_cast<gfx::GradientMode>(mode)));
}

void FillPathSolid(gfx::Painter& painter, const gfx::Path& path, gfx::Argb color) {
    painter.FillPath(path, NewSolidFill(color));
}

void FillPolygonSolid(gfx::Painter& painter, const std::vector<gfx::PointF>& points, gfx::Argb color) {
    painter.FillPolygon(points, NewSolidFill(color), gfx::FillRule::kAlternate);
}

void DrawPathPen(gfx::Painter& painter, const gfx::Path& path, gfx::Argb color, float width) {
    painter.DrawPath(path, gfx::Pen(color, width));
}

void DrawPolygonOutline(gfx::Painter& painter, const std::vector<gfx::PointF>& points, gfx::Argb color,
                        float width) {
    painter.DrawPolygon(points, gfx::Pen(color, width));
}

void DrawPlainLine(gfx::Painter& painter, gfx::Argb color, float x1, float y1, float x2, float y2,
                   float width) {
    painter.DrawLine({x1, y1}, {x2, y2}, gfx::Pen(color, width));
}

void GradientLine(gfx::Painter& painter, gfx::Argb from, gfx::Argb to, float x1, float y1, float x2, float y2,
                  float width) {
    // A stroke takes one colour here, so the line is filled as a band along its direction.
    const float dx = x2 - x1, dy = y2 - y1;
    const float length = std::hypot(dx, dy);
    // Zero-length, NaN or infinite lines draw nothing; the negated test also rejects NaN.
    if (!(length > 0) || !std::isfinite(length)) return;
    // The band is at least 1 wide and offset by the unit normal times half the width. For
    // (0,0)–(10,0) at width 4, half is 2, nx 0 and ny 2, giving a band from y -2 to y 2.
    const float half = std::max(width, 1.0f) / 2, nx = -dy / length * half, ny = dx / length * half;
    painter.FillPolygon({{x1 + nx, y1 + ny}, {x2 + nx, y2 + ny}, {x2 - nx, y2 - ny}, {x1 - nx, y1 - ny}},
                        gfx::Brush::Linear({x1, y1}, {x2, y2}, from, to));
}

std::array<gfx::RectF, 4> RoundRectArcBoxes(const gfx::RectF& rect, float arc) {
    const float x = rect.x, y = rect.y, w = rect.width, h = rect.height, d = arc;
    // The right and bottom boxes sit one pixel further in. For rect (0,0,100,50) and arc 10, the
    // top-right box starts at x 89 and the bottom boxes at y 39.
    return {{{x, y, d, d},
             {x + w - d - 1, y, d, d},
             {x + w - d - 1, y + h - d - 1, d, d},
             {x, y + h - d - 1, d, d}}};
}

gfx::Path RoundRectPath(const gfx::RectF& rect, float arc, std::int32_t fillMode) {
    gfx::Path path(RuleOf(fillMode));
    const auto boxes = RoundRectArcBoxes(rect, arc);
    // Each arc sweeps 90 degrees from its start angle, so the corners run top-left, top-right,
    // bottom-right, bottom-left; CloseFigure joins the last arc back to the first.
    constexpr std::array<float, 4> kStarts = {180, 270, 0, 90};
    for (std::size_t i = 0; i < boxes.size(); ++i) path.AddArc(boxes[i], kStarts[i], 90);
    path.CloseFigure();
    return path;
}

void DrawPathDashed(gfx::Painter& painter, const gfx::RectF& rect, float arc, gfx::Argb color,
                    std::int32_t dashStyle, float width) {
    gfx::Pen pen(color, width);
    // A dash style outside 0–4 leaves the pen's default dash.
    if (dashStyle >= 0 && dashStyle <= 4) pen.dash = static_cast<gfx::DashStyle>(dashStyle);
    painter.DrawPath(RoundRectPath(rect, arc), pen);
}

gfx::Path NewPath(std::int32_t fillMode) {
    return gfx::Path(RuleOf(fillMode));
}

bool AddEllipseToPath(gfx::Path& path, float x, float y, float width, float height) {
    const gfx::RectF rect{x, y, width, height};
    // A non-finite rectangle leaves the path untouched and returns false.
    if (!rect.IsFinite()) return false;
    path.AddEllipse(rect);
    return true;
}

std::optional<gfx::Region> RegionFromHrgn(gdiplus::Handle region) {
    const std::shared_ptr<const gfx::Region> shape = gdiplus::RegionOf(region);
    // A handle with no shape gives none; otherwise the shape is copied into the returned optional.
    if (!shape) return std::nullopt;
    return *shape;
}

}  // namespace orvane
