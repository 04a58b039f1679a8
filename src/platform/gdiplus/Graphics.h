// GDI+ graphics: drawing on a bitmap (its straight pixels) or on a device context's premultiplied
// pixels, with the quality modes, clipping, lines, fills and scaled pictures of the flat interface.
//
// Modes as GDI+ numbers them: smoothing 2, 4, 5 and 6 antialias; interpolation 5 is nearest
// neighbour and every other mode bilinear; pixel offset 2 and 4 put pixel centres on half
// coordinates; compositing mode 1 copies instead of blending. Zero or negative sizes never harm
// a graphics: zero draws nothing, negative mirrors.
#pragma once

#include <cstdint>

#include "platform/gdiplus/Handles.h"
#include "platform/gdiplus/Types.h"
#include "platform/gdiplus/WindowBridge.h"

namespace orvane::gdiplus {

Status GdipCreateFromHDC(Handle dc, Handle* graphics);
Status GdipCreateFromHDC2(Handle dc, Handle device, Handle* graphics);
Status GdipCreateFromHWND(WindowValue window, Handle* graphics);
Status GdipCreateFromHWNDICM(WindowValue window, Handle* graphics);
Status GdipGetImageGraphicsContext(Handle image, Handle* graphics);
Status GdipDeleteGraphics(Handle graphics);
Status GdipFlush(Handle graphics, std::int32_t intention);
// A DC on the graphics' pixels for GDI calls; the graphics refuses to draw until GdipReleaseDC.
Status GdipGetDC(Handle graphics, Handle* dc);
Status GdipReleaseDC(Handle graphics, Handle dc);

Status GdipSetSmoothingMode(Handle graphics, std::int32_t mode);
Status GdipGetSmoothingMode(Handle graphics, std::int32_t* mode);
Status GdipSetInterpolationMode(Handle graphics, std::int32_t mode);
Status GdipGetInterpolationMode(Handle graphics, std::int32_t* mode);
Status GdipSetCompositingQuality(Handle graphics, std::int32_t quality);
Status GdipGetCompositingQuality(Handle graphics, std::int32_t* quality);
Status GdipSetCompositingMode(Handle graphics, std::int32_t mode);
Status GdipSetPixelOffsetMode(Handle graphics, std::int32_t mode);
Status GdipGetPixelOffsetMode(Handle graphics, std::int32_t* mode);
Status GdipSetTextRenderingHint(Handle graphics, std::int32_t hint);
Status GdipGetTextRenderingHint(Handle graphics, std::int32_t* hint);

// CombineMode: 0 replace, 1 intersect, 2 union, 3 xor, 4 exclude.
Status GdipSetClipRect(Handle graphics, float x, float y, float width, float height,
                       std::int32_t combineMode);
Status GdipSetClipRegion(Handle graphics, Handle region, std::int32_t combineMode);
Status GdipResetClip(Handle graphics);

Status GdipGraphicsClear(Handle graphics, Argb color);
// Only pixel units (2) are taken. `attributes` may be null (none).
Status GdipDrawImageRectRect(Handle graphics, Handle image, float dstX, float dstY, float dstWidth,
                             float dstHeight, float srcX, float srcY, float srcWidth, float srcHeight,
                             std::int32_t unit, Handle attributes);
Status GdipDrawImage(Handle graphics, Handle image, float x, float y);
Status GdipDrawImageRect(Handle graphics, Handle image, float x, float y, float width, float height);
Status GdipDrawLine(Handle graphics, Handle pen, float x1, float y1, float x2, float y2);
Status GdipDrawLines(Handle graphics, Handle pen, const PointF* points, std::int32_t count);
Status GdipDrawRectangle(Handle graphics, Handle pen, float x, float y, float width, float height);
Status GdipDrawEllipse(Handle graphics, Handle pen, float x, float y, float width, float height);
Status GdipDrawPolygon(Handle graphics, Handle pen, const PointF* points, std::int32_t count);
Status GdipDrawPath(Handle graphics, Handle pen, Handle path);
Status GdipFillRectangle(Handle graphics, Handle brush, float x, float y, float width, float height);
Status GdipFillEllipse(Handle graphics, Handle brush, float x, float y, float width, float height);
// FillMode: 0 alternate, 1 winding.
Status GdipFillPolygon(Handle graphics, Handle brush, const PointF* points, std::int32_t count,
                       std::int32_t fillMode);
Status GdipFillPath(Handle graphics, Handle brush, Handle path);

}  // namespace orvane::gdiplus
