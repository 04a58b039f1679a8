/*
 * Checks picture sizes against the skin limits and decodes picture bytes into a GdipImage under
 * those limits, recording a GDI+ status for each outcome.
 */
#include "accounts/SkinPictures.h"

#include "accounts/PlayerSkin.h"
#include "platform/gdiplus/Image.h"
#include "platform/gfx/ImageCodec.h"

namespace orvane {

bool AllowedSkinPictureSize(std::int64_t width, std::int64_t height) {
    return width >= 1 && height >= 1 && width <= kMaxSkinPictureSide && height <= kMaxSkinPictureSide &&
           width * height <= kMaxSkinPicturePixels;
}

bool LoadSkinPicture(const ByteArray& bytes, GdipImage& into) {
    // Disposed first, so any failing return leaves `into` holding nothing.
    into.Dispose();
    gfx::DecodeLimits limits;
    limits.maxSide = kMaxSkinPictureSide;
    limits.maxPixels = kMaxSkinPicturePixels;
    limits.maxTotalPixels = kMaxSkinPicturePixels;
    gfx::DecodeResult decoded = gfx::DecodeImage(bytes, limits);
    if (!decoded.ok()) {
        // A picture over the limits is recorded as out of memory, and every other decode failure
        // as an unknown image format.
        RecordGdipStatus(decoded.error == gfx::DecodeError::kTooLarge ? gdiplus::Status::kOutOfMemory
                                                                      : gdiplus::Status::kUnknownImageFormat);
        return false;
    }
    const gdiplus::Handle image = gdiplus::RegisterImage(std::move(decoded.image));
    if (!RecordGdipStatus(image ? gdiplus::Status::kOk : gdiplus::Status::kOutOfMemory)) return false;
    into.SetHandle(image);
    return true;
}

}  // namespace orvane
