/*
 * Builds fixed 84-byte icon-list records: the title is turned into UTF-16LE, cut to fit a 64-byte
 * field with room for a terminator, and five values follow it little-endian.
 */
#include "accounts/IconListItem.h"

#include <algorithm>

#include "platform/text/Encoding.h"

namespace orvane {

ByteArray GbkToWide(std::string_view text) {
    // Narrow text is UTF-8 in this program; the wide form is the same either way.
    const std::u16string wide = text::Utf8ToUtf16(text);
    ByteArray bytes;
    // Two bytes per UTF-16 unit, plus two for the terminator.
    bytes.reserve((wide.size() + 1) * 2);
    for (char16_t unit : wide) AppendLe16(bytes, unit);
    AppendLe16(bytes, 0);
    return bytes;
}

ByteArray BuildIconListItem(std::string_view text, std::int32_t value1, std::int32_t value2,
                            std::int32_t value3, std::int32_t value4, std::int32_t value5) {
    ByteArray item(kIconListItemSize, 0);
    ByteArray wide = GbkToWide(text);
    std::size_t length = wide.size() - 2;  // without the terminator
    // 64 bytes minus the two terminator bytes leaves 62 bytes, which is 31 units.
    const std::size_t room = kIconListItemTextBytes - 2;
    if (length > room) {
        length = room;
        // The last kept unit is bytes 60 and 61. For a 40-unit title that unit is a lead
        // surrogate, so 60 bytes (30 units) are kept.
        const std::uint16_t last = static_cast<std::uint16_t>(wide[length - 2] | (wide[length - 1] << 8));
        if (last >= 0xD800 && last <= 0xDBFF) length -= 2;  // a lead surrogate without its pair
    }
    // Only the text is copied; bytes 62 and 63 keep the zero fill and act as the terminator.
    std::copy(wide.begin(), wide.begin() + static_cast<std::ptrdiff_t>(length), item.begin());
    const std::int32_t values[] = {value1, value2, value3, value4, value5};
    for (std::size_t i = 0; i < 5; ++i) {
        const auto value = static_cast<std::uint32_t>(values[i]);
        // Value i fills bytes 64 + 4i to 67 + 4i, lowest byte first.
        for (std::size_t b = 0; b < 4; ++b)
            item[64 + i * 4 + b] = static_cast<std::uint8_t>(value >> (8 * b));
    }
    return item;
}

}  // namespace orvane
