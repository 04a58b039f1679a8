#include "runtime/AtlasImage.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "platform/gfx/PngMemory.h"

namespace orvane::runtime {

namespace {

// Read with libpng's own steps, in the order its simplified reader takes them for BGRA output
// (so every pack's pixels stay what that reader gave, gamma and 16-bit samples included), except
// that the zlib stream's Adler-32 is not checked: each chunk's CRC-32 already covers the data.
// An interlaced picture with 16-bit samples, which that reader reads through a row of its own,
// is still read by it.

enum class ReadResult { kDone, kFailed, kSimplifiedReader };

// The whole read. Nothing here owns memory that a long jump would leak: the atlas is made before
// the first row is read.
ReadResult Read(png_structp png, png_infop info, AtlasImage& atlas) {
    if (setjmp(png_jmpbuf(png))) return ReadResult::kFailed;
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_set_benign_errors(png, 1);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (width == 0 || height == 0 || width > kMaxAtlasSide || height > kMaxAtlasSide)
        return ReadResult::kFailed;
    const int colorType = png_get_color_type(png, info);
    const bool sixteenBits = png_get_bit_depth(png, info) == 16;
    if (sixteenBits && png_get_interlace_type(png, info) != PNG_INTERLACE_NONE)
        return ReadResult::kSimplifiedReader;
    const bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS);

    png_set_expand(png);
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    // A file without its own gamma is taken as sRGB, or as linear when its samples have 16 bits.
    png_set_alpha_mode_fixed(png, PNG_ALPHA_PNG, sixteenBits ? PNG_GAMMA_LINEAR : PNG_DEFAULT_sRGB);
    if (sixteenBits) png_set_scale_16(png);
    if (!alpha) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_alpha_mode_fixed(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
    png_set_bgr(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_bit_depth(png, info) != 8 || png_get_channels(png, info) != 4) return ReadResult::kFailed;

    atlas.width = static_cast<int>(width);
    atlas.height = static_cast<int>(height);
    atlas.argb.resize(std::size_t{width} * height);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, reinterpret_cast<png_bytep>(atlas.argb.data() + std::size_t{y} * width),
                         nullptr);
    return ReadResult::kDone;
}

std::optional<AtlasImage> ReadSimplified(std::span<const std::uint8_t> png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return std::nullopt;
    // BGRA bytes are 0xAARRGGBB words on this little-endian machine.
    image.format = PNG_FORMAT_BGRA;
    AtlasImage atlas;
    atlas.width = static_cast<int>(image.width);
    atlas.height = static_cast<int>(image.height);
    atlas.argb.resize(std::size_t{image.width} * image.height);
    if (!png_image_finish_read(&image, nullptr, atlas.argb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return atlas;
}

}  // namespace

std::optional<AtlasImage> DecodeAtlas(std::span<const std::uint8_t> png) {
    if (png.empty()) return std::nullopt;
    png_structp reader =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, gfx::JumpOnPngError, gfx::DropPngWarning);
    if (!reader) return std::nullopt;
    png_infop info = png_create_info_struct(reader);
    gfx::PngMemorySource source{png};
    AtlasImage atlas;
    ReadResult result = ReadResult::kFailed;
    if (info) {
        png_set_read_fn(reader, &source, gfx::ReadPngMemory);
        result = Read(reader, info, atlas);
    }
    png_destroy_read_struct(&reader, info ? &info : nullptr, nullptr);
    if (result == ReadResult::kSimplifiedReader) return ReadSimplified(png);
    if (result == ReadResult::kFailed) return std::nullopt;
    return atlas;
}

}  // namespace orvane::runtime
