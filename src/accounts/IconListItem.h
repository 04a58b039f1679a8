// The 84-byte item record the version manager's icon list takes: the item's title as UTF-16LE
// in a 64-byte field, then five 32-bit little-endian values.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/text/Bytes.h"

namespace orvane {

inline constexpr std::size_t kIconListItemSize = 84;
inline constexpr std::size_t kIconListItemTextBytes = 64;

// The text as UTF-16LE with its two-byte terminator; only the terminator for an empty text.
ByteArray GbkToWide(std::string_view text);

// The record, zero-filled around what is written. A title longer than 31 UTF-16 units is cut
// there (never inside a surrogate pair), so the field always ends with its terminator.
ByteArray BuildIconListItem(std::string_view text, std::int32_t value1, std::int32_t value2,
                            std::int32_t value3, std::int32_t value4, std::int32_t value5);

}  // namespace orvane
