// The filters and measures of PlayerSkin: blur by reduction, Stack Blur, the average colour, and
// the picture objects they read.
#include <algorithm>

#include "accounts/PlayerSkin.h"
#include "accounts/SkinPictures.h"
#include "accounts/StackBlur.h"
#include "imaging/GdipBitmap.h"
#include "imaging/GdipGraphics.h"
#include "platform/gdiplus/Gdi.h"
#include "platform/gdiplus/Image.h"

namespace orvane {
namespace {

// GDI+ mode values for the whole-picture redraw in RescaleBlur.
constexpr std::int32_t kSmoothingAntiAlias = 4;
constexpr std::int32_t kCompositingGammaCorrected = 3;
constexpr std::int32_t kInterpolationHighQualityBilinear = 6;
constexpr std::int32_t kPixelOffsetNone = 3;
// The eight-byte PNG file signature that ImageFromBytes can put in front of bytes.
constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Frees the GDI objects AverageColor reads through.
struct GdiPixels {
    // Both start null and are set only as AverageColor gets them, so the destructor frees just
    // what was made, the DC before the bitmap.
    gdiplus::Handle bitmap, dc;
    ~GdiPixels() {
        if (dc) gdiplus::DeleteDC(dc);
        if (bitmap) gdiplus::DeleteObject(bitmap);
    }
};

}  // namespace

ByteArray PlayerSkin::RescaleBlur(const ByteArray& picture, int divisor) const {
    GdipBitmap bitmap;
    // A failed load leaves a zero-sized bitmap; the size test below then skips the reduction.
    LoadSkinPicture(picture, bitmap);
    const std::uint32_t width = bitmap.Width(), height = bitmap.Height();
    {
        // The scope ends both graphics objects before Save reads the bitmap.
        GdipGraphics graphics;
        graphics.FromImage(bitmap);
        graphics.SetSmoothingMode(kSmoothingAntiAlias);
        graphics.SetCompositingQuality(kCompositingGammaCorrected);
        graphics.SetInterpolationMode(kInterpolationHighQualityBilinear);
        graphics.SetPixelOffsetMode(kPixelOffsetNone);
        // A divisor of 0 or less, or one that leaves no pixel, makes no reduced copy.
        if (divisor > 0 && width / divisor > 0 && height / divisor > 0) {
            GdipBitmap reduced;
            // For a 64 x 32 picture and a divisor of 4 this is 16 x 8. Divisor 65 on a 64-wide
            // picture leaves 0 columns and is skipped. The divisor > 0 test runs first, so a
            // negative divisor never reaches the unsigned division.
            reduced.CreateFromScan0(std::int32_t(width / divisor), std::int32_t(height / divisor),
                                    bitmap.PixelFormat());
            GdipGraphics reducer;
            reducer.FromImage(reduced);
            // The whole picture is shrunk into the reduced copy, and the reducer is deleted before
            // that copy is used as a source.
            reducer.DrawImageRect(bitmap, 0, 0, float(width) / float(divisor),
                                  float(height) / float(divisor));
            reducer.Delete();
            // 1.2 times the picture: the enlarged copy's right and bottom sixth fall outside.
            graphics.DrawImageRect(reduced, 0, 0, float(width) + 0.2f * float(width),
                                   float(height) + 0.2f * float(height));
            reduced.Dispose();
        }
        graphics.Delete();
    }
    // On a skipped reduction the picture is saved unchanged.
    return bitmap.Save();
}

ByteArray PlayerSkin::Blur(const ByteArray& picture, int radius) const {
    GdipBitmap bitmap;
    LoadSkinPicture(picture, bitmap);
    gdiplus::BitmapData data;
    const gdiplus::Rect whole{0, 0, std::int32_t(bitmap.Width()), std::int32_t(bitmap.Height())};
    // The pixels are locked as straight 32-bit ARGB for reading and writing, so the blur works in
    // place.
    if (bitmap.LockBits(whole, gdiplus::kImageLockModeRead | gdiplus::kImageLockModeWrite,
                        gdiplus::kPixelFormat32bppArgb, data)) {
        // 32-bit rows have no gap: the locked block is width x height pixels.
        const int width = int(data.width), height = int(data.height);
        // Padding between rows or bottom-up rows would make the stride differ from width x 4. The
        // blur is then skipped, and the picture is saved as loaded.
        if (data.stride == width * 4) {
            // The span covers stride x height bytes, exactly the width x height pixels StackBlur
            // needs.
            StackBlur({static_cast<std::uint8_t*>(data.scan0), std::size_t(data.stride) * data.height}, width,
                      height, radius);
        }
        // The unlock runs on the success path only and always after the blur, so the blurred
        // pixels are in the bitmap before Save.
        bitmap.UnlockBits(data);
    }
    return bitmap.Save();
}

void PlayerSkin::StackBlur(std::span<std::uint8_t> pixels, int width, int height, int radius) const {
    // The work is done by StackBlurPixels, which gets the same arguments.
    StackBlurPixels(pixels, width, height, radius);
}

std::uint32_t PlayerSkin::AverageColor(const ByteArray& picture) const {
    GdipImage image = ImageFromBytes(picture);
    const std::uint32_t width = image.Width(), height = image.Height();
    GdiPixels gdi;
    // The last argument is the background colour the picture is composed over; 0 gives the black
    // the sums rely on.
    if (!RecordGdipStatus(gdiplus::GdipCreateHBITMAPFromBitmap(image.GetHandle(), &gdi.bitmap, 0))) return 0;
    gdi.dc = gdiplus::CreateCompatibleDC({});
    gdiplus::BitmapInfoHeader info;
    info.width = std::int32_t(width);
    info.height = std::int32_t(height);
    // A zero-sized or failed image gives an empty buffer. The empty test below returns 0 before
    // the division by the pixel count.
    std::vector<std::uint8_t> pixels(std::size_t(width) * height * 4);
    // Each 4-byte entry holds blue, green, red, then an unused byte, which is how the loop reads
    // them. Row order does not matter for a sum.
    if (pixels.empty() || gdiplus::GetDIBits(gdi.dc, gdi.bitmap, 0, height, pixels.data(), &info, 0) == 0)
        return 0;
    // The rows are the picture composed over black: transparent pixels count as black.
    std::uint64_t blue = 0, green = 0, red = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        blue += pixels[i];
        green += pixels[i + 1];
        red += pixels[i + 2];
    }
    const std::uint64_t count = std::uint64_t(width) * height;
    // The result is the red | green << 8 | blue << 16 layout. Pixels (10, 20, 30) and (30, 40, 50)
    // give 20, 30 and 40, so 0x00281E14.
    return std::uint32_t(red / count) | std::uint32_t(green / count) << 8 | std::uint32_t(blue / count) << 16;
}

GdipImage PlayerSkin::ImageFromBytes(const ByteArray& bytes, bool withPngSignature) const {
    GdipImage image;
    if (bytes.empty()) return image;
    if (withPngSignature) {
        // The signature comes first and the bytes follow; 100 bytes become a 108-byte buffer.
        ByteArray withSignature(std::size(kPngSignature) + bytes.size());
        const auto rest =
            std::copy(std::begin(kPngSignature), std::end(kPngSignature), withSignature.begin());
        std::copy(bytes.begin(), bytes.end(), rest);
        LoadSkinPicture(withSignature, image);
    } else {
        // LoadSkinPicture applies the size limits; a refused or unreadable picture leaves the
        // image empty.
        LoadSkinPicture(bytes, image);
    }
    return image;
}

}  // namespace orvane
