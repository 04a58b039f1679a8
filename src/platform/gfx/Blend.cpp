/*
 * Implements the transfers of Blend.h on one Transfer template parameterised by an operation.
 * Transfer snapshots the source when it is the destination, flushes both, then either takes the
 * 1:1 path, where TransferUnscaled works on contiguous row runs (memcpy for CopyOp, the vector row
 * routine for BlendOverOp, a per-pixel loop otherwise), or maps each axis with MapAxis and applies
 * the operation pixel by pixel. With a clip the work repeats once per rectangle of the region. The
 * public routines check their rectangles and clamp the constant alpha to 255 before calling
 * Transfer.
 */
#include "platform/gfx/Blend.h"

#include "platform/gfx/BlendRows.h"

#include <pixman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

namespace orvane::gfx {
namespace {

// Destination and source coordinates along one axis, for the indexes that land inside both.
struct AxisMap {
    std::vector<int> dst;
    std::vector<int> src;
};

// For destination index i the source index is (2i + 1) * S / (2D); with D = 4 and S = 2 that gives
// 0, 0, 1, 1. A negative extent steps backward, so d0 = 5, dn = -3 visits 5, 4, 3. Indexes falling
// outside either limit are dropped in pairs, keeping dst[j] and src[j] matched. The arithmetic is
// in long long so the products cannot overflow int.
AxisMap MapAxis(int d0, int dn, int dLimit, int s0, int sn, int sLimit) {
    AxisMap map;
    const long long count = std::llabs(dn), scount = std::llabs(sn);
    // A zero extent on either side gives an empty map, so nothing is drawn, and the division below
    // never sees zero.
    if (count == 0 || scount == 0) return map;
    const int dstep = dn < 0 ? -1 : 1, sstep = sn < 0 ? -1 : 1;
    for (long long i = 0; i < count; ++i) {
        long long d = d0 + i * dstep;
        if (d < 0 || d >= dLimit) continue;
        long long k = ((2 * i + 1) * scount) / (2 * count);
        long long s = s0 + k * sstep;
        if (s < 0 || s >= sLimit) continue;
        map.dst.push_back(int(d));
        map.src.push_back(int(s));
    }
    return map;
}

// The plain copy, done row by row without looking at pixels.
struct CopyOp {
    Argb operator()(Argb, Argb s) const { return s; }
};

// Source over with a constant alpha; whole rows go to the vector routine. With a backdrop (the
// destination's size, 1:1 transfers only) the source goes over the backdrop's pixel at the same
// place instead of over the destination's. A plain backdrop is one row of the destination's
// width read again for every row.
struct BlendOverOp {
    unsigned constantAlpha;
    const Surface* backdrop = nullptr;
    const Argb* plainRow = nullptr;
    Argb operator()(Argb d, Argb s) const { return BlendOverPixel(d, s, constantAlpha); }
    // `height` rows of `count` pixels from `in` onto the destination at `at`.
    void Rows(Surface& dst, Point at, RowsOf<const Argb> in, int count, int height) const {
        // The stride is converted from bytes to pixels; without a backdrop the destination is also
        // what the source goes over, so the blend is in place.
        const RowsOf<Argb> out{dst.Row(at.y) + at.x, dst.stride() / std::ptrdiff_t(sizeof(Argb))};
        RowsOf<const Argb> under{out.first, out.stride};
        if (backdrop)
            under = {backdrop->Row(at.y) + at.x, backdrop->stride() / std::ptrdiff_t(sizeof(Argb))};
        else if (plainRow)
            under = {plainRow + at.x, 0};
        BlendOverRows(out, under, in, count, height, constantAlpha);
    }
};

// The indexes [first, last) of a 1:1 axis that land inside both surfaces.
std::pair<int, int> UnscaledSpan(int d0, int dLimit, int s0, int sLimit, int count) {
    // Example: d0 = -2, dLimit = 10, s0 = 0, sLimit = 5, count = 8 gives first = 2 and last = 5,
    // so [2, 5). The outer max turns a reversed span into an empty one.
    const int first = std::max({0, -d0, -s0});
    const int last = std::min({count, dLimit - d0, sLimit - s0});
    return {first, std::max(first, last)};
}

// Same sizes, same orientation: rows of the source map onto rows of the destination, so each
// row is one contiguous run (the common case of composing and presenting).
template <typename Op>
void TransferUnscaled(Surface& dst, const Rect& d, const Surface& src, const Rect& s, const Rect& area,
                      Op op) {
    const auto [x0, x1] = UnscaledSpan(d.x, dst.width(), s.x, src.width(), d.width);
    const auto [y0, y1] = UnscaledSpan(d.y, dst.height(), s.y, src.height(), d.height);
    // The clip rectangle is in destination pixels, so it is shifted by d to become indexes
    // relative to the transfer.
    const int left = std::max(x0, area.x - d.x), right = std::min(x1, area.right() - d.x);
    const int top = std::max(y0, area.y - d.y), bottom = std::min(y1, area.bottom() - d.y);
    if (left >= right) return;
    // Only operations with a Rows member (BlendOverOp) match this requires-expression; they get
    // the whole block in one call instead of the per-row loop.
    if constexpr (requires { op.Rows(dst, Point{}, RowsOf<const Argb>{}, 0, 0); }) {
        if (top < bottom)
            op.Rows(dst, {d.x + left, d.y + top},
                    {src.Row(s.y + top) + s.x + left, src.stride() / std::ptrdiff_t(sizeof(Argb))},
                    right - left, bottom - top);
        return;
    }
    for (int j = top; j < bottom; ++j) {
        Argb* out = dst.Row(d.y + j) + d.x + left;
        const Argb* in = src.Row(s.y + j) + s.x + left;
        // CopyOp needs no look at the destination, so each row is one memcpy.
        if constexpr (std::is_same_v<Op, CopyOp>) {
            std::memcpy(out, in, std::size_t(right - left) * sizeof(Argb));
        } else {
            for (int i = 0; i < right - left; ++i) out[i] = op(out[i], in[i]);
        }
    }
}

template <typename Op>
void Transfer(Surface& dst, const Rect& d, const Surface& srcIn, const Rect& s, const Region* clip, Op op) {
    // A transfer within one surface reads from a snapshot so that overlapping areas stay intact.
    Surface snapshot;
    const Surface* src = &srcIn;
    if (&srcIn == &dst) {
        snapshot = srcIn.Clone();
        src = &snapshot;
    }
    // Both surfaces are flushed before their raw rows are read or written.
    src->Flush();
    dst.Flush();
    // Differing sizes, a negative extent (mirroring) or a zero one fall through to the mapped
    // path, where a zero extent gives an empty map.
    if (d.width == s.width && d.height == s.height && d.width > 0 && d.height > 0) {
        if (clip) {
            for (const Rect& r : clip->Rects()) TransferUnscaled(dst, d, *src, s, r, op);
        } else {
            TransferUnscaled(dst, d, *src, s, dst.bounds(), op);
        }
        dst.MarkDirty();
        return;
    }
    AxisMap xs = MapAxis(d.x, d.width, dst.width(), s.x, s.width, src->width());
    AxisMap ys = MapAxis(d.y, d.height, dst.height(), s.y, s.height, src->height());
    // Every mapped pixel is tested against the area, so with a clip each of its rectangles takes a
    // full pass over the mapped rows.
    auto run = [&](const Rect& area) {
        for (std::size_t j = 0; j < ys.dst.size(); ++j) {
            if (ys.dst[j] < area.y || ys.dst[j] >= area.bottom()) continue;
            Argb* drow = dst.Row(ys.dst[j]);
            const Argb* srow = src->Row(ys.src[j]);
            for (std::size_t i = 0; i < xs.dst.size(); ++i) {
                if (xs.dst[i] < area.x || xs.dst[i] >= area.right()) continue;
                Argb& out = drow[xs.dst[i]];
                out = op(out, srow[xs.src[i]]);
            }
        }
    };
    if (clip) {
        for (const Rect& r : clip->Rects()) run(r);
    } else {
        run(dst.bounds());
    }
    dst.MarkDirty();
}

bool InsideSource(const Surface& src, const Rect& s) {
    // A negative extent or any part outside the surface fails; a zero-size rectangle at the edge
    // passes.
    return s.x >= 0 && s.y >= 0 && s.width >= 0 && s.height >= 0 && s.right() <= src.width() &&
           s.bottom() <= src.height();
}

}  // namespace

void CopyPixels(Surface& dst, Point at, const Surface& src, const Rect& srcRect, const Region* clip) {
    // The destination rectangle copies srcRect's size, so a positive-size copy always takes the
    // 1:1 path.
    Transfer(dst, {at.x, at.y, srcRect.width, srcRect.height}, src, srcRect, clip, CopyOp{});
}

void StretchPixels(Surface& dst, const Rect& dstRect, const Surface& src, const Rect& srcRect,
                   const Region* clip) {
    // No checks here: negative extents mirror through MapAxis and parts outside either surface are
    // skipped.
    Transfer(dst, dstRect, src, srcRect, clip, CopyOp{});
}

bool AlphaBlendPixels(Surface& dst, const Rect& dstRect, const Surface& src, const Rect& srcRect,
                      unsigned constantAlpha, bool perPixelAlpha, const Region* clip) {
    // Negative destination extents are refused here, so this routine never mirrors; an alpha of
    // 300, for example, is clamped to 255.
    if (dstRect.width < 0 || dstRect.height < 0 || !InsideSource(src, srcRect)) return false;
    constantAlpha = constantAlpha > 255 ? 255 : constantAlpha;
    if (perPixelAlpha) {
        Transfer(dst, dstRect, src, srcRect, clip, BlendOverOp{constantAlpha});
    } else {
        Transfer(dst, dstRect, src, srcRect, clip,
                 [constantAlpha](Argb d, Argb s) { return CrossFadePixel(d, s, constantAlpha); });
    }
    return true;
}

bool BlendOverBackdrop(Surface& dst, const Rect& dstRect, const Surface& backdrop, const Surface& src,
                       const Rect& srcRect, unsigned constantAlpha, const Region* clip) {
    // The backdrop and the source must both differ from the destination, so Transfer never
    // snapshots here and the backdrop's rows stay valid for the whole pass.
    if (dstRect.width != srcRect.width || dstRect.height != srcRect.height || dstRect.width < 0 ||
        dstRect.height < 0 || !InsideSource(src, srcRect) || backdrop.size() != dst.size() ||
        &backdrop == &dst || &src == &dst)
        return false;
    // Transfer flushes only its source and destination, so the backdrop is flushed here.
    backdrop.Flush();
    Transfer(dst, dstRect, src, srcRect, clip,
             BlendOverOp{constantAlpha > 255 ? 255 : constantAlpha, &backdrop});
    return true;
}

bool BlendOverColor(Surface& dst, const Rect& dstRect, Argb backdrop, const Surface& src, const Rect& srcRect,
                    unsigned constantAlpha, const Region* clip) {
    if (dstRect.width != srcRect.width || dstRect.height != srcRect.height || dstRect.width < 0 ||
        dstRect.height < 0 || !InsideSource(src, srcRect) || &src == &dst)
        return false;
    // One row of the destination's width, read with stride 0 by every row; it lives until Transfer
    // returns.
    const std::vector<Argb> row(std::size_t(dst.width()), backdrop);
    Transfer(dst, dstRect, src, srcRect, clip,
             BlendOverOp{constantAlpha > 255 ? 255 : constantAlpha, nullptr, row.data()});
    return true;
}

void FillPixels(Surface& dst, Argb premultiplied, const Region* clip) {
    dst.Flush();
    auto fill = [&dst, premultiplied](const Rect& area) {
        // Clip rectangles are cut to the surface, so parts outside it are ignored.
        const Rect r = area.Intersected(dst.bounds());
        if (r.IsEmpty()) return;
        // pixman takes the stride in 32-bit units and the depth in bits; when it reports failure
        // the rows are filled one by one below.
        if (pixman_fill(reinterpret_cast<std::uint32_t*>(dst.data()), dst.stride() / 4, 32, r.x, r.y, r.width,
                        r.height, premultiplied))
            return;
        for (int y = r.y; y < r.bottom(); ++y) std::fill_n(dst.Row(y) + r.x, r.width, premultiplied);
    };
    if (clip) {
        for (const Rect& r : clip->Rects()) fill(r);
    } else {
        fill(dst.bounds());
    }
    dst.MarkDirty();
}

bool TransparentCopyPixels(Surface& dst, const Rect& dstRect, const Surface& src, const Rect& srcRect,
                           Argb transparentRgb, const Region* clip) {
    if (dstRect.width < 0 || dstRect.height < 0 || srcRect.width < 0 || srcRect.height < 0) return false;
    // Alpha is masked off on both sides, so with key 0x00FF00FF a stored source pixel 0x80FF00FF
    // is skipped; the comparison is on the premultiplied channels as stored.
    const Argb key = transparentRgb & 0xFFFFFF;
    Transfer(dst, dstRect, src, srcRect, clip,
             [key](Argb d, Argb s) { return (s & 0xFFFFFF) == key ? d : s; });
    return true;
}

}  // namespace orvane::gfx
