/*
 * Scans a paragraph's text for address starts at word beginnings and extends each match to the
 * next character that ends an address. It then trims trailing punctuation and returns the ranges
 * in order, none overlapping.
 */
#include "runtime/textengine/UrlDetect.h"

#include <array>

#include "runtime/textengine/IcuLibrary.h"

namespace orvane::textengine {
namespace {

constexpr std::array<std::u16string_view, 6> kStarts = {u"http://", u"https://", u"ftp://",
                                                        u"file:",   u"mailto:",  u"www."};

// Only ASCII capitals are folded, so the prefixes in kStarts have to be lowercase.
bool StartsWithNoCase(std::u16string_view text, std::size_t at, std::u16string_view prefix) {
    if (text.size() - at < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char16_t c = text[at + i];
        if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool EndsUrl(char16_t c) {
    return IsUnicodeWhiteSpace(c) || c == u'<' || c == u'>' || c == u'"' || c == u'\r' || c < 0x20 ||
           (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFFEF);
}

bool TrailingPunctuation(char16_t c) {
    return c == u'.' || c == u',' || c == u';' || c == u':' || c == u'!' || c == u'?' || c == u')' ||
           c == u']' || c == u'\'';
}

}  // namespace

std::vector<CharRange> FindUrls(std::u16string_view text) {
    std::vector<CharRange> out;
    std::size_t i = 0;
    while (i < text.size()) {
        bool wordStart = i == 0 || !IsAlphanumeric(text[i - 1]);
        std::size_t prefix = 0;
        if (wordStart) {
            for (std::u16string_view s : kStarts) {
                if (StartsWithNoCase(text, i, s)) {
                    prefix = s.size();
                    break;
                }
            }
        }
        if (prefix == 0) {
            ++i;
            continue;
        }
        std::size_t end = i + prefix;
        while (end < text.size() && !EndsUrl(text[end])) ++end;
        while (end > i + prefix && TrailingPunctuation(text[end - 1])) --end;
        if (end > i + prefix) out.push_back({std::int32_t(i), std::int32_t(end)});
        // Scanning resumes at the match's end, so ranges never overlap.
        i = std::max(end, i + 1);
    }
    return out;
}

}  // namespace orvane::textengine
