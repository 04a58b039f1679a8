// The icon list's 84-byte item record and the wide text it carries.
#include <gtest/gtest.h>

#include "accounts/IconListItem.h"

namespace orvane {
namespace {

// The top byte is widened to uint32 before shifting so bit 31 stays inside an unsigned value.
std::uint32_t Le32(const ByteArray& bytes, std::size_t at) {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (std::uint32_t(bytes[at + 3]) << 24);
}

TEST(IconListItem, MinecraftRecord) {
    // 64 bytes of little-endian UTF-16 text with its terminator, then five little-endian 32-bit
    // fields at 64, 68, 72, 76 and 80.
    const ByteArray item = BuildIconListItem("Minecraft", 19, 1, 0, 0, 0);
    ASSERT_EQ(item.size(), 84u);
    const std::string text = "Minecraft";
    for (std::size_t i = 0; i < text.size(); ++i) {
        EXPECT_EQ(item[i * 2], text[i]);
        EXPECT_EQ(item[i * 2 + 1], 0);
    }
    for (std::size_t i = 18; i < 64; ++i) EXPECT_EQ(item[i], 0) << i;
    EXPECT_EQ(Le32(item, 64), 19u);
    EXPECT_EQ(Le32(item, 68), 1u);
    EXPECT_EQ(Le32(item, 72), 0u);
    EXPECT_EQ(Le32(item, 76), 0u);
    EXPECT_EQ(Le32(item, 80), 0u);
    // -1 is stored as its all-ones bit pattern.
    EXPECT_EQ(Le32(BuildIconListItem("", -1, 0, 0, 0, 7), 64), 0xFFFFFFFFu);
}

TEST(IconListItem, WideText) {
    EXPECT_EQ(GbkToWide(""), (ByteArray{0, 0}));
    // The character is U+4E2D, stored low byte first; every result ends in a two-byte zero.
    EXPECT_EQ(GbkToWide("A中"), (ByteArray{'A', 0, 0x2D, 0x4E, 0, 0}));
}

TEST(IconListItem, LongTitlesAreCutBeforeTheTerminator) {
    const ByteArray item = BuildIconListItem(std::string(40, 'x'), 1, 2, 3, 4, 5);
    // 31 characters fit before the terminator at bytes 62 and 63, so the last x is at byte 60.
    EXPECT_EQ(item[60], 'x');
    EXPECT_EQ(item[62], 0);
    EXPECT_EQ(item[63], 0);
    EXPECT_EQ(Le32(item, 64), 1u);
    // A character outside the basic plane is not split at the cut.
    const ByteArray pair = BuildIconListItem(std::string(30, 'x') + "😀", 0, 0, 0, 0, 0);
    // 30 x's fill bytes 0 to 59; the surrogate pair would need 60 to 63, leaving no room for the
    // terminator, so it is dropped whole.
    EXPECT_EQ(pair[60], 0);
    EXPECT_EQ(pair[61], 0);
}

}  // namespace
}  // namespace orvane
