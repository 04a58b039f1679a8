/*
 * Tests the skin picture filters: the stack blur on raw blocks of four-byte pixels against
 * hand-worked values, its argument checks and a flat colour, then Blur, RescaleBlur and
 * AverageColor, which take and return encoded picture bytes. Test pictures are built pixel by
 * pixel with Filled, turned into PNG bytes with Png, and results are read back with Decode.
 */
#include <gtest/gtest.h>

#include <random>

#include "accounts/PlayerSkin.h"
#include "accounts/StackBlur.h"
#include "platform/gfx/ImageCodec.h"

namespace orvane {
namespace {

// On a failed decode this returns an empty image rather than the input, so a failure compares
// unequal to any real picture; on success it takes the first frame.
gfx::ArgbImage Decode(const ByteArray& bytes) {
    gfx::DecodeResult r = gfx::DecodeImage(bytes);
    return r.ok() ? r.image.frames[0].image : gfx::ArgbImage{};
}

ByteArray Png(const gfx::ArgbImage& image) {
    return gfx::EncodeImage(image, gfx::ImageFormat::kPng);
}

// Takes a plain function pointer, so only capture-less lambdas fit; it is called once per pixel,
// row by row.
gfx::ArgbImage Filled(int width, int height, std::uint32_t (*colour)(int x, int y)) {
    gfx::ArgbImage image = *gfx::ArgbImage::Create(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.At(x, y) = colour(x, y);
    }
    return image;
}

// A fixed seed gives the same block on every run; each 32-bit draw is cut to its low byte, four
// bytes per pixel.
std::vector<std::uint8_t> RandomBlock(int pixels, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> block(std::size_t(pixels) * 4);
    for (std::uint8_t& b : block) b = std::uint8_t(random());
    return block;
}

// Pins the first twelve and the last five entries of the multiplier and shift tables by position;
// entries 12 to 249 are not checked here.
TEST(StackBlur, TablesAsPublished) {
    const auto& t = kStackBlurTables;
    const std::uint16_t firstMultipliers[] = {512, 512, 456, 512, 328, 456, 335, 512, 405, 328, 271, 456};
    const std::uint8_t firstShifts[] = {9, 11, 12, 13, 13, 14, 14, 15, 15, 15, 15, 16};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(t.multipliers[i], firstMultipliers[i]) << i;
        EXPECT_EQ(t.shifts[i], firstShifts[i]) << i;
    }
    const std::uint16_t lastMultipliers[] = {267, 265, 263, 261, 259};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(t.multipliers[250 + i], lastMultipliers[i]) << 250 + i;
        EXPECT_EQ(t.shifts[250 + i], 24) << 250 + i;
    }
}

TEST(StackBlur, SmallLineByHand) {
    // Radius 1 weighs 1, 2, 1 (the first and last pixels repeat past the ends) and divides by 4;
    // every byte is a channel of its own. One row: the column pass changes nothing.
    std::vector<std::uint8_t> line = {0, 10, 200, 255, 90, 20, 100, 255, 180, 30, 0, 255};
    playerSkin.StackBlur(line, 3, 1, 1);
    // First channel of the three pixels is 0, 90, 180: (0 x 3 + 90) / 4 = 22, (0 + 180 + 180) / 4
    // = 90 and (90 + 180 x 3) / 4 = 157, rounded down; alpha 255 stays 255.
    EXPECT_EQ(line, (std::vector<std::uint8_t>{22, 12, 175, 255, 90, 20, 100, 255, 157, 27, 25, 255}));
}

TEST(StackBlur, Invariants) {
    const std::vector<std::uint8_t> original = RandomBlock(7 * 5, 1);
    // Each call copies the untouched block, so cases cannot affect one another; the span size can
    // be given shorter than the block to hit the length check.
    auto blurred = [&](int width, int height, int radius, std::size_t size) {
        std::vector<std::uint8_t> block = original;
        playerSkin.StackBlur(std::span(block.data(), size), width, height, radius);
        return block;
    };
    // Invalid arguments leave the block alone.
    EXPECT_EQ(blurred(7, 5, 0, original.size()), original);
    EXPECT_EQ(blurred(7, 5, -3, original.size()), original);
    EXPECT_EQ(blurred(0, 5, 2, original.size()), original);
    EXPECT_EQ(blurred(7, -1, 2, original.size()), original);
    EXPECT_EQ(blurred(7, 5, 2, original.size() - 1), original);  // shorter than the pixels named
    // A radius above 254 gives exactly the result of 254.
    EXPECT_EQ(blurred(7, 5, 300, original.size()), blurred(7, 5, 254, original.size()));
    // Guards that radius 1 really changes the random block, so the equalities above are not empty
    // checks.
    EXPECT_NE(blurred(7, 5, 1, original.size()), original);

    std::vector<std::uint8_t> one = {1, 2, 3, 4};
    // A single pixel has only itself to average with, so even radius 5 returns it unchanged.
    playerSkin.StackBlur(one, 1, 1, 5);
    EXPECT_EQ(one, (std::vector<std::uint8_t>{1, 2, 3, 4}));

    // A block of one colour stays as it is, whatever the radius.
    for (int radius : {1, 2, 7, 100, 254}) {
        std::vector<std::uint8_t> flat;
        // Nine by six pixels of one RGBA value; the test requires the multiply-and-shift division
        // to give each channel back exactly.
        for (int i = 0; i < 9 * 6; ++i) flat.insert(flat.end(), {255, 1, 128, 77});
        const std::vector<std::uint8_t> before = flat;
        playerSkin.StackBlur(flat, 9, 6, radius);
        EXPECT_EQ(flat, before) << radius;
    }
}

TEST(SkinFilters, BlurKeepsSizeAndFormat) {
    const gfx::ArgbImage picture =
        Filled(12, 9, [](int x, int) { return x < 6 ? 0xFFFF0000u : 0xFF0000FFu; });
    const ByteArray blurred = playerSkin.Blur(Png(picture), 1);
    ASSERT_EQ(gfx::SniffImageFormat(blurred), gfx::ImageFormat::kPng);
    const gfx::ArgbImage out = Decode(blurred);
    EXPECT_EQ(out.width, 12);
    EXPECT_EQ(out.height, 9);
    EXPECT_EQ(out.At(0, 4), 0xFFFF0000u);
    // At x 5 the neighbours are red, red, blue with weights 1, 2, 1.
    EXPECT_EQ(out.At(5, 4), gfx::MakeArgb(255, 191, 0, 63));  // (255 x 3 + 0) / 4 and its mirror
    // Radius 0 returns a picture equal to the input after the PNG round trip.
    EXPECT_EQ(Decode(playerSkin.Blur(Png(picture), 0)), picture);
    // Undecodable input gives empty bytes, not the input back.
    EXPECT_TRUE(playerSkin.Blur(ToBytes("no picture"), 1).empty());
}

TEST(SkinFilters, RescaleBlurStretchesTheTopLeftOverThePicture) {
    // Left half red, right half blue: enlarged 1.2 times, the edge moves from x 6 to about 7.2.
    const gfx::ArgbImage picture =
        Filled(12, 12, [](int x, int) { return x < 6 ? 0xFFFF0000u : 0xFF0000FFu; });
    const gfx::ArgbImage out = Decode(playerSkin.RescaleBlur(Png(picture), 1));
    ASSERT_EQ(out.width, 12);
    // With the edge near x 7.2, column 6 still lies on the red side and column 11 on the blue
    // side.
    EXPECT_EQ(out.At(6, 3), 0xFFFF0000u);
    EXPECT_EQ(out.At(11, 3), 0xFF0000FFu);
    // A divisor that leaves no pixel returns the picture unchanged.
    for (int divisor : {0, -2, 13}) EXPECT_EQ(Decode(playerSkin.RescaleBlur(Png(picture), divisor)), picture);
    EXPECT_TRUE(playerSkin.RescaleBlur(ToBytes("no picture"), 2).empty());
}

TEST(SkinFilters, AverageColor) {
    const gfx::ArgbImage halves = Filled(4, 4, [](int, int y) { return y < 2 ? 0xFFFF0000u : 0xFF0000FFu; });
    // Eight red and eight blue pixels: 255 x 8 / 16 = 127.5, truncated to 127 per channel.
    EXPECT_EQ(playerSkin.AverageColor(Png(halves)), 0x7F007Fu);  // red 127, blue 127
    EXPECT_EQ(playerSkin.AverageColor(Png(*gfx::ArgbImage::Create(5, 3))), 0u);
    // Transparent pixels count as black; half-transparent ones as their colour over black.
    const gfx::ArgbImage mixed = gfx::ArgbImage{2, 1, {0xFFFFFFFFu, 0x00FFFFFFu}};
    EXPECT_EQ(playerSkin.AverageColor(Png(mixed)), 0x7F7F7Fu);
    const gfx::ArgbImage half = gfx::ArgbImage{1, 1, {0x80C86432u}};
    EXPECT_EQ(playerSkin.AverageColor(Png(half)),
              gfx::Mul255(0x32, 128) << 16 | gfx::Mul255(0x64, 128) << 8 | gfx::Mul255(0xC8, 128));
    EXPECT_EQ(playerSkin.AverageColor({}), 0u);
    EXPECT_EQ(playerSkin.AverageColor(ToBytes("no picture")), 0u);
}

}  // namespace
}  // namespace orvane
