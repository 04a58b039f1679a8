// Image lists and the picture routines they use.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/gfx/ArgbImage.h"
#include "platform/gfx/ImageCodec.h"
#include "ui/core/ImageRoutines.h"
#include "ui/core/UiImageList.h"

namespace orvane {
namespace {

// Asks the colour function for each pixel, row by row; the dereference assumes Create succeeds for
// the small sizes used here.
gfx::ArgbImage Picture(int width, int height, const std::function<gfx::Argb(int, int)>& colour) {
    gfx::ArgbImage image = *gfx::ArgbImage::Create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.At(x, y) = colour(x, y);
    return image;
}

// Encodes as PNG and copies the bytes into the vector form that AddFromBytes takes.
std::vector<std::uint8_t> Png(const gfx::ArgbImage& image) {
    const ByteArray bytes = gfx::EncodeImage(image, gfx::ImageFormat::kPng);
    return {bytes.begin(), bytes.end()};
}

// Indexes returned by AddFromBytes start at one and grow by one with each picture taken; bytes
// that fail return zero and leave the count alone, as the end of this test checks.
TEST(UiImageList, PicturesAreScaledToTheListSize) {
    UiImageList list;
    EXPECT_FALSE(list.GetHandle());
    ASSERT_TRUE(list.Create(32, 32));
    const auto small = Png(Picture(16, 16, [](int, int) { return 0xFF00FF00; }));
    // The 64 by 48 picture is red on its left half and blue on its right, so a crop to 32 by 32
    // from the left would show red at both sample points below.
    const auto wide = Png(Picture(64, 48, [](int x, int) { return x < 32 ? 0xFFFF0000 : 0xFF0000FF; }));
    EXPECT_EQ(list.AddFromBytes(small), 1);
    EXPECT_EQ(list.AddFromBytes(wide), 2);
    for (int i = 1; i <= 2; ++i) {
        ASSERT_TRUE(list.GetImage(i));
        EXPECT_EQ(list.GetImage(i)->size(), (gfx::Size{32, 32}));
    }
    EXPECT_EQ(list.GetImage(1)->Pixel(0, 0), 0xFF00FF00u);
    EXPECT_EQ(list.GetImage(1)->Pixel(31, 31), 0xFF00FF00u);
    // Stretched, not cropped: both halves remain.
    EXPECT_EQ(list.GetImage(2)->Pixel(2, 16), 0xFFFF0000u);
    EXPECT_EQ(list.GetImage(2)->Pixel(29, 16), 0xFF0000FFu);
    // Zero, one past the count and negatives all give no picture.
    for (int bad : {0, 3, -1}) EXPECT_EQ(list.GetImage(bad), nullptr) << bad;
    EXPECT_EQ(list.AddFromBytes({}), 0);
    const std::uint8_t junk[] = {1, 2, 3, 4, 5};
    EXPECT_EQ(list.AddFromBytes(junk), 0);
    EXPECT_EQ(list.Count(), 2);
}

TEST(UiImageList, PicturesDecodedOnUseMatchThoseDecodedAtOnce) {
    UiImageList atOnce, onUse;
    atOnce.Create(32, 32);
    onUse.Create(32, 32);
    // Half-transparent red and a blue that drops by one per row make any difference in scaling or
    // alpha handling between the two paths show up pixel by pixel.
    const auto wide = Png(
        Picture(64, 48, [](int x, int y) { return x < 32 ? 0x80FF0000 : 0xFF0000FF - std::uint32_t(y); }));
    const std::uint8_t junk[] = {1, 2, 3, 4, 5};
    ASSERT_EQ(atOnce.AddFromBytes(wide), 1);
    // AddFromBytesOnUse hands out an index even for bytes that will not decode (junk gets 2),
    // while empty bytes are refused with zero, just as AddFromBytes refuses them.
    EXPECT_EQ(onUse.AddFromBytesOnUse(wide), 1);
    EXPECT_EQ(onUse.AddFromBytesOnUse(junk), 2);
    EXPECT_EQ(onUse.AddFromBytesOnUse({}), 0);
    // First asked through a copy, which has no canvas of its own: both see the same picture.
    const UiImageList copy = onUse;
    const gfx::Surface* picture = copy.GetImage(1);
    ASSERT_TRUE(picture);
    EXPECT_EQ(onUse.GetImage(1), picture);
    EXPECT_EQ(picture->size(), (gfx::Size{32, 32}));
    // Every pixel of the picture decoded on use must equal the one from the list that decoded at
    // once.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(picture->Pixel(x, y), atOnce.GetImage(1)->Pixel(x, y)) << x << "," << y;
    // Damaged bytes keep their place in the count but give no picture.
    EXPECT_EQ(onUse.GetImage(2), nullptr);
    EXPECT_EQ(onUse.Count(), 2);
}

TEST(UiImageList, ShrinkingDoesNotAlias) {
    UiImageList list;
    list.Create(32, 32);
    // One-pixel black and white checks: a sampling shrink would pick all black or all white.
    const auto checks = Picture(256, 256, [](int x, int y) { return (x + y) % 2 ? 0xFFFFFFFF : 0xFF000000; });
    const gfx::Surface source = gfx::ToSurface(checks);
    ASSERT_EQ(list.AddImage(&source), 1);
    // 256 to 32 is a factor of eight, so each target pixel covers 64 source pixels, half black and
    // half white; averaging gives red near 128, and the tolerance of 24 allows for the filter's
    // reach past each block.
    for (int y = 0; y < 32; y += 5)
        for (int x = 0; x < 32; x += 5) {
            const unsigned grey = gfx::RedOf(list.GetImage(1)->Pixel(x, y));
            EXPECT_NEAR(grey, 128, 24) << x << "," << y;
        }
}

TEST(UiImageList, OutsidePicturesHaveASizeCap) {
    // One pixel wider than kMaxPictureSide is refused and exactly kMaxPictureSide is accepted, so
    // the cap includes its own value.
    const auto huge = Png(Picture(kMaxPictureSide + 1, 1, [](int, int) { return 0xFF000000; }));
    EXPECT_FALSE(LoadImageFromBytes(huge));
    const auto fits = Png(Picture(kMaxPictureSide, 1, [](int, int) { return 0xFF000000; }));
    EXPECT_TRUE(LoadImageFromBytes(fits));
}

TEST(UiImageList, BorrowingAHandle) {
    UiImageList owner, borrower, never;
    const ImageListHandle handle = owner.Create(8, 8);
    const gfx::Surface dot = *gfx::Surface::Create(1, 1);
    owner.AddImage(&dot);
    borrower.Create(4, 4);
    // Attaching an empty handle fails and keeps the borrower's own 4 by 4 list.
    EXPECT_FALSE(borrower.AttachHandle({}));
    EXPECT_EQ(borrower.Width(), 4);
    EXPECT_FALSE(never.DetachHandle());
    // While attached, the borrower reports the owner's size and pictures; detaching brings back
    // its own 4 by 4 list.
    ASSERT_TRUE(borrower.AttachHandle(handle));
    EXPECT_EQ(borrower.Width(), 8);
    EXPECT_EQ(borrower.Count(), 1);
    EXPECT_TRUE(borrower.DetachHandle());
    EXPECT_EQ(borrower.Width(), 4);
    // A copy shares the pictures; the list behind a dead handle is no list.
    UiImageList copy = owner;
    EXPECT_EQ(copy.GetImage(1), owner.GetImage(1));
    auto gone = std::make_unique<UiImageList>();
    const ImageListHandle goneHandle = gone->Create(2, 2);
    // Destroying the list behind goneHandle leaves that handle unusable for attaching.
    gone.reset();
    EXPECT_FALSE(borrower.AttachHandle(goneHandle));
}

TEST(UiImageList, DrawImageAlpha) {
    const gfx::Surface image = gfx::ToSurface(Picture(4, 4, [](int, int) { return 0xFFC08040; }));
    struct Case {
        std::optional<unsigned> alpha;
        unsigned expectedAlpha;
    };
    // No alpha draws the same as 255; each other alpha comes through as the drawn pixel's alpha,
    // within one step.
    for (const Case k : {Case{std::nullopt, 255}, Case{255u, 255}, Case{128u, 128}, Case{0u, 0}}) {
        gfx::Surface target = *gfx::Surface::Create(4, 4);
        DrawImageAlpha(target, image, {0, 0, 4, 4}, k.alpha);
        EXPECT_NEAR(gfx::AlphaOf(target.Pixel(1, 1)), k.expectedAlpha, 1) << k.alpha.value_or(999);
    }
}

}  // namespace
}  // namespace orvane
