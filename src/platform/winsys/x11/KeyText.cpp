#include "platform/winsys/x11/KeyText.h"

#include <optional>

#include "platform/text/Encoding.h"

namespace orvane::winsys::x11 {

namespace {

constexpr unsigned long kUnicodeKeysymBase = 0x01000000;

// The character a keysym names by its value alone; 0 for none.
char32_t CharacterOfKeysym(unsigned long keysym) {
    if ((keysym >= 0x20 && keysym <= 0x7E) || (keysym >= 0xA0 && keysym <= 0xFF))
        return static_cast<char32_t>(keysym);
    if (keysym >= kUnicodeKeysymBase + 0x100 && keysym <= kUnicodeKeysymBase + 0x10FFFF) {
        const auto c = static_cast<char32_t>(keysym - kUnicodeKeysymBase);
        return c >= 0xD800 && c <= 0xDFFF ? 0 : c;
    }
    return 0;
}

}  // namespace

std::u16string TypedText(unsigned long keysym, std::string_view bytes, std::string_view charset) {
    // One ASCII byte reads the same in every encoding; it is also how Return, Tab, BackSpace,
    // Escape and Ctrl with a letter come, as control characters.
    if (bytes.size() == 1 && static_cast<unsigned char>(bytes[0]) < 0x80)
        return std::u16string(1, char16_t(bytes[0]));
    if (const char32_t c = CharacterOfKeysym(keysym)) {
        std::string utf8;
        text::AppendUtf8(utf8, c);
        return text::Utf8ToUtf16(utf8);
    }
    // Other keysyms (Cyrillic, Greek, ... of older keymaps) come as the locale encodes them.
    if (bytes.empty()) return {};
    const std::optional<std::string> decoded = text::DecodeCharsetToUtf8(bytes, charset);
    return decoded ? text::Utf8ToUtf16(*decoded) : std::u16string{};
}

}  // namespace orvane::winsys::x11
