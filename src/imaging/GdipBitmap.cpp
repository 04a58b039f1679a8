/*
 * Wraps a GDI+ bitmap. Each CreateFrom method calls the matching GDI+ constructor and passes the
 * status and the new handle to Take, which adopts the handle only on success. Dispose releases the
 * two streams and the shared handle. LockBits and UnlockBits act on the held bitmap and go in
 * pairs.
 */
#include "imaging/GdipBitmap.h"

#include "imaging/GdipGraphics.h"
#include "platform/gdiplus/Image.h"
#include "platform/text/Encoding.h"

namespace orvane {

bool GdipBitmap::Take(gdiplus::Status status, gdiplus::Handle made) {
    // On failure the status is recorded and the bitmap held before stays unchanged.
    if (!RecordGdipStatus(status)) return false;
    SetHandle(made);
    return true;
}

bool GdipBitmap::Dispose() {
    // With no bitmap held there is nothing to release, so the result is false.
    if (!bitmap) return false;
    bitmapStream.Release();
    imageStream.Release();
    // The streams are released first; the result is that of releasing the shared handle.
    bool ok = ReleaseShare();
    SetHandle({});
    return ok;
}

bool GdipBitmap::CreateFromFile(const std::string& path, bool colorManagement) {
    gdiplus::Handle made;
    // GDI+ takes UTF-16 file names, so the UTF-8 path is converted; the ICM variants apply the
    // image's colour profile.
    const std::u16string wide = text::Utf8ToUtf16(path);
    return Take(colorManagement ? gdiplus::GdipCreateBitmapFromFileICM(wide, &made)
                                : gdiplus::GdipCreateBitmapFromFile(wide, &made),
                made);
}

bool GdipBitmap::CreateFromBytes(const ByteArray& bytes, bool colorManagement) {
    // The stream is kept in bitmapStream because GDI+ reads a stream-created bitmap from its
    // stream for as long as the bitmap lives; Dispose releases it.
    gdiplus::Handle stream = bitmapStream.CreateFromBytes(bytes);
    gdiplus::Handle made;
    return Take(colorManagement ? gdiplus::GdipCreateBitmapFromStreamICM(stream, &made)
                                : gdiplus::GdipCreateBitmapFromStream(stream, &made),
                made);
}

bool GdipBitmap::CreateFromScan0(std::int32_t width, std::int32_t height, std::int32_t pixelFormat) {
    gdiplus::Handle made;
    // A stride of 0 and no pixel buffer let GDI+ allocate and own the pixels.
    return Take(gdiplus::GdipCreateBitmapFromScan0(width, height, 0, pixelFormat, nullptr, &made), made);
}

bool GdipBitmap::CreateFromGraphics(std::int32_t width, std::int32_t height, const GdipGraphics& graphics) {
    gdiplus::Handle made;
    return Take(gdiplus::GdipCreateBitmapFromGraphics(width, height, graphics.GetHandle(), &made), made);
}

bool GdipBitmap::CreateFromGdiDib(const void* bitmapInfo, const void* pixels) {
    gdiplus::Handle made;
    return Take(gdiplus::GdipCreateBitmapFromGdiDib(bitmapInfo, pixels, &made), made);
}

bool GdipBitmap::CreateFromHBITMAP(gdiplus::Handle gdiBitmap, gdiplus::Handle palette) {
    gdiplus::Handle made;
    return Take(gdiplus::GdipCreateBitmapFromHBITMAP(gdiBitmap, palette, &made), made);
}

bool GdipBitmap::LockBits(const gdiplus::Rect& rect, std::uint32_t lockMode, std::int32_t pixelFormat,
                          gdiplus::BitmapData& data) {
    // data receives the layout and address of the locked pixels, which stay valid until UnlockBits
    // is called with the same data.
    return RecordGdipStatus(gdiplus::GdipBitmapLockBits(bitmap, &rect, lockMode, pixelFormat, &data));
}

bool GdipBitmap::UnlockBits(gdiplus::BitmapData& data) {
    return RecordGdipStatus(gdiplus::GdipBitmapUnlockBits(bitmap, &data));
}

}  // namespace orvane
