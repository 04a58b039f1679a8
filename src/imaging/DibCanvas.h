// A 32-bit canvas: a memory device context with a DIB section selected into it and a GDI+
// graphics on it, so that GDI blits and GDI+ drawing reach the same (premultiplied) pixels.
// Copies share the DC, the DIB section and the graphics; the last copy to let go deletes them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "imaging/GdipGraphics.h"
#include "platform/gdiplus/Gdi.h"
#include "platform/text/Bytes.h"

namespace orvane {

class DibCanvas : public GdipGraphics {
  public:
    // False when no canvas is held; else puts the DC's earlier bitmap back and deletes the
    // graphics, the DIB section and the DC. True when the graphics was deleted.
    bool Delete() override;
    // Draws a rectangle over the whole canvas with a pen of that style (width 0, black) and the
    // stock black brush: the canvas ends black (GDI black: all bytes 0).
    bool Clear(int penStyle = gdiplus::kPsSolid);
    bool Create(std::int32_t width, std::int32_t height);
    bool BitBltFrom(gdiplus::Handle sourceDc, int srcX, int srcY, int dstX, int dstY,
                    std::optional<int> width = std::nullopt, std::optional<int> height = std::nullopt,
                    std::uint32_t rop = gdiplus::kSrcCopy);
    bool StretchBltFrom(gdiplus::Handle sourceDc, int srcX, int srcY, std::optional<int> srcWidth,
                        std::optional<int> srcHeight, int dstX, int dstY,
                        std::optional<int> dstWidth = std::nullopt,
                        std::optional<int> dstHeight = std::nullopt, std::uint32_t rop = gdiplus::kSrcCopy);
    // `perPixel` 1 blends with the source's own alpha; any other value only with the constant one.
    bool AlphaBlendFrom(gdiplus::Handle sourceDc, int srcX, int srcY, std::optional<int> srcWidth,
                        std::optional<int> srcHeight, int dstX, int dstY, std::optional<int> dstWidth,
                        std::optional<int> dstHeight, std::optional<int> alpha, int perPixel);
    bool TransparentBltFrom(gdiplus::Handle sourceDc, int srcX, int srcY, std::optional<int> srcWidth,
                            std::optional<int> srcHeight, std::uint32_t transparentColor, int dstX, int dstY,
                            std::optional<int> dstWidth = std::nullopt,
                            std::optional<int> dstHeight = std::nullopt);
    bool UpdateLayeredWindow(gdiplus::WindowValue window, int x, int y, int width, int height,
                             int alpha = 255, int srcX = 0, int srcY = 0);
    gdiplus::Handle Dc() const { return dc; }
    std::int32_t Width() const { return width; }
    std::int32_t Height() const { return height; }
    ByteArray ToBmpBytes() const;
    gdiplus::Handle Bitmap() const { return dib; }
    // Encodes the canvas, taken as opaque 32-bit RGB, in the given format (JPEG when empty).
    ByteArray SaveAsImage(const std::string& format = "");

    gdiplus::Handle dc;
    gdiplus::Handle dib;
    gdiplus::Handle previousBitmap;
    gdiplus::Handle canvasGraphics;
    std::int32_t width = 0;
    std::int32_t height = 0;

  private:
    struct CanvasOwner;
};

// AlphaBlend with {AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA when perPixel is 1}.
bool AlphaBlendDc(gdiplus::Handle dstDc, int x, int y, int width, int height, gdiplus::Handle srcDc, int srcX,
                  int srcY, int srcWidth, int srcHeight, int alpha, int perPixel);
// A BMP file (14-byte file header, 40-byte information header, 32-bit bottom-up pixels) of the
// DC's picture.
ByteArray DcToBmpBytes(gdiplus::Handle dc, int width, int height);
// Bytes of the colour table of a DIB: 1 -> 8, 4 -> 64, 8 -> 1024, others 0.
int DibPaletteSize(int bitsPerPixel);

}  // namespace orvane
