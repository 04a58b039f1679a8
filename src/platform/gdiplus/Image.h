// GDI+ images and bitmaps: loading from streams and files, encoding to streams, clones, rotation,
// pixel locks and the installed encoders. Bitmaps keep straight (not premultiplied) ARGB pixels.
// Every call answers a GDI+ status; a dead or wrong-kind handle gives kInvalidParameter.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdiplus/Handles.h"
#include "platform/gdiplus/Types.h"
#include "platform/gfx/ImageCodec.h"

namespace orvane::gdiplus {

// Colour management (the ICM variants) has no effect here: pictures are taken as sRGB.
Status GdipLoadImageFromStream(Handle stream, Handle* image);
Status GdipLoadImageFromStreamICM(Handle stream, Handle* image);
Status GdipLoadImageFromFile(const std::u16string& path, Handle* image);
Status GdipLoadImageFromFileICM(const std::u16string& path, Handle* image);
Status GdipCreateBitmapFromStream(Handle stream, Handle* bitmap);
Status GdipCreateBitmapFromStreamICM(Handle stream, Handle* bitmap);
Status GdipCreateBitmapFromFile(const std::u16string& path, Handle* bitmap);
Status GdipCreateBitmapFromFileICM(const std::u16string& path, Handle* bitmap);
// A bitmap of the given format. With `scan0` the rows are copied in (the bitmap never refers to
// the caller's memory); without it the pixels start transparent.
Status GdipCreateBitmapFromScan0(std::int32_t width, std::int32_t height, std::int32_t stride,
                                 std::int32_t format, const std::uint8_t* scan0, Handle* bitmap);
// A 32bppARGB bitmap whose straight pixels `fill` writes in place, every one, rows `width` apart,
// for pixels made elsewhere that would otherwise be held twice. No bitmap is made when `fill`
// answers false (kGenericError); `fill` is not called for a size no bitmap may have.
Status CreateBitmapFilled(std::int32_t width, std::int32_t height, const std::function<bool(Argb*)>& fill,
                          Handle* bitmap);
Status GdipCreateBitmapFromGraphics(std::int32_t width, std::int32_t height, Handle graphics, Handle* bitmap);
// `info` points at a BITMAPINFOHEADER (40 bytes or more) with its colour table; 32- and 24-bit
// uncompressed pictures are taken, 32-bit ones as opaque RGB.
Status GdipCreateBitmapFromGdiDib(const void* info, const void* bits, Handle* bitmap);
// A copy of a GDI bitmap, as opaque 32-bit RGB (GDI bitmaps carry no meaningful alpha).
Status GdipCreateBitmapFromHBITMAP(Handle gdiBitmap, Handle palette, Handle* bitmap);
// A GDI bitmap of the image composed over `background`.
Status GdipCreateHBITMAPFromBitmap(Handle bitmap, Handle* gdiBitmap, Argb background);

Status GdipCloneImage(Handle image, Handle* clone);
Status GdipDisposeImage(Handle image);
Status GdipGetImageWidth(Handle image, std::uint32_t* width);
Status GdipGetImageHeight(Handle image, std::uint32_t* height);
Status GdipGetImageRawFormat(Handle image, Guid* format);
Status GdipGetImagePixelFormat(Handle image, std::int32_t* format);
// RotateFlipType 0..7: 0-3 rotate by 0, 90, 180, 270 degrees clockwise; 4-7 first mirror about
// the vertical axis, then rotate the same way (4: mirrored only).
Status GdipImageRotateFlip(Handle image, std::int32_t type);
Status GdipImageGetFrameCount(Handle image, std::uint32_t* count);
Status GdipImageSelectActiveFrame(Handle image, std::uint32_t index);

// Locks a rectangle in 32bppARGB, 32bppPARGB, 32bppRGB or 24bppRGB. Without
// kImageLockModeUserInputBuf the bitmap lends a buffer until UnlockBits; with it the caller's
// data->scan0 and data->stride are used. Writes reach the bitmap at UnlockBits.
Status GdipBitmapLockBits(Handle bitmap, const Rect* rect, std::uint32_t flags, std::int32_t format,
                          BitmapData* data);
Status GdipBitmapUnlockBits(Handle bitmap, BitmapData* data);

// The encoders: BMP, JPEG, GIF and PNG, in that order.
Status GdipGetImageEncodersSize(std::uint32_t* count, std::uint32_t* size);
Status GdipGetImageEncoders(std::uint32_t count, std::uint32_t size, std::vector<ImageCodecInfo>* encoders);
// Encodes at the stream's position. The JPEG encoder reads kEncoderQuality (one 32-bit value);
// the GIF encoder writes every frame.
Status GdipSaveImageToStream(Handle image, Handle stream, const Guid* encoder,
                             const std::vector<EncoderParameter>* parameters);

// Makes an image object from decoded frames (used by the loaders and by tests).
Handle RegisterImage(gfx::DecodedImage decoded);

}  // namespace orvane::gdiplus
