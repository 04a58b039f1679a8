// The GDI+ graphics wrapper: a drawing surface on an image, a device context or a window.
// Pen, brush, path and attribute arguments are wrappers whose handle is taken with GetHandle.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "imaging/GdipObject.h"
#include "platform/gdiplus/Types.h"
#include "platform/gdiplus/WindowBridge.h"

namespace orvane {

class GdipImage;
class GdipImageAttributes;

class GdipGraphics : public GdipObject {
  public:
    // False, without a call, when no graphics is held.
    virtual bool Delete();
    void Flush(std::int32_t intention);
    bool FromHwnd(gdiplus::WindowValue window, bool colorManagement = false);
    bool FromHdc(gdiplus::Handle dc, std::optional<gdiplus::Handle> device = std::nullopt);
    bool FromImage(const GdipImage& image);
    gdiplus::Handle GetDC();
    bool ReleaseDC(gdiplus::Handle dc);
    bool SetSmoothingMode(std::int32_t mode);
    bool SetInterpolationMode(std::int32_t mode);
    bool SetCompositingQuality(std::int32_t quality);
    std::int32_t GetSmoothingMode();
    // An empty or left-out attributes object draws with no attributes.
    bool DrawImageRectRect(const GdipImage& image, float dstX, float dstY, float dstWidth, float dstHeight,
                           float srcX, float srcY, float srcWidth, float srcHeight,
                           std::int32_t unit = gdiplus::kUnitPixel,
                           const GdipImageAttributes* attributes = nullptr);
    bool SetPixelOffsetMode(std::int32_t mode);
    bool DrawLine(const GdipObject& pen, float x1, float y1, float x2, float y2);
    bool DrawLines(const GdipObject& pen, const std::vector<gdiplus::PointF>& points);
    bool DrawEllipse(const GdipObject& pen, float x, float y, float width, float height);
    bool DrawPolygon(const GdipObject& pen, const std::vector<gdiplus::PointF>& points);
    bool DrawPath(const GdipObject& pen, const GdipObject& path);
    bool Clear(gdiplus::Argb color);
    bool FillPolygon(const GdipObject& brush, const std::vector<gdiplus::PointF>& points,
                     std::int32_t fillMode = 0);
    bool FillPath(const GdipObject& brush, const GdipObject& path);
    bool DrawImage(const GdipImage& image, float x, float y);
    bool FillEllipse(const GdipObject& brush, float x, float y, float width, float height);
    // The whole image stretched to the rectangle.
    bool DrawImageRect(const GdipImage& image, float x, float y, float width, float height,
                       std::int32_t unit = gdiplus::kUnitPixel);

    gdiplus::Handle graphics;

  protected:
    bool OnHandleSet(gdiplus::Handle h) override;
    virtual void OnGraphicsSet(gdiplus::Handle) {}
    bool Adopt(gdiplus::Status status, gdiplus::Handle made);
};

}  // namespace orvane
