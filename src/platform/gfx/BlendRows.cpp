#include "platform/gfx/BlendRows.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/gfx/Blend.h"

namespace orvane::gfx {
namespace {

#if defined(__x86_64__)
#define ORVANE_AVX2 __attribute__((target("avx2")))

// a * b / 255 rounded as Mul255 does, for 16-bit lanes holding bytes: (t + (t >> 8)) >> 8 equals
// (t * 257) >> 16 for every t below 65536.
ORVANE_AVX2 inline __m256i Mul255x16(__m256i a, __m256i b) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(0x80));
    return _mm256_mulhi_epu16(t, _mm256_set1_epi16(0x0101));
}

// Each pixel's alpha (the fourth 16-bit lane of its four) in all four of its lanes.
ORVANE_AVX2 inline __m256i SpreadAlpha(__m256i pixels) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(pixels, 0xFF), 0xFF);
}

// Two pixels per 128-bit lane half, widened to 16 bits: scale the source, then add the
// destination scaled by what the source leaves through. Saturating like the per-pixel form.
ORVANE_AVX2 inline __m256i BlendWide(__m256i dst, __m256i src, __m256i k, bool scale) {
    if (scale) src = Mul255x16(src, k);
    const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), SpreadAlpha(src));
    return _mm256_add_epi16(src, Mul255x16(dst, keep));
}

ORVANE_AVX2 void BlendOverRowAvx2(Argb* out, const Argb* in, int count, unsigned constantAlpha) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i k = _mm256_set1_epi16(static_cast<short>(constantAlpha));
    const bool scale = constantAlpha != 255;
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
        // Fully transparent source pixels leave the destination as it is.
        if (_mm256_testz_si256(s, s)) continue;
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out + i));
        const __m256i lo = BlendWide(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(s, zero), k, scale);
        const __m256i hi = BlendWide(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(s, zero), k, scale);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(lo, hi));
    }
    BlendOverRowScalar(out + i, in + i, count - i, constantAlpha);
}

#define ORVANE_AVX512 __attribute__((target("avx512f,avx512bw")))

// The same steps on sixteen pixels at once.
ORVANE_AVX512 inline __m512i Mul255x32(__m512i a, __m512i b) {
    const __m512i t = _mm512_add_epi16(_mm512_mullo_epi16(a, b), _mm512_set1_epi16(0x80));
    return _mm512_mulhi_epu16(t, _mm512_set1_epi16(0x0101));
}

ORVANE_AVX512 inline __m512i BlendWide512(__m512i dst, __m512i src, __m512i k, bool scale) {
    if (scale) src = Mul255x32(src, k);
    const __m512i alpha = _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(src, 0xFF), 0xFF);
    const __m512i keep = _mm512_sub_epi16(_mm512_set1_epi16(255), alpha);
    return _mm512_add_epi16(src, Mul255x32(dst, keep));
}

ORVANE_AVX512 void BlendOverRowAvx512(Argb* out, const Argb* in, int count, unsigned constantAlpha) {
    const __m512i zero = _mm512_setzero_si512();
    const __m512i k = _mm512_set1_epi16(static_cast<short>(constantAlpha));
    const bool scale = constantAlpha != 255;
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m512i s = _mm512_loadu_si512(in + i);
        if (_mm512_test_epi32_mask(s, s) == 0) continue;
        const __m512i d = _mm512_loadu_si512(out + i);
        const __m512i lo =
            BlendWide512(_mm512_unpacklo_epi8(d, zero), _mm512_unpacklo_epi8(s, zero), k, scale);
        const __m512i hi =
            BlendWide512(_mm512_unpackhi_epi8(d, zero), _mm512_unpackhi_epi8(s, zero), k, scale);
        _mm512_storeu_si512(out + i, _mm512_packus_epi16(lo, hi));
    }
    BlendOverRowAvx2(out + i, in + i, count - i, constantAlpha);
}

enum class VectorUnit { kNone, kAvx2, kAvx512 };

VectorUnit BestUnit() {
    static const VectorUnit unit = __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512f")
                                       ? VectorUnit::kAvx512
                                   : __builtin_cpu_supports("avx2") ? VectorUnit::kAvx2
                                                                    : VectorUnit::kNone;
    return unit;
}
#endif

}  // namespace

void BlendOverRowScalar(Argb* out, const Argb* in, int count, unsigned constantAlpha) {
    for (int i = 0; i < count; ++i) out[i] = BlendOverPixel(out[i], in[i], constantAlpha);
}

bool BlendOverRowVector(Argb* out, const Argb* in, int count, unsigned constantAlpha) {
#if defined(__x86_64__)
    switch (BestUnit()) {
        case VectorUnit::kAvx512:
            BlendOverRowAvx512(out, in, count, constantAlpha);
            return true;
        case VectorUnit::kAvx2:
            BlendOverRowAvx2(out, in, count, constantAlpha);
            return true;
        case VectorUnit::kNone:
            break;
    }
    return false;
#else
    return false;
#endif
}

void BlendOverRow(Argb* out, const Argb* in, int count, unsigned constantAlpha) {
    if (!BlendOverRowVector(out, in, count, constantAlpha)) BlendOverRowScalar(out, in, count, constantAlpha);
}

}  // namespace orvane::gfx
