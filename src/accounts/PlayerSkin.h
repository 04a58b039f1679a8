// PlayerSkin fetches a player's skin picture and turns it into pictures for the user interface:
// head and body pictures, colour replacement, crops, redraws at another size, blurs and the
// average colour. Pictures travel as encoded picture files (PNG for everything made here); each
// operation builds its own picture objects and lets go of them before it returns.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/gdiplus/Handles.h"
#include "platform/text/Bytes.h"

namespace orvane {

// Where DownloadSkin looks.
enum SkinSource : int {
    kSkinOfficialProfile = 1,  // the official profile service, by profile id
    kSkinExternalLogin = 2,    // the external-login service's profile endpoint, by server id and profile id
    kSkinSiteRoot = 3,         // a skin site whose root address the caller gives, by player name
    kSkinIndependentSite = 4,  // an independent skin site, by player name
};

// Settings that hold the hosts (origins; the external-login base ends with "/"). Only the
// official profile service has a published address; the other three have no default, and a
// source whose host is not set requests nothing and answers empty.
inline constexpr std::string_view kProfileServerSetting = "skinProfileServer";
inline constexpr std::string_view kExternalLoginServerSetting = "skinExternalLoginServer";
inline constexpr std::string_view kIndependentSkinSiteSetting = "skinIndependentSite";
inline constexpr std::string_view kSkinLookupSiteSetting = "skinLookupSite";

class GdipImage;

// Pictures whose declared size passes these are worked on; larger ones are refused before they
// are decoded, and no picture larger than this is made (an asked size beyond it gives no picture).
inline constexpr int kMaxSkinPictureSide = 8192;
inline constexpr std::int64_t kMaxSkinPicturePixels = std::int64_t(1) << 24;

// Colours are Windows colour values (red in the low byte). As the new colour of ReplaceColor this
// one stands for the fully transparent pixel.
inline constexpr std::uint32_t kTransparentColor = 0xFF000000;

class PlayerSkin {
  public:
    // Shrinks the picture by `divisor` and stretches it back 1.2 times over itself; bytes in the
    // picture's own format (re-encoded unchanged when the divisor leaves no pixels).
    ByteArray RescaleBlur(const ByteArray& picture, int divisor) const;
    // StackBlur of the picture's straight ARGB pixels; bytes in its own format, empty when the
    // bytes are no picture.
    ByteArray Blur(const ByteArray& picture, int radius) const;
    // Blurs height rows of width 4-byte pixels in place, each byte a channel of its own (alpha
    // too, not premultiplied). Nothing happens for a radius below 1, an empty size or a block
    // shorter than width x height pixels; a radius above 254 counts as 254.
    void StackBlur(std::span<std::uint8_t> pixels, int width, int height, int radius) const;
    // The rectangle of the picture, encoded in the picture's own format.
    ByteArray Crop(const ByteArray& picture, int x, int y, int width, int height) const;
    // The front (back) of the head with the hat layer over it, as a size x size PNG whose
    // background is transparent.
    ByteArray RenderHeadFront(const ByteArray& skin, int size) const;
    ByteArray RenderHeadBack(const ByteArray& skin, int size) const;
    // The whole body as a PNG of 157 x 333 times `scale` (1 when left out or next to 0), for
    // 64 x 64 skins and the older 64 x 32 ones; other skins give a transparent picture.
    ByteArray RenderBodyFront(const ByteArray& skin, std::optional<double> scale = std::nullopt) const;
    ByteArray RenderBodyBack(const ByteArray& skin, std::optional<double> scale = std::nullopt) const;
    // PNG of the picture with every pixel exactly of the opaque old colour set to the opaque new
    // colour (or to transparent, for kTransparentColor).
    ByteArray ReplaceColor(const ByteArray& picture, std::uint32_t oldColor, std::uint32_t newColor) const;
    // PNG of the picture redrawn at width x height; its opaque black turns transparent.
    ByteArray DrawOnCanvas(const ByteArray& picture, int width, int height) const;
    // The skin picture's bytes as the server sent them (a PNG file), or empty bytes. Blocks
    // for up to two requests. A kind outside 1-4 requests nothing.
    ByteArray DownloadSkin(int kind, std::string_view name, std::string_view uuid = {},
                           std::string_view serverId = {}, std::string_view root = {}) const;
    // The skin address the lookup page gives for an id ("zb" pages for method 1, "skinme"
    // otherwise); empty when it gives none.
    std::string SkinSiteLookup(std::string_view id, int method) const;
    // The average of the picture's colours, transparent pixels counting as black; 0 when the
    // pixels cannot be read.
    std::uint32_t AverageColor(const ByteArray& picture) const;
    // The size of a picture object; 0 for no object.
    std::uint32_t Width(gdiplus::Handle image) const;
    std::uint32_t Height(gdiplus::Handle image) const;
    // The picture in the bytes (with the PNG file signature put in front when asked); holds no
    // picture for empty bytes, unreadable data or a picture over the size limit.
    GdipImage ImageFromBytes(const ByteArray& bytes, bool withPngSignature = false) const;
};

// The one instance the program uses.
extern PlayerSkin playerSkin;

// The rectangle of the picture redrawn as a picture of its own, encoded in `format` (a format
// GUID text); an empty or left-out format is the picture's own, written back when given.
ByteArray CropImageBytes(const ByteArray& picture, int x, int y, int width, int height,
                         std::string* format = nullptr);

}  // namespace orvane
