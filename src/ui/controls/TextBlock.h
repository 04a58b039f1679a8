// The text a control displays: UTF-16 with its terminating zero character, kept as bytes. No
// text at all (a block never stored) differs from the empty text (just the terminator).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class TextBlock {
  public:
    TextBlock() = default;
    // The bytes as given (a UTF-16 text and its terminator, as the wide interfaces pass them).
    static TextBlock FromBytes(std::span<const std::uint8_t> bytes);
    static TextBlock FromWide(std::u16string_view text);
    static TextBlock FromNarrow(std::string_view utf8);

    bool IsNull() const { return null_; }
    // No characters before the terminator (true for no text too).
    bool empty() const;
    std::span<const std::uint8_t> Bytes() const { return bytes_; }
    // The characters up to the first zero character.
    std::u16string Wide() const;
    std::string Narrow() const;

    friend bool operator==(const TextBlock&, const TextBlock&) = default;

  private:
    std::vector<std::uint8_t> bytes_;
    bool null_ = true;
};

// True when any byte of the block (the UTF-16 bytes, terminator included) is above 0x80: a
// single-line label with such a text is drawn one pixel lower.
bool HasHighByte(const TextBlock& block);

}  // namespace orvane
