/*
 * Builds and reads the byte form of a control's text. The factories fill the byte vector and clear
 * the null flag, and the readers decode little-endian UTF-16 pairs up to the first zero character.
 */
#include "ui/controls/TextBlock.h"

#include <algorithm>

#include "platform/text/Encoding.h"

namespace orvane {

TextBlock TextBlock::FromBytes(std::span<const std::uint8_t> bytes) {
    TextBlock block;
    block.bytes_.assign(bytes.begin(), bytes.end());
    block.null_ = false;
    return block;
}

TextBlock TextBlock::FromWide(std::u16string_view text) {
    TextBlock block;
    // Reserves two bytes for each character and two for the terminator.
    block.bytes_.reserve((text.size() + 1) * 2);
    for (char16_t c : text) {
        // The low byte comes first, so 'A' (0x0041) is stored as 0x41, 0x00.
        block.bytes_.push_back(static_cast<std::uint8_t>(c & 0xFF));
        block.bytes_.push_back(static_cast<std::uint8_t>(c >> 8));
    }
    block.bytes_.push_back(0);
    block.bytes_.push_back(0);
    block.null_ = false;
    return block;
}

TextBlock TextBlock::FromNarrow(std::string_view utf8) {
    return FromWide(text::Utf8ToUtf16(utf8));
}

bool TextBlock::empty() const {
    // A block of fewer than two bytes counts as empty, and so does a block whose first character
    // is zero. A null block has no bytes, so it is empty too.
    return bytes_.size() < 2 || (bytes_[0] == 0 && bytes_[1] == 0);
}

std::u16string TextBlock::Wide() const {
    std::u16string text;
    // The bound i + 1 < size means a trailing odd byte is never read.
    for (std::size_t i = 0; i + 1 < bytes_.size(); i += 2) {
        const char16_t c = static_cast<char16_t>(bytes_[i] | (bytes_[i + 1] << 8));
        if (c == 0) break;
        text.push_back(c);
    }
    return text;
}

std::string TextBlock::Narrow() const {
    return text::Utf16ToUtf8(Wide());
}

bool HasHighByte(const TextBlock& block) {
    const auto bytes = block.Bytes();
    return std::any_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b > 0x80; });
}

}  // namespace orvane
