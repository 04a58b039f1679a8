/*
 * Keeps a set of integer pixels as one owned cairo_region_t, so set operations, tests and
 * rectangle listing pass straight to Cairo's banded region calls. The constructors and static
 * builders turn rectangles, edge pairs and rounded outlines into rectangles that Cairo unites.
 * Combine and its named wrappers change the region in place. Every Region, a moved-from one
 * included, holds a live cairo region that its destructor frees.
 */
#include "platform/gfx/Region.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace orvane::gfx {
namespace {

cairo_rectangle_int_t ToCairo(const Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

}  // namespace

Region::Region() : region_(cairo_region_create()) {}

Region::Region(const Rect& rect) {
    // An empty rectangle gives an empty region rather than a zero- or negative-sized Cairo
    // rectangle.
    if (rect.IsEmpty()) {
        region_ = cairo_region_create();
    } else {
        cairo_rectangle_int_t r = ToCairo(rect);
        region_ = cairo_region_create_rectangle(&r);
    }
}

Region::~Region() {
    if (region_) cairo_region_destroy(region_);
}

Region::Region(const Region& other) : region_(cairo_region_copy(other.region_)) {}

Region& Region::operator=(const Region& other) {
    if (this != &other) {
        // Copying before destroying keeps region_ pointing at a live region at every step.
        cairo_region_t* copy = cairo_region_copy(other.region_);
        cairo_region_destroy(region_);
        region_ = copy;
    }
    return *this;
}

// Starts from a fresh empty region, so the moved-from object still owns a valid one for its
// destructor and any later use.
Region::Region(Region&& other) noexcept : region_(cairo_region_create()) {
    std::swap(region_, other.region_);
}

Region& Region::operator=(Region&& other) noexcept {
    // Swapping hands the old region to other, whose destructor frees it. A self-move swaps with
    // itself and changes nothing.
    std::swap(region_, other.region_);
    return *this;
}

Region Region::FromRects(const std::vector<Rect>& rects) {
    Region out;
    for (const Rect& r : rects) {
        // Empty rectangles are skipped; overlapping or repeated ones merge in the union.
        if (r.IsEmpty()) continue;
        cairo_rectangle_int_t c = ToCairo(r);
        cairo_region_union_rectangle(out.region_, &c);
    }
    return out;
}

Region Region::FromEdges(int left, int top, int right, int bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    return Region(Rect::FromEdges(left, top, right, bottom));
}

Region Region::RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    right -= 1;  // GDI ellipse-based regions exclude the right and bottom edge
    bottom -= 1;
    const int width = right - left, height = bottom - top;
    if (width <= 0 || height <= 0) return Region();
    int ew = std::min(std::abs(ellipseWidth), width), eh = std::min(std::abs(ellipseHeight), height);
    if (ew < 2 || eh < 2) return Region(Rect{left, top, width, height});

    // Each corner row is inset by how far the quarter ellipse lies from the edge at the row's
    // centre line, rounded to whole pixels.
    const double a = ew / 2.0, b = eh / 2.0;
    // Example: edges 0,0,11,11 with 4 x 4 corners. After the shift, width = height = 10, a = b = 2
    // and cornerRows = 2. Row 0 gets inset floor(2 - 1.32 + 0.5) = 1 (x 1..8) and row 1 gets inset
    // 0. Rows 9 and 8 mirror them, and the band of rows 2..7 is filled whole.
    const int cornerRows = (eh + 1) / 2;
    std::vector<Rect> rects;
    for (int i = 0; i < cornerRows; ++i) {
        double dy = (b - (i + 0.5)) / b;
        double dx = dy >= 1.0 ? 0.0 : a * std::sqrt(1.0 - dy * dy);
        // Capping at width / 2 keeps each row's width, width - 2 * inset, at zero or more.
        int inset = std::min(int(std::floor(a - dx + 0.5)), width / 2);
        rects.push_back({left + inset, top + i, width - 2 * inset, 1});
        // When the corner rows reach the middle, a top row and a bottom row can fall on the same
        // y; the union in FromRects merges the two.
        rects.push_back({left + inset, bottom - 1 - i, width - 2 * inset, 1});
    }
    // The middle band is added only when rows are left between the top and bottom corner rows.
    if (height > 2 * cornerRows) rects.push_back({left, top + cornerRows, width, height - 2 * cornerRows});
    return FromRects(rects);
}

Region& Region::Combine(const Region& other, RegionOp op) {
    switch (op) {
        case RegionOp::kCopy:
            *this = other;
            break;
        case RegionOp::kIntersect:
            cairo_region_intersect(region_, other.region_);
            break;
        case RegionOp::kUnion:
            cairo_region_union(region_, other.region_);
            break;
        case RegionOp::kXor:
            cairo_region_xor(region_, other.region_);
            break;
        case RegionOp::kExclude:
            cairo_region_subtract(region_, other.region_);
            break;
    }
    return *this;
}

void Region::Translate(int dx, int dy) {
    cairo_region_translate(region_, dx, dy);
}

bool Region::IsEmpty() const {
    return cairo_region_is_empty(region_);
}

bool Region::Contains(int x, int y) const {
    return cairo_region_contains_point(region_, x, y);
}

bool Region::Intersects(const Rect& rect) const {
    if (rect.IsEmpty()) return false;
    cairo_rectangle_int_t r = ToCairo(rect);
    // Cairo answers IN, OUT or PART; anything but OUT means at least one shared pixel.
    return cairo_region_contains_rectangle(region_, &r) != CAIRO_REGION_OVERLAP_OUT;
}

Rect Region::Bounds() const {
    cairo_rectangle_int_t r;
    cairo_region_get_extents(region_, &r);
    return {r.x, r.y, r.width, r.height};
}

std::vector<Rect> Region::Rects() const {
    std::vector<Rect> out;
    int n = cairo_region_num_rectangles(region_);
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(region_, i, &r);
        out.push_back({r.x, r.y, r.width, r.height});
    }
    return out;
}

std::vector<std::pair<int, int>> Region::RowSpans(int y) const {
    std::vector<std::pair<int, int>> spans;
    // Each call lists every rectangle of the region. Cairo's bands keep the spans of one row
    // disjoint and ordered left to right.
    for (const Rect& r : Rects()) {
        if (y >= r.y && y < r.bottom()) spans.emplace_back(r.x, r.right());
    }
    return spans;
}

bool operator==(const Region& a, const Region& b) {
    return cairo_region_equal(a.region_, b.region_);
}

}  // namespace orvane::gfx
