#include "platform/gfx/BlendRows.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <cstring>

#include "platform/gfx/Blend.h"

namespace orvane::gfx {
namespace {

void BlendOverRowScalar(Argb* out, const Argb* under, const Argb* in, int count, unsigned constantAlpha) {
    for (int i = 0; i < count; ++i) out[i] = BlendOverPixel(under[i], in[i], constantAlpha);
}

#if defined(__x86_64__)
// Each vector form splits a pixel's four bytes over two vectors of 16-bit lanes, blue and red in
// one (p & 0x00FF00FF), green and alpha in the other ((p >> 8) & 0x00FF00FF), so that no byte has
// to be unpacked or packed again, and runs the per-pixel steps on every lane:
//   scaled = s * k / 255, keep = 255 - scaled alpha, out = min(scaled + d * keep / 255, 255)
// with a * b / 255 rounded as Mul255 does: (t * 257) >> 16 for t = a * b + 128 equals
// (t + (t >> 8)) >> 8 for every t below 65536.
// A block of fully transparent source pixels leaves what lies under it; at k = 255 a block of
// opaque ones is copied.

__m128i Mul255x8(__m128i a, __m128i b) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(0x80));
    return _mm_mulhi_epu16(t, _mm_set1_epi16(0x0101));
}

__m128i BlendSse2(__m128i d, __m128i s, __m128i k, bool scale) {
    const __m128i low = _mm_set1_epi32(0x00FF00FF), max = _mm_set1_epi16(255);
    __m128i sRb = _mm_and_si128(s, low), sAg = _mm_srli_epi16(s, 8);
    if (scale) {
        sRb = Mul255x8(sRb, k);
        sAg = Mul255x8(sAg, k);
    }
    const __m128i keep = _mm_sub_epi16(max, _mm_shufflehi_epi16(_mm_shufflelo_epi16(sAg, 0xF5), 0xF5));
    __m128i rb = _mm_add_epi16(sRb, Mul255x8(_mm_and_si128(d, low), keep));
    __m128i ag = _mm_add_epi16(sAg, Mul255x8(_mm_srli_epi16(d, 8), keep));
    // min(x, 255) without SSE4.1's unsigned minimum.
    rb = _mm_sub_epi16(rb, _mm_subs_epu16(rb, max));
    ag = _mm_sub_epi16(ag, _mm_subs_epu16(ag, max));
    return _mm_or_si128(rb, _mm_slli_epi16(ag, 8));
}

void BlendOverRowSse2(Argb* out, const Argb* under, const Argb* in, int count, unsigned constantAlpha) {
    const __m128i k = _mm_set1_epi16(static_cast<short>(constantAlpha));
    const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const bool scale = constantAlpha != 255;
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        __m128i* to = reinterpret_cast<__m128i*>(out + i);
        const __m128i* below = reinterpret_cast<const __m128i*>(under + i);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) {
            if (under != out) _mm_storeu_si128(to, _mm_loadu_si128(below));
        } else if (!scale && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, opaque), opaque)) == 0xFFFF) {
            _mm_storeu_si128(to, s);
        } else {
            _mm_storeu_si128(to, BlendSse2(_mm_loadu_si128(below), s, k, scale));
        }
    }
    BlendOverRowScalar(out + i, under + i, in + i, count - i, constantAlpha);
}

#define ORVANE_AVX2 __attribute__((target("avx2")))

ORVANE_AVX2 inline __m256i Mul255x16(__m256i a, __m256i b) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(a, b), _mm256_set1_epi16(0x80));
    return _mm256_mulhi_epu16(t, _mm256_set1_epi16(0x0101));
}

ORVANE_AVX2 inline __m256i BlendAvx2(__m256i d, __m256i s, __m256i k, bool scale) {
    const __m256i low = _mm256_set1_epi32(0x00FF00FF), max = _mm256_set1_epi16(255);
    __m256i sRb = _mm256_and_si256(s, low), sAg = _mm256_srli_epi16(s, 8);
    if (scale) {
        sRb = Mul255x16(sRb, k);
        sAg = Mul255x16(sAg, k);
    }
    const __m256i keep =
        _mm256_sub_epi16(max, _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sAg, 0xF5), 0xF5));
    const __m256i rb = _mm256_add_epi16(sRb, Mul255x16(_mm256_and_si256(d, low), keep));
    const __m256i ag = _mm256_add_epi16(sAg, Mul255x16(_mm256_srli_epi16(d, 8), keep));
    return _mm256_or_si256(_mm256_min_epu16(rb, max), _mm256_slli_epi16(_mm256_min_epu16(ag, max), 8));
}

ORVANE_AVX2 void BlendOverRowAvx2(Argb* out, const Argb* under, const Argb* in, int count,
                                  unsigned constantAlpha) {
    const __m256i k = _mm256_set1_epi16(static_cast<short>(constantAlpha));
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const bool scale = constantAlpha != 255;
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
        __m256i* to = reinterpret_cast<__m256i*>(out + i);
        const __m256i* below = reinterpret_cast<const __m256i*>(under + i);
        if (_mm256_testz_si256(s, s)) {
            if (under != out) _mm256_storeu_si256(to, _mm256_loadu_si256(below));
        } else if (!scale && _mm256_testc_si256(s, opaque)) {
            _mm256_storeu_si256(to, s);
        } else {
            _mm256_storeu_si256(to, BlendAvx2(_mm256_loadu_si256(below), s, k, scale));
        }
    }
    BlendOverRowSse2(out + i, under + i, in + i, count - i, constantAlpha);
}

#define ORVANE_AVX512 __attribute__((target("avx512f,avx512bw")))

ORVANE_AVX512 inline __m512i Mul255x32(__m512i a, __m512i b) {
    const __m512i t = _mm512_add_epi16(_mm512_mullo_epi16(a, b), _mm512_set1_epi16(0x80));
    return _mm512_mulhi_epu16(t, _mm512_set1_epi16(0x0101));
}

ORVANE_AVX512 inline __m512i BlendAvx512(__m512i d, __m512i s, __m512i k, bool scale) {
    const __m512i low = _mm512_set1_epi32(0x00FF00FF), max = _mm512_set1_epi16(255);
    __m512i sRb = _mm512_and_si512(s, low), sAg = _mm512_srli_epi16(s, 8);
    if (scale) {
        sRb = Mul255x32(sRb, k);
        sAg = Mul255x32(sAg, k);
    }
    const __m512i keep =
        _mm512_sub_epi16(max, _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(sAg, 0xF5), 0xF5));
    const __m512i rb = _mm512_add_epi16(sRb, Mul255x32(_mm512_and_si512(d, low), keep));
    const __m512i ag = _mm512_add_epi16(sAg, Mul255x32(_mm512_srli_epi16(d, 8), keep));
    return _mm512_or_si512(_mm512_min_epu16(rb, max), _mm512_slli_epi16(_mm512_min_epu16(ag, max), 8));
}

ORVANE_AVX512 inline __m512i BlendBlockAvx512(__m512i s, __m512i d, __m512i k, bool scale) {
    const __m512i opaque = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
    if (_mm512_test_epi32_mask(s, s) == 0) return d;
    if (!scale && _mm512_cmpeq_epi32_mask(_mm512_and_si512(s, opaque), opaque) == 0xFFFF) return s;
    return BlendAvx512(d, s, k, scale);
}

// Whether all `count` (>= 16) pixels are opaque: one question for the row instead of one per
// block. Four running ANDs, so that no load waits on another.
ORVANE_AVX512 inline bool AllOpaqueAvx512(const Argb* in, int count) {
    const __m512i ones = _mm512_set1_epi32(-1);
    __m512i a0 = ones, a1 = ones, a2 = ones, a3 = ones;
    int i = 0;
    for (; i + 64 <= count; i += 64) {
        a0 = _mm512_and_si512(a0, _mm512_loadu_si512(in + i));
        a1 = _mm512_and_si512(a1, _mm512_loadu_si512(in + i + 16));
        a2 = _mm512_and_si512(a2, _mm512_loadu_si512(in + i + 32));
        a3 = _mm512_and_si512(a3, _mm512_loadu_si512(in + i + 48));
    }
    for (; i + 16 <= count; i += 16) a0 = _mm512_and_si512(a0, _mm512_loadu_si512(in + i));
    if (i != count) a1 = _mm512_and_si512(a1, _mm512_loadu_si512(in + count - 16));
    const __m512i all = _mm512_and_si512(_mm512_and_si512(a0, a1), _mm512_and_si512(a2, a3));
    const __m512i opaque = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
    return _mm512_cmpeq_epi32_mask(_mm512_and_si512(all, opaque), opaque) == 0xFFFF;
}

// Sixteen pixels at a time, front to back (the order the processor fetches ahead in; starting a
// row at its end costs a wait on memory per row). A row cut by clipping ends anywhere: its last
// sixteen pixels are one more block that overlaps the last whole one, both worked out from the
// row as it was before either is stored (a blend in place would otherwise blend the overlap
// twice). Shorter rows go through a mask (masked loads and stores are slow on some processors, so
// only there). At full alpha a row of opaque pixels is a copy.
ORVANE_AVX512 void BlendOverRowsAvx512(RowsOf<Argb> outRows, RowsOf<const Argb> underRows,
                                       RowsOf<const Argb> inRows, int count, int height,
                                       unsigned constantAlpha) {
    if (count <= 0) return;
    const __m512i k = _mm512_set1_epi16(static_cast<short>(constantAlpha));
    const bool scale = constantAlpha != 255;
    const int whole = count & ~15;
    for (int y = 0; y < height; ++y) {
        Argb* out = outRows.Row(y);
        const Argb* under = underRows.Row(y);
        const Argb* in = inRows.Row(y);
        if (whole == 0) {
            const __mmask16 lanes = static_cast<__mmask16>((1u << count) - 1);
            _mm512_mask_storeu_epi32(out, lanes,
                                     BlendBlockAvx512(_mm512_maskz_loadu_epi32(lanes, in),
                                                      _mm512_maskz_loadu_epi32(lanes, under), k, scale));
            continue;
        }
        if (!scale && AllOpaqueAvx512(in, count)) {
            std::memcpy(out, in, std::size_t(count) * sizeof(Argb));
            continue;
        }
        int i = 0;
        for (; i + 16 < whole; i += 16) {
            const __m512i s = _mm512_loadu_si512(in + i);
            // A transparent block in place changes nothing: not even a store.
            if (under == out && _mm512_test_epi32_mask(s, s) == 0) continue;
            _mm512_storeu_si512(out + i, BlendBlockAvx512(s, _mm512_loadu_si512(under + i), k, scale));
        }
        const __m512i tail = BlendBlockAvx512(_mm512_loadu_si512(in + count - 16),
                                              _mm512_loadu_si512(under + count - 16), k, scale);
        if (i != count - 16)
            _mm512_storeu_si512(out + i, BlendBlockAvx512(_mm512_loadu_si512(in + i),
                                                          _mm512_loadu_si512(under + i), k, scale));
        _mm512_storeu_si512(out + count - 16, tail);
    }
}

#endif

VectorUnit BestUnit() {
    static const VectorUnit unit = process::BestVectorUnit();
    return unit;
}

void Dispatch(VectorUnit unit, RowsOf<Argb> out, RowsOf<const Argb> under, RowsOf<const Argb> in, int count,
              int height, unsigned constantAlpha) {
#if defined(__x86_64__)
    if (unit == VectorUnit::kAvx512) return BlendOverRowsAvx512(out, under, in, count, height, constantAlpha);
#endif
    for (int y = 0; y < height; ++y) {
        switch (unit) {
#if defined(__x86_64__)
            case VectorUnit::kAvx2:
                BlendOverRowAvx2(out.Row(y), under.Row(y), in.Row(y), count, constantAlpha);
                break;
            case VectorUnit::kSse2:
                BlendOverRowSse2(out.Row(y), under.Row(y), in.Row(y), count, constantAlpha);
                break;
#endif
            default:
                BlendOverRowScalar(out.Row(y), under.Row(y), in.Row(y), count, constantAlpha);
                break;
        }
    }
}

}  // namespace

bool BlendOverRowWith(VectorUnit unit, Argb* out, const Argb* under, const Argb* in, int count,
                      unsigned constantAlpha) {
    return BlendOverRowsWith(unit, {out, 0}, {under, 0}, {in, 0}, count, 1, constantAlpha);
}

void BlendOverRow(Argb* out, const Argb* under, const Argb* in, int count, unsigned constantAlpha) {
    Dispatch(BestUnit(), {out, 0}, {under, 0}, {in, 0}, count, 1, constantAlpha);
}

bool BlendOverRowsWith(VectorUnit unit, RowsOf<Argb> out, RowsOf<const Argb> under, RowsOf<const Argb> in,
                       int count, int height, unsigned constantAlpha) {
    if (!process::Supports(unit)) return false;
    Dispatch(unit, out, under, in, count, height, constantAlpha);
    return true;
}

void BlendOverRows(RowsOf<Argb> out, RowsOf<const Argb> under, RowsOf<const Argb> in, int count, int height,
                   unsigned constantAlpha) {
    Dispatch(BestUnit(), out, under, in, count, height, constantAlpha);
}

}  // namespace orvane::gfx
