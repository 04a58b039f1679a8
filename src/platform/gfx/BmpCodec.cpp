// BMP files of our own: uncompressed 1, 4, 8, 16, 24 and 32 bits a pixel with the 12-, 40- and
// later-version headers and bit-field masks. A 32-bit picture without an alpha mask is opaque, as
// Windows reads it. Compressed (RLE, embedded PNG/JPEG) files are refused.
#include <bit>
#include <cstdint>

#include "platform/gfx/CodecParts.h"

namespace orvane::gfx::codec {
namespace {

// The compression field values this decoder accepts: plain rows (0), and masks for 16- and 32-bit
// pixels (3, or 6 when a fourth alpha mask follows).
constexpr std::uint32_t kBiRgb = 0, kBiBitfields = 3, kBiAlphaBitfields = 6;

// Little-endian 16-bit value at `at`; the caller must know that `at + 1` lies inside the span.
std::uint32_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}
// Little-endian 32-bit value; the top byte is widened to uint32 before its shift, so a byte of 128
// or more is not shifted into an int's sign bit.
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

// One channel of a masked pixel: where its bits sit and how large its field can be, so that a
// field of any width scales to 0..255.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t max = 0;

    // `shift` is the mask's lowest set bit and `max` the field's all-ones value: 0x03E0 gives
    // shift 5 and max 31. A zero mask leaves max at 0, which marks the channel absent.
    explicit Channel(std::uint32_t m = 0) : mask(m) {
        if (mask) {
            shift = std::countr_zero(mask);
            max = mask >> shift;
        }
    }
    // Scales the field linearly so that 0 stays 0 and max becomes 255, truncating: a 5-bit value
    // of 16 gives 16 * 255 / 31 = 131. A channel with no mask returns `absent`.
    unsigned Read(std::uint32_t v, unsigned absent) const {
        if (!max) return absent;
        return unsigned(((v & mask) >> shift) * 255u / max);
    }
};

}  // namespace

// Reads the file header (pixel offset at byte 10, header size at 14) and then the info header. It
// checks the size and format, builds a palette for 8 bits or fewer, and converts every stored row
// to Argb.
DecodeResult DecodeBmp(std::span<const std::uint8_t> b, const DecodeLimits& limits) {
    // 26 bytes cover the 14-byte file header and the fields of the 12-byte core header read below.
    if (b.size() < 26) return Failure(DecodeError::kCorrupt);
    const std::uint32_t pixelOffset = U32(b, 10), headerSize = U32(b, 14);
    std::int64_t width = 0, height = 0;
    std::uint32_t bpp = 0, compression = kBiRgb, colorsUsed = 0;
    // The palette follows the info header. Entries are 4 bytes (blue, green, red, unused), except
    // in the core header's 3-byte form.
    std::size_t paletteAt = 14 + std::size_t(headerSize), entrySize = 4;
    Channel red, green, blue, alpha;
    // The 12-byte core header holds unsigned 16-bit width and height.
    if (headerSize == 12) {
        width = U16(b, 18);
        height = U16(b, 20);
        bpp = U16(b, 24);
        entrySize = 3;
    } else if (headerSize >= 40 && headerSize <= 124 && b.size() >= 14 + std::size_t(headerSize)) {
        width = std::int32_t(U32(b, 18));
        height = std::int32_t(U32(b, 22));
        bpp = U16(b, 28);
        compression = U32(b, 30);
        colorsUsed = U32(b, 46);
        if (compression == kBiBitfields || compression == kBiAlphaBitfields) {
            std::size_t masksAt = 54;
            // A 40-byte header is followed by the masks at byte 54, so its palette starts 12 or 16
            // bytes later. Longer headers hold the masks inside themselves at that same offset.
            if (headerSize == 40) paletteAt += compression == kBiAlphaBitfields ? 16 : 12;
            if (b.size() < masksAt + 16) return Failure(DecodeError::kCorrupt);
            red = Channel(U32(b, masksAt));
            green = Channel(U32(b, masksAt + 4));
            blue = Channel(U32(b, masksAt + 8));
            // An alpha mask is read only when the header is long enough to hold one or the
            // compression says one follows. Otherwise alpha stays absent and Read gives 255.
            if (headerSize >= 56 || compression == kBiAlphaBitfields) alpha = Channel(U32(b, masksAt + 12));
        }
    } else {
        return Failure(DecodeError::kCorrupt);
    }
    // A negative height marks rows stored top row first; the picture's height is its magnitude.
    const bool topDown = height < 0;
    height = height < 0 ? -height : height;
    // The error is "too large" only when both extents are positive; a zero or negative width means
    // a corrupt header.
    if (!CheckDecodeSize(width, height, limits)) {
        return Failure(width > 0 && height > 0 ? DecodeError::kTooLarge : DecodeError::kCorrupt);
    }
    const bool masked = compression == kBiBitfields || compression == kBiAlphaBitfields;
    const bool known = (compression == kBiRgb &&
                        (bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32)) ||
                       (masked && (bpp == 16 || bpp == 32));
    if (!known) return Failure(DecodeError::kCorrupt);
    // Plain 16-bit pixels are 5-5-5 with the top bit unused, so they get fixed masks.
    if (compression == kBiRgb && bpp == 16) {
        red = Channel(0x7C00), green = Channel(0x03E0), blue = Channel(0x001F);
    }
    // Stored rows are padded to whole 4-byte words: 3 pixels at 24 bits take 72 bits, which round
    // up to 96 bits, so 12 bytes.
    const std::int64_t stride = ((width * bpp + 31) / 32) * 4;
    // Every row must fit in the data before any is read, so the pixel loop below reads inside the
    // span.
    if (std::int64_t(pixelOffset) + stride * height > std::int64_t(b.size()))
        return Failure(DecodeError::kCorrupt);

    std::vector<Argb> palette;
    if (bpp <= 8) {
        // A colorsUsed of 0 means a full table of 2^bpp entries, and larger counts are capped at
        // 256. Entries that would run past the data are dropped, and an index beyond the table
        // reads as opaque black.
        std::size_t count = colorsUsed ? std::min<std::size_t>(colorsUsed, 256) : std::size_t(1) << bpp;
        for (std::size_t i = 0; i < count && paletteAt + (i + 1) * entrySize <= b.size(); ++i) {
            const std::size_t at = paletteAt + i * entrySize;
            palette.push_back(MakeArgb(255, b[at + 2], b[at + 1], b[at]));
        }
    }

    DecodeResult result;
    result.image.format = ImageFormat::kBmp;
    result.image.layout = {int(bpp), alpha.max != 0, bpp <= 8, false};
    ArgbImage& image = result.image.frames.emplace_back().image;
    image = *ArgbImage::Create(int(width), int(height));
    for (std::int64_t row = 0; row < height; ++row) {
        const std::size_t at = std::size_t(pixelOffset + stride * row);
        // Bottom-up files store the last picture row first, so stored row 0 becomes y = height -
        // 1.
        const int y = int(topDown ? row : height - 1 - row);
        for (int x = 0; x < int(width); ++x) {
            Argb p = 0;
            if (bpp <= 8) {
                const std::size_t bit = std::size_t(x) * bpp;
                // Pixels of 1, 4 or 8 bits are packed from each byte's high bit. At 4 bits, x = 3
                // starts at bit 12 in byte 1, and the shift of 8 - 4 - 4 = 0 keeps the low nibble.
                unsigned index = (b[at + bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
                p = index < palette.size() ? palette[index] : 0xFF000000u;
            } else if (bpp == 24) {
                const std::size_t q = at + std::size_t(x) * 3;
                p = MakeArgb(255, b[q + 2], b[q + 1], b[q]);
            } else {
                std::uint32_t v =
                    bpp == 16 ? U16(b, at + std::size_t(x) * 2) : U32(b, at + std::size_t(x) * 4);
                // Unmasked 32-bit pixels already sit as blue, green, red and one ignored byte;
                // setting alpha to 255 makes them opaque.
                if (bpp == 32 && !masked) {
                    p = v | 0xFF000000u;
                } else {
                    p = MakeArgb(alpha.Read(v, 255), red.Read(v, 0), green.Read(v, 0), blue.Read(v, 0));
                }
            }
            image.At(x, y) = p;
        }
    }
    return result;
}

// Writes 32-bit pixels bottom-up. The 108-byte header with masks is chosen only when some pixel is
// not fully opaque, so that the alpha survives; otherwise the plain 40-byte header is used.
ByteArray EncodeBmp(const ArgbImage& image) {
    bool alpha = false;
    for (Argb p : image.pixels) alpha = alpha || AlphaOf(p) != 255;
    const std::uint32_t headerSize = alpha ? 108 : 40;
    // Four bytes a pixel; rows need no padding, because 32-bit pixels always fill whole words.
    const std::uint32_t imageSize = std::uint32_t(image.width) * std::uint32_t(image.height) * 4;
    ByteArray out;
    out.reserve(14 + headerSize + imageSize);
    out.push_back('B');
    out.push_back('M');
    // Total file size, then a reserved zero, then the offset of the pixels.
    AppendLe32(out, 14 + headerSize + imageSize);
    AppendLe32(out, 0);
    AppendLe32(out, 14 + headerSize);
    AppendLe32(out, headerSize);
    AppendLe32(out, std::uint32_t(image.width));
    AppendLe32(out, std::uint32_t(image.height));  // positive: rows bottom-up
    AppendLe16(out, 1);
    AppendLe16(out, 32);
    AppendLe32(out, alpha ? kBiBitfields : kBiRgb);
    AppendLe32(out, imageSize);
    for (int i = 0; i < 4; ++i) AppendLe32(out, 0);  // resolution and colour counts
    if (alpha) {
        AppendLe32(out, 0x00FF0000);
        AppendLe32(out, 0x0000FF00);
        AppendLe32(out, 0x000000FF);
        AppendLe32(out, 0xFF000000);
        AppendLe32(out, 0x73524742);                      // 'sRGB'
        for (int i = 0; i < 12; ++i) AppendLe32(out, 0);  // endpoints and gammas
    }
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) AppendLe32(out, image.At(x, y));
    }
    return out;
}

}  // namespace orvane::gfx::codec
