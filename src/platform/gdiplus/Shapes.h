// GDI+ pens, brushes, paths and regions: the objects that line, fill and clip calls take.
#pragma once

#include <cstdint>

#include "platform/gdiplus/Handles.h"
#include "platform/gdiplus/Types.h"

namespace orvane::gdiplus {

// Pen width in world units (pixels here); unit must be world (0) or pixel (2).
Status GdipCreatePen1(Argb color, float width, std::int32_t unit, Handle* pen);
// DashStyle: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot.
Status GdipSetPenDashStyle(Handle pen, std::int32_t style);
Status GdipDeletePen(Handle pen);

Status GdipCreateSolidFill(Argb color, Handle* brush);
// LinearGradientMode: 0 horizontal, 1 vertical, 2 forward diagonal, 3 backward diagonal.
Status GdipCreateLineBrushFromRect(const RectF* rect, Argb from, Argb to, std::int32_t mode,
                                   std::int32_t wrapMode, Handle* brush);
Status GdipDeleteBrush(Handle brush);

// FillMode: 0 alternate, 1 winding.
Status GdipCreatePath(std::int32_t fillMode, Handle* path);
Status GdipAddPathLine(Handle path, float x1, float y1, float x2, float y2);
Status GdipAddPathRectangle(Handle path, float x, float y, float width, float height);
Status GdipAddPathEllipse(Handle path, float x, float y, float width, float height);
Status GdipAddPathArc(Handle path, float x, float y, float width, float height, float start, float sweep);
Status GdipClosePathFigure(Handle path);
Status GdipDeletePath(Handle path);

// An infinite region (no clipping), a rectangle, or a copy of a GDI region.
Status GdipCreateRegion(Handle* region);
Status GdipCreateRegionRect(const RectF* rect, Handle* region);
Status GdipCreateRegionHrgn(Handle gdiRegion, Handle* region);
Status GdipDeleteRegion(Handle region);

}  // namespace orvane::gdiplus
