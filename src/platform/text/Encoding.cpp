/*
 * Converts text between UTF-8, UTF-16 and GBK (code page 936), and decodes named charsets to
 * UTF-8. UTF-8 is decoded by hand with DecodeOne, which turns each malformed sequence into U+FFFD.
 * GBK and other charsets go through iconv, and Convert hands each sequence iconv refuses to a
 * callback that writes a substitute. Each thread opens its two GBK converters on first use and
 * keeps them, while any other charset gets a converter for a single call. Bad bytes become U+FFFD
 * in UTF-8 output and '?' in GBK output; only an unknown charset name gives nullopt.
 */
#include "platform/text/Encoding.h"

#include <iconv.h>

#include <cerrno>
#include <memory>

namespace orvane::text {
namespace {

// Decodes one UTF-8 sequence at `pos`. Answers the code point and advances `pos`; a malformed
// sequence answers U+FFFD and advances past the bytes that belong to it (at least one).
char32_t DecodeOne(std::string_view s, std::size_t& pos) {
    // Bytes are read as unsigned so the range checks on lead bytes work where char is signed.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t need;
    char32_t cp;
    char32_t min;
    // C0 and C1 could only start overlong two-byte forms, and F5 and above would go past U+10FFFF.
    // Stray continuation bytes 80 to BF fall into the else branch as well.
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1, cp = lead & 0x1F, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2, cp = lead & 0x0F, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3, cp = lead & 0x07, min = 0x10000;
    } else {
        ++pos;
        return kReplacementChar;
    }
    std::size_t i = pos + 1;
    for (std::size_t k = 0; k < need; ++k, ++i) {
        if (i >= s.size() || !IsUtf8Continuation(byte(i))) {
            // For E4 B8 41, the bytes E4 and B8 become a single U+FFFD and pos stops at 41, so the
            // ASCII byte is decoded next instead of being swallowed.
            pos = i;  // the bytes read so far form one malformed sequence
            return kReplacementChar;
        }
        cp = (cp << 6) | (byte(i) & 0x3F);
    }
    pos = i;
    // min rejects overlong forms (E0 80 80 would give 0). The other checks reject values past
    // U+10FFFF and the surrogate range. The consumed bytes count as one bad sequence either way.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacementChar;
    return cp;
}

struct IconvCloser {
    void operator()(void* cd) const { iconv_close(static_cast<iconv_t>(cd)); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

IconvHandle OpenIconv(const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    // iconv_open signals failure with (iconv_t)-1, not with null, so it is turned into an empty
    // handle here.
    if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;
    return IconvHandle(cd);
}

// Opening a converter loads a gconv module; each thread keeps its two GBK converters.
struct GbkConverters {
    // Either converter may be null when the C library cannot open CP936; callers check for that
    // and fall back.
    IconvHandle fromGbk = OpenIconv("UTF-8", "CP936");
    IconvHandle toGbk = OpenIconv("CP936", "UTF-8");
};
GbkConverters& ThreadConverters() {
    // An iconv descriptor carries conversion state, so each thread gets its own; the pair is
    // closed when the thread exits.
    thread_local GbkConverters converters;
    return converters;
}

// Runs `cd` over `in`, calling onBad(out, in, remaining, truncated) at each sequence iconv
// refuses; it appends a substitute and answers how many input bytes to skip.
template <typename OnBad>
std::string Convert(iconv_t cd, std::string_view in, OnBad onBad) {
    std::string out;
    // A two-byte GBK character becomes three bytes of UTF-8, hence the 1.5 times guess.
    out.reserve(in.size() * 3 / 2 + 8);
    // Resets the conversion state, which a reused per-thread descriptor may carry over from an
    // earlier call.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char buffer[4096];
    while (srcLeft > 0) {
        char* dst = buffer;
        std::size_t dstLeft = sizeof buffer;
        std::size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        // errno is saved before append, which may allocate and change it.
        int err = errno;
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        // A return other than -1 means iconv took all the input.
        if (rc != static_cast<std::size_t>(-1)) break;
        // E2BIG only means the buffer filled; what fits has been appended, and the loop runs again
        // with an empty buffer.
        if (err == E2BIG) continue;
        // EILSEQ marks an invalid sequence. EINVAL marks an incomplete one at the end of the input
        // and is passed on as truncated.
        std::size_t skip = onBad(out, std::string_view(src, srcLeft), err == EINVAL);
        // Clamping keeps a callback from stepping past the end of the input.
        if (skip > srcLeft) skip = srcLeft;
        src += skip;
        srcLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

std::string ConvertToUtf8(iconv_t cd, std::string_view in) {
    return Convert(cd, in, [](std::string& out, std::string_view rest, bool truncated) -> std::size_t {
        AppendUtf8(out, kReplacementChar);
        // A truncated tail is all that is left, so it becomes one U+FFFD and the conversion ends;
        // an invalid sequence skips one byte and resumes.
        return truncated ? rest.size() : 1;
    });
}

}  // namespace

std::size_t Utf8SequenceLength(unsigned char lead) {
    // An invalid lead byte or a continuation byte answers 1, so a caller always moves forward.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 1;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
            continue;
        }
        std::size_t start = pos;
        // U+FFFD from DecodeOne is a fault unless the three bytes were EF BF BD, the real encoding
        // of U+FFFD.
        if (DecodeOne(text, pos) == kReplacementChar &&
            !(pos - start == 3 && text.compare(start, 3, "\xEF\xBF\xBD") == 0)) {
            return false;
        }
    }
    return true;
}

std::string SanitizeUtf8(std::string_view text) {
    // Valid input is copied whole without the decode loop.
    if (IsValidUtf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t pos = 0; pos < text.size();) AppendUtf8(out, DecodeOne(text, pos));
    return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
    // Values UTF-8 cannot carry become U+FFFD, so the output is always valid.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementChar;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // For U+1F600 the four bytes are F0 9F 98 80.
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[pos]);
        if (lead < 0x80) {
            out += static_cast<char16_t>(lead);
            ++pos;
            continue;
        }
        // Malformed bytes arrive as U+FFFD, a single unit.
        char32_t cp = DecodeOne(text, pos);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            // For U+1F600: 0x1F600 - 0x10000 = 0xF600, whose top ten bits give D83D and low ten
            // bits give DE00.
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t unit = text[i];
        // Only a high surrogate followed by a low surrogate forms a pair.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            AppendUtf8(out, unit);  // a lone surrogate becomes U+FFFD there
        }
    }
    return out;
}

std::string GbkToUtf8(std::string_view gbk) {
    bool ascii = true;
    // Pure ASCII is the same in GBK and UTF-8, so it skips iconv entirely.
    for (char c : gbk) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) return std::string(gbk);
    auto& cv = ThreadConverters();
    // Without a GBK converter the bytes are read as UTF-8, with bad ones replaced.
    if (!cv.fromGbk) return SanitizeUtf8(gbk);
    return ConvertToUtf8(static_cast<iconv_t>(cv.fromGbk.get()), gbk);
}

std::string Utf8ToGbk(std::string_view utf8) {
    // Sanitizing first means iconv only sees valid UTF-8, so any refusal is a character GBK cannot
    // represent.
    std::string clean = SanitizeUtf8(utf8);
    auto& cv = ThreadConverters();
    // Without a converter the result stays UTF-8.
    if (!cv.toGbk) return clean;
    return Convert(static_cast<iconv_t>(cv.toGbk.get()), clean,
                   [](std::string& out, std::string_view rest, bool) -> std::size_t {
                       out += '?';
                       // Skips the whole UTF-8 sequence of the character GBK cannot represent, so
                       // one '?' stands for one character.
                       return Utf8SequenceLength(static_cast<unsigned char>(rest.front()));
                   });
}

std::u16string GbkToUtf16(std::string_view gbk) {
    return Utf8ToUtf16(GbkToUtf8(gbk));
}
std::string Utf16ToGbk(std::u16string_view text) {
    return Utf8ToGbk(Utf16ToUtf8(text));
}

std::u16string DecodeCodePage(std::string_view bytes, unsigned codePage) {
    // Any code page other than GBK's is read as UTF-8.
    return codePage == kCodePageGbk ? GbkToUtf16(bytes) : Utf8ToUtf16(bytes);
}

std::string EncodeCodePage(std::u16string_view text, unsigned codePage) {
    return codePage == kCodePageGbk ? Utf16ToGbk(text) : Utf16ToUtf8(text);
}

std::optional<std::string> DecodeCharsetToUtf8(std::string_view bytes, std::string_view charset) {
    // Names are matched ignoring ASCII case, so "UTF-8" and "Utf8" both take the UTF-8 path.
    std::string name = AsciiLowerCopy(charset);
    if (name == "utf-8" || name == "utf8") return SanitizeUtf8(bytes);
    // Browsers read gb2312 and gbk pages as code page 936, which is a superset of both.
    if (name == "gbk" || name == "gb2312" || name == "cp936" || name == "x-gbk") return GbkToUtf8(bytes);
    // iconv reads an empty name as the locale's charset, which says nothing about the bytes.
    if (name.empty()) return std::nullopt;
    // Any other name iconv knows gets a converter for this call only, closed when cd goes out of
    // scope; an unknown name answers nullopt.
    IconvHandle cd = OpenIconv("UTF-8", name.c_str());
    if (!cd) return std::nullopt;
    return ConvertToUtf8(static_cast<iconv_t>(cd.get()), bytes);
}

std::string AsciiLowerCopy(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = AsciiLower(c);
    return out;
}

bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

}  // namespace orvane::text
