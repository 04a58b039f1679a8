/*
 * Wraps one GDI+ graphics handle and forwards drawing, state and device-context calls to it. A
 * From method creates the surface and passes it through Adopt to SetHandle. That stores it in the
 * base handle and in graphics, then lets a subclass react through OnGraphicsSet. Each forwarding
 * call records its status in the shared last-status value and answers whether it was OK. Flush
 * neither records nor returns its status. Pens, brushes, paths and images are passed as their
 * wrappers, and only their current handles are used.
 */
#include "imaging/GdipGraphics.h"

#include "imaging/GdipImage.h"
#include "imaging/GdipImageAttributes.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/gdiplus/Image.h"

namespace orvane {

// The new handle, including an empty one, is copied into graphics before the subclass hook runs,
// so the hook sees the field already updated.
bool GdipGraphics::OnHandleSet(gdiplus::Handle h) {
    graphics = h;
    OnGraphicsSet(graphics);
    return true;
}

bool GdipGraphics::Adopt(gdiplus::Status status, gdiplus::Handle made) {
    // On failure the surface already held stays as it was. On success SetHandle drops this
    // object's share of the previous surface, which frees it when no copy still shares it.
    if (!RecordGdipStatus(status)) return false;
    SetHandle(made);
    return true;
}

bool GdipGraphics::Delete() {
    if (!graphics) return false;
    // ReleaseShare runs first so that the status of the free, when this was the last share, is the
    // one recorded. SetHandle with an empty handle then clears graphics as well.
    bool ok = ReleaseShare();
    SetHandle({});
    return ok;
}

void GdipGraphics::Flush(std::int32_t intention) {
    gdiplus::GdipFlush(graphics, intention);
}

bool GdipGraphics::FromHwnd(gdiplus::WindowValue window, bool colorManagement) {
    gdiplus::Handle made;
    // colorManagement picks the ICM variant of the window call.
    return Adopt(colorManagement ? gdiplus::GdipCreateFromHWNDICM(window, &made)
                                 : gdiplus::GdipCreateFromHWND(window, &made),
                 made);
}

bool GdipGraphics::FromHdc(gdiplus::Handle dc, std::optional<gdiplus::Handle> device) {
    gdiplus::Handle made;
    // When a device handle is given, the two-handle variant is used; without one, only the DC is
    // passed.
    return Adopt(
        device ? gdiplus::GdipCreateFromHDC2(dc, *device, &made) : gdiplus::GdipCreateFromHDC(dc, &made),
        made);
}

bool GdipGraphics::FromImage(const GdipImage& image) {
    gdiplus::Handle made;
    return Adopt(gdiplus::GdipGetImageGraphicsContext(image.GetHandle(), &made), made);
}

gdiplus::Handle GdipGraphics::GetDC() {
    gdiplus::Handle dc;
    // An empty handle is answered when GDI+ refuses; a DC obtained here is given back through
    // ReleaseDC.
    return RecordGdipStatus(gdiplus::GdipGetDC(graphics, &dc)) ? dc : gdiplus::Handle{};
}

bool GdipGraphics::ReleaseDC(gdiplus::Handle dc) {
    return RecordGdipStatus(gdiplus::GdipReleaseDC(graphics, dc));
}

bool GdipGraphics::SetSmoothingMode(std::int32_t mode) {
    return RecordGdipStatus(gdiplus::GdipSetSmoothingMode(graphics, mode));
}

bool GdipGraphics::SetInterpolationMode(std::int32_t mode) {
    return RecordGdipStatus(gdiplus::GdipSetInterpolationMode(graphics, mode));
}

bool GdipGraphics::SetCompositingQuality(std::int32_t quality) {
    return RecordGdipStatus(gdiplus::GdipSetCompositingQuality(graphics, quality));
}

std::int32_t GdipGraphics::GetSmoothingMode() {
    std::int32_t mode = 0;
    // A failure also answers 0, so only lastGdipStatus tells a failed query from a mode of 0.
    return RecordGdipStatus(gdiplus::GdipGetSmoothingMode(graphics, &mode)) ? mode : 0;
}

bool GdipGraphics::DrawImageRectRect(const GdipImage& image, float dstX, float dstY, float dstWidth,
                                     float dstHeight, float srcX, float srcY, float srcWidth, float srcHeight,
                                     std::int32_t unit, const GdipImageAttributes* attributes) {
    const gdiplus::Handle attrs = attributes ? attributes->GetHandle() : gdiplus::Handle{};
    return RecordGdipStatus(gdiplus::GdipDrawImageRectRect(graphics, image.GetHandle(), dstX, dstY, dstWidth,
                                                           dstHeight, srcX, srcY, srcWidth, srcHeight, unit,
                                                           attrs));
}

bool GdipGraphics::SetPixelOffsetMode(std::int32_t mode) {
    return RecordGdipStatus(gdiplus::GdipSetPixelOffsetMode(graphics, mode));
}

bool GdipGraphics::DrawLine(const GdipObject& pen, float x1, float y1, float x2, float y2) {
    return RecordGdipStatus(gdiplus::GdipDrawLine(graphics, pen.GetHandle(), x1, y1, x2, y2));
}

bool GdipGraphics::DrawLines(const GdipObject& pen, const std::vector<gdiplus::PointF>& points) {
    // The point count is the vector's size cast to 32 bits; an empty vector passes zero points.
    return RecordGdipStatus(
        gdiplus::GdipDrawLines(graphics, pen.GetHandle(), points.data(), std::int32_t(points.size())));
}

bool GdipGraphics::DrawEllipse(const GdipObject& pen, float x, float y, float width, float height) {
    return RecordGdipStatus(gdiplus::GdipDrawEllipse(graphics, pen.GetHandle(), x, y, width, height));
}

bool GdipGraphics::DrawPolygon(const GdipObject& pen, const std::vector<gdiplus::PointF>& points) {
    return RecordGdipStatus(
        gdiplus::GdipDrawPolygon(graphics, pen.GetHandle(), points.data(), std::int32_t(points.size())));
}

bool GdipGraphics::DrawPath(const GdipObject& pen, const GdipObject& path) {
    return RecordGdipStatus(gdiplus::GdipDrawPath(graphics, pen.GetHandle(), path.GetHandle()));
}

bool GdipGraphics::Clear(gdiplus::Argb color) {
    return RecordGdipStatus(gdiplus::GdipGraphicsClear(graphics, color));
}

bool GdipGraphics::FillPolygon(const GdipObject& brush, const std::vector<gdiplus::PointF>& points,
                               std::int32_t fillMode) {
    return RecordGdipStatus(gdiplus::GdipFillPolygon(graphics, brush.GetHandle(), points.data(),
                                                     std::int32_t(points.size()), fillMode));
}

bool GdipGraphics::FillPath(const GdipObject& brush, const GdipObject& path) {
    return RecordGdipStatus(gdiplus::GdipFillPath(graphics, brush.GetHandle(), path.GetHandle()));
}

bool GdipGraphics::DrawImage(const GdipImage& image, float x, float y) {
    return RecordGdipStatus(gdiplus::GdipDrawImage(graphics, image.GetHandle(), x, y));
}

bool GdipGraphics::FillEllipse(const GdipObject& brush, float x, float y, float width, float height) {
    return RecordGdipStatus(gdiplus::GdipFillEllipse(graphics, brush.GetHandle(), x, y, width, height));
}

bool GdipGraphics::DrawImageRect(const GdipImage& image, float x, float y, float width, float height,
                                 std::int32_t unit) {
    // Width and Height store their own status; the draw's status is the one kept.
    const float w = float(image.Width()), h = float(image.Height());
    // The source rectangle is the whole image, so a 640 by 480 picture drawn into a 320 by 240
    // rectangle is halved in each direction. A failed size query yields 0 for that side.
    return DrawImageRectRect(image, x, y, width, height, 0, 0, w, h, unit, nullptr);
}

}  // namespace orvane
