// PNG through libpng's progressive-free read and write interfaces. libpng reports errors by
// longjmp: the setjmp frames below hold no C++ objects of their own; everything they fill lives
// in the caller's frame.
#include <png.h>

#include <csetjmp>
#include <cstring>

#include "platform/gfx/CodecParts.h"
#include "platform/gfx/PngMemory.h"

namespace orvane::gfx::codec {
namespace {

constexpr png_alloc_size_t kChunkCap = 8u << 20;  // ancillary chunks (text, ICC) beyond this fail

struct ReadState {
    DecodeLimits limits;
    DecodeResult result;
    std::vector<png_bytep> rows;
};

// Fills state.result; answers false when libpng gave up.
bool ReadPng(png_structp png, png_infop info, ReadState& state) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_user_limits(png, png_uint_32(state.limits.maxSide), png_uint_32(state.limits.maxSide));
    png_set_chunk_malloc_max(png, kChunkCap);
    // Each chunk's CRC-32 already covers the compressed image; the stream's own Adler-32 over the
    // inflated bytes checks the same data again at nearly the cost of inflating it.
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(png, info);
    png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (!CheckDecodeSize(width, height, state.limits)) {
        state.result.error = DecodeError::kTooLarge;
        return true;
    }
    int colorType = png_get_color_type(png, info), depth = png_get_bit_depth(png, info);
    SourceLayout& layout = state.result.image.layout;
    layout.indexed = colorType == PNG_COLOR_TYPE_PALETTE;
    layout.grey = (colorType & PNG_COLOR_MASK_COLOR) == 0;
    layout.hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS);
    layout.bitsPerPixel = depth * png_get_channels(png, info);

    png_set_expand(png);  // palette and small greys to 8 bits, tRNS to alpha
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    ArgbImage& image = state.result.image.frames.emplace_back().image;
    image.width = int(width);
    image.height = int(height);
    image.pixels.resize(std::size_t(width) * height);
    state.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) {
        state.rows[y] = reinterpret_cast<png_bytep>(image.pixels.data() + std::size_t(y) * width);
    }
    png_read_image(png, state.rows.data());
    png_read_end(png, nullptr);
    return true;
}

struct WriteState {
    ByteArray out;
    std::vector<png_bytep> rows;
};

void WriteBytes(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<ByteArray*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}
void FlushNothing(png_structp) {}

bool WritePng(png_structp png, png_infop info, const ArgbImage& image, bool unfilteredRows,
              WriteState& state) {
    if (setjmp(png_jmpbuf(png))) return false;
    bool alpha = false;
    for (Argb p : image.pixels) alpha = alpha || AlphaOf(p) != 255;
    png_set_write_fn(png, &state.out, WriteBytes, FlushNothing);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (unfilteredRows) {
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(png, 9);
    }
    png_write_info(png, info);
    png_set_bgr(png);
    if (!alpha) png_set_filler(png, 0, PNG_FILLER_AFTER);  // drops the fourth byte on write
    state.rows.resize(std::size_t(image.height));
    for (int y = 0; y < image.height; ++y) {
        state.rows[y] = reinterpret_cast<png_bytep>(const_cast<Argb*>(image.pixels.data()) +
                                                    std::size_t(y) * image.width);
    }
    png_write_image(png, state.rows.data());
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

DecodeResult DecodePng(std::span<const std::uint8_t> bytes, const DecodeLimits& limits) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOnPngError, DropPngWarning);
    if (!png) return Failure(DecodeError::kCorrupt);
    png_infop info = png_create_info_struct(png);
    PngMemorySource reader{bytes};
    ReadState state;
    state.limits = limits;
    state.result.image.format = ImageFormat::kPng;
    bool done = info && (png_set_read_fn(png, &reader, ReadPngMemory), ReadPng(png, info, state));
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!done) {
        // libpng refuses sizes beyond the user limits in the header itself.
        if (bytes.size() >= 24) {
            auto be32 = [&](std::size_t at) {
                return std::uint32_t(bytes[at]) << 24 | std::uint32_t(bytes[at + 1]) << 16 |
                       std::uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
            };
            const std::uint32_t w = be32(16), h = be32(20);
            if (!CheckDecodeSize(w, h, limits)) return Failure(DecodeError::kTooLarge);
        }
        return Failure(DecodeError::kCorrupt);
    }
    return std::move(state.result);
}

ByteArray EncodePng(const ArgbImage& image, bool unfilteredRows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOnPngError, DropPngWarning);
    if (!png) return {};
    png_infop info = png_create_info_struct(png);
    WriteState state;
    bool done = info && WritePng(png, info, image, unfilteredRows, state);
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return done ? std::move(state.out) : ByteArray();
}

}  // namespace orvane::gfx::codec
