// Integer pixel regions (a set of pixels as banded rectangles, on pixman through cairo_region_t):
// window outlines, paint clips and shapes a window system can give a window.
#pragma once

#include <vector>

#include "platform/gfx/Geometry.h"

typedef struct _cairo_region cairo_region_t;

namespace orvane::gfx {

enum class RegionOp { kCopy, kIntersect, kUnion, kXor, kExclude };

class Region {
  public:
    Region();  // empty
    explicit Region(const Rect& rect);
    ~Region();
    Region(const Region& other);
    Region& operator=(const Region& other);
    Region(Region&& other) noexcept;
    Region& operator=(Region&& other) noexcept;

    static Region FromRects(const std::vector<Rect>& rects);
    // The rectangle left <= x < right, top <= y < bottom (edges in either order).
    static Region FromEdges(int left, int top, int right, int bottom);
    // A rectangle with rounded corners in the manner of GDI's CreateRoundRectRgn: the corners are
    // quarter ellipses of the given diameters and, as with every GDI ellipse region, the region
    // stops one pixel short of `right` and `bottom` (so right + 1, bottom + 1 cover the same pixels
    // as a plain rectangle). Diameters below 2 give that rectangle without rounding; diameters
    // larger than the rectangle are cut to its size.
    static Region RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);

    // this = this OP other (kCopy: this = other).
    Region& Combine(const Region& other, RegionOp op);
    Region& Intersect(const Region& other) { return Combine(other, RegionOp::kIntersect); }
    Region& Unite(const Region& other) { return Combine(other, RegionOp::kUnion); }
    Region& Xor(const Region& other) { return Combine(other, RegionOp::kXor); }
    Region& Exclude(const Region& other) { return Combine(other, RegionOp::kExclude); }
    void Translate(int dx, int dy);

    bool IsEmpty() const;
    bool Contains(int x, int y) const;
    bool Intersects(const Rect& rect) const;
    Rect Bounds() const;
    // The banded rectangles, top to bottom and left to right within a band.
    std::vector<Rect> Rects() const;
    // The pixel spans of row y as [start, end) pairs.
    std::vector<std::pair<int, int>> RowSpans(int y) const;

    friend bool operator==(const Region& a, const Region& b);

    cairo_region_t* native() const { return region_; }

  private:
    cairo_region_t* region_;
};

}  // namespace orvane::gfx
