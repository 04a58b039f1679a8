/*
 * Checks the handle table: handles that have been disposed, reused or that belong to another kind
 * of object are refused with kInvalidParameter. GUIDs format as uppercase text in braces and parse
 * strictly. Streams on memory blocks grow when written, read only what exists, count references
 * and, with delete-on-release, free the block together with the last reference.
 */
#include <gtest/gtest.h>

#include "platform/gdiplus/Guid.h"
#include "platform/gdiplus/Handles.h"
#include "platform/gdiplus/Image.h"
#include "platform/gdiplus/Memory.h"

namespace orvane::gdiplus {
namespace {

TEST(Handles, DeadAndForeignHandlesReadAsNoObject) {
    Handle bitmap;
    ASSERT_EQ(GdipCreateBitmapFromScan0(4, 4, 0, kPixelFormat32bppArgb, nullptr, &bitmap), Status::kOk);
    std::uint32_t width = 0;
    EXPECT_EQ(GdipGetImageWidth(bitmap, &width), Status::kOk);
    EXPECT_EQ(width, 4u);
    ASSERT_EQ(GdipDisposeImage(bitmap), Status::kOk);
    EXPECT_EQ(GdipDisposeImage(bitmap), Status::kInvalidParameter);  // no double free
    EXPECT_EQ(GdipGetImageWidth(bitmap, &width), Status::kInvalidParameter);

    Handle next;  // reuses the slot with a new generation
    ASSERT_EQ(GdipCreateBitmapFromScan0(2, 2, 0, kPixelFormat32bppArgb, nullptr, &next), Status::kOk);
    // Even when the slot is reused, the new handle differs from the old one.
    EXPECT_NE(next, bitmap);
    EXPECT_EQ(GdipGetImageWidth(bitmap, &width), Status::kInvalidParameter);

    Handle block = AllocateBlock(4);
    EXPECT_EQ(GdipGetImageWidth(block, &width), Status::kInvalidParameter);  // another kind
    EXPECT_EQ(GdipDisposeImage(next), Status::kOk);
    EXPECT_TRUE(FreeBlock(block));
    // Freeing a block twice fails the second time.
    EXPECT_FALSE(FreeBlock(block));
}

TEST(Handles, GuidTextRoundTrip) {
    // Formatting gives uppercase hex inside braces.
    EXPECT_EQ(StringFromGuid(kImageFormatPng), u"{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}");
    // Parsing accepts lowercase hex.
    auto parsed = GuidFromString(u"{b96b3cae-0728-11d3-9d7b-0000f81ef32e}");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, kImageFormatJpeg);
    // Refused: empty text, text without braces, a non-hex digit and a wrong separator.
    for (const char16_t* bad :
         {u"", u"B96B3CAE-0728-11D3-9D7B-0000F81EF32E", u"{B96B3CAE-0728-11D3-9D7B-0000F81EF32G}",
          u"{B96B3CAE+0728-11D3-9D7B-0000F81EF32E}"}) {
        // The length is printed because the text is UTF-16.
        EXPECT_FALSE(GuidFromString(bad)) << std::u16string(bad).size();
    }
}

TEST(Handles, StreamsGrowAndCountReferences) {
    Handle block = AllocateBlock(0);
    // Passing true makes the stream free its block when the last reference is released.
    Handle stream = CreateStreamOnBlock(block, true);
    ASSERT_TRUE(stream);
    EXPECT_TRUE(StreamWrite(stream, "abc", 3));
    // Writing past the end grows the block.
    EXPECT_EQ(BlockSize(block), 3u);
    EXPECT_TRUE(StreamSeek(stream, 1, SeekOrigin::kSet));
    // The fourth byte stays zero after the two-byte read, so the buffer remains a terminated
    // string for EXPECT_STREQ.
    char out[4] = {};
    // Reading from offset 1 of three bytes returns only the two that exist.
    EXPECT_EQ(StreamRead(stream, out, 4), 2u);
    EXPECT_STREQ(out, "bc");
    EXPECT_EQ(AddRefStream(stream), 2u);
    EXPECT_EQ(ReleaseStream(stream), 1u);
    EXPECT_EQ(ReleaseStream(stream), 0u);
    EXPECT_EQ(BlockSize(block), 0u);  // delete-on-release freed the block with the stream
    // After the final release, the stream handle can't be written.
    EXPECT_FALSE(StreamWrite(stream, "x", 1));
}

}  // namespace
}  // namespace orvane::gdiplus
