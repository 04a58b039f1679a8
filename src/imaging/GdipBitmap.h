// The GDI+ bitmap wrapper: an image made from bytes, files, GDI bitmaps or empty pixels, whose
// pixels can be locked for reading and writing.
#pragma once

#include <cstdint>
#include <string>

#include "imaging/GdipImage.h"
#include "platform/gdiplus/Types.h"

namespace orvane {

class GdipGraphics;

class GdipBitmap : public GdipImage {
  public:
    bool Dispose() override;
    bool CreateFromFile(const std::string& path, bool colorManagement = false);
    // Keeps the bytes (bitmapStream) for as long as the bitmap lives.
    bool CreateFromBytes(const ByteArray& bytes, bool colorManagement = false);
    // GDI+ allocates the pixels (transparent).
    bool CreateFromScan0(std::int32_t width, std::int32_t height,
                         std::int32_t pixelFormat = gdiplus::kPixelFormat32bppArgb);
    bool CreateFromGraphics(std::int32_t width, std::int32_t height, const GdipGraphics& graphics);
    bool CreateFromGdiDib(const void* bitmapInfo, const void* pixels);
    bool CreateFromHBITMAP(gdiplus::Handle gdiBitmap, gdiplus::Handle palette);
    bool LockBits(const gdiplus::Rect& rect, std::uint32_t lockMode, std::int32_t pixelFormat,
                  gdiplus::BitmapData& data);
    bool UnlockBits(gdiplus::BitmapData& data);

    gdiplus::Handle bitmap;
    MemoryStream bitmapStream;

  protected:
    void OnImageSet(gdiplus::Handle h) override { bitmap = h; }

  private:
    bool Take(gdiplus::Status status, gdiplus::Handle made);
};

}  // namespace orvane
