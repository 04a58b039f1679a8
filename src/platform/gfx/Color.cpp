#include "platform/gfx/Color.h"

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace orvane::gfx {

void PremultiplyPixels(std::span<Argb> pixels) {
    PremultiplyRow(pixels.data(), pixels.data(), static_cast<int>(pixels.size()));
}

void UnpremultiplyPixels(std::span<Argb> pixels) {
    for (Argb& p : pixels) p = Unpremultiply(p);
}

void PremultiplyRow(const Argb* in, Argb* out, int count) {
    int i = 0;
#if defined(__x86_64__)
    // Four pixels at a time, each split over 16-bit lanes as blue and red (p & 0x00FF00FF) and
    // green and alpha ((p >> 8) & 0x00FF00FF), every lane times its pixel's alpha rounded as
    // Mul255 rounds ((t * 257) >> 16 for t = v * a + 128). Alpha itself is kept; at alpha 255 the
    // colour stays and at 0 it becomes 0, as Premultiply's own shortcuts give.
    const __m128i low = _mm_set1_epi32(0x00FF00FF),
                  alphaLanes = _mm_set1_epi32(static_cast<int>(0xFFFF0000u));
    const __m128i half = _mm_set1_epi16(0x80), scale = _mm_set1_epi16(0x0101);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= count; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        // Four opaque or four clear pixels, most of a picture's, come out as those shortcuts make
        // them without the arithmetic.
        const __m128i a = _mm_and_si128(p, opaque);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, opaque)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), p);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_setzero_si128())) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_setzero_si128());
            continue;
        }
        const __m128i rb = _mm_and_si128(p, low), ag = _mm_and_si128(_mm_srli_epi16(p, 8), low);
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(ag, 0xF5), 0xF5);
        auto times = [&](__m128i v) {
            return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(v, alpha), half), scale);
        };
        const __m128i g =
            _mm_or_si128(_mm_andnot_si128(alphaLanes, times(ag)), _mm_and_si128(alphaLanes, ag));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(times(rb), _mm_slli_epi16(g, 8)));
    }
#endif
    for (; i < count; ++i) out[i] = Premultiply(in[i]);
}

}  // namespace orvane::gfx
