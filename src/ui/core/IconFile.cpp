/*
 * Decodes one picture of an icon or cursor file into straight ARGB. ReadIconEntry reads the
 * little-endian directory, bounds the entry's bytes and records a cursor's hot spot. Bytes that
 * sniff as PNG go to the PNG decoder, and all others go to DecodeBitmapEntry. That function
 * unpacks bottom-up colour rows, through a palette at 8 bits or less, and applies the 1-bit mask
 * when the picture has no alpha of its own.
 */
#include "ui/core/IconFile.h"

#include "platform/gfx/ImageCodec.h"

namespace orvane {

namespace {

constexpr std::size_t kDirectoryHead = 6;
constexpr std::size_t kEntrySize = 16;
constexpr std::size_t kBitmapHeaderSize = 40;
// Icon pictures are at most 256 pixels a side; a little room for odd files, no more.
constexpr int kMaxSide = 1024;

// Little-endian reads with no bounds check of their own; each caller first checks that the bytes
// are there.
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t{b[at]} | std::uint32_t{b[at + 1]} << 8 | std::uint32_t{b[at + 2]} << 16 |
           std::uint32_t{b[at + 3]} << 24;
}

// Rows are padded to whole 32-bit words: width 10 at 4 bits takes (40 + 31) / 32 × 4 = 8 bytes,
// and its 1-bit mask row takes 4 bytes.
std::size_t RowBytes(std::int64_t width, int bits) {
    return static_cast<std::size_t>(((width * bits + 31) / 32) * 4);
}

// A bitmap entry: the header, the colour table, the colour rows and the 1-bit mask rows, both
// bottom-up; the header's height counts both halves.
std::optional<gfx::ArgbImage> DecodeBitmapEntry(std::span<const std::uint8_t> bits) {
    if (bits.size() < kBitmapHeaderSize) return std::nullopt;
    const std::uint32_t headerSize = U32(bits, 0);
    const auto width = static_cast<std::int32_t>(U32(bits, 4));
    const auto doubledHeight = static_cast<std::int32_t>(U32(bits, 8));
    const int bitCount = U16(bits, 14);
    const std::uint32_t compression = U32(bits, 16);
    std::uint32_t colorsUsed = U32(bits, 32);
    if (headerSize < kBitmapHeaderSize || headerSize > bits.size() || compression != 0) return std::nullopt;
    if (width <= 0 || width > kMaxSide || doubledHeight <= 0 || doubledHeight > 2 * kMaxSide)
        return std::nullopt;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
        return std::nullopt;
    const int height = doubledHeight / 2;
    // A stored height of 1 halves to 0 and is refused here.
    if (height <= 0) return std::nullopt;

    std::size_t paletteSize = 0;
    if (bitCount <= 8) {
        // A count of 0, or more than the bit depth can index, means the full table, for example 16
        // entries and 64 bytes at 4 bits.
        if (colorsUsed == 0 || colorsUsed > (1u << bitCount)) colorsUsed = 1u << bitCount;
        paletteSize = std::size_t{colorsUsed} * 4;
    }
    const std::size_t colorRow = RowBytes(width, bitCount);
    const std::size_t maskRow = RowBytes(width, 1);
    const std::size_t colorStart = headerSize + paletteSize;
    const std::size_t maskStart = colorStart + colorRow * height;
    // The palette ends at colorStart, which is not past maskStart, so this one check keeps the
    // palette and all colour rows inside the bytes.
    if (maskStart > bits.size()) return std::nullopt;
    // A 32-bit picture carries its own alpha and may leave the mask out.
    const bool hasMask = maskStart + maskRow * height <= bits.size();
    if (!hasMask && bitCount != 32) return std::nullopt;

    auto image = gfx::ArgbImage::Create(width, height);
    if (!image) return std::nullopt;
    bool anyAlpha = false;
    for (int row = 0; row < height; ++row) {
        // Source rows are stored bottom-up, so image row 0 reads the last stored row.
        const std::uint8_t* src = bits.data() + colorStart + colorRow * (height - 1 - row);
        for (int x = 0; x < width; ++x) {
            std::uint32_t argb = 0;
            if (bitCount == 32) {
                argb = std::uint32_t{src[x * 4 + 3]} << 24 | std::uint32_t{src[x * 4 + 2]} << 16 |
                       std::uint32_t{src[x * 4 + 1]} << 8 | src[x * 4];
                anyAlpha = anyAlpha || (argb >> 24) != 0;
            } else if (bitCount == 24) {
                argb = 0xFF000000u | std::uint32_t{src[x * 3 + 2]} << 16 |
                       std::uint32_t{src[x * 3 + 1]} << 8 | src[x * 3];
            } else {
                const int perByte = 8 / bitCount;
                // Pixels are packed from the high bits down: at 4 bits, x 3 sits in byte 1 with
                // shift (2 - 1 - 1) × 4 = 0, the low nibble.
                const int shift = (perByte - 1 - x % perByte) * bitCount;
                const std::uint32_t index = (src[x / perByte] >> shift) & ((1u << bitCount) - 1);
                // An index past the table leaves the pixel at 0, fully transparent.
                if (index < colorsUsed) {
                    const std::uint8_t* c = bits.data() + headerSize + index * 4;
                    argb = 0xFF000000u | std::uint32_t{c[2]} << 16 | std::uint32_t{c[1]} << 8 | c[0];
                }
            }
            image->At(x, row) = argb;
        }
    }
    // Without alpha of its own, the mask says which pixels are transparent.
    if (hasMask && !anyAlpha) {
        for (int row = 0; row < height; ++row) {
            const std::uint8_t* mask = bits.data() + maskStart + maskRow * (height - 1 - row);
            for (int x = 0; x < width; ++x) {
                const bool transparent = (mask[x / 8] >> (7 - x % 8)) & 1;
                std::uint32_t& pixel = image->At(x, row);
                // Mask bit 1 clears the pixel to 0, and bit 0 makes it opaque. A 32-bit picture
                // with any alpha keeps its own and ignores the mask.
                pixel = transparent ? 0 : (pixel | 0xFF000000u);
            }
        }
    } else if (!anyAlpha) {
        // A 32-bit picture whose alpha is all zero and that has no mask is made fully opaque
        // rather than invisible.
        for (auto& pixel : image->pixels) pixel |= 0xFF000000u;
    }
    return image;
}

std::optional<gfx::ArgbImage> DecodePngEntry(std::span<const std::uint8_t> bits) {
    gfx::DecodeLimits limits;
    limits.maxSide = kMaxSide;
    limits.maxPixels = std::int64_t{kMaxSide} * kMaxSide;
    limits.maxFrames = 1;
    auto result = gfx::DecodeImage(bits, limits);
    // Only the first frame is taken, and the limits cap side and pixel count at the same bound as
    // bitmaps.
    if (!result.ok() || result.image.frames.empty()) return std::nullopt;
    return std::move(result.image.frames.front().image);
}

}  // namespace

std::optional<IconEntry> ReadIconEntry(std::span<const std::uint8_t> file, int index) {
    if (file.size() < kDirectoryHead || index < 1) return std::nullopt;
    const std::uint16_t type = U16(file, 2);
    const std::uint16_t count = U16(file, 4);
    if (index > count) return std::nullopt;
    const std::size_t entry = kDirectoryHead + std::size_t(index - 1) * kEntrySize;
    if (entry + kEntrySize > file.size()) return std::nullopt;
    const std::uint32_t size = U32(file, entry + 8);
    const std::uint32_t offset = U32(file, entry + 12);
    // offset is compared first so file.size() - offset cannot wrap, and an empty picture is
    // refused.
    if (offset > file.size() || size > file.size() - offset || size == 0) return std::nullopt;
    const auto bits = file.subspan(offset, size);

    IconEntry result;
    result.cursor = type != 1;
    if (result.cursor) {
        result.hotSpotX = U16(file, entry + 4);
        result.hotSpotY = U16(file, entry + 6);
    }
    // The format is chosen by sniffing the picture's bytes; the directory's width and height are
    // never read.
    auto image = gfx::SniffImageFormat(bits) == gfx::ImageFormat::kPng ? DecodePngEntry(bits)
                                                                       : DecodeBitmapEntry(bits);
    if (!image) return std::nullopt;
    result.image = std::move(*image);
    return result;
}

}  // namespace orvane
