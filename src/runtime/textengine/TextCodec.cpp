/*
 * Converts text between the engine's UTF-16 and UTF-8 or Windows code-page bytes through the ICU
 * routines that LoadIcu exposes, and rewrites paragraph breaks for text entering and leaving the
 * engine. Empty input gives an empty string. The UTF-8 conversions also answer empty when ICU is
 * missing or reports failure, while FromCodePage answers one U+FFFD per input byte in those cases.
 * NormalizeBreaks turns every break into a single '\r', and WithCrLf expands each '\r' back into
 * "\r\n".
 */
#include "runtime/textengine/TextCodec.h"

#include <memory>

#include "runtime/textengine/IcuLibrary.h"

namespace orvane::textengine {

std::u16string FromUtf8(std::string_view text) {
    const IcuLibrary* icu = LoadIcu();
    if (text.empty() || !icu) return {};
    // UTF-8 never uses fewer bytes than UTF-16 uses units for the same text, so one unit per input
    // byte is enough room; the resize then trims to what ICU wrote.
    std::u16string out(text.size(), u'\0');
    std::int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    icu->strFromUtf8(reinterpret_cast<UChar*>(out.data()), std::int32_t(out.size()), &length, text.data(),
                     std::int32_t(text.size()), 0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) return {};
    out.resize(length);
    return out;
}

std::string ToUtf8(std::u16string_view text) {
    const IcuLibrary* icu = LoadIcu();
    if (text.empty() || !icu) return {};
    // Three bytes per UTF-16 unit covers the worst case: a lone unit needs at most three bytes,
    // and a surrogate pair's two units need four.
    std::string out(text.size() * 3, '\0');
    std::int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    icu->strToUtf8(out.data(), std::int32_t(out.size()), &length, reinterpret_cast<const UChar*>(text.data()),
                   std::int32_t(text.size()), 0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) return {};
    out.resize(length);
    return out;
}

std::size_t Utf8Length(std::u16string_view text) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c < 0x80) {
            n += 1;
        } else if (c < 0x800) {
            n += 2;
        } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                   text[i + 1] <= 0xDFFF) {
            n += 4;
            ++i;
        } else {
            n += 3;
        }
    }
    return n;
}

std::u16string FromCodePage(std::string_view bytes, int codePage) {
    if (bytes.empty()) return {};
    const IcuLibrary* icu = LoadIcu();
    if (!icu) return std::u16string(bytes.size(), u'\uFFFD');
    // Code page 936 opens under the name GBK and any other number as "windows-N"; a name ICU
    // cannot open falls back to windows-1252.
    std::string name = codePage == 936 ? "GBK" : "windows-" + std::to_string(codePage);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, void (*)(UConverter*)> converter(icu->converterOpen(name.c_str(), &status),
                                                                 icu->converterClose);
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        converter.reset(icu->converterOpen("windows-1252", &status));
        if (U_FAILURE(status)) return std::u16string(bytes.size(), u'\uFFFD');
    }
    std::u16string out(bytes.size() * 2 + 1, u'\0');
    std::int32_t length =
        icu->converterToUChars(converter.get(), reinterpret_cast<UChar*>(out.data()),
                               std::int32_t(out.size()), bytes.data(), std::int32_t(bytes.size()), &status);
    if (U_FAILURE(status)) return std::u16string(bytes.size(), u'\uFFFD');
    out.resize(length);
    return out;
}

std::u16string NormalizeBreaks(std::u16string_view text, bool singleLine) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            if (singleLine) break;
            // "\r\n" is one break, so it yields one '\r', not two.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            out.push_back(u'\r');
            continue;
        }
        out.push_back(c);
    }
    return out;
}

std::u16string WithCrLf(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        out.push_back(c);
        if (c == u'\r') out.push_back(u'\n');
    }
    return out;
}

}  // namespace orvane::textengine
