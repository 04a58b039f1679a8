/*
 * Converts text between UTF-8 strings and UTF-16 little-endian byte arrays, and rewrites raw
 * header and cookie text. NormaliseHeaders splits on CR LF and runs each dash-separated part of a
 * name through CapitaliseFirst, leaving the colon and value untouched. MergeCookies2 trims both
 * inputs, lets a new cookie win over an old one of the same name, and drops items ending in
 * "=deleted". It then removes duplicates through SplitUnique2, which splits either by a separator
 * or into characters via SplitGbkCharacters.
 */
#include "net/WinHttpHelpers.h"

#include "net/HttpHelpers.h"
#include "platform/text/Encoding.h"

namespace orvane {

ByteArray GbkTextToWide(std::string_view text, bool noTerminator) {
    if (text.empty()) return {};
    ByteArray bytes;
    for (char16_t unit : text::Utf8ToUtf16(text)) {
        // Low byte first: 'A' (0x0041) becomes 0x41 then 0x00.
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    // Only non-empty text reaches here, so an empty input never gets a terminator.
    if (!noTerminator) bytes.insert(bytes.end(), {0, 0});
    return bytes;
}

std::string WideToGbk(const ByteArray& utf16le) {
    std::u16string units;
    // The i + 1 bound ignores a trailing odd byte instead of reading past the array.
    for (std::size_t i = 0; i + 1 < utf16le.size(); i += 2) {
        char16_t unit = static_cast<char16_t>(utf16le[i] | (utf16le[i + 1] << 8));
        if (unit == 0) break;
        units += unit;
    }
    return text::Utf16ToUtf8(units);
}

std::string CapitaliseFirst(std::string_view text) {
    std::string out(text);
    // Only ASCII lower-case letters change: "content" gives "Content", while "1abc" and "Éa" stay
    // as they are.
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out;
}

std::string NormaliseHeaders(std::string_view text) {
    std::string out;
    for (const auto& line : SplitKeepingEmpty(text, "\r\n")) {
        auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name;
        std::string_view rest = std::string_view(line).substr(0, colon);
        // Example: "content-type" appends "Content-" in the loop, leaving "type" for the line
        // below, which gives "Content-Type".
        for (std::size_t dash; (dash = rest.find('-')) != std::string_view::npos;
             rest.remove_prefix(dash + 1))
            name.append(CapitaliseFirst(rest.substr(0, dash))).append("-");
        name.append(CapitaliseFirst(rest));
        if (!out.empty()) out += "\r\n";
        out.append(name).append(std::string_view(line).substr(colon));
    }
    return out;
}

std::string HeaderLineValue(std::string_view text, std::string_view name) {
    for (const auto& line : SplitKeepingEmpty(text, "\r\n"))
        if (line.starts_with(name)) return TextRightOf(line, std::string(name) + ": ");
    return {};
}

std::string SplitUnique2(std::string_view text, std::string_view separator, bool bySeparator) {
    TextArray items;
    if (bySeparator)
        items = SplitKeepingEmpty(text, separator);
    else
        SplitGbkCharacters(text, items);
    TextArray kept;
    for (auto& item : items)
        if (IndexOfText(kept, item) == -1) kept.push_back(std::move(item));
    std::string out;
    // The separator goes only between items, never before the first.
    for (std::size_t i = 0; i < kept.size(); ++i) out.append(i ? separator : "").append(kept[i]);
    return out;
}

std::string MergeCookies2(std::string& cookies, std::string& newCookies) {
    for (std::string* each : {&cookies, &newCookies}) {
        *each = TrimSpaces(*each);
        // "a=1;" becomes "a=1; ", so splitting on "; " yields "a=1" and an empty item rather than
        // "a=1;".
        if (each->ends_with(';')) *each += ' ';
    }
    TextArray result = SplitKeepingEmpty(newCookies, "; ");
    for (const auto& item : SplitKeepingEmpty(cookies, "; "))
        if (!HasCookieName(result, CookieName(item))) result.push_back(item);
    std::string merged;
    for (const auto& item : result)
        if (!item.ends_with("=deleted")) merged.append(item).append("; ");
    // Drops the final "; " the loop added.
    if (!merged.empty()) merged.resize(merged.size() - 2);
    // The merged result is written back into `cookies` as well as returned.
    cookies = SplitUnique2(merged, "; ", true);
    return cookies;
}

int SplitGbkCharacters(std::string_view text, TextArray& list) {
    list.clear();
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        // A CR LF pair stays one item. A byte of 0x80 or above takes its UTF-8 sequence length,
        // clipped to the bytes left, so a cut-off sequence at the end never reads past the text.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            length = 2;
        else if (static_cast<unsigned char>(text[i]) >= 0x80)
            length = std::min(text::Utf8SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        list.emplace_back(text.substr(i, length));
        i += length;
    }
    return static_cast<int>(list.size());
}

}  // namespace orvane
