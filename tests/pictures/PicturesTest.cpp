/*
 * Checks the embedded pictures against a table of names, sizes and formats. Each picture must
 * decode with gfx::DecodeImage to its listed format, and every frame must have the listed size.
 * The set of embedded names must equal the table exactly. The background must be an animated GIF
 * whose loop count is zero, which in GIF means it repeats forever.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "ProgramPictures.h"
#include "platform/gfx/ImageCodec.h"

namespace orvane::pictures {
namespace {

// One row per embedded picture: its lookup name, pixel size and container format.
struct Expected {
    std::string_view name;
    int width;
    int height;
    gfx::ImageFormat format;
};

// Shorthand for the format most rows use.
constexpr auto kPng = gfx::ImageFormat::kPng;
// The sizes the main window's pages are laid out for.
constexpr Expected kExpected[] = {
    {"logo", 383, 365, kPng},
    {"grassBlock", 300, 300, kPng},
    {"playerFace", 500, 500, gfx::ImageFormat::kJpeg},
    {"officialShield", 227, 168, kPng},
    {"otherLoginSquares", 570, 538, kPng},
    {"downloadArrow", 80, 70, kPng},
    {"pixelTick", 308, 312, kPng},
    {"crossShield", 106, 117, kPng},
    {"book", 176, 133, kPng},
    {"commandBlock", 333, 333, kPng},
    {"creeperFace", 256, 256, kPng},
    {"leatherTunic", 272, 245, kPng},
    {"threeRings", 295, 82, kPng},
    {"addAccountFace", 218, 213, kPng},
    {"deleteAccountFace", 218, 213, kPng},
    {"redstoneTorch", 203, 287, kPng},
    {"backKey", 74, 42, kPng},
    {"backKeyHover", 74, 42, kPng},
    {"downloadVersion", 354, 200, kPng},
    {"downloadVersionHover", 354, 200, kPng},
    {"testSource", 247, 177, kPng},
    {"testSourceHover", 247, 177, kPng},
    {"hideActions", 227, 115, kPng},
    {"hideActionsHover", 227, 115, kPng},
    {"downloadStatus", 299, 200, kPng},
    {"downloadStatusHover", 299, 200, kPng},
    {"background", 476, 476, gfx::ImageFormat::kGif},
};

TEST(Pictures, EachDecodesAtItsSize) {
    for (const Expected& expected : kExpected) {
        // Names the picture in any failure raised inside this iteration.
        SCOPED_TRACE(std::string(expected.name));
        const auto bytes = PictureBytes(expected.name);
        // Unknown names return empty bytes (checked in the next test), so empty bytes here mean
        // the name is not embedded.
        ASSERT_FALSE(bytes.empty());
        const auto decoded = gfx::DecodeImage(bytes);
        ASSERT_TRUE(decoded.ok());
        EXPECT_EQ(decoded.image.format, expected.format);
        // Every frame is checked, so an animation with one frame of a different size fails too.
        for (const auto& frame : decoded.image.frames) {
            EXPECT_EQ(frame.image.width, expected.width);
            EXPECT_EQ(frame.image.height, expected.height);
        }
    }
}

TEST(Pictures, CarriesExactlyTheListedOnes) {
    std::set<std::string_view> listed;
    // Comparing sets catches both a missing and an extra picture; a name listed twice in the table
    // would collapse into one entry.
    for (const Expected& expected : kExpected) listed.insert(expected.name);
    std::set<std::string_view> carried;
    for (const EmbeddedPicture& picture : AllPictures()) carried.insert(picture.name);
    EXPECT_EQ(carried, listed);
    EXPECT_TRUE(PictureBytes("noSuchPicture").empty());
}

TEST(Pictures, BackgroundIsAnimated) {
    const auto decoded = gfx::DecodeImage(PictureBytes("background"));
    ASSERT_TRUE(decoded.ok());
    // More than one frame is required, otherwise indexing frames[1] below would not be valid.
    EXPECT_GT(decoded.image.frames.size(), 1u);
    EXPECT_EQ(decoded.image.loopCount, 0);
    // The first two frames must differ, so the animation is not the same image repeated.
    EXPECT_NE(decoded.image.frames[0].image, decoded.image.frames[1].image);
}

}  // namespace
}  // namespace orvane::pictures
