#include "platform/gfx/Region.h"

#include <gtest/gtest.h>

#include <sstream>

namespace orvane::gfx {
namespace {

std::string Spans(const Region& r) {
    std::ostringstream out;
    Rect b = r.Bounds();
    for (int y = b.y; y < b.bottom(); ++y) {
        for (auto [s, e] : r.RowSpans(y)) out << y << ":" << s << "-" << e << " ";
    }
    return out.str();
}

TEST(Region, RoundRectSpans) {
    // Diameter 4 on an 11 x 11 request: the region covers 0..9 and cuts one pixel per corner row.
    Region small = Region::RoundRect(0, 0, 11, 11, 4, 4);
    EXPECT_EQ(small.Bounds(), (Rect{0, 0, 10, 10}));
    EXPECT_EQ(Spans(small), "0:1-9 1:0-10 2:0-10 3:0-10 4:0-10 5:0-10 6:0-10 7:0-10 8:0-10 9:1-9 ");
    // Diameter 10 on a 21 x 11 request: five rows of rounding at top and bottom.
    Region large = Region::RoundRect(0, 0, 21, 11, 10, 10);
    EXPECT_EQ(Spans(large), "0:3-17 1:1-19 2:1-19 3:0-20 4:0-20 5:0-20 6:0-20 7:1-19 8:1-19 9:3-17 ");
    // Rounding below two pixels is a plain rectangle of the same extent.
    EXPECT_EQ(Region::RoundRect(5, 5, 16, 9, 1, 1), Region(Rect{5, 5, 10, 3}));
    EXPECT_EQ(Region::RoundRect(16, 9, 5, 5, 1, 1), Region(Rect{5, 5, 10, 3}));
    EXPECT_TRUE(Region::RoundRect(0, 0, 1, 1, 4, 4).IsEmpty());
}

TEST(Region, Combinations) {
    Region a(Rect{0, 0, 4, 4}), b(Rect{2, 2, 4, 4});
    EXPECT_EQ(Region(a).Intersect(b), Region(Rect{2, 2, 2, 2}));
    EXPECT_EQ(Region(a).Unite(b).Bounds(), (Rect{0, 0, 6, 6}));
    Region x = Region(a).Xor(b);
    EXPECT_FALSE(x.Contains(3, 3));
    EXPECT_TRUE(x.Contains(0, 0));
    EXPECT_TRUE(x.Contains(5, 5));
    Region e = Region(a).Exclude(b);
    EXPECT_TRUE(e.Contains(1, 1));
    EXPECT_FALSE(e.Contains(2, 2));
    EXPECT_FALSE(e.Contains(5, 5));
    Region moved(Rect{0, 0, 1, 1});
    moved.Translate(3, 4);
    EXPECT_TRUE(moved.Contains(3, 4));
    EXPECT_TRUE(Region(Rect{0, 0, -3, 4}).IsEmpty());
}

}  // namespace
}  // namespace orvane::gfx
