// Integer and float points, sizes and rectangles of the drawing layer.
#pragma once

#include <algorithm>
#include <cmath>

namespace orvane::gfx {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// x, y, width, height. Extents may be negative where a routine says so (mirrored copies).
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    // The width is right minus left, so a right edge left of the left edge gives a negative width,
    // which IsEmpty counts as empty.
    static Rect FromEdges(int left, int top, int right, int bottom) {
        return {left, top, right - left, bottom - top};
    }
    // The right and bottom edges are exclusive: x 2 with width 3 covers columns 2, 3 and 4, and
    // right() is 5.
    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    // Half-open test; a rectangle with zero or negative extent contains no point.
    bool Contains(int px, int py) const { return px >= x && py >= y && px < right() && py < bottom(); }
    // The overlap of two rectangles. Rectangles that only touch or do not meet give the all-zero
    // default. For example, {0,0,10,10} with {5,5,10,10} gives {5,5,5,5}.
    Rect Intersected(const Rect& o) const {
        int l = std::max(x, o.x), t = std::max(y, o.y);
        int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
    Rect Translated(int dx, int dy) const { return {x + dx, y + dy, width, height}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct PointF {
    float x = 0;
    float y = 0;
    friend bool operator==(const PointF&, const PointF&) = default;
};

struct SizeF {
    float width = 0;
    float height = 0;
    friend bool operator==(const SizeF&, const SizeF&) = default;
};

struct RectF {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    static RectF From(const Rect& r) { return {float(r.x), float(r.y), float(r.width), float(r.height)}; }
    // False when any field is NaN or infinite.
    bool IsFinite() const {
        return std::isfinite(x) && std::isfinite(y) && std::isfinite(width) && std::isfinite(height);
    }
    friend bool operator==(const RectF&, const RectF&) = default;
};

}  // namespace orvane::gfx
