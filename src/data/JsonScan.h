// Byte scans of the JSON reader, sixteen bytes at a time where the machine has SSE2 and eight
// (in a machine word) elsewhere: quoted text is the bulk of launcher JSON. The scan for the end
// of a quoted text runs once per key and string, so it stands here to be inlined.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvane::jsonscan {

// Whether a text holds a backslash / a byte above 127 (a UTF-8 sequence to check).
struct TextMarks {
    bool backslash = false;
    bool highByte = false;
};
TextMarks MarkText(std::string_view text);

namespace detail {

#if defined(__SSE2__)
using Mask = unsigned;
inline constexpr std::size_t kStep = 16;

// Bit i is set where byte i of the 16 at `p` equals `a` or `b`; `high` marks bytes above 127.
inline Mask MatchTwo(const char* p, char a, char b, Mask& high) {
    __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i hits =
        _mm_or_si128(_mm_cmpeq_epi8(chunk, _mm_set1_epi8(a)), _mm_cmpeq_epi8(chunk, _mm_set1_epi8(b)));
    high = static_cast<Mask>(_mm_movemask_epi8(chunk));
    return static_cast<Mask>(_mm_movemask_epi8(hits));
}

inline std::size_t FirstIndex(Mask mask) {
    return static_cast<std::size_t>(std::countr_zero(mask));
}
#else
static_assert(std::endian::native == std::endian::little, "the word scan reads words little-endian");
using Mask = std::uint64_t;
inline constexpr std::size_t kStep = 8;
inline constexpr std::uint64_t kOnes = 0x0101010101010101ull;
inline constexpr std::uint64_t kHighs = 0x8080808080808080ull;

// The high bit of each byte equal to `c` (bytes above the first match may be marked too).
inline Mask MatchByte(std::uint64_t word, unsigned char c) {
    std::uint64_t x = word ^ (kOnes * c);
    return (x - kOnes) & ~x & kHighs;
}

inline Mask MatchTwo(const char* p, char a, char b, Mask& high) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    high = word & kHighs;
    return MatchByte(word, static_cast<unsigned char>(a)) | MatchByte(word, static_cast<unsigned char>(b));
}

inline std::size_t FirstIndex(Mask mask) {
    return static_cast<std::size_t>(std::countr_zero(mask) / 8);
}
#endif

}  // namespace detail

// The first position at or after `from` that holds `quote` or a backslash, or `count`. Sets
// `highByte` when a byte above 127 may stand in the bytes passed over.
inline std::size_t FindQuoteOrBackslash(const char* data, std::size_t from, std::size_t count, char quote,
                                        bool& highByte) {
    using namespace detail;
    std::size_t i = from;
    Mask high, highs = 0;
    for (; i + kStep <= count; i += kStep) {
        Mask hits = MatchTwo(data + i, quote, '\\', high);
        highs |= high;
        if (hits) {
            highByte |= highs != 0;
            return i + FirstIndex(hits);
        }
    }
    highByte |= highs != 0;
    for (; i < count && data[i] != quote && data[i] != '\\'; ++i) {
        highByte |= static_cast<unsigned char>(data[i]) >= 0x80;
    }
    return i;
}

}  // namespace orvane::jsonscan
