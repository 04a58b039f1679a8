#include "platform/gfx/Blend.h"

#include <cstdlib>
#include <vector>

namespace orvane::gfx {
namespace {

// Destination and source coordinates along one axis, for the indexes that land inside both.
struct AxisMap {
    std::vector<int> dst;
    std::vector<int> src;
};

AxisMap MapAxis(int d0, int dn, int dLimit, int s0, int sn, int sLimit) {
    AxisMap map;
    const long long count = std::llabs(dn), scount = std::llabs(sn);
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

template <typename Op>
void Transfer(Surface& dst, const Rect& d, const Surface& srcIn, const Rect& s, const Region* clip, Op op) {
    // A transfer within one surface reads from a snapshot so that overlapping areas stay intact.
    Surface snapshot;
    const Surface* src = &srcIn;
    if (&srcIn == &dst) {
        snapshot = srcIn.Clone();
        src = &snapshot;
    }
    src->Flush();
    dst.Flush();
    AxisMap xs = MapAxis(d.x, d.width, dst.width(), s.x, s.width, src->width());
    AxisMap ys = MapAxis(d.y, d.height, dst.height(), s.y, s.height, src->height());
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
    return s.x >= 0 && s.y >= 0 && s.width >= 0 && s.height >= 0 && s.right() <= src.width() &&
           s.bottom() <= src.height();
}

}  // namespace

void CopyPixels(Surface& dst, Point at, const Surface& src, const Rect& srcRect, const Region* clip) {
    Transfer(dst, {at.x, at.y, srcRect.width, srcRect.height}, src, srcRect, clip,
             [](Argb, Argb s) { return s; });
}

void StretchPixels(Surface& dst, const Rect& dstRect, const Surface& src, const Rect& srcRect,
                   const Region* clip) {
    Transfer(dst, dstRect, src, srcRect, clip, [](Argb, Argb s) { return s; });
}

bool AlphaBlendPixels(Surface& dst, const Rect& dstRect, const Surface& src, const Rect& srcRect,
                      unsigned constantAlpha, bool perPixelAlpha, const Region* clip) {
    if (dstRect.width < 0 || dstRect.height < 0 || !InsideSource(src, srcRect)) return false;
    constantAlpha = constantAlpha > 255 ? 255 : constantAlpha;
    if (perPixelAlpha) {
        Transfer(dst, dstRect, src, srcRect, clip,
                 [constantAlpha](Argb d, Argb s) { return BlendOverPixel(d, s, constantAlpha); });
    } else {
        Transfer(dst, dstRect, src, srcRect, clip,
                 [constantAlpha](Argb d, Argb s) { return CrossFadePixel(d, s, constantAlpha); });
    }
    return true;
}

bool TransparentCopyPixels(Surface& dst, const Rect& dstRect, const Surface& src, const Rect& srcRect,
                           Argb transparentRgb, const Region* clip) {
    if (dstRect.width < 0 || dstRect.height < 0 || srcRect.width < 0 || srcRect.height < 0) return false;
    const Argb key = transparentRgb & 0xFFFFFF;
    Transfer(dst, dstRect, src, srcRect, clip,
             [key](Argb d, Argb s) { return (s & 0xFFFFFF) == key ? d : s; });
    return true;
}

}  // namespace orvane::gfx
