#include "runtime/AtlasImage.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "platform/gfx/PngMemory.h"

namespace orvane::runtime {

// Read with libpng's own steps, in the order its simplified reader takes them for BGRA output
// (so every pack's pixels stay what that reader gave, gamma and 16-bit samples included), except
// that the zlib stream's Adler-32 is not checked: each chunk's CRC-32 already covers the data.
// An interlaced picture with 16-bit samples, which that reader reads through a row of its own,
// is still read by it.
struct AtlasReader::Png {
    explicit Png(std::span<const std::uint8_t> bytes) : source{bytes} {}
    ~Png() { Close(); }
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;

    // libpng's memory goes back as soon as the pixels are read.
    void Close() {
        if (reader) png_destroy_read_struct(&reader, info ? &info : nullptr, nullptr);
        reader = nullptr;
        info = nullptr;
        png_image_free(&image);
    }

    gfx::PngMemorySource source;
    png_structp reader = nullptr;  // the step-by-step reader, or
    png_infop info = nullptr;
    png_image image{};  // libpng's simplified reader
    bool simplified = false;
    bool read = false;
    int passes = 1;
};

namespace {

enum class Opened { kSteps, kFailed, kSimplifiedReader };

// The header and the transforms. Nothing here owns memory that a long jump would leak.
Opened OpenSteps(png_structp png, png_infop info, png_uint_32& width, png_uint_32& height, int& passes) {
    if (setjmp(png_jmpbuf(png))) return Opened::kFailed;
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_set_benign_errors(png, 1);
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    if (width == 0 || height == 0 || width > kMaxAtlasSide || height > kMaxAtlasSide) return Opened::kFailed;
    const int colorType = png_get_color_type(png, info);
    const bool sixteenBits = png_get_bit_depth(png, info) == 16;
    if (sixteenBits && png_get_interlace_type(png, info) != PNG_INTERLACE_NONE)
        return Opened::kSimplifiedReader;
    const bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS);

    png_set_expand(png);
    if ((colorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
    // A file without its own gamma is taken as sRGB, or as linear when its samples have 16 bits.
    png_set_alpha_mode_fixed(png, PNG_ALPHA_PNG, sixteenBits ? PNG_GAMMA_LINEAR : PNG_DEFAULT_sRGB);
    if (sixteenBits) png_set_scale_16(png);
    if (!alpha) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_alpha_mode_fixed(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
    png_set_bgr(png);
    passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_bit_depth(png, info) != 8 || png_get_channels(png, info) != 4) return Opened::kFailed;
    return Opened::kSteps;
}

// The pixels, after OpenSteps. Nothing here owns memory either.
bool ReadRows(png_structp png, std::uint32_t* argb, png_uint_32 width, png_uint_32 height, int passes) {
    if (setjmp(png_jmpbuf(png))) return false;
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(png, reinterpret_cast<png_bytep>(argb + std::size_t{y} * width), nullptr);
    return true;
}

}  // namespace

AtlasReader::AtlasReader(std::unique_ptr<Png> png) : png_(std::move(png)) {}
AtlasReader::AtlasReader(AtlasReader&&) noexcept = default;
AtlasReader& AtlasReader::operator=(AtlasReader&&) noexcept = default;
AtlasReader::~AtlasReader() = default;

std::optional<AtlasReader> AtlasReader::Open(std::span<const std::uint8_t> png) {
    if (png.empty()) return std::nullopt;
    auto state = std::make_unique<Png>(png);
    state->reader =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, gfx::JumpOnPngError, gfx::DropPngWarning);
    if (!state->reader) return std::nullopt;
    state->info = png_create_info_struct(state->reader);
    if (!state->info) return std::nullopt;
    png_set_read_fn(state->reader, &state->source, gfx::ReadPngMemory);
    png_uint_32 width = 0, height = 0;
    switch (OpenSteps(state->reader, state->info, width, height, state->passes)) {
        case Opened::kFailed:
            return std::nullopt;
        case Opened::kSimplifiedReader:
            state->Close();
            state->simplified = true;
            state->image.version = PNG_IMAGE_VERSION;
            if (!png_image_begin_read_from_memory(&state->image, png.data(), png.size())) return std::nullopt;
            // BGRA bytes are 0xAARRGGBB words on this little-endian machine.
            state->image.format = PNG_FORMAT_BGRA;
            break;
        case Opened::kSteps:
            break;
    }
    AtlasReader reader(std::move(state));
    reader.width_ = static_cast<int>(width);
    reader.height_ = static_cast<int>(height);
    return reader;
}

bool AtlasReader::ReadInto(std::uint32_t* argb) {
    if (!png_ || png_->read || !argb) return false;
    png_->read = true;
    const bool done = png_->simplified ? png_image_finish_read(&png_->image, nullptr, argb, 0, nullptr) != 0
                                       : ReadRows(png_->reader, argb, static_cast<png_uint_32>(width_),
                                                  static_cast<png_uint_32>(height_), png_->passes);
    png_->Close();
    return done;
}

std::optional<AtlasImage> AtlasReader::ReadImage() {
    AtlasImage atlas;
    atlas.width = width_;
    atlas.height = height_;
    atlas.argb.resize(std::size_t(width_) * height_);
    if (!ReadInto(atlas.argb.data())) return std::nullopt;
    return atlas;
}

std::optional<AtlasImage> DecodeAtlas(std::span<const std::uint8_t> png) {
    auto reader = AtlasReader::Open(png);
    if (!reader) return std::nullopt;
    return reader->ReadImage();
}

}  // namespace orvane::runtime
