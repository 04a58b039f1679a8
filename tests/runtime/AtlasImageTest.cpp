/*
 * Checks that DecodeAtlas turns PNG bytes into exactly the BGRA words that libpng's simplified
 * reader produces. NoisePng writes a random picture through libpng into a byte vector, using the
 * Append write callback. The picture has a chosen colour type, bit depth, tRNS, gAMA, sRGB and
 * interlace setting. SimplifiedRead decodes the same bytes with png_image into one 32-bit word per
 * pixel, and that result is what the tests expect. The tests compare both decoders over every
 * generated kind and over the default theme's atlas file. They also check that empty, truncated or
 * bit-flipped bytes yield no atlas.
 */
#include "runtime/AtlasImage.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "runtime/RuntimeFiles.h"

namespace orvane::runtime {
namespace {

// One combination of header and ancillary chunks for NoisePng; colorType and depth go straight to
// png_set_IHDR, so they must be a pair libpng accepts for writing.
struct PngKind {
    int colorType;
    int depth;
    bool transparent;  // a tRNS chunk
    double gamma;      // 0: no gAMA chunk
    bool srgb;         // an sRGB chunk
    bool interlaced;
};

// Text streamed after failing assertions so the failing kind can be told apart; std::to_string
// prints gamma with six decimals, e.g. 1/2.2 as 0.454545.
std::string Describe(const PngKind& k) {
    return "type " + std::to_string(k.colorType) + " depth " + std::to_string(k.depth) +
           (k.transparent ? " tRNS" : "") + " gamma " + std::to_string(k.gamma) + (k.srgb ? " sRGB" : "") +
           (k.interlaced ? " interlaced" : "");
}

// libpng's write callback: the io pointer is the vector given to png_set_write_fn, so every block
// libpng emits is appended in order and the vector ends as the whole file.
void Append(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

// A picture of noise of the given kind, written through libpng.
std::vector<std::uint8_t> NoisePng(const PngKind& k, int width, int height, unsigned seed) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports write errors by longjmp back here; the structs are freed and an empty vector
    // returned, which the test treats as a failed write.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, Append, nullptr);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), k.depth, k.colorType,
                 k.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::mt19937 random(seed);
    if (k.colorType == PNG_COLOR_TYPE_PALETTE) {
        // 2^depth random colours, e.g. 16 at depth 4, so every index a pixel byte can hold has an
        // entry.
        std::vector<png_color> palette(std::size_t(1) << k.depth);
        for (png_color& c : palette) c = {png_byte(random()), png_byte(random()), png_byte(random())};
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
        if (k.transparent) {
            // Alpha is given for only half the palette plus one, e.g. 9 of 16 entries, so the
            // readers must also handle indexes with no tRNS value.
            std::vector<png_byte> alphas(palette.size() / 2 + 1);
            for (png_byte& a : alphas) a = png_byte(random());
            png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
        }
    } else if (k.transparent) {
        // top is the largest sample at this depth, e.g. 3 at depth 2; masking keeps each key
        // component within range, so at depth 1 the key becomes red 1, green 0, blue 1, gray 1.
        const png_uint_16 top = png_uint_16((1u << k.depth) - 1);
        png_color_16 key{0, png_uint_16(1 & top), png_uint_16(2 & top), png_uint_16(3 & top),
                         png_uint_16(1 & top)};
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    if (k.gamma != 0) png_set_gAMA(png, info, k.gamma);
    if (k.srgb) png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    png_write_info(png, info);
    // Samples per pixel; palette and gray both carry one.
    const int channels = k.colorType == PNG_COLOR_TYPE_RGB_ALPHA    ? 4
                         : k.colorType == PNG_COLOR_TYPE_RGB        ? 3
                         : k.colorType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                    : 1;
    // Packed row length rounded up to whole bytes: 37 gray pixels at depth 1 need (37 + 7) / 8 = 5
    // bytes, 37 RGBA pixels at depth 16 need 2368 bits = 296 bytes.
    const std::size_t rowBytes = (std::size_t(width) * channels * k.depth + 7) / 8;
    std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(height),
                                            std::vector<png_byte>(rowBytes));
    for (auto& row : rows)
        for (png_byte& b : row) b = png_byte(random() % 8 == 0 ? 1 : random());
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());
    // png_write_image sets up the Adam7 passes itself, so the same full rows serve interlaced and
    // plain kinds.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// What libpng's simplified reader gives as BGRA words.
std::vector<std::uint32_t> SimplifiedRead(const std::vector<std::uint8_t>& bytes) {
    // version must be set and the rest zeroed before begin_read; the format is chosen only after
    // the header is read, so every input kind is converted to 8-bit BGRA with libpng's own gamma
    // and 16-bit handling.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
    image.format = PNG_FORMAT_BGRA;
    std::vector<std::uint32_t> pixels(std::size_t(image.width) * image.height);
    // Row stride 0 means packed rows of width × 4 bytes; any failure here or at begin yields an
    // empty vector, which the test rejects.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    return pixels;
}

// Each kind is written as 37 × 11 noise with its own increasing seed, and DecodeAtlas must match
// the simplified reader word for word.
TEST(AtlasImage, EveryKindOfPngGivesTheSimplifiedReadersPixels) {
    // Gamma and 16-bit samples are converted as that reader converts them.
    std::vector<PngKind> kinds;
    const std::pair<int, std::vector<int>> depths[] = {{PNG_COLOR_TYPE_GRAY, {1, 2, 4, 8, 16}},
                                                       {PNG_COLOR_TYPE_PALETTE, {1, 2, 4, 8}},
                                                       {PNG_COLOR_TYPE_RGB, {8, 16}},
                                                       {PNG_COLOR_TYPE_GRAY_ALPHA, {8, 16}},
                                                       {PNG_COLOR_TYPE_RGB_ALPHA, {8, 16}}};
    for (const auto& [type, list] : depths)
        for (int depth : list)
            for (bool transparent : {false, true}) {
                // Colour types with an alpha channel cannot also carry tRNS, so that pairing is
                // skipped.
                if (transparent && (type & PNG_COLOR_MASK_ALPHA)) continue;
                // Gamma 0 writes no gAMA chunk; the others include two values that differ only
                // slightly from each other, plus linear and 0.8, each both interlaced and not.
                for (double gamma : {0.0, 1 / 2.2, 0.45455, 1.0, 0.8})
                    for (bool interlaced : {false, true})
                        kinds.push_back({type, depth, transparent, gamma, false, interlaced});
                // One sRGB kind per combination, with no gAMA and no interlacing.
                kinds.push_back({type, depth, transparent, 0.0, true, false});
            }
    unsigned seed = 1;
    for (const PngKind& kind : kinds) {
        const std::vector<std::uint8_t> bytes = NoisePng(kind, 37, 11, seed++);
        ASSERT_FALSE(bytes.empty()) << Describe(kind);
        const std::vector<std::uint32_t> expected = SimplifiedRead(bytes);
        ASSERT_FALSE(expected.empty()) << Describe(kind);
        const std::optional<AtlasImage> atlas = DecodeAtlas(bytes);
        ASSERT_TRUE(atlas) << Describe(kind);
        EXPECT_EQ(atlas->width, 37);
        EXPECT_EQ(atlas->height, 11);
        EXPECT_EQ(atlas->argb, expected) << Describe(kind);
    }
}

TEST(AtlasImage, TheDefaultThemesAtlasGivesTheSimplifiedReadersPixels) {
    // The path comes from a build macro; an empty read means the file was not found, so the test
    // stops before decoding.
    const std::vector<std::uint8_t> bytes = test::ReadFileBytes(ORVANE_DEFAULT_THEME_ATLAS);
    ASSERT_FALSE(bytes.empty());
    const std::optional<AtlasImage> atlas = DecodeAtlas(bytes);
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->argb, SimplifiedRead(bytes));
}

TEST(AtlasImage, DamagedOrCutBytesAreNoAtlas) {
    const std::vector<std::uint8_t> good =
        NoisePng({PNG_COLOR_TYPE_RGB_ALPHA, 8, false, 0, false, false}, 20, 9, 7);
    ASSERT_TRUE(DecodeAtlas(good));
    EXPECT_FALSE(DecodeAtlas({}));
    // Only the first half of the file: the header chunks survive but the pixel data is cut short.
    EXPECT_FALSE(DecodeAtlas(std::span(good).first(good.size() / 2)));
    // A byte of the compressed pixels changed: its chunk's CRC no longer matches.
    const std::size_t idat = std::string(good.begin(), good.end()).find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    std::vector<std::uint8_t> damaged = good;
    damaged[idat + 12] ^= 0x10;
    EXPECT_FALSE(DecodeAtlas(damaged));
}

}  // namespace
}  // namespace orvane::runtime
