// The rendering operations of PlayerSkin: head and body pictures, colour replacement, crops and
// redraws at another size.
#include <cmath>
#include <cstring>
#include <span>

#include "accounts/CompositionCanvas.h"
#include "accounts/PlayerSkin.h"
#include "accounts/SkinPictures.h"
#include "imaging/GdipBitmap.h"
#include "platform/gdiplus/Image.h"
#include "platform/pump/MessagePump.h"

namespace orvane {
namespace {

// Skin black turns into this before rendering, so that it survives the step that makes the
// canvas's undrawn (black) pixels transparent.
constexpr std::uint32_t kProtectedBlack = 0x010101;

constexpr int kBodyWidth = 157;
constexpr int kBodyHeight = 333;
constexpr int kBodyHeadSize = 105;

struct Region {
    int x, y, width, height;
};

struct FaceRegions {
    Region face;
    Region hat;
};

constexpr FaceRegions kHeadFront{{8, 8, 8, 8}, {40, 8, 8, 8}};
constexpr FaceRegions kHeadBack{{24, 8, 8, 8}, {56, 8, 8, 8}};

// One row of a body table: a region of the protected skin (or, without one, the head at 105
// pixels) blended onto the destination rectangle.
struct BodyPart {
    std::optional<Region> source;
    bool mirrored;
    Region destination;
};

constexpr Region kBodyArea{39, 94, 80, 120};
constexpr Region kRightSide{0, 94, 40, 120};
constexpr Region kLeftSide{119, 94, 40, 120};
constexpr Region kRightLeg{40, 214, 40, 120};
constexpr Region kLeftLeg{79, 214, 40, 120};
constexpr Region kHeadArea{27, 0, kBodyHeadSize, kBodyHeadSize};

// Skins 32 high have one arm and one leg, mirrored for the other side.
constexpr BodyPart kFrontOlder[] = {
    {Region{20, 20, 8, 12}, false, kBodyArea}, {Region{44, 20, 4, 12}, false, kRightSide},
    {Region{44, 20, 4, 12}, true, kLeftSide},  {Region{4, 20, 4, 12}, false, kRightLeg},
    {Region{4, 20, 4, 12}, true, kLeftLeg},    {std::nullopt, false, kHeadArea},
};
constexpr BodyPart kFrontNewer[] = {
    {Region{20, 20, 8, 12}, false, kBodyArea}, {Region{44, 20, 4, 12}, false, kRightSide},
    {Region{36, 52, 4, 12}, false, kLeftSide}, {Region{4, 20, 4, 12}, false, kRightLeg},
    {Region{20, 52, 4, 12}, false, kLeftLeg},  {std::nullopt, false, kHeadArea},
    {Region{4, 37, 4, 10}, false, kRightLeg},  {Region{4, 53, 4, 10}, false, kLeftLeg},
};
constexpr BodyPart kBackOlder[] = {
    {Region{32, 20, 8, 12}, false, kBodyArea}, {Region{52, 20, 4, 12}, false, kLeftSide},
    {Region{52, 20, 4, 12}, true, kRightSide}, {Region{12, 20, 4, 12}, false, kLeftLeg},
    {Region{12, 20, 4, 12}, true, kRightLeg},  {std::nullopt, false, kHeadArea},
};
// The right arm stays on the left of the picture here, unlike the older layout's back view.
constexpr BodyPart kBackNewer[] = {
    {Region{32, 20, 8, 12}, false, kBodyArea}, {Region{52, 20, 4, 12}, false, kRightSide},
    {Region{44, 52, 4, 12}, false, kLeftSide}, {Region{12, 20, 4, 12}, false, kRightLeg},
    {Region{28, 52, 4, 12}, false, kLeftLeg},  {std::nullopt, false, kHeadArea},
    {Region{12, 37, 4, 10}, false, kRightLeg}, {Region{12, 53, 4, 10}, false, kLeftLeg},
};

ByteArray RenderHead(const PlayerSkin& skin, const ByteArray& skinBytes, int size,
                     const FaceRegions& regions) {
    const ByteArray protectedSkin = skin.ReplaceColor(skinBytes, 0, kProtectedBlack);
    CompositionCanvas canvas(size, size);
    const int inset = int(0.1 * size), side = int(0.8 * size);
    const Region& f = regions.face;
    const Region& h = regions.hat;
    canvas.DrawPicture(CropImageBytes(protectedSkin, f.x, f.y, f.width, f.height), inset, inset, side, side);
    canvas.DrawPicture(CropImageBytes(protectedSkin, h.x, h.y, h.width, h.height), 0, 0, size, size);
    return skin.ReplaceColor(canvas.EncodePng(), 0, kTransparentColor);
}

// The integer part of side x factor, when a picture may be that wide (checked before the cast: a
// factor far out of range has no integer size).
std::optional<int> ScaledSide(int side, double factor) {
    const double scaled = std::trunc(side * factor);
    if (!(scaled >= 1 && scaled <= kMaxSkinPictureSide)) return std::nullopt;
    return int(scaled);
}

ByteArray RenderBody(const PlayerSkin& skin, const ByteArray& skinBytes, std::optional<double> scale,
                     bool front) {
    const double factor = !scale || std::fabs(*scale) <= 1e-7 ? 1.0 : *scale;
    const std::optional<int> width = ScaledSide(kBodyWidth, factor);
    const std::optional<int> height = ScaledSide(kBodyHeight, factor);
    if (!width || !height) return {};

    const ByteArray protectedSkin = skin.ReplaceColor(skinBytes, 0, kProtectedBlack);
    CompositionCanvas canvas(kBodyWidth, kBodyHeight);
    std::uint32_t skinHeight = 0;
    {
        GdipImage unprotected;
        if (LoadSkinPicture(skinBytes, unprotected)) skinHeight = unprotected.Height();
    }
    std::span<const BodyPart> parts;
    if (skinHeight == 32) parts = front ? std::span<const BodyPart>(kFrontOlder) : kBackOlder;
    if (skinHeight == 64) parts = front ? std::span<const BodyPart>(kFrontNewer) : kBackNewer;
    for (const BodyPart& part : parts) {
        const ByteArray picture = part.source ? skin.Crop(protectedSkin, part.source->x, part.source->y,
                                                          part.source->width, part.source->height)
                                  : front     ? skin.RenderHeadFront(protectedSkin, kBodyHeadSize)
                                              : skin.RenderHeadBack(protectedSkin, kBodyHeadSize);
        const Region& d = part.destination;
        canvas.DrawPicture(picture, d.x, d.y, d.width, d.height, part.mirrored);
    }
    return skin.ReplaceColor(skin.DrawOnCanvas(canvas.EncodePng(), *width, *height), 0, kTransparentColor);
}

}  // namespace

PlayerSkin playerSkin;

ByteArray PlayerSkin::ReplaceColor(const ByteArray& picture, std::uint32_t oldColor,
                                   std::uint32_t newColor) const {
    pump::PumpIfPendingInput();
    const std::uint32_t oldPixel = OpaqueArgb(oldColor);
    const std::uint32_t newPixel = newColor == kTransparentColor ? 0 : OpaqueArgb(newColor);
    GdipBitmap bitmap;
    if (!LoadSkinPicture(picture, bitmap)) return {};
    gdiplus::BitmapData data;
    const gdiplus::Rect whole{0, 0, std::int32_t(bitmap.Width()), std::int32_t(bitmap.Height())};
    if (bitmap.LockBits(whole, gdiplus::kImageLockModeRead | gdiplus::kImageLockModeWrite,
                        gdiplus::kPixelFormat32bppArgb, data)) {
        // Straight ARGB: the comparison sees each pixel's own colour and alpha.
        auto* scan0 = static_cast<std::uint8_t*>(data.scan0);
        for (std::uint32_t i = 0; i < data.height; ++i) {
            auto* row = reinterpret_cast<std::uint32_t*>(scan0 + std::ptrdiff_t(i) * data.stride);
            for (std::uint32_t j = 0; j < data.width; ++j) {
                if (row[j] == oldPixel) row[j] = newPixel;
            }
        }
        bitmap.UnlockBits(data);
    }
    std::string png = kPngFormatId;
    return bitmap.Save(&png);
}

ByteArray PlayerSkin::Crop(const ByteArray& picture, int x, int y, int width, int height) const {
    return CropImageBytes(picture, x, y, width, height);
}

ByteArray CropImageBytes(const ByteArray& picture, int x, int y, int width, int height, std::string* format) {
    if (!AllowedSkinPictureSize(width, height)) return {};
    GdipBitmap cropped;
    cropped.CreateFromScan0(width, height);
    GdipBitmap source;
    LoadSkinPicture(picture, source);
    // Only the part of the rectangle inside the picture is copied; the rest stays transparent
    // instead of repeating the picture's edge. A copy pixel for pixel onto a transparent picture
    // is the source's straight pixels: moving them through a lock keeps half-transparent colours
    // exact, where drawing would round them through premultiplied alpha.
    const std::int64_t left = std::max<std::int64_t>(x, 0), top = std::max<std::int64_t>(y, 0);
    const std::int64_t right = std::min<std::int64_t>(std::int64_t(x) + width, source.Width());
    const std::int64_t bottom = std::min<std::int64_t>(std::int64_t(y) + height, source.Height());
    if (left < right && top < bottom) {
        const std::int32_t w = std::int32_t(right - left), h = std::int32_t(bottom - top);
        gdiplus::BitmapData from, to;
        if (source.LockBits({std::int32_t(left), std::int32_t(top), w, h}, gdiplus::kImageLockModeRead,
                            gdiplus::kPixelFormat32bppArgb, from)) {
            if (cropped.LockBits({std::int32_t(left - x), std::int32_t(top - y), w, h},
                                 gdiplus::kImageLockModeWrite, gdiplus::kPixelFormat32bppArgb, to)) {
                for (std::int32_t row = 0; row < h; ++row) {
                    std::memcpy(
                        static_cast<std::uint8_t*>(to.scan0) + std::ptrdiff_t(row) * to.stride,
                        static_cast<const std::uint8_t*>(from.scan0) + std::ptrdiff_t(row) * from.stride,
                        std::size_t(w) * 4);
                }
                cropped.UnlockBits(to);
            }
            source.UnlockBits(from);
        }
    }
    std::string chosen = format ? *format : std::string();
    if (chosen.empty()) {
        chosen = source.RawFormat();
        if (format) *format = chosen;
    }
    return cropped.Save(&chosen);
}

ByteArray PlayerSkin::RenderHeadFront(const ByteArray& skin, int size) const {
    return RenderHead(*this, skin, size, kHeadFront);
}

ByteArray PlayerSkin::RenderHeadBack(const ByteArray& skin, int size) const {
    return RenderHead(*this, skin, size, kHeadBack);
}

ByteArray PlayerSkin::RenderBodyFront(const ByteArray& skin, std::optional<double> scale) const {
    return RenderBody(*this, skin, scale, true);
}

ByteArray PlayerSkin::RenderBodyBack(const ByteArray& skin, std::optional<double> scale) const {
    return RenderBody(*this, skin, scale, false);
}

ByteArray PlayerSkin::DrawOnCanvas(const ByteArray& picture, int width, int height) const {
    CompositionCanvas canvas(width, height);
    canvas.DrawPicture(picture, 0, 0, width, height);
    return ReplaceColor(canvas.EncodePng(), 0, kTransparentColor);
}

std::uint32_t PlayerSkin::Width(gdiplus::Handle image) const {
    std::uint32_t width = 0;
    return RecordGdipStatus(gdiplus::GdipGetImageWidth(image, &width)) ? width : 0;
}

std::uint32_t PlayerSkin::Height(gdiplus::Handle image) const {
    std::uint32_t height = 0;
    return RecordGdipStatus(gdiplus::GdipGetImageHeight(image, &height)) ? height : 0;
}

}  // namespace orvane
