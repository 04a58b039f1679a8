/*
 * Prepares ARGB frames for a window without a compositing manager. FlattenRow and OverBackdrop
 * blend pixels over the white backdrop. FlattenReadingAlpha does the same in one pass while it
 * also collects the alpha as runs, a per-tile note of tiles that flatten to one value, and whether
 * any colour exceeds its alpha. Unflatten uses those runs to restore the pixels, FillPlain paints
 * plain tiles back, and the two Outline functions turn the alpha into rectangles. The SSE2 and
 * AVX2 paths and the scalar tails give the same results; the unit is chosen once per process.
 */
#include "platform/winsys/x11/Pixels.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/process/HugePages.h"

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvane::winsys::x11 {

namespace {

// Adds the backdrop's share of each channel, rounded, clamps the channel to 255 and makes the
// alpha 255. Over white, 0x80402010 (transparency 127) gains 127 per channel and becomes
// 0xFFBF9F8F.
std::uint32_t OverBackdrop(std::uint32_t p) {
    const std::uint32_t transparency = 255 - (p >> 24);
    std::uint32_t out = 0xFF000000;
    for (int shift = 0; shift < 24; shift += 8) {
        const std::uint32_t channel =
            ((p >> shift) & 0xFF) + ((((kBackdrop >> shift) & 0xFF) * transparency + 127) / 255);
        out |= (channel > 255 ? 255 : channel) << shift;
    }
    return out;
}

// Over a white backdrop a channel gains exactly the pixel's transparency t, since
// (255 * t + 127) / 255 == t: the vector loops add it with byte saturation, as the clamp above does.
static_assert(kBackdrop == 0xFFFFFFFF, "the vector loops flatten over white only");

#ifdef __SSE2__
// Each pixel's transparency in all four of its bytes: added with byte saturation it flattens the
// pixel over white (the alpha byte reaching 255 exactly). A channel above the alpha is what the
// saturation clamps, so the sum without it differs there.
__m128i SpreadSse2(__m128i p) {
    const __m128i t = _mm_srli_epi32(_mm_xor_si128(p, _mm_set1_epi32(-1)), 24);
    // Multiplying by 0x0101 in each pixel's low 16-bit half, and by 0 in its high half, copies t
    // into both low bytes; the shifted copy fills the high two.
    const __m128i twice = _mm_mullo_epi16(t, _mm_set1_epi32(0x0101));
    return _mm_or_si128(twice, _mm_slli_epi32(twice, 16));
}
#endif

// The rows never overlap.
void FlattenRow(const std::uint32_t* __restrict from, std::uint32_t* __restrict to, int count) {
    int x = 0;
#ifdef __SSE2__
    // Takes four pixels per step. The scalar loop finishes the row with the same values, since
    // byte saturation clamps as OverBackdrop does.
    for (; x + 4 <= count; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), _mm_adds_epu8(p, SpreadSse2(p)));
    }
#endif
    for (; x < count; ++x) to[x] = OverBackdrop(from[x]);
}

// kOutlineAlpha is the top bit of the alpha byte: whether a pixel belongs to the outline is its sign.
static_assert(kOutlineAlpha == 0x80, "the outline scan tests the alpha's top bit");
bool InOutline(std::uint32_t p) {
    return (p >> 24) >= kOutlineAlpha;
}

// The first pixel from `x` on whose outline membership is `wanted`, or `width`; whole groups of
// four that all differ from it are skipped at once.
int NextWhere(const std::uint32_t* line, int x, int width, bool wanted) {
#ifdef __SSE2__
    // `signs` holds each pixel's alpha top bit. `skip` is its value when all four pixels differ
    // from `wanted`: 0 when looking for outline pixels, 0xF when looking for others.
    const int skip = wanted ? 0 : 0xF;
    while (x + 4 <= width) {
        const int signs =
            _mm_movemask_ps(_mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(line + x))));
        // With wanted true and signs 0b0100, the third pixel is the first match, so the result is
        // x + 2.
        if (signs != skip) return x + std::countr_zero(static_cast<unsigned>(wanted ? signs : ~signs & 0xF));
        x += 4;
    }
#endif
    while (x < width && InOutline(line[x]) != wanted) ++x;
    return x;
}

}  // namespace

void CopyPixels(const PixelView& view, const Rect& area, std::uint32_t* target, int targetStride,
                bool flatten) {
    for (int y = area.top; y < area.bottom; ++y) {
        const std::uint32_t* from = view.pixels + static_cast<std::size_t>(y) * view.stride;
        // The target is addressed with the view's own coordinates, so `area` lands at the same
        // place in both.
        std::uint32_t* to = target + static_cast<std::size_t>(y) * targetStride;
        if (!flatten) {
            // An empty or inverted area copies nothing; FlattenRow's loops likewise run zero times
            // for it.
            if (area.left < area.right)
                std::memcpy(to + area.left, from + area.left,
                            static_cast<std::size_t>(area.right - area.left) * sizeof(std::uint32_t));
            continue;
        }
        FlattenRow(from + area.left, to + area.left, area.right - area.left);
    }
}

namespace {

// What FlattenReadingAlpha reads beside the flattened pixels: the alpha runs (until they are too
// many) and, per tile of the current band, its flattened value so far and whether all its pixels
// have it.
struct Reading {
    // The first run starts at `firstAlpha` with length 0, so the first pixel's Add only extends
    // it; anything left in `runs` is cleared.
    Reading(std::vector<AlphaRun>& runsRead, std::size_t most, int columns, std::uint32_t firstAlpha)
        : runs(runsRead),
          maxRuns(most),
          current(firstAlpha),
          tileValue(static_cast<std::size_t>(columns)),
          tilePlain(static_cast<std::size_t>(columns)) {
        runs.clear();
    }

    void StartTile(std::size_t column, std::uint32_t value) {
        tileValue[column] = value;
        tilePlain[column] = 1;
    }

    void Add(std::uint32_t alpha) {
        if (alpha == current) {
            ++length;
            return;
        }
        runs.push_back({length, static_cast<std::uint8_t>(current)});
        current = alpha;
        length = 1;
        // Once the runs reach maxRuns, counting stops, later alphas are ignored, and Finish
        // reports false. With maxRuns 2, the second change of alpha stops counting.
        counting = runs.size() < maxRuns;
    }

    // The alpha of `count` pixels: whole groups of four with the current run's alpha at once.
    void AddAlphas(const std::uint32_t* from, int count) {
        int i = 0;
#ifdef __SSE2__
        for (; i + 4 <= count && counting; i += 4) {
            const __m128i a = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i)), 24);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_set1_epi32(static_cast<int>(current)))) == 0xFFFF) {
                length += 4;
                continue;
            }
            // A group that contains a change goes pixel by pixel, so the run boundary falls on the
            // right pixel.
            for (int k = 0; k < 4; ++k) Add(from[i + k] >> 24);
        }
#endif
        for (; i < count && counting; ++i) Add(from[i] >> 24);
    }

    // The runs, complete; whether they undo the flattening.
    bool Finish() {
        // The last run is pushed even after counting stopped. The runs are usable only when Finish
        // returns true: none was dropped and no colour exceeds its alpha, which Unflatten could
        // not undo.
        runs.push_back({length, static_cast<std::uint8_t>(current)});
        return counting && !above;
    }

    std::vector<AlphaRun>& runs;
    std::size_t maxRuns;
    bool counting = true;  // until the runs are too many
    std::uint32_t current;
    std::uint32_t length = 0;
    std::vector<std::uint32_t> tileValue;
    std::vector<std::uint8_t> tilePlain;
    // True on the first row of each band of kPlainTileHeight rows, where tiles take their starting
    // values.
    bool bandStarts = false;
    bool above = false;  // a colour above its pixel's alpha
};

// The Read functions write the flattened pixels into `to` when kWrite, and only read otherwise.

// One pixel: flattened, read; from x to the row's end.
template <bool kWrite>
void ReadPixels(const std::uint32_t* from, std::uint32_t* to, int x, int width, Reading& r) {
    for (; x < width; ++x) {
        const std::uint32_t p = from[x];
        const std::uint32_t a = p >> 24;
        const std::uint32_t flat = OverBackdrop(p);
        if constexpr (kWrite) to[x] = flat;
        const std::size_t column = static_cast<std::size_t>(x / kPlainTileWidth);
        // A tile's first pixel in a band's first row sets the tile's value. Every later pixel of
        // the band keeps tilePlain only while it flattens to that same value.
        if (r.bandStarts && x % kPlainTileWidth == 0) r.StartTile(column, flat);
        r.tilePlain[column] = r.tilePlain[column] && flat == r.tileValue[column];
        // A channel above its alpha overflows when the transparency is added, so the clamp loses
        // part of it and the pixel cannot be unflattened.
        for (int shift = 0; shift < 24; shift += 8) r.above |= ((p >> shift) & 0xFF) > a;
        if (r.counting) r.Add(a);
    }
}

#ifdef __SSE2__
// Whole tiles of the row, from its start; returns where they end.
template <bool kWrite>
int ReadTilesSse2(const std::uint32_t* from, std::uint32_t* to, int width, Reading& r) {
    const __m128i zero = _mm_setzero_si128();
    __m128i exceeds = zero;
    int x = 0;
    for (; x + kPlainTileWidth <= width; x += kPlainTileWidth) {
        const std::size_t column = static_cast<std::size_t>(x / kPlainTileWidth);
        if (r.bandStarts) r.StartTile(column, OverBackdrop(from[x]));
        const __m128i value = _mm_set1_epi32(static_cast<int>(r.tileValue[column]));
        // The current run's alpha in each top byte: xor with a pixel leaves zero there only where
        // the alphas are equal.
        const __m128i run = _mm_set1_epi32(static_cast<int>(r.current << 24));
        __m128i tileDiff = zero, alphaDiff = zero;
        // Stepping by four to the tile's end needs kPlainTileWidth to be a multiple of four.
        for (int i = x; i < x + kPlainTileWidth; i += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
            const __m128i spread = SpreadSse2(p);
            const __m128i flat = _mm_adds_epu8(p, spread);
            if constexpr (kWrite) _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), flat);
            // Saturating and wrapping byte sums differ only where a channel plus (255 - alpha)
            // exceeds 255, that is where a channel is above its alpha. `exceeds` gathers such
            // lanes for the whole row.
            exceeds = _mm_or_si128(exceeds, _mm_xor_si128(flat, _mm_add_epi8(p, spread)));
            tileDiff = _mm_or_si128(tileDiff, _mm_xor_si128(flat, value));
            alphaDiff = _mm_or_si128(alphaDiff, _mm_xor_si128(p, run));
        }
        r.tilePlain[column] &= _mm_movemask_epi8(_mm_cmpeq_epi32(tileDiff, zero)) == 0xFFFF;
        if (!r.counting) continue;
        // Only the top bytes of alphaDiff count. When they are all zero, the whole tile has the
        // current run's alpha and the run grows by the tile's width with no per-pixel work.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(alphaDiff, 24), zero)) == 0xFFFF)
            r.length += kPlainTileWidth;
        else
            r.AddAlphas(from + x, kPlainTileWidth);
    }
    r.above |= _mm_movemask_epi8(_mm_cmpeq_epi8(exceeds, zero)) != 0xFFFF;
    return x;
}

// Groups of four from x (a multiple of four) on; returns where they end.
template <bool kWrite>
int ReadGroupsSse2(const std::uint32_t* from, std::uint32_t* to, int x, int width, Reading& r) {
    const __m128i zero = _mm_setzero_si128();
    __m128i exceeds = zero;
    for (; x + 4 <= width; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        const __m128i spread = SpreadSse2(p);
        const __m128i flat = _mm_adds_epu8(p, spread);
        if constexpr (kWrite) _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), flat);
        exceeds = _mm_or_si128(exceeds, _mm_xor_si128(flat, _mm_add_epi8(p, spread)));
        // Tiles start at multiples of four pixels, so a group lies in one tile.
        const std::size_t column = static_cast<std::size_t>(x / kPlainTileWidth);
        if (r.bandStarts && x % kPlainTileWidth == 0)
            r.StartTile(column, static_cast<std::uint32_t>(_mm_cvtsi128_si32(flat)));
        r.tilePlain[column] &= _mm_movemask_epi8(_mm_cmpeq_epi32(
                                   flat, _mm_set1_epi32(static_cast<int>(r.tileValue[column])))) == 0xFFFF;
        if (r.counting) r.AddAlphas(from + x, 4);
    }
    r.above |= _mm_movemask_epi8(_mm_cmpeq_epi8(exceeds, zero)) != 0xFFFF;
    return x;
}
#endif

#if defined(__x86_64__)
#define ORVANE_AVX2 __attribute__((target("avx2")))

// ReadTilesSse2 eight pixels at a time, the transparency spread by one byte shuffle.
template <bool kWrite>
ORVANE_AVX2 int ReadTilesAvx2(const std::uint32_t* from, std::uint32_t* to, int width, Reading& r) {
    const __m256i all = _mm256_set1_epi32(-1);
    // The shuffle works within each 128-bit half. Indices 3, 7, 11 and 15 copy each pixel's alpha
    // byte of ~p, which is 255 - alpha, into all four of its bytes, the same result SpreadSse2
    // gets with a multiply.
    const __m256i alphaBytes = _mm256_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15,  //
                                                3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    __m256i exceeds = _mm256_setzero_si256();
    int x = 0;
    for (; x + kPlainTileWidth <= width; x += kPlainTileWidth) {
        const std::size_t column = static_cast<std::size_t>(x / kPlainTileWidth);
        if (r.bandStarts) r.StartTile(column, OverBackdrop(from[x]));
        const __m256i value = _mm256_set1_epi32(static_cast<int>(r.tileValue[column]));
        const __m256i run = _mm256_set1_epi32(static_cast<int>(r.current << 24));
        __m256i tileDiff = _mm256_setzero_si256(), alphaDiff = _mm256_setzero_si256();
        // Stepping by eight to the tile's end needs kPlainTileWidth to be a multiple of eight.
        for (int i = x; i < x + kPlainTileWidth; i += 8) {
            const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i));
            const __m256i spread = _mm256_shuffle_epi8(_mm256_xor_si256(p, all), alphaBytes);
            const __m256i flat = _mm256_adds_epu8(p, spread);
            if constexpr (kWrite) _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i), flat);
            exceeds = _mm256_or_si256(exceeds, _mm256_xor_si256(flat, _mm256_add_epi8(p, spread)));
            tileDiff = _mm256_or_si256(tileDiff, _mm256_xor_si256(flat, value));
            alphaDiff = _mm256_or_si256(alphaDiff, _mm256_xor_si256(p, run));
        }
        r.tilePlain[column] &= _mm256_testz_si256(tileDiff, tileDiff);
        if (!r.counting) continue;
        // testz against alphaMask is true when every alpha byte of alphaDiff is zero, so no alpha
        // in the tile differs from the run.
        if (_mm256_testz_si256(alphaDiff, alphaMask))
            r.length += kPlainTileWidth;
        else
            r.AddAlphas(from + x, kPlainTileWidth);
    }
    r.above |= !_mm256_testz_si256(exceeds, exceeds);
    return x;
}

#endif

FlattenUnit BestUnit() {
    // The unit is picked once per process and reused for every frame.
    static const FlattenUnit unit = process::BestVectorUnit(kWidestFlattenUnit);
    return unit;
}

// Without kWrite, `target` is not written (and may be null).
template <bool kWrite>
bool FlattenReadingAlphaUsing(FlattenUnit unit, const PixelView& view, std::uint32_t* target,
                              int targetStride, std::vector<AlphaRun>& runs, std::size_t maxRuns,
                              PlainTiles& tiles) {
    // Columns round up, so a row's last, partial tile counts too.
    tiles.columns = (view.width + kPlainTileWidth - 1) / kPlainTileWidth;
    tiles.values.clear();
    // Reads the first pixel, so the view must hold at least one.
    Reading r(runs, maxRuns, tiles.columns, view.pixels[0] >> 24);
    for (int y = 0; y < view.height; ++y) {
        const std::uint32_t* from = view.pixels + static_cast<std::size_t>(y) * view.stride;
        std::uint32_t* to = kWrite ? target + static_cast<std::size_t>(y) * targetStride : nullptr;
        r.bandStarts = y % kPlainTileHeight == 0;
        int x = 0;
        // A vector unit reads whole tiles and then groups of four. With none, x stays 0 and
        // ReadPixels does the whole row; either way ReadPixels finishes the tail.
        switch (unit) {
#if defined(__x86_64__)
            case FlattenUnit::kAvx2:
                x = ReadTilesAvx2<kWrite>(from, to, view.width, r);
                x = ReadGroupsSse2<kWrite>(from, to, x, view.width, r);
                break;
#endif
#ifdef __SSE2__
            case FlattenUnit::kSse2:
                x = ReadTilesSse2<kWrite>(from, to, view.width, r);
                x = ReadGroupsSse2<kWrite>(from, to, x, view.width, r);
                break;
#endif
            default:
                break;
        }
        ReadPixels<kWrite>(from, to, x, view.width, r);
        // After a band's last row, or the image's last row for a short band, one entry per column
        // is appended. The entry is the tile's value when all its pixels share it, none otherwise,
        // so `values` lists the tiles band by band.
        if (y % kPlainTileHeight == kPlainTileHeight - 1 || y == view.height - 1)
            for (std::size_t column = 0; column < r.tileValue.size(); ++column)
                tiles.values.push_back(r.tilePlain[column] ? std::optional(r.tileValue[column])
                                                           : std::nullopt);
    }
    return r.Finish();
}

}  // namespace

std::vector<FlattenUnit> AvailableFlattenUnits() {
    return process::AvailableVectorUnits(kWidestFlattenUnit);
}

bool FlattenReadingAlpha(const PixelView& view, std::uint32_t* target, int targetStride,
                         std::vector<AlphaRun>& runs, std::size_t maxRuns, PlainTiles& tiles) {
    return FlattenReadingAlphaUsing<true>(BestUnit(), view, target, targetStride, runs, maxRuns, tiles);
}

std::optional<bool> FlattenReadingAlphaWith(FlattenUnit unit, const PixelView& view, std::uint32_t* target,
                                            int targetStride, std::vector<AlphaRun>& runs,
                                            std::size_t maxRuns, PlainTiles& tiles) {
    // None when the unit is wider than any compiled here or the processor lacks it.
    if (unit > kWidestFlattenUnit || !process::Supports(unit)) return std::nullopt;
    return FlattenReadingAlphaUsing<true>(unit, view, target, targetStride, runs, maxRuns, tiles);
}

bool ReadAlpha(const PixelView& view, std::vector<AlphaRun>& runs, std::size_t maxRuns, PlainTiles& tiles) {
    return FlattenReadingAlphaUsing<false>(BestUnit(), view, nullptr, 0, runs, maxRuns, tiles);
}

std::optional<bool> ReadAlphaWith(FlattenUnit unit, const PixelView& view, std::vector<AlphaRun>& runs,
                                  std::size_t maxRuns, PlainTiles& tiles) {
    if (unit > kWidestFlattenUnit || !process::Supports(unit)) return std::nullopt;
    return FlattenReadingAlphaUsing<false>(unit, view, nullptr, 0, runs, maxRuns, tiles);
}

void FillPlain(const std::vector<PlainFill>& fills, std::uint32_t* target, int targetStride) {
    for (const PlainFill& fill : fills)
        for (int y = fill.rect.top; y < fill.rect.bottom; ++y) {
            std::uint32_t* row = target + static_cast<std::size_t>(y) * targetStride;
            // Each fill's rectangle is in target coordinates; its rows are filled with the fill's
            // pixel.
            std::fill(row + fill.rect.left, row + fill.rect.right, fill.pixel);
        }
}

void Unflatten(const std::uint32_t* flat, int flatStride, const std::vector<AlphaRun>& runs, int width,
               int height, std::uint32_t* target) {
    auto run = runs.begin();
    // `left` counts the pixels still in the current run. Runs carry on from one row's end into the
    // next row.
    std::uint32_t left = run == runs.end() ? 0 : run->length;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* from = flat + static_cast<std::size_t>(y) * flatStride;
        std::uint32_t* to = target + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            while (left == 0 && run != runs.end() && ++run != runs.end()) left = run->length;
            // Zero-length runs are skipped by the loop above. Once the runs are used up, `run`
            // stays at the end and every further pixel counts as opaque, with nothing to undo.
            const std::uint32_t alpha = run == runs.end() ? 0xFF : run->alpha;
            --left;
            // Each channel gained the transparency without reaching the top, so no channel borrows.
            const std::uint32_t gained = (255 - alpha) * 0x010101u;
            // Flattening added 255 - alpha to each channel, and subtracting it restores the pixel:
            // 0xFFBF9F8F with alpha 128 loses 0x7F7F7F and becomes 0x80402010.
            to[x] = alpha << 24 | ((from[x] & 0xFFFFFFu) - gained);
        }
    }
}

void PixelsFree::operator()(std::uint32_t* pixels) const {
    // A nonzero `mapped` is the size of a huge-page mapping; otherwise the pixels came from new[].
    if (mapped)
        munmap(pixels, mapped);
    else
        delete[] pixels;
}

PixelBuffer AllocatePixels(std::size_t count) {
    const std::size_t bytes = count * sizeof(std::uint32_t);
    // Buffers of at least half a huge page try a huge-page block first. Smaller buffers, or a
    // failed mapping, use new[] with their pages faulted in ahead.
    if (bytes >= process::kHugePage / 2)
        if (const auto block = process::MapHugeBlock(bytes))
            return {static_cast<std::uint32_t*>(block->address), PixelsFree{block->size}};
    PixelBuffer pixels(new std::uint32_t[count]);
    PrefaultForWriting(pixels.get(), bytes);
    return pixels;
}

void PrefaultForWriting(void* data, std::size_t size) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    // Only whole pages inside the block are advised. With 4096-byte pages, start 0x1010 and 10000
    // bytes give first 0x2000 and end 0x3000: one page.
    const std::uintptr_t first = (start + page - 1) / page * page;
    const std::uintptr_t end = (start + size) / page * page;
    // The result is not checked; where the advice fails, the pages are faulted in on first write
    // instead.
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
}

namespace {

// Gathers an outline row by row: a row with the same runs as the one above extends its
// rectangles.
class OutlineRows {
  public:
    void Add(std::vector<Rect> row) {
        // Two rows match when they have the same number of spans with the same left and right
        // edges.
        bool same = row.size() == previousRow_.size();
        for (std::size_t i = 0; same && i < row.size(); ++i)
            same = row[i].left == previousRow_[i].left && row[i].right == previousRow_[i].right;
        if (same && !row.empty()) {
            // Every open rectangle grows to the new row's bottom: spans [2, 5) on rows 0 and 1
            // make one rectangle with top 0 and bottom 2.
            for (Rect& open : previousRow_) open.bottom = row[0].bottom;
        } else {
            // A different row closes the open rectangles into the region and opens its own.
            region_.insert(region_.end(), previousRow_.begin(), previousRow_.end());
            previousRow_ = std::move(row);
        }
    }
    Region Finish() {
        region_.insert(region_.end(), previousRow_.begin(), previousRow_.end());
        return std::move(region_);
    }

  private:
    Region region_;
    std::vector<Rect> previousRow_;  // open rectangles that may grow downwards
};

}  // namespace

Region OutlineFromAlpha(const PixelView& view) {
    OutlineRows rows;
    for (int y = 0; y < view.height; ++y) {
        std::vector<Rect> row;
        const std::uint32_t* line = view.pixels + static_cast<std::size_t>(y) * view.stride;
        // NextWhere alternates: the next outline pixel starts a span, and the next pixel outside
        // the outline ends it.
        for (int x = NextWhere(line, 0, view.width, true); x < view.width;
             x = NextWhere(line, x, view.width, true)) {
            const int start = x;
            x = NextWhere(line, x, view.width, false);
            row.push_back({start, y, x, y + 1});
        }
        rows.Add(std::move(row));
    }
    return rows.Finish();
}

Region OutlineFromRuns(const std::vector<AlphaRun>& runs, int width, int height) {
    OutlineRows rows;
    auto run = runs.begin();
    std::uint32_t left = run == runs.end() ? 0 : run->length;  // of the current run
    for (int y = 0; y < height; ++y) {
        std::vector<Rect> row;
        for (int x = 0; x < width;) {
            while (left == 0 && run != runs.end() && ++run != runs.end()) left = run->length;
            // When the runs end before the image does, the rest of the image lies outside the
            // outline.
            if (run == runs.end()) break;
            // A run may cross the row's end. Only the part that fits in this row is taken, and the
            // rest stays in `left` for the next row.
            const int end =
                x + static_cast<int>(std::min<std::uint32_t>(left, static_cast<std::uint32_t>(width - x)));
            left -= static_cast<std::uint32_t>(end - x);
            if (run->alpha >= kOutlineAlpha) {
                // Neighbouring runs inside the outline make one stretch.
                if (!row.empty() && row.back().right == x)
                    row.back().right = end;
                else
                    row.push_back({x, y, end, y + 1});
            }
            x = end;
        }
        rows.Add(std::move(row));
    }
    return rows.Finish();
}

}  // namespace orvane::winsys::x11
