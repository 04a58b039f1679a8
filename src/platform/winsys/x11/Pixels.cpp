#include "platform/winsys/x11/Pixels.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/process/HugePages.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace orvane::winsys::x11 {

namespace {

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
// (255 * t + 127) / 255 == t: four pixels at a time add it with byte saturation, as the clamp
// above does. The rows never overlap.
static_assert(kBackdrop == 0xFFFFFFFF, "the vector loop flattens over white only");
void FlattenRow(const std::uint32_t* __restrict from, std::uint32_t* __restrict to, int count) {
    int x = 0;
#ifdef __SSE2__
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i all = _mm_set1_epi32(-1);
    for (; x + 4 <= count; x += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
        const __m128i t = _mm_srli_epi32(_mm_xor_si128(p, all), 24);
        const __m128i spread = _mm_or_si128(t, _mm_or_si128(_mm_slli_epi32(t, 8), _mm_slli_epi32(t, 16)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), _mm_or_si128(_mm_adds_epu8(p, spread), opaque));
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
    const int skip = wanted ? 0 : 0xF;
    while (x + 4 <= width) {
        const int signs =
            _mm_movemask_ps(_mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(line + x))));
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
        std::uint32_t* to = target + static_cast<std::size_t>(y) * targetStride;
        if (!flatten) {
            if (area.left < area.right)
                std::memcpy(to + area.left, from + area.left,
                            static_cast<std::size_t>(area.right - area.left) * sizeof(std::uint32_t));
            continue;
        }
        FlattenRow(from + area.left, to + area.left, area.right - area.left);
    }
}

bool FlattenReadingAlpha(const PixelView& view, std::uint32_t* target, int targetStride,
                         std::vector<AlphaRun>& runs, std::size_t maxRuns, PlainTiles& tiles) {
    runs.clear();
    // The flattened value of the current band's tiles so far, and whether all their pixels have it.
    tiles.columns = (view.width + kPlainTileWidth - 1) / kPlainTileWidth;
    tiles.values.clear();
    std::vector<std::uint32_t> tileValue(static_cast<std::size_t>(tiles.columns));
    std::vector<std::uint8_t> tilePlain(static_cast<std::size_t>(tiles.columns));
    bool counting = true;  // until the runs are too many
    std::uint32_t above = 0;
    std::uint32_t current = view.pixels[0] >> 24;
    std::uint32_t length = 0;
    auto add = [&](std::uint32_t alpha) {
        if (alpha == current) {
            ++length;
            return;
        }
        runs.push_back({length, static_cast<std::uint8_t>(current)});
        current = alpha;
        length = 1;
        counting = runs.size() < maxRuns;
    };
    for (int y = 0; y < view.height; ++y) {
        const std::uint32_t* from = view.pixels + static_cast<std::size_t>(y) * view.stride;
        std::uint32_t* to = target + static_cast<std::size_t>(y) * targetStride;
        const bool bandStarts = y % kPlainTileHeight == 0;
        int x = 0;
#ifdef __SSE2__
        const __m128i zero = _mm_setzero_si128();
        const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        const __m128i all = _mm_set1_epi32(-1);
        __m128i exceeds = zero;
        for (; x + 4 <= view.width; x += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
            // As FlattenRow: the transparency added to each channel.
            const __m128i t = _mm_srli_epi32(_mm_xor_si128(p, all), 24);
            const __m128i spread = _mm_or_si128(t, _mm_or_si128(_mm_slli_epi32(t, 8), _mm_slli_epi32(t, 16)));
            const __m128i sum = _mm_adds_epu8(p, spread);
            const __m128i flat = _mm_or_si128(sum, opaque);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), flat);
            // Tiles start at multiples of four pixels, so a group lies in one tile.
            const std::size_t column = static_cast<std::size_t>(x / kPlainTileWidth);
            if (bandStarts && x % kPlainTileWidth == 0) {
                tileValue[column] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(flat));
                tilePlain[column] = 1;
            }
            if (tilePlain[column])
                tilePlain[column] = _mm_movemask_epi8(_mm_cmpeq_epi32(
                                        flat, _mm_set1_epi32(static_cast<int>(tileValue[column])))) == 0xFFFF;
            // A channel above the alpha reached the top: the sum without the top differs.
            exceeds = _mm_or_si128(exceeds, _mm_xor_si128(sum, _mm_add_epi8(p, spread)));
            if (!counting) continue;
            const __m128i a = _mm_srli_epi32(p, 24);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_set1_epi32(static_cast<int>(current)))) == 0xFFFF) {
                length += 4;
                continue;
            }
            for (int i = 0; i < 4; ++i) add(from[x + i] >> 24);
        }
        above |= static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(exceeds, zero)) ^ 0xFFFF);
#endif
        for (; x < view.width; ++x) {
            const std::uint32_t p = from[x];
            const std::uint32_t a = p >> 24;
            const std::uint32_t flat = OverBackdrop(p);
            to[x] = flat;
            const std::size_t column = static_cast<std::size_t>(x / kPlainTileWidth);
            if (bandStarts && x % kPlainTileWidth == 0) {
                tileValue[column] = flat;
                tilePlain[column] = 1;
            }
            tilePlain[column] = tilePlain[column] && flat == tileValue[column];
            for (int shift = 0; shift < 24; shift += 8) above |= ((p >> shift) & 0xFF) > a;
            if (counting) add(a);
        }
        if (y % kPlainTileHeight == kPlainTileHeight - 1 || y == view.height - 1)
            for (std::size_t column = 0; column < tileValue.size(); ++column)
                tiles.values.push_back(tilePlain[column] ? std::optional(tileValue[column]) : std::nullopt);
    }
    runs.push_back({length, static_cast<std::uint8_t>(current)});
    return counting && above == 0;
}

void Unflatten(const std::uint32_t* flat, int flatStride, const std::vector<AlphaRun>& runs, int width,
               int height, std::uint32_t* target) {
    auto run = runs.begin();
    std::uint32_t left = run == runs.end() ? 0 : run->length;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* from = flat + static_cast<std::size_t>(y) * flatStride;
        std::uint32_t* to = target + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            while (left == 0 && run != runs.end() && ++run != runs.end()) left = run->length;
            const std::uint32_t alpha = run == runs.end() ? 0xFF : run->alpha;
            --left;
            // Each channel gained the transparency without reaching the top, so no channel borrows.
            const std::uint32_t gained = (255 - alpha) * 0x010101u;
            to[x] = alpha << 24 | ((from[x] & 0xFFFFFFu) - gained);
        }
    }
}

void PixelsFree::operator()(std::uint32_t* pixels) const {
    if (mapped)
        munmap(pixels, mapped);
    else
        delete[] pixels;
}

PixelBuffer AllocatePixels(std::size_t count) {
    const std::size_t bytes = count * sizeof(std::uint32_t);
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
    const std::uintptr_t first = (start + page - 1) / page * page;
    const std::uintptr_t end = (start + size) / page * page;
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
}

namespace {

// Gathers an outline row by row: a row with the same runs as the one above extends its
// rectangles.
class OutlineRows {
  public:
    void Add(std::vector<Rect> row) {
        bool same = row.size() == previousRow_.size();
        for (std::size_t i = 0; same && i < row.size(); ++i)
            same = row[i].left == previousRow_[i].left && row[i].right == previousRow_[i].right;
        if (same && !row.empty()) {
            for (Rect& open : previousRow_) open.bottom = row[0].bottom;
        } else {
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
            if (run == runs.end()) break;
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
