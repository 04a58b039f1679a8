// Background files: a 4K animation is shown with its frames decoded one at a time; a picture
// beyond the caps and a file beyond the read bound are refused.
#include <gtest/gtest.h>

#include <unistd.h>

#include "PersonaliseFixture.h"
#include "TestPictures.h"
#include "ui/controls/Picture.h"

namespace orvane {
namespace {

using testing::PersonaliseTest;

TEST_F(PersonaliseTest, AFourKAnimationIsShownFrameByFrame) {
    const std::string path =
        WriteRaw("4k.gif", testing::EncodedPicture(3840, 2160, gfx::ImageFormat::kGif, 3));
    std::optional<ByteArray> bytes = ReadBackgroundPicture(path);
    ASSERT_TRUE(bytes);
    std::optional<Picture> picture = Picture::FromBytes(*bytes);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Size(), (gfx::Size{3840, 2160}));
    ASSERT_EQ(picture->FrameCount(), 3);
    for (int frame : {2, 0, 1}) {
        const gfx::Surface* shown = picture->Frame(frame);
        ASSERT_NE(shown, nullptr) << frame;
        EXPECT_EQ(shown->Pixel(3839, 2159) & 0xFFFFFFu, 0x204060u + std::uint32_t(frame * 0x100)) << frame;
    }
}

TEST_F(PersonaliseTest, PicturesBeyondTheCapsOrTheReadBoundAreRefused) {
    EXPECT_TRUE(ReadBackgroundPicture(
        WriteRaw("wide.gif", testing::EncodedPicture(4096, 4, gfx::ImageFormat::kGif))));
    EXPECT_FALSE(ReadBackgroundPicture(
        WriteRaw("wider.gif", testing::EncodedPicture(4097, 4, gfx::ImageFormat::kGif))));
    EXPECT_FALSE(ReadBackgroundPicture(
        WriteRaw("tall.png", testing::EncodedPicture(4, 4097, gfx::ImageFormat::kPng))));
    EXPECT_FALSE(ReadBackgroundPicture(WriteRaw("empty.gif", "")));

    // A file one byte over the bound (sparse: no disk is spent) is not read at all.
    const std::string big = WriteRaw("big.gif", testing::EncodedPicture(8, 8, gfx::ImageFormat::kGif));
    ASSERT_EQ(truncate(big.c_str(), off_t(kMaxMediaFileBytes) + 1), 0);
    EXPECT_FALSE(ReadBackgroundPicture(big));
    EXPECT_FALSE(ReadMediaFile(big));
}

}  // namespace
}  // namespace orvane
