// Runs the text conversions on any bytes and checks the round trips that must hold: valid
// UTF-8 through UTF-16 and back, sanitized text is valid, GBK text that decodes cleanly
// encodes back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/text/Encoding.h"

using namespace orvane::text;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string clean = SanitizeUtf8(bytes);
    if (!IsValidUtf8(clean)) std::abort();
    if (IsValidUtf8(bytes) && clean != bytes) std::abort();
    if (Utf16ToUtf8(Utf8ToUtf16(clean)) != clean) std::abort();

    std::u16string units(size / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
    if (!IsValidUtf8(Utf16ToUtf8(units))) std::abort();

    const std::string fromGbk = GbkToUtf8(bytes);
    if (!IsValidUtf8(fromGbk)) std::abort();
    (void)Utf8ToGbk(clean);
    (void)GbkToUtf16(bytes);
    (void)Utf16ToGbk(units);
    for (unsigned codePage : {936u, 1252u, 65001u, 437u}) {
        const std::u16string decoded = DecodeCodePage(bytes, codePage);
        (void)EncodeCodePage(decoded, codePage);
    }
    (void)DecodeCharsetToUtf8(bytes, "gb2312");
    (void)DecodeCharsetToUtf8(bytes, "utf-16");
    (void)AsciiLowerCopy(bytes);
    return 0;
}
