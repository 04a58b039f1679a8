/*
 * Tests the GDI+ image wrappers. It covers encoder choice by format text, JPEG encoder parameters,
 * clone and rotate/flip, status codes left in lastGdipStatus by empty objects, and shared
 * ownership between copies. It also covers the MemoryStream blocks behind loading and saving, the
 * refusal of an oversized picture, and LockBits conversion with write-back. Each picture is built
 * with MakePng, and most checks read single pixels through PixelOf.
 */
#include <gtest/gtest.h>

#include "GdipTestSupport.h"
#include "imaging/GdipBitmap.h"
#include "imaging/GdipCodecs.h"
#include "imaging/MemoryStream.h"
#include "platform/gdiplus/Memory.h"

namespace orvane {
namespace {

using testing::MakePng;

const ByteArray kPngSignature = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

bool StartsWith(const ByteArray& bytes, const ByteArray& prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

ByteArray TwoByTwo() {
    // The left column is opaque red, (1, 0) is half-transparent 0x80112233 and (1, 1) is opaque
    // green.
    return MakePng(2, 2,
                   [](int x, int y) { return x == 0 ? 0xFFFF0000u : (y == 0 ? 0x80112233u : 0xFF00FF00u); });
}

TEST(GdipImage, SaveChoosesTheEncoderByFormatText) {
    GdipImage image;
    ASSERT_TRUE(image.LoadFromBytes(TwoByTwo()));
    std::string png = kPngFormatId;
    EXPECT_TRUE(StartsWith(image.Save(&png), kPngSignature));
    std::string lower = "{b96b3caf-0728-11d3-9d7b-0000f81ef32e}";
    // The encoder is matched only by exact text, so the same identifier in lower case finds none
    // and Save returns nothing.
    EXPECT_TRUE(image.Save(&lower).empty());

    std::string left;  // left empty: the picture's own format, handed back
    ByteArray again = image.Save(&left);
    EXPECT_TRUE(StartsWith(again, kPngSignature));
    EXPECT_EQ(left, kPngFormatId);
    EXPECT_EQ(testing::Decode(again), testing::Decode(TwoByTwo()));  // semi-transparent pixel kept exactly

    GdipBitmap blank;
    ASSERT_TRUE(blank.CreateFromScan0(8, 8));
    EXPECT_EQ(blank.PixelFormat(), 0x26200A);
    EXPECT_TRUE(blank.Save().empty());  // a memory bitmap has no encoder of its own
    std::string jpeg = kJpegFormatId;
    // JPEG output starts with the 0xFF 0xD8 start-of-image marker.
    EXPECT_TRUE(StartsWith(blank.Save(&jpeg), {0xFF, 0xD8}));
}

TEST(GdipImage, JpegQualityParameterIsReadOnlyWhenItsValueIsComplete) {
    GdipImage image;
    ASSERT_TRUE(image.LoadFromBytes(MakePng(16, 16, [](int x, int y) {
        return 0xFF000000u | std::uint32_t(x * 37 % 256) << 16 | std::uint32_t(y * 53 % 256) << 8 |
               (x ^ y) * 13u;
    })));
    auto saveWith = [&](ByteArray value) {
        std::string jpeg = kJpegFormatId;
        // One parameter with a single value whose bytes are given raw. {5, 0, 0, 0} is the value 5
        // in little-endian order.
        EncoderParameterList list{1, {{"{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}", 1, 4, std::move(value)}}};
        return image.Save(&jpeg, &list);
    };
    std::string jpeg = kJpegFormatId;
    const ByteArray plain = image.Save(&jpeg);
    EXPECT_NE(saveWith({5, 0, 0, 0}), plain);
    // One byte where a 32-bit value belongs: no quality is read, none past the array's end.
    EXPECT_EQ(saveWith({5}), plain);
}

TEST(GdipImage, CloneAndMirror) {
    GdipImage source;
    ASSERT_TRUE(source.LoadFromBytes(TwoByTwo()));
    GdipBitmap clone;
    ASSERT_TRUE(source.CloneTo(clone));
    // The expectations show RotateFlip(4) mirroring left to right: red from column 0 moves to
    // column 1, and green from (1, 1) moves to (0, 1).
    ASSERT_TRUE(clone.RotateFlip(4));
    EXPECT_EQ(testing::PixelOf(clone, 1, 1), 0xFFFF0000u);
    EXPECT_EQ(testing::PixelOf(clone, 0, 1), 0xFF00FF00u);
    GdipBitmap original;
    // Reloading what the source saves still shows red at (0, 1), so flipping the clone left the
    // source untouched.
    ASSERT_TRUE(original.CreateFromBytes(source.Save()));
    EXPECT_EQ(testing::PixelOf(original, 0, 1), 0xFFFF0000u);

    GdipBitmap rotated;
    ASSERT_TRUE(original.CloneTo(rotated));
    ASSERT_TRUE(rotated.RotateFlip(1));  // 90 degrees clockwise: the left column becomes the top row
    EXPECT_EQ(testing::PixelOf(rotated, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(testing::PixelOf(rotated, 1, 0), 0xFFFF0000u);
}

TEST(GdipImage, EmptyObjectsAndStatus) {
    GdipImage empty;
    lastGdipStatus = 0;
    EXPECT_EQ(empty.Width(), 0u);
    // Width on an empty image returns 0 and sets status 2. Dispose on an empty image makes no call
    // at all.
    EXPECT_EQ(lastGdipStatus.load(), 2);
    lastGdipStatus = 0;
    EXPECT_FALSE(empty.Dispose());
    EXPECT_EQ(lastGdipStatus.load(), 0);  // no call was made
    EXPECT_EQ(FindEncoderClsid(""), "");
    // Empty text gives sixteen zero bytes. The round trip below gives back the same upper-case
    // text.
    EXPECT_EQ(TextToGuid(""), ByteArray(16, 0));
    EXPECT_EQ(GuidToText(TextToGuid(kPngFormatId)), kPngFormatId);
    EXPECT_EQ(FindEncoderClsid(kPngFormatId), "{557CF406-1A04-11D3-9A73-0000F81EF32E}");
    std::vector<ImageEncoderInfo> encoders;
    ASSERT_EQ(GetImageEncoders(encoders), 4);
    EXPECT_EQ(encoders[3].mimeType, "image/png");
    // The character's UTF-16 code unit in little-endian order, followed by a two-byte terminator.
    EXPECT_EQ(GdipAnsiToWide("启"), (ByteArray{0x2F, 0x54, 0, 0}));

    GdipImage broken;
    EXPECT_FALSE(broken.LoadFromBytes(ToBytes("not a picture")));
    EXPECT_EQ(lastGdipStatus.load(), 13);  // UnknownImageFormat
}

TEST(GdipImage, CopiesShareOneImageSafely) {
    auto image = std::make_unique<GdipBitmap>();
    ASSERT_TRUE(image->CreateFromBytes(TwoByTwo()));
    // Copies share one handle. Each copy that goes away or is disposed gives up only its share,
    // until the last share disposes of the image.
    GdipBitmap copy = *image;
    gdiplus::Handle shared = copy.GetHandle();
    image.reset();  // the first copy goes away: the image stays for the other
    EXPECT_EQ(copy.Width(), 2u);
    GdipBitmap third = copy;
    EXPECT_TRUE(copy.Dispose());  // lets go of its share only
    EXPECT_EQ(third.Height(), 2u);
    EXPECT_TRUE(third.Dispose());  // the last share disposes of the image
    GdipImage stale;
    // Once the last share has disposed of the image, its old handle value reads as no object.
    stale.SetHandle(shared);
    EXPECT_EQ(stale.Width(), 0u);  // a dead handle reads as no object
    EXPECT_EQ(lastGdipStatus.load(), 2);
}

TEST(MemoryStream, BlocksAndBytes) {
    MemoryStream stream;
    stream.CreateFromBytes({1, 2, 3});
    EXPECT_EQ(stream.Bytes(), (ByteArray{1, 2, 3}));
    EXPECT_EQ(stream.Size(), 3u);
    gdiplus::Handle first = stream.HGlobal();
    // Recreating the stream replaces its block. The old block is freed, and the new one holds {4}
    // padded with zeros to the requested size of 3.
    stream.CreateFromBytes({4}, 3);
    EXPECT_EQ(gdiplus::BlockSize(first), 0u);  // the first block was freed
    EXPECT_EQ(stream.Bytes(), (ByteArray{4, 0, 0}));

    MemoryStream copy = stream;
    stream.Release();
    EXPECT_EQ(copy.Bytes(), (ByteArray{4, 0, 0}));  // the copy still holds the block
    EXPECT_TRUE(stream.Bytes().empty());

    // An encoder writing into a stream made from no bytes grows its block.
    GdipImage image;
    ASSERT_TRUE(image.LoadFromBytes(TwoByTwo()));
    std::string png = kPngFormatId;
    ByteArray encoded = image.Save(&png);
    GdipImage back;
    EXPECT_TRUE(back.LoadFromBytes(encoded));
    EXPECT_EQ(back.Width(), 2u);

    MemoryStream attached;
    gdiplus::Handle block = gdiplus::AllocateBlock(2);
    // The attached stream reports the same block it was made on. Attaching an empty handle is
    // refused.
    EXPECT_TRUE(attached.Attach(gdiplus::CreateStreamOnBlock(block, false)));
    EXPECT_EQ(attached.HGlobal(), block);
    EXPECT_FALSE(attached.Attach({}));
}

TEST(GdipBitmap, CraftedPictureIsRefusedAndLocksConvert) {
    ByteArray png = TwoByTwo();
    // In a PNG, bytes 16 and 20 hold the header's width and height, big-endian. Setting both to
    // 0x000186A0 asks for 10^10 pixels.
    for (int at : {16, 20})
        png[at] = 0, png[at + 1] = 0x01, png[at + 2] = 0x86, png[at + 3] = 0xA0;  // 100000
    GdipBitmap bitmap;
    EXPECT_FALSE(bitmap.CreateFromBytes(png));
    EXPECT_EQ(lastGdipStatus.load(), 3);  // OutOfMemory, nothing allocated

    ASSERT_TRUE(bitmap.CreateFromBytes(TwoByTwo()));
    gdiplus::BitmapData data;
    // Locking as premultiplied scales each colour by alpha 128 / 255 with rounding: 0x11 becomes
    // 0x09, 0x22 becomes 0x11 and 0x33 becomes 0x1A.
    ASSERT_TRUE(bitmap.LockBits({0, 0, 2, 2}, 3, gdiplus::kPixelFormat32bppPArgb, data));
    auto* row = static_cast<std::uint32_t*>(data.scan0);
    EXPECT_EQ(row[1], 0x8009111Au);  // premultiplied view of 0x80112233
    EXPECT_FALSE(bitmap.LockBits({0, 0, 1, 1}, 1, gdiplus::kPixelFormat32bppArgb, data));  // already locked
    row[0] = 0xFF0000FF;
    // Unlock writes the buffer back. The changed pixel (0, 0) is stored, and (1, 0) converts back
    // to its exact original value.
    ASSERT_TRUE(bitmap.UnlockBits(data));
    EXPECT_EQ(testing::PixelOf(bitmap, 0, 0), 0xFF0000FFu);
    EXPECT_EQ(testing::PixelOf(bitmap, 1, 0), 0x80112233u);  // written back without loss
    // {1, 1, 2, 2} reaches x and y 3, which is past the edge of the 2 x 2 bitmap.
    EXPECT_FALSE(bitmap.LockBits({1, 1, 2, 2}, 1, gdiplus::kPixelFormat32bppArgb, data));  // outside
}

}  // namespace
}  // namespace orvane
