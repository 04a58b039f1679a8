/*
 * Implements the launcher's text helpers over UTF-8 byte strings. The marker routines
 * (TextBetween, TextLeftOf and ReplaceFivePairs) turn their 1-based start into a 0-based offset
 * with StartIndex. They then search through FindAtCharStart, which skips positions inside a
 * multi-byte character. FindText and FindTextCaseFlag, by contrast, do plain byte searches.
 * Code-page conversions hand the work to the platform encoder and carry wide text as little-endian
 * UTF-16 bytes with a two-byte terminator. Random values come from one Mersenne Twister per
 * thread, seeded once from std::random_device.
 */
#include "launch/TextUtils.h"

#include <algorithm>
#include <climits>
#include <random>

#include "platform/fs/Files.h"
#include "platform/sysinfo/Arch.h"
#include "platform/text/Encoding.h"

namespace orvane {
namespace {

// Case folding covers ASCII letters only; every other byte must match exactly.
bool BytesEqual(std::string_view a, std::string_view b, bool ignoreCase) {
    return ignoreCase ? text::EqualsIgnoreAsciiCase(a, b) : a == b;
}

// First match of `sought` at a character start at or after the 0-based `from`, or npos.
std::size_t FindAtCharStart(std::string_view text, std::string_view sought, std::size_t from,
                            bool ignoreCase) {
    // A sought text longer than the whole text can never fit, so the loop is skipped.
    if (sought.size() > text.size()) return std::string_view::npos;
    // Scans forward one byte at a time. The bound i + size <= text size keeps every compared
    // window inside the text.
    for (std::size_t i = from; i + sought.size() <= text.size(); ++i) {
        // An empty `sought` matches at the very end too, where there is no byte to look at.
        if (i < text.size() && text::IsUtf8Continuation(static_cast<unsigned char>(text[i]))) continue;
        if (BytesEqual(text.substr(i, sought.size()), sought, ignoreCase)) return i;
    }
    return std::string_view::npos;
}

// Maps a 1-based start to a 0-based offset: 5 gives 4, while a missing start, 0, 1 or a negative
// value all give 0.
std::size_t StartIndex(std::optional<int> start) {
    return start && *start > 1 ? *start - 1 : 0;
}

std::string QuoteMarker(std::string_view marker) {
    // Compared as raw UTF-8 bytes. Each occurrence becomes one '"' and other bytes pass through
    // unchanged, so "a#引号b" gives a"b.
    static constexpr std::string_view kQuoteWord = "#引号";
    std::string out;
    for (std::size_t i = 0; i < marker.size();) {
        if (marker.substr(i, kQuoteWord.size()) == kQuoteWord) {
            out += '"';
            i += kQuoteWord.size();
        } else {
            out += marker[i++];
        }
    }
    return out;
}

// Replaces non-overlapping matches from `from` onward and copies the bytes before `from`
// untouched. An empty find, or a start at or past the end, returns the text as it is.
std::string ReplacePair(std::string_view text, std::string_view find, std::string_view replacement,
                        std::optional<int> count, std::size_t from, bool ignoreCase) {
    if (find.empty() || from >= text.size()) return std::string(text);
    // No count means no limit, and a count of 0 or below replaces nothing.
    int remaining = count ? *count : INT_MAX;
    std::string out(text.substr(0, from));
    std::size_t pos = from;
    while (remaining > 0) {
        std::size_t hit = FindAtCharStart(text, find, pos, ignoreCase);
        if (hit == std::string_view::npos) break;
        out.append(text.substr(pos, hit - pos));
        out.append(replacement);
        // Resuming after the match means replacement text is never searched again. Replacing "a"
        // with "aa" in "aa" gives "aaaa" rather than looping.
        pos = hit + find.size();
        --remaining;
    }
    out.append(text.substr(pos));
    return out;
}

// thread_local gives each thread its own engine, seeded once on first use, so threads never share
// generator state.
std::mt19937& RandomEngine() {
    thread_local std::mt19937 engine{std::random_device{}()};
    return engine;
}

}  // namespace

// Example: "A" in code page 65001 gives the bytes 41 00 00 00, low byte first, followed by the
// terminating zero unit.
ByteArray MultiByteToWide(std::string_view text, unsigned codePage) {
    std::u16string wide = text::DecodeCodePage(text, codePage);
    ByteArray out;
    out.reserve(wide.size() * 2 + 2);
    for (char16_t unit : wide) {
        out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        out.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    out.push_back(0);
    out.push_back(0);
    return out;
}

// Reads byte pairs low byte first and stops at the first zero unit, so the terminator from
// MultiByteToWide and anything after it are dropped. An odd trailing byte is ignored.
std::string WideToMultiByte(const ByteArray& utf16le, unsigned codePage) {
    std::u16string wide;
    for (std::size_t i = 0; i + 1 < utf16le.size(); i += 2) {
        char16_t unit = static_cast<char16_t>(utf16le[i] | (utf16le[i + 1] << 8));
        if (unit == 0) break;
        wide += unit;
    }
    return text::EncodeCodePage(wide, codePage);
}

std::string Utf8ToGbk(std::string_view utf8) {
    return text::Utf8ToGbk(utf8);
}
std::string GbkToUtf8(std::string_view gbk) {
    return text::GbkToUtf8(gbk);
}

// Callers can test for null instead of checking the size.
const std::uint8_t* BytesDataPointer(const ByteArray& bytes) {
    return bytes.empty() ? nullptr : bytes.data();
}
const char* TextBufferPointer(const std::string& text) {
    return text.empty() ? nullptr : text.data();
}

// The right marker is sought only after the left one ends, so "[a][b]" with "[" and "]" gives "a".
// A missing marker and an empty span both answer "".
std::string TextBetween(std::string_view text, std::string_view left, std::string_view right,
                        std::optional<int> start, bool ignoreCase) {
    std::string leftMarker = QuoteMarker(left);
    std::string rightMarker = QuoteMarker(right);
    std::size_t leftAt = FindAtCharStart(text, leftMarker, StartIndex(start), ignoreCase);
    if (leftAt == std::string_view::npos) return "";
    std::size_t content = leftAt + leftMarker.size();
    std::size_t rightAt = FindAtCharStart(text, rightMarker, content, ignoreCase);
    if (rightAt == std::string_view::npos) return "";
    return std::string(text.substr(content, rightAt - content));
}

std::string TextLeftOf(std::string_view text, std::string_view marker, std::optional<int> start,
                       bool ignoreCase) {
    // An empty marker matches at the first character start at or after `start`, giving the text
    // before that point.
    std::size_t at = FindAtCharStart(text, marker, StartIndex(start), ignoreCase);
    if (at == std::string_view::npos) return "";
    return std::string(text.substr(0, at));
}

std::string TextRightOf(std::string_view text, std::string_view marker, std::optional<int> start,
                        bool ignoreCase) {
    // An empty marker, or one longer than the text, finds nothing.
    if (marker.empty() || marker.size() > text.size()) return "";
    // The occurrence must end before byte position `start` (1-based); left out: the whole text.
    long long limit = start ? static_cast<long long>(*start) - 1 : static_cast<long long>(text.size());
    // A start beyond the text is capped at its length. A start of 1 or below leaves no room for
    // the marker, so the loop never runs.
    limit = std::min<long long>(limit, static_cast<long long>(text.size()));
    // Counting down finds the last occurrence that ends by the limit. Signed indices let the loop
    // stop below 0.
    for (long long i = limit - static_cast<long long>(marker.size()); i >= 0; --i) {
        std::size_t at = static_cast<std::size_t>(i);
        if (text::IsUtf8Continuation(static_cast<unsigned char>(text[at]))) continue;
        if (BytesEqual(text.substr(at, marker.size()), marker, ignoreCase)) {
            return std::string(text.substr(at + marker.size()));
        }
    }
    return "";
}

// A byte search with no character-start check. An empty text answers -1, even for an empty sought
// text. Otherwise, an empty sought text answers the clamped start.
int FindText(std::string_view text, std::string_view sought, int start) {
    if (text.empty()) return -1;
    if (start < 1) start = 1;
    // The start may sit one past the last byte, where only an empty sought text can match.
    if (static_cast<std::size_t>(start) > text.size() + 1) return -1;
    if (sought.empty()) return start;
    std::size_t at = text.find(sought, static_cast<std::size_t>(start - 1));
    return at == std::string_view::npos ? -1 : static_cast<int>(at) + 1;
}

int FindTextCaseFlag(std::string_view text, std::string_view sought, std::optional<int> start,
                     bool ignoreCase) {
    int from = start.value_or(1);
    if (!ignoreCase) return FindText(text, sought, from);
    // Lower-casing both copies keeps each byte in place, so the position found maps straight back
    // to the original text.
    return FindText(text::AsciiLowerCopy(text), text::AsciiLowerCopy(sought), from);
}

// Uses exact byte comparison and answers the 1-based position of the first equal element.
int IndexOfText(const TextArray& array, std::string_view text) {
    auto it = std::find(array.begin(), array.end(), text);
    return it == array.end() ? -1 : static_cast<int>(it - array.begin()) + 1;
}

// `count` is measured in bytes, and a count at or beyond the length gives "".
std::string DropLeftChars(std::string_view text, int count) {
    if (count <= 0) return std::string(text);
    if (static_cast<std::size_t>(count) >= text.size()) return "";
    return std::string(text.substr(static_cast<std::size_t>(count)));
}

std::string DropRightChars(std::string_view text, int count) {
    if (count <= 0) return std::string(text);
    if (static_cast<std::size_t>(count) >= text.size()) return "";
    return std::string(text.substr(0, text.size() - static_cast<std::size_t>(count)));
}

// Examples: "a/file.tar.gz" gives ".gz", "dir.d/file" gives "" because the dot lies before the
// last separator, and "name" gives "".
std::string FileExtension(std::string_view path) {
    std::size_t elementStart = path.find_last_of("/\\ ");
    std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || (elementStart != std::string_view::npos && dot < elementStart))
        return "";
    return std::string(path.substr(dot));
}

std::string TrimBlanks(std::string_view text) {
    static constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";  // U+3000
    // Each pass removes one space or ideographic space, from the front first and then from the
    // back, until neither end holds one.
    for (;;) {
        if (text.starts_with(' ')) {
            text.remove_prefix(1);
        } else if (text.starts_with(kIdeographicSpace)) {
            text.remove_prefix(kIdeographicSpace.size());
        } else if (text.ends_with(' ')) {
            text.remove_suffix(1);
        } else if (text.ends_with(kIdeographicSpace)) {
            text.remove_suffix(kIdeographicSpace.size());
        } else {
            return std::string(text);
        }
    }
}

std::string FullWidthToAscii(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
        // U+FF01..U+FF5E are EF BC 81 .. EF BD 9E.
        if (i + 2 < text.size() && byte(0) == 0xEF && (byte(1) == 0xBC || byte(1) == 0xBD) &&
            text::IsUtf8Continuation(byte(2))) {
            // The two low bits of the second byte and the six of the third give the code point. EF
            // BC 91 is 0xFF11 and becomes '1' (0x31); EF BD 9E is 0xFF5E and becomes '~'.
            const char32_t cp = 0xFF00 + ((byte(1) & 0x03u) << 6) + (byte(2) & 0x3Fu);
            // EF BC 80 (U+FF00) passes the byte test above but not this range, so it falls through
            // and is copied unchanged.
            if (cp >= 0xFF01 && cp <= 0xFF5E) {
                out += static_cast<char>(cp - 0xFEE0);
                i += 3;
                continue;
            }
        }
        // The ideographic space U+3000 is encoded as E3 80 80.
        if (i + 2 < text.size() && byte(0) == 0xE3 && byte(1) == 0x80 && byte(2) == 0x80) {
            out += ' ';
            i += 3;
            continue;
        }
        // Any other byte, including the lead byte of an unconverted character, is copied as it is.
        // Its continuation bytes follow on the next passes.
        out += text[i++];
    }
    return out;
}

std::string ReplaceFivePairs(std::string_view text, std::optional<int> count, std::optional<int> start,
                             std::optional<bool> caseSensitive, std::string_view find1,
                             std::string_view replace1, std::string_view find2, std::string_view replace2,
                             std::string_view find3, std::string_view replace3, std::string_view find4,
                             std::string_view replace4, std::string_view find5, std::string_view replace5) {
    // Leaving the flag out means ignore case, and so does false.
    const bool ignoreCase = !caseSensitive.value_or(false);
    // The same byte offset serves every pair, even after earlier pairs have changed the text's
    // length.
    const std::size_t from = StartIndex(start);
    const std::pair<std::string_view, std::string_view> pairs[] = {
        {find1, replace1}, {find2, replace2}, {find3, replace3}, {find4, replace4}, {find5, replace5}};
    std::string result(text);
    for (const auto& [find, replacement] : pairs) {
        // A pair with an empty find returns the text unchanged, so unused pairs cost only a copy.
        result = ReplacePair(result, find, replacement, count, from, ignoreCase);
    }
    return result;
}

bool FileExists(const std::string& path) {
    return files::Exists(path);
}
bool IsDirectory(const std::string& path) {
    return files::IsDirectory(path);
}

bool CopyFileWrapper(const std::string& source, const std::string& target, bool failIfExists) {
    return files::CopyFile(source, target, failIfExists);
}

bool IsWindows64Bit() {
    return sysinfo::IsSystem64Bit();
}

int RandomInRange(std::optional<int> minimum, std::optional<int> maximum) {
    // Examples: (5, nothing) draws from 5 to 2147483647, (10, 3) draws from 3 to 10, and (-5, 0)
    // draws from -5 to 2147483647.
    int low = minimum.value_or(0);
    int high = maximum.value_or(0);
    if (high == 0) high = INT_MAX;
    if (high < low) std::swap(low, high);
    return std::uniform_int_distribution<int>(low, high)(RandomEngine());
}

std::string RandomText(int count) {
    static constexpr std::string_view kAlphabet =
        "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::string out;
    // Indices 0 to 61 cover all 62 alphabet characters. A count of 0 or below gives "".
    for (int i = 0; i < count; ++i) out += kAlphabet[static_cast<std::size_t>(RandomInRange(0, 61))];
    return out;
}

}  // namespace orvane
