// Fills, lines, paths and regions the controls and the toolkit draw with. Each makes its brush or
// pen for the one call; paths and regions are values the caller keeps.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gdiplus/Handles.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Painter.h"
#include "platform/gfx/Path.h"
#include "platform/gfx/Region.h"

namespace orvane {

gfx::Brush NewSolidFill(gfx::Argb color);
void FillRectSolid(gfx::Painter& painter, const gfx::RectF& rect, gfx::Argb color);
// Mode 0 horizontal, 1 vertical, 2 forward diagonal, 3 backward diagonal.
void FillGradientRect(gfx::Painter& painter, const gfx::RectF& rect, gfx::Argb from, gfx::Argb to,
                      std::int32_t mode = 1);
void FillPathSolid(gfx::Painter& painter, const gfx::Path& path, gfx::Argb color);
void FillPolygonSolid(gfx::Painter& painter, const std::vector<gfx::PointF>& points, gfx::Argb color);
void DrawPathPen(gfx::Painter& painter, const gfx::Path& path, gfx::Argb color, float width = 1.0f);
void DrawPolygonOutline(gfx::Painter& painter, const std::vector<gfx::PointF>& points, gfx::Argb color,
                        float width = 1.0f);
void DrawPlainLine(gfx::Painter& painter, gfx::Argb color, float x1, float y1, float x2, float y2,
                   float width = 1.0f);
// A line whose colour runs from `from` at its start to `to` at its end.
void GradientLine(gfx::Painter& painter, gfx::Argb from, gfx::Argb to, float x1, float y1, float x2, float y2,
                  float width = 1.0f);

// The squares of the four corner arcs of a rounded rectangle, in drawing order: top-left,
// top-right, bottom-right, bottom-left. `arc` is the arcs' diameter.
std::array<gfx::RectF, 4> RoundRectArcBoxes(const gfx::RectF& rect, float arc);
// The closed outline through those arcs (fill mode 0 alternate, 1 winding).
gfx::Path RoundRectPath(const gfx::RectF& rect, float arc, std::int32_t fillMode = 0);
// Dash style 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
void DrawPathDashed(gfx::Painter& painter, const gfx::RectF& rect, float arc, gfx::Argb color,
                    std::int32_t dashStyle, float width = 1.0f);
gfx::Path NewPath(std::int32_t fillMode = 0);
bool AddEllipseToPath(gfx::Path& path, float x, float y, float width, float height);

// The shape of a region handle of the GDI layer (the handle stays the caller's); none for a
// dead handle.
std::optional<gfx::Region> RegionFromHrgn(gdiplus::Handle region);

}  // namespace orvane
