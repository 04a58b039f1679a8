/*
 * Checks image decoding and encoding through DecodeImage, EncodeImage and GifFrames, using fixture
 * files read by Fixture and byte arrays built or patched in the test. Decoded PNG, GIF and JPEG
 * pictures are compared with known pixels, then re-encoded and decoded again to check that they
 * survive. The GIF tests also patch each frame's disposal and compare frame-at-a-time decoding
 * with the whole decode. Further cases overwrite size fields or repeat scans to check that
 * oversized or endless inputs are refused, and that empty, unknown or truncated input reports its
 * own error.
 */
#include "platform/gfx/ImageCodec.h"

#include <gtest/gtest.h>

#include "platform/fs/Files.h"
#include "platform/gfx/GifFrames.h"

namespace orvane::gfx {
namespace {

// Reads a file from the gfx directory under ORVANE_FIXTURES_DIR. A missing file yields an empty
// array, which DecodeImage reports as kEmpty, so the failure shows in MustDecode.
ByteArray Fixture(const char* name) {
    auto text = files::ReadFile(std::string(ORVANE_FIXTURES_DIR) + "/gfx/" + name);
    return text ? ToBytes(*text) : ByteArray();
}

// Checks the decode with EXPECT, so a failure is recorded with the error's number while the test
// goes on with the (possibly empty) image.
DecodedImage MustDecode(const ByteArray& bytes) {
    DecodeResult r = DecodeImage(bytes);
    EXPECT_TRUE(r.ok()) << int(r.error);
    return r.image;
}

// Decodes a fixture, re-encodes it in `format` and decodes that again: every frame must match.
TEST(Codec, PngVariantsSurviveARoundTrip) {
    struct Case {
        const char* file;
        int width, height;
        std::vector<std::pair<Point, Argb>> pixels;  // straight ARGB expected after decoding
    };
    const Case cases[] = {
        {"palette_trns.png",
         4,
         4,
         {{{0, 0}, 0xFFFF0000}, {{1, 0}, 0x8000FF00}, {{2, 0}, 0x000000FF}, {{3, 0}, 0xFFFFFFFF}}},
        {"rgba16.png",
         3,
         2,
         {{{0, 0}, 0xFFFF0000}, {{1, 0}, 0x80008000}, {{0, 1}, 0xFF12569A}, {{2, 1}, 0xFF000000}}},
        {"grey.png", 5, 3, {{{0, 0}, 0xFF000000}, {{1, 0}, 0xFF3C3C3C}, {{4, 2}, 0xFF040404}}},
        {"interlaced.png",
         9,
         9,
         {{{0, 0}, 0xFF000000}, {{8, 0}, 0xFFE00000}, {{3, 5}, 0xFF548C0F}, {{8, 8}, 0xFFE0E040}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        DecodedImage first = MustDecode(Fixture(c.file));
        ASSERT_EQ(first.frames.size(), 1u);
        const ArgbImage& image = first.frames[0].image;
        ASSERT_EQ(image.width, c.width);
        ASSERT_EQ(image.height, c.height);
        for (auto [p, argb] : c.pixels) {
            Argb got = image.At(p.x, p.y);
            // A fully transparent pixel's colour carries no meaning.
            if (AlphaOf(argb) == 0) got &= 0xFF000000;
            EXPECT_EQ(got, AlphaOf(argb) == 0 ? 0u : argb) << p.x << "," << p.y << std::hex << " got " << got;
        }
        // Re-encoding as PNG and BMP and decoding again must reproduce every pixel exactly,
        // including pictures that came from 16-bit and indexed files.
        for (ImageFormat format : {ImageFormat::kPng, ImageFormat::kBmp}) {
            DecodedImage again = MustDecode(EncodeImage(image, format));
            EXPECT_EQ(again.frames[0].image, image) << "format " << int(format);
        }
        // With pngUnfilteredRows set, the encoded file must still decode to the same pixels.
        const DecodedImage unfiltered =
            MustDecode(EncodeImage(image, ImageFormat::kPng, {.pngUnfilteredRows = true}));
        EXPECT_EQ(unfiltered.frames[0].image, image) << "unfiltered rows";
    }
    EXPECT_TRUE(MustDecode(Fixture("palette_trns.png")).layout.indexed);
    // Four channels of 16 bits give 64 bits per pixel.
    EXPECT_EQ(MustDecode(Fixture("rgba16.png")).layout.bitsPerPixel, 64);
}

// A graphic-control block of the wrong length is ignored: the frame keeps the defaults (no
// delay, nothing transparent) instead of whatever the decoder's stack held.
TEST(Codec, AGifControlBlockOfTheWrongLengthIsIgnored) {
    // Built by hand: header, a two-colour global table, a graphic-control extension whose length
    // byte says 5 instead of the usual 4, one 1 × 1 frame, and the trailer.
    const ByteArray gif = {
        'G',  'I',  'F',  '8',  '9',  'a',  1, 0, 1, 0, 0x80, 0, 0,  // 1 x 1, two global colours
        0xFF, 0,    0,    0,    0,    0xFF,                          // red, blue
        0x21, 0xF9, 5,    0x09, 0xF4, 0x01, 0, 0, 0,                 // control block of 5 bytes
        0x2C, 0,    0,    0,    0,    1,    0, 1, 0, 0,              // the frame
        2,    2,    0x44, 0x01, 0,                                   // index 0 (clear, 0, end)
        0x3B,
    };
    DecodedImage image = MustDecode(gif);
    ASSERT_EQ(image.frames.size(), 1u);
    // Zero delay and opaque red from index 0 show that the block's settings were not applied.
    EXPECT_EQ(image.frames[0].delayMs, 0);
    EXPECT_EQ(image.frames[0].image.At(0, 0), 0xFFFF0000u);
}

TEST(Codec, ThreeFrameGifKeepsFramesAndDelays) {
    DecodedImage gif = MustDecode(Fixture("three_frames.gif"));
    ASSERT_EQ(gif.frames.size(), 3u);
    EXPECT_EQ(gif.frames[0].delayMs, 100);
    EXPECT_EQ(gif.frames[1].delayMs, 200);
    EXPECT_EQ(gif.frames[2].delayMs, 500);
    EXPECT_EQ(gif.frames[0].image.At(0, 0), 0xFFFF0000u);
    EXPECT_EQ(gif.frames[1].image.At(0, 0), 0xFF00FF00u);
    EXPECT_EQ(gif.frames[1].image.At(1, 0), 0xFFFF0000u);  // transparent index shows frame 1
    EXPECT_EQ(gif.frames[2].image.At(3, 2), 0xFF0000FFu);

    // The whole frame list is encoded as one animated GIF, and the round trip must keep each
    // frame's pixels and delay.
    ByteArray encoded = EncodeImage(gif.frames, ImageFormat::kGif);
    DecodedImage again = MustDecode(encoded);
    ASSERT_EQ(again.frames.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(again.frames[i].image, gif.frames[i].image) << "frame " << i;
        EXPECT_EQ(again.frames[i].delayMs, gif.frames[i].delayMs);
    }
}

// Frames decoded one at a time show what the whole-file decoder shows, whatever each frame's
// disposal (none, background, previous) leaves for the next, in order and asked out of order.
TEST(Codec, GifFramesOneAtATimeMatchTheWholeDecode) {
    // A pixel of 0 is fully transparent, so later frames leave those columns to whatever the
    // earlier frames and their disposals left behind.
    constexpr Argb kNone = 0;
    std::vector<ImageFrame> frames;
    for (const std::vector<Argb>& row :
         std::vector<std::vector<Argb>>{{0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000},
                                        {0xFF00FF00, kNone, kNone, 0xFF00FF00},
                                        {kNone, 0xFF0000FF, kNone, kNone},
                                        {kNone, kNone, kNone, 0xFFFFFFFF}}) {
        ArgbImage image = *ArgbImage::Create(4, 1);
        image.pixels = row;
        frames.push_back({image, 100});
    }
    const ByteArray encoded = EncodeImage(frames, ImageFormat::kGif);
    // Each list gives one disposal per frame, in frame order: four all alike, then two mixed.
    const std::vector<std::vector<int>> disposals = {
        {1, 1, 1, 1}, {2, 2, 2, 2}, {3, 3, 3, 3}, {1, 3, 2, 1}, {2, 1, 3, 3}};
    for (const std::vector<int>& disposal : disposals) {
        ByteArray gif = encoded;
        std::size_t frame = 0;
        // Finds each graphic-control extension (0x21 0xF9, length 4) and writes the disposal into
        // bits 2–4 of its packed byte after clearing them with ~0x1C. For disposal 3 the byte
        // gains 3 << 2 = 0x0C.
        for (std::size_t i = 0; i + 3 < gif.size() && frame < disposal.size(); ++i) {
            if (gif[i] != 0x21 || gif[i + 1] != 0xF9 || gif[i + 2] != 4) continue;
            gif[i + 3] = std::uint8_t((gif[i + 3] & ~0x1C) | (disposal[frame++] << 2));
        }
        // Every frame must have had a block to patch, or the disposal list would apply only in
        // part.
        ASSERT_EQ(frame, disposal.size());
        const DecodedImage whole = MustDecode(gif);
        ASSERT_EQ(whole.frames.size(), 4u);
        std::unique_ptr<GifFrames> oneByOne = GifFrames::Open(gif);
        ASSERT_TRUE(oneByOne);
        // Frames are asked forwards, then repeated and backwards, so GifFrames must give the right
        // picture when going back as well as forward.
        for (int index : {0, 1, 2, 3, 3, 1, 2, 0, 2}) {
            const ArgbImage* shown = oneByOne->Frame(index);
            ASSERT_TRUE(shown);
            EXPECT_EQ(*shown, whole.frames[std::size_t(index)].image)
                << "frame " << index << " disposals " << disposal[0] << disposal[1] << disposal[2]
                << disposal[3];
        }
    }
}

TEST(Codec, JpegRoundTripIsClose) {
    ArgbImage image = *ArgbImage::Create(16, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) image.At(x, y) = x < 8 ? 0xFFC02020 : 0x8020C020;  // alpha is dropped
    }
    ByteArray jpeg = EncodeImage(image, ImageFormat::kJpeg, {.jpegQuality = 95});
    ASSERT_EQ(SniffImageFormat(jpeg), ImageFormat::kJpeg);
    DecodedImage decoded = MustDecode(jpeg);
    const ArgbImage& back = decoded.frames[0].image;
    ASSERT_EQ(back.width, 16);
    // Columns 2 and 13 lie away from the colour edge at column 8, and a tolerance of 6 per channel
    // allows for loss at quality 95. The right half's alpha of 0x80 must come back as 255 with its
    // colour unscaled.
    for (auto [x, want] : {std::pair{2, 0xFFC02020u}, std::pair{13, 0xFF20C020u}}) {
        Argb got = back.At(x, 4);
        EXPECT_EQ(AlphaOf(got), 255u);
        EXPECT_NEAR(int(RedOf(got)), int(RedOf(want)), 6);
        EXPECT_NEAR(int(GreenOf(got)), int(GreenOf(want)), 6);
    }
}

// Returns a copy with four bytes at `at` replaced by v, most significant byte first.
ByteArray WithBigEndian32(ByteArray b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = std::uint8_t(v >> (24 - 8 * i));
    return b;
}
// Returns a copy with n bytes at `at` replaced by v, least significant first. A negative value
// cast to uint32_t writes its two's-complement bytes.
ByteArray WithLittleEndian(ByteArray b, std::size_t at, std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b[at + i] = std::uint8_t(v >> (8 * i));
    return b;
}

TEST(Codec, CraftedSizesAreRefusedBeforeAllocation) {
    ArgbImage small = *ArgbImage::Create(2, 2);
    ByteArray png = EncodeImage(small, ImageFormat::kPng);
    ByteArray jpeg = EncodeImage(small, ImageFormat::kJpeg);
    ByteArray bmp = EncodeImage(small, ImageFormat::kBmp);
    ByteArray gif = EncodeImage(small, ImageFormat::kGif);
    std::size_t sof = 0;
    // Searches for the SOF0 marker 0xFF 0xC0 after the two-byte start-of-image marker; zero means
    // none was found.
    for (std::size_t i = 2; i + 1 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            sof = i;
            break;
        }
    }
    ASSERT_NE(sof, 0u);
    ByteArray bigJpeg = jpeg;
    // In SOF0 the marker is followed by length (2 bytes) and precision (1), so height and width
    // start at offsets 5 and 7, big-endian.
    bigJpeg[sof + 5] = 0xEA, bigJpeg[sof + 6] = 0x60, bigJpeg[sof + 7] = 0xEA,
                  bigJpeg[sof + 8] = 0x60;  // 60000 x 60000
    // PNG's width and height open the IHDR chunk at offsets 16 and 20, after the signature, chunk
    // length and type. BMP's lie at 18 and 22, and GIF's screen size at 6 and 8, two bytes each.
    // The negative BMP height must still count as 30000 rows.
    const std::pair<const char*, ByteArray> crafted[] = {
        {"png 100000 x 100000", WithBigEndian32(WithBigEndian32(png, 16, 100000), 20, 100000)},
        {"bmp 100000 x 100000", WithLittleEndian(WithLittleEndian(bmp, 18, 100000, 4), 22, 100000, 4)},
        {"bmp 30000 x -30000",
         WithLittleEndian(WithLittleEndian(bmp, 18, 30000, 4), 22, std::uint32_t(-30000), 4)},
        {"gif 65535 x 65535", WithLittleEndian(WithLittleEndian(gif, 6, 65535, 2), 8, 65535, 2)},
        {"jpeg 60000 x 60000", bigJpeg},
    };
    for (const auto& [name, bytes] : crafted) {
        EXPECT_EQ(DecodeImage(bytes).error, DecodeError::kTooLarge) << name;
    }
    // A maxSide of 1 makes even the 2 × 2 PNG too large, so the limits also apply to ordinary
    // input.
    DecodeLimits tight;
    tight.maxSide = 1;
    EXPECT_EQ(DecodeImage(png, tight).error, DecodeError::kTooLarge);
}

// An 8 x 8 grey progressive JPEG made of `scans` copies of one DC scan (every copy after the
// first refines nothing, yet costs a pass over the whole picture).
ByteArray ProgressiveJpeg(int scans) {
    ByteArray b = {0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00};  // quantisation: all ones
    b.insert(b.end(), 64, 1);
    b.insert(b.end(), {0xFF, 0xC2, 0x00, 0x0B, 8, 0, 8, 0, 8, 1, 1, 0x11, 0});  // progressive, 8 x 8, grey
    b.insert(b.end(), {0xFF, 0xC4, 0x00, 0x14, 0x00, 1});  // DC table: one 1-bit code, for a difference of 0
    b.insert(b.end(), 15, 0);
    b.push_back(0);
    // Each scan covers only the DC coefficient of component 1, so repeated copies add passes
    // without changing the picture.
    for (int i = 0; i < scans; ++i) b.insert(b.end(), {0xFF, 0xDA, 0x00, 0x08, 1, 1, 0x00, 0, 0, 0x00, 0x7F});
    b.insert(b.end(), {0xFF, 0xD9});
    return b;
}

TEST(Codec, ProgressiveJpegWithEndlessScansIsRefused) {
    // 500 scans decode and 501 are refused, so the decoder's scan limit lies between the two.
    const std::pair<int, DecodeError> cases[] = {{2, DecodeError::kNone},
                                                 {500, DecodeError::kNone},
                                                 {501, DecodeError::kCorrupt},
                                                 {100000, DecodeError::kCorrupt}};
    for (const auto& [scans, error] : cases) {
        const DecodeResult r = DecodeImage(ProgressiveJpeg(scans));
        EXPECT_EQ(r.error, error) << scans << " scans";
        if (r.ok()) {
            // A zero DC difference with unit quantisation decodes to level 0, which the JPEG level
            // shift of 128 turns into grey 0x80.
            EXPECT_EQ(r.image.frames[0].image.At(3, 3), 0xFF808080u) << scans << " scans";
        }
    }
}

TEST(Codec, BadInputGivesAClearError) {
    EXPECT_EQ(DecodeImage({}).error, DecodeError::kEmpty);
    EXPECT_EQ(DecodeImage(ToBytes("not a picture")).error, DecodeError::kUnknownFormat);
    ByteArray png = EncodeImage(*ArgbImage::Create(4, 4), ImageFormat::kPng);
    // Half a PNG still starts with its signature, so it must be reported as kCorrupt, not
    // kUnknownFormat.
    png.resize(png.size() / 2);
    EXPECT_EQ(DecodeImage(png).error, DecodeError::kCorrupt);
    ByteArray bmp = EncodeImage(*ArgbImage::Create(4, 4), ImageFormat::kBmp);
    // Cut to 60 bytes, the BMP is too short for its 4 × 4 pixel data.
    bmp.resize(60);
    EXPECT_EQ(DecodeImage(bmp).error, DecodeError::kCorrupt);
    // An empty ArgbImage encodes to no bytes at all.
    EXPECT_TRUE(EncodeImage(ArgbImage{}, ImageFormat::kPng).empty());
}

}  // namespace
}  // namespace orvane::gfx
