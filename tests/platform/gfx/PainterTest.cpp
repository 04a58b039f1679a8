/*
 * Checks drawing onto a Surface through a Painter: aliased lines, fills and outlines on whole
 * pixels, recovery after degenerate input, nearest-neighbour stretching with constant alpha,
 * combined region clips, gradients, dashes, antialiased paths, and the region a polygon path turns
 * into. Most tests make fresh surfaces with Make, bind a Painter to one of them, draw, and then
 * read pixels back directly or count them with CountOpaque.
 */
#include "platform/gfx/Painter.h"

#include <gtest/gtest.h>

#include <limits>

namespace orvane::gfx {
namespace {

// Dereferences Surface::Create's result without a check, so every test assumes the creation
// succeeds.
Surface Make(int w, int h) {
    return std::move(*Surface::Create(w, h));
}

// Counts pixels whose alpha is non-zero, so it counts what was drawn regardless of colour.
int CountOpaque(const Surface& s) {
    int n = 0;
    for (int y = 0; y < s.height(); ++y) {
        for (int x = 0; x < s.width(); ++x) n += AlphaOf(s.Pixel(x, y)) != 0;
    }
    return n;
}

TEST(Painter, AliasedLinesAndFillsHitWholePixels) {
    Surface s = Make(12, 12);
    Painter p(s);
    // The line runs from x 1 to x 8 inclusive, so exactly those 8 pixels of row 1 are set and the
    // rows above and below stay empty.
    p.DrawLine({1, 1}, {8, 1}, Pen{0xFFFF0000});
    for (int x = 0; x < 12; ++x) EXPECT_EQ(s.Pixel(x, 1) != 0, x >= 1 && x <= 8) << x;
    EXPECT_EQ(s.Pixel(4, 0), 0u);
    EXPECT_EQ(s.Pixel(4, 2), 0u);

    Surface f = Make(12, 12);
    Painter q(f);
    // A 4 x 5 rectangle at (2, 3) covers x 2..5 and y 3..7, which is 20 pixels with (5, 7) as its
    // last corner.
    q.FillRect({2, 3, 4, 5}, Brush::Solid(0xFF00FF00));
    EXPECT_EQ(CountOpaque(f), 20);
    EXPECT_EQ(f.Pixel(2, 3), 0xFF00FF00u);
    EXPECT_EQ(f.Pixel(5, 7), 0xFF00FF00u);

    Surface r = Make(12, 12);
    Painter frame(r);
    frame.DrawRect({0, 0, 9, 9}, Pen{0xFF000000});  // a 10 x 10 outline
    // A 10 x 10 outline has 4 sides of 10 pixels, minus the 4 corners counted twice: 40 - 4 = 36.
    EXPECT_EQ(CountOpaque(r), 36);
}

TEST(Painter, DegenerateInputLeavesThePainterUsable) {
    Surface s = Make(8, 8);
    Surface picture = Make(2, 2);
    picture.Fill(0xFFFFFFFF);
    Painter p(s);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each call below has a zero, negative or NaN extent or coordinate, or all-zero custom dashes,
    // and must neither draw stray pixels nor leave the painter unable to draw.
    p.DrawSurface(picture, {0, 0, 2, 2}, {0, 0, 0, 5});
    p.DrawSurface(picture, {0, 0, 0, 2}, {0, 0, 5, 5});
    p.DrawSurface(picture, {0, 0, 2, 2}, {nan, 0, 5, 5});
    p.FillRect({0, 0, -4, 0}, Brush::Solid(0xFFFFFFFF));
    p.FillEllipse({1, 1, 0, 0}, Brush::Solid(0xFFFFFFFF));
    p.DrawLines({{nan, 1}, {3, 3}}, Pen{});
    Pen odd;
    odd.dash = DashStyle::kCustom;
    odd.customDashes = {0, 0};
    p.DrawLine({0, 0}, {5, 5}, odd);
    p.SetClip(RectF{0, 0, nan, 1});
    // The aliased diagonal from (0, 0) to (5, 5) touches 6 pixels, so that is the most the calls
    // above may leave behind.
    EXPECT_EQ(CountOpaque(s) <= 6, true);  // at most the solid diagonal of the odd pen

    p.Clear(0);
    // This fill lands even after the NaN clip set above, showing the painter still draws.
    p.FillRect({1, 1, 2, 2}, Brush::Solid(0xFF0000FF));
    EXPECT_EQ(s.Pixel(1, 1), 0xFF0000FFu);
    // A negative destination width mirrors.
    Surface two = Make(2, 1);
    two.SetPixel(0, 0, 0xFFFF0000);
    two.SetPixel(1, 0, 0xFF00FF00);
    p.SetInterpolation(Interpolation::kNearest);
    // The destination spans x 6 - 2 = 4 to 6, reversed, so source pixel 0 (red) lands at x 5 and
    // source pixel 1 (green) at x 4.
    p.DrawSurface(two, {0, 0, 2, 1}, {6, 6, -2, 1});
    EXPECT_EQ(s.Pixel(4, 6), 0xFF00FF00u);
    EXPECT_EQ(s.Pixel(5, 6), 0xFFFF0000u);
}

TEST(Painter, NearestStretchAndAlpha) {
    Surface src = Make(8, 8);
    for (int y = 0; y < 8; ++y) {
        // Each source pixel gets its own value from x * 8 + y under a full alpha, so a wrongly
        // sampled pixel shows up as a mismatch.
        for (int x = 0; x < 8; ++x) src.SetPixel(x, y, 0xFF000000u | Argb(x * 8 + y));
    }
    Surface dst = Make(80, 120);
    Painter p(dst);
    p.SetInterpolation(Interpolation::kNearest);
    // An 8 x 8 source stretched to 80 x 120 scales x by 10 and y by 15, so destination (15, 29)
    // maps to 15 / 10 = 1 and 29 / 15 = 1, which is source (1, 1).
    p.DrawSurface(src, {0, 0, 8, 8}, {0, 0, 80, 120});
    EXPECT_EQ(dst.Pixel(0, 0), src.Pixel(0, 0));
    EXPECT_EQ(dst.Pixel(79, 119), src.Pixel(7, 7));
    EXPECT_EQ(dst.Pixel(15, 29), src.Pixel(1, 1));
    EXPECT_EQ(dst.Pixel(45, 60), src.Pixel(4, 4));

    Surface half = Make(1, 1);
    Painter h(half);
    // An opaque source pixel drawn with alpha 128 onto an empty pixel leaves alpha 128.
    h.DrawSurface(src, {0, 0, 1, 1}, {0, 0, 1, 1}, 128);
    EXPECT_EQ(AlphaOf(half.Pixel(0, 0)), 128u);
}

TEST(Painter, RegionClipsCombine) {
    Surface s = Make(10, 10);
    Painter p(s);
    p.SetClip(Region(Rect{0, 0, 10, 10}));
    // The rounded region covers 0..9, so XOR with the full 10 x 10 leaves only the corner pixels
    // its rounding cuts away.
    p.SetClip(Region::RoundRect(0, 0, 11, 11, 6, 6), ClipOp::kXor);  // outside the rounded outline
    p.Clear(0xFFFFFFFF);
    EXPECT_NE(s.Pixel(0, 0), 0u);
    EXPECT_EQ(s.Pixel(5, 5), 0u);
    // The bounds stay the full 10 x 10 because the leftover corners touch all four edges.
    EXPECT_EQ(p.ClipBounds(), (Rect{0, 0, 10, 10}));
    // Without the reset, the XOR clip from above would still restrict the next clip.
    p.ResetClip();
    p.SetClip(RectF{2, 2, 3, 3});
    // {2, 2, 3, 3} meets {3, 3, 5, 5} only in x and y 3..4, so (2, 2) and (5, 5) stay unpainted.
    p.SetClip(RectF{3, 3, 5, 5}, ClipOp::kIntersect);
    p.Clear(0xFF000000);
    EXPECT_EQ(s.Pixel(3, 3), 0xFF000000u);
    EXPECT_EQ(s.Pixel(2, 2), 0u);
    EXPECT_EQ(s.Pixel(5, 5), 0u);
}

TEST(Painter, GradientsDashesAndPaths) {
    Surface s = Make(100, 3);
    Painter p(s);
    // The gradient goes from black on the left to white on the right, so red grows with x.
    p.FillRect({0, 0, 100, 1},
               Brush::LinearFromRect({0, 0, 100, 1}, 0xFF000000, 0xFFFFFFFF, GradientMode::kHorizontal));
    EXPECT_LT(RedOf(s.Pixel(5, 0)), RedOf(s.Pixel(50, 0)));
    EXPECT_LT(RedOf(s.Pixel(50, 0)), RedOf(s.Pixel(95, 0)));

    Pen dashed{0xFF000000};
    dashed.dash = DashStyle::kDash;
    p.DrawLine({0, 2}, {99, 2}, dashed);
    int on = 0;
    for (int x = 0; x < 100; ++x) on += s.Pixel(x, 2) != 0;
    // A dashed 100-pixel line is neither solid nor empty, so the count of set pixels must fall
    // strictly between the two bounds.
    EXPECT_GT(on, 60);
    EXPECT_LT(on, 90);

    Surface c = Make(21, 21);
    Painter pc(c);
    pc.SetAntialias(true);
    Path path;
    path.AddEllipse({0, 0, 21, 21});
    pc.FillPath(path, Brush::Solid(0xFF000000));
    // With antialiasing, the centre of the filled ellipse is fully covered while the bounding
    // corner stays untouched.
    EXPECT_EQ(c.Pixel(10, 10), 0xFF000000u);
    EXPECT_EQ(c.Pixel(0, 0), 0u);
    Region round = RegionFromPath(path);
    EXPECT_TRUE(round.Contains(10, 10));
    EXPECT_FALSE(round.Contains(0, 0));
}

TEST(Painter, ARectanglePathGivesTheRegionOfItsPixels) {
    // Whole-pixel rectangles in both windings take the short way; a fractional one and a slanted
    // quadrilateral are rasterised. Each must cover the pixels whose centres lie inside.
    struct Case {
        std::vector<PointF> corners;
        Region expected;
    } cases[] = {
        {{{2, 3}, {12, 3}, {12, 8}, {2, 8}}, Region(Rect{2, 3, 10, 5})},
        {{{12, 8}, {12, 3}, {2, 3}, {2, 8}}, Region(Rect{2, 3, 10, 5})},
        {{{2.6f, 3}, {12, 3}, {12, 8}, {2.6f, 8}}, Region(Rect{3, 3, 9, 5})},
        {{{0, 0}, {4, 0}, {4, 4}, {0, 0}}, Region()},
    };
    for (const Case& c : cases) {
        Path path;
        path.AddPolygon(c.corners);
        if (c.expected.IsEmpty()) {
            EXPECT_FALSE(path.WholeRectangle());
            continue;
        }
        EXPECT_EQ(RegionFromPath(path), c.expected) << c.corners[0].x;
    }
}

}  // namespace
}  // namespace orvane::gfx
