/*
 * Checks the software compositing routines against hand-computed pixels, against each other and
 * against Cairo. Small one- and three-pixel surfaces pin exact results of blending,
 * nearest-neighbour stretching, mirroring, colour-keyed and overlapping copies. Larger tests fill
 * surfaces from seeded noise built by PremultipliedNoise and RowPixels. They require every vector
 * unit reported by AvailableVectorUnits to give exactly the scalar unit's pixels, the fused
 * backdrop and plain-colour forms to equal copying then blending, and constant-alpha blending to
 * equal cairo_paint_with_alpha. The colour helpers are checked by premultiplying every alpha/value
 * pair and by a straight-to-premultiplied round trip.
 */
#include "platform/gfx/Blend.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/gfx/BlendRows.h"

namespace orvane::gfx {
namespace {

// Wraps one premultiplied pixel in a 1 × 1 surface so that a single blend can be checked exactly.
Surface OnePixel(Argb premultiplied) {
    Surface s = std::move(*Surface::Create(1, 1));
    s.SetPixel(0, 0, premultiplied);
    return s;
}

// One row of the table. The expected values show that perPixel true is the over operator, weighted
// by the source's own alpha times alpha / 255. With false, the whole source pixel, alpha included,
// is weighted by alpha and the destination by 255 − alpha.
struct BlendCase {
    const char* name;
    Argb dst, src;
    unsigned alpha;
    bool perPixel;
    Argb expected;
};

// Worked case: over at 128, opaque green on opaque blue gives green 255 × 128 / 255 = 128 (0x80)
// and blue 255 × 127 / 255 = 127 (0x7F), so 0xFF00807F. A cross-fade at 64 with a transparent
// source keeps 191/255 of the blue destination in every channel, giving 0xBF0000BF.
TEST(Blend, OnePixelTable) {
    // Premultiplied values throughout; the half-transparent source is 50 % red (0x80800000).
    const BlendCase cases[] = {
        {"over 255, opaque source", 0xFF0000FF, 0xFF00FF00, 255, true, 0xFF00FF00},
        {"over 255, half-transparent source", 0xFF0000FF, 0x80800000, 255, true, 0xFF80007F},
        {"over 255, transparent source", 0xFF0000FF, 0x00000000, 255, true, 0xFF0000FF},
        {"over 128, opaque source", 0xFF0000FF, 0xFF00FF00, 128, true, 0xFF00807F},
        {"over 128, half-transparent source", 0xFF0000FF, 0x80800000, 128, true, 0xFF4000BF},
        {"over 128 onto transparent", 0x00000000, 0xFFFFFFFF, 128, true, 0x80808080},
        {"cross-fade 64, opaque over opaque", 0xFF0000FF, 0xFF00FF00, 64, false, 0xFF0040BF},
        {"cross-fade 64 moves alpha too", 0x00000000, 0xFFFFFFFF, 64, false, 0x40404040},
        {"cross-fade 64 ignores source alpha", 0xFF0000FF, 0x00000000, 64, false, 0xBF0000BF},
    };
    for (const BlendCase& c : cases) {
        Surface dst = OnePixel(c.dst), src = OnePixel(c.src);
        // Both rectangles cover the single pixel, so AlphaBlendPixels must accept them; the hex
        // value in the message shows which case failed.
        ASSERT_TRUE(AlphaBlendPixels(dst, {0, 0, 1, 1}, src, {0, 0, 1, 1}, c.alpha, c.perPixel));
        EXPECT_EQ(dst.Pixel(0, 0), c.expected) << c.name << std::hex << " got " << dst.Pixel(0, 0);
    }
}

// Random premultiplied pixels, with runs of fully transparent and fully opaque ones as real canvases have.
std::vector<Argb> PremultipliedNoise(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<Argb> pixels(count);
    for (std::size_t i = 0; i < count; ++i) {
        // A quarter of the pixels are fully transparent, a quarter fully opaque and half get a
        // random alpha. Premultiply then keeps every colour at or below its alpha.
        const unsigned kind = random() % 4;
        const unsigned a = kind == 0 ? 0 : kind == 1 ? 255 : random() % 256;
        pixels[i] = Premultiply(MakeArgb(a, random() % 256, random() % 256, random() % 256));
    }
    return pixels;
}

// Rows with the runs that take the short cuts (fully transparent, fully opaque), noise, the extreme
// values, and pixels whose colour exceeds their alpha (not premultiplied: the sums must saturate).
std::vector<Argb> RowPixels(unsigned seed) {
    std::vector<Argb> pixels = PremultipliedNoise(1400, seed);
    std::mt19937 random(seed);
    // Positions 40–89 become transparent and 120–169 opaque with random colour; the start offsets
    // in the row tests sit on and around these run edges.
    for (int i = 40; i < 90; ++i) pixels[i] = 0;
    for (int i = 120; i < 170; ++i) pixels[i] = 0xFF000000u | (random() & 0xFFFFFF);
    // Positions 200–229 take raw 32-bit values whose colour may exceed their alpha, forcing the
    // blend's sums to saturate.
    for (int i = 200; i < 230; ++i) pixels[i] = random();
    // Positions 260–299 come in pairs that alternate between opaque white (i % 4 == 2) and white
    // with zero alpha (i % 4 == 0), the second not premultiplied.
    for (int i = 260; i < 300; i += 2) pixels[i] = pixels[i + 1] = i % 4 ? 0xFFFFFFFFu : 0x00FFFFFFu;
    return pixels;
}

// A surface of the given size with `pixels` repeated over it, row after row.
Surface Filled(int width, int height, const std::vector<Argb>& pixels) {
    Surface s = std::move(*Surface::Create(width, height));
    // Pixels are taken in row-major order and the list wraps through the modulo, so a surface
    // larger than the list repeats it. A 41 × 9 surface (369 pixels) fits in the 1400-pixel list
    // without wrapping.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) s.SetPixel(x, y, pixels[std::size_t(y * width + x) % pixels.size()]);
    return s;
}

// Every alpha from 0 to 255 is tried, with lengths on either side of 4, 8, 16 and 32 and with
// starts placed on or just before the transparent, opaque and raw-value runs.
TEST(Blend, VectorRowsEqualThePerPixelBlendForEveryAlphaLengthAndAlignment) {
    const std::vector<Argb> src = RowPixels(1), dst = RowPixels(2), under = RowPixels(3);
    for (VectorUnit unit : AvailableVectorUnits()) {
        // The scalar unit is the reference, so it is not compared with itself.
        if (unit == VectorUnit::kScalar) continue;
        for (unsigned alpha = 0; alpha <= 255; ++alpha)
            for (int count : {0, 1, 3, 4, 5, 7, 8, 9, 15, 16, 17, 31, 33, 50, 200, 1000})
                for (int start : {0, 1, 3, 38, 118, 120, 199, 257}) {
                    // An odd alpha + count blends in place, with the row as its own backdrop; an
                    // even one blends over the separate `under` row. Since the count list holds
                    // both parities, each alpha meets both forms.
                    const bool inPlace = (alpha + count) % 2;
                    // Both copies start equal and are compared whole, so a unit that writes
                    // outside [start, start + count) also fails. The largest start plus count, 257
                    // + 1000, stays inside the 1400-pixel rows.
                    std::vector<Argb> vector(dst), scalar(dst);
                    const Argb* below = inPlace ? nullptr : under.data() + start;
                    ASSERT_TRUE(BlendOverRowWith(unit, vector.data() + start,
                                                 below ? below : vector.data() + start, src.data() + start,
                                                 count, alpha));
                    // The scalar call's return value is not checked; only its pixels serve as the
                    // expectation.
                    BlendOverRowWith(VectorUnit::kScalar, scalar.data() + start,
                                     below ? below : scalar.data() + start, src.data() + start, count, alpha);
                    ASSERT_EQ(vector, scalar)
                        << "unit " << int(unit) << " alpha " << alpha << " count " << count << " start "
                        << start << (inPlace ? " in place" : " over a row");
                }
    }
}

TEST(Blend, VectorRectanglesEqualThePerPixelBlendRowByRow) {
    // One rectangle's rows take different paths (transparent, opaque, mixed and not premultiplied),
    // each with what the rows before it left behind; the rectangle's three row strides differ.
    const std::vector<Argb> src = RowPixels(7), dst = RowPixels(8), under = RowPixels(9);
    constexpr int kHeight = 5;
    // Unlike the row test, this loop includes the scalar unit, so the row stepping of
    // BlendOverRowsWith is checked even without vector code.
    for (VectorUnit unit : AvailableVectorUnits())
        for (unsigned alpha : {0u, 1u, 128u, 200u, 254u, 255u})
            for (int count : {5, 16, 17, 33, 50})
                for (bool inPlace : {false, true}) {
                    std::vector<Argb> vector(dst), scalar(dst);
                    // Source rows start at 40, 120, 200, 280 and 360 with stride 80. They land on
                    // the transparent, opaque, raw-value, paired-extreme and plain-noise parts of
                    // RowPixels.
                    const RowsOf<const Argb> in{src.data() + 40, 80};
                    auto blend = [&](VectorUnit u, std::vector<Argb>& out) {
                        // Output rows begin at offset 7 with stride 90; the last of five rows ends
                        // at 7 + 4 × 90 + 50 = 417, inside the 1400-pixel vector.
                        const RowsOf<Argb> rows{out.data() + 7, 90};
                        // In place, the backdrop is the output rows themselves, same start and
                        // stride; otherwise `under` is read with its own stride of 70.
                        const RowsOf<const Argb> below = inPlace ? RowsOf<const Argb>{rows.first, rows.stride}
                                                                 : RowsOf<const Argb>{under.data(), 70};
                        return BlendOverRowsWith(u, rows, below, in, count, kHeight, alpha);
                    };
                    ASSERT_TRUE(blend(unit, vector));
                    // The expectation blends each row separately with the scalar unit, at the same
                    // offsets the rectangle form derives from its three strides.
                    for (int y = 0; y < kHeight; ++y) {
                        Argb* out = scalar.data() + 7 + y * 90;
                        BlendOverRowWith(VectorUnit::kScalar, out, inPlace ? out : under.data() + y * 70,
                                         in.Row(y), count, alpha);
                    }
                    ASSERT_EQ(vector, scalar) << "unit " << int(unit) << " alpha " << alpha << " count "
                                              << count << (inPlace ? " in place" : " over rows");
                }
}

TEST(Blend, OverBackdropEqualsCopyThenBlend) {
    // Across either surface's edges and through a clip of two rectangles: the one-pass form gives
    // the backdrop copied and the source blended over it, and leaves every other pixel alone.
    constexpr int kWidth = 41, kHeight = 9;
    const std::vector<Argb> noise = RowPixels(4), backNoise = RowPixels(5), srcNoise = RowPixels(6);
    const Surface backdrop = Filled(kWidth, kHeight, backNoise), src = Filled(37, 7, srcNoise);
    Region clip(Rect{0, 0, 30, 5});
    clip.Unite(Region(Rect{33, 3, 8, 6}));
    // The three placements put the source partly above and left of the surface, against its right
    // and bottom edges (5 + 36 = 41, 3 + 6 = 9), and flush at the origin.
    for (const Rect at : {Rect{-3, -2, 37, 7}, Rect{5, 3, 36, 6}, Rect{0, 0, 37, 7}})
        for (unsigned alpha : {0u, 1u, 128u, 209u, 255u}) {
            const Rect from{0, 0, at.width, at.height};
            // Both destinations start as the same noise, so a pixel the fused form wrongly writes
            // or skips differs from the two-pass result.
            Surface fused = Filled(kWidth, kHeight, noise), twoPass = Filled(kWidth, kHeight, noise);
            ASSERT_TRUE(BlendOverBackdrop(fused, at, backdrop, src, from, alpha, &clip));
            // The two-pass reference copies the backdrop only where the placement meets the clip,
            // the same area the blend then covers.
            Region area(at);
            area.Intersect(clip);
            CopyPixels(twoPass, {0, 0}, backdrop, backdrop.bounds(), &area);
            AlphaBlendPixels(twoPass, at, src, from, alpha, true, &clip);
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    ASSERT_EQ(fused.Pixel(x, y), twoPass.Pixel(x, y))
                        << "alpha " << alpha << " at " << x << "," << y << " rect x " << at.x;
        }
    // A 3 × 3 destination does not match the 41 × 9 backdrop, and the call must refuse it.
    Surface small = std::move(*Surface::Create(3, 3));
    EXPECT_FALSE(BlendOverBackdrop(small, {0, 0, 3, 3}, backdrop, src, {0, 0, 3, 3}, 255));
}

TEST(Blend, OverAPlainColourEqualsOverAFilledBackdrop) {
    // A plain ground is kept as its colour: blending over the colour, and filling with it, give
    // what the surface filled with it gives, in every row and through a clip.
    constexpr int kWidth = 41, kHeight = 9;
    const std::vector<Argb> noise = RowPixels(7), srcNoise = RowPixels(8);
    const Surface src = Filled(37, 7, srcNoise);
    Region clip(Rect{0, 0, 30, 5});
    clip.Unite(Region(Rect{33, 3, 8, 6}));
    // The ground colours are fully transparent, partly transparent and opaque, given as
    // premultiplied pixels.
    for (const Argb colour : {0x00000000u, 0xC8C8C8C8u, 0xFFF4F6F8u}) {
        Surface backdrop = std::move(*Surface::Create(kWidth, kHeight));
        backdrop.Fill(colour);
        for (const Rect at : {Rect{-3, -2, 37, 7}, Rect{5, 3, 36, 6}, Rect{0, 0, 37, 7}})
            for (unsigned alpha : {0u, 1u, 128u, 209u, 255u}) {
                const Rect from{0, 0, at.width, at.height};
                Surface plain = Filled(kWidth, kHeight, noise), surface = Filled(kWidth, kHeight, noise);
                ASSERT_TRUE(BlendOverColor(plain, at, colour, src, from, alpha, &clip));
                ASSERT_TRUE(BlendOverBackdrop(surface, at, backdrop, src, from, alpha, &clip));
                for (int y = 0; y < kHeight; ++y)
                    for (int x = 0; x < kWidth; ++x)
                        ASSERT_EQ(plain.Pixel(x, y), surface.Pixel(x, y))
                            << "alpha " << alpha << " at " << x << "," << y << " rect x " << at.x;
            }
        // Apart from any blend, filling with the colour through the clip must equal copying the
        // filled backdrop through the same clip.
        Surface plain = Filled(kWidth, kHeight, noise), surface = Filled(kWidth, kHeight, noise);
        FillPixels(plain, colour, &clip);
        CopyPixels(surface, {0, 0}, backdrop, backdrop.bounds(), &clip);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                ASSERT_EQ(plain.Pixel(x, y), surface.Pixel(x, y)) << x << "," << y;
    }
}

TEST(Blend, OverWithConstantAlphaEqualsCairosPaintWithAlpha) {
    // The composition once went through Cairo; pictures must not change by a single step. The surfaces
    // are written directly and handed to Cairo as they are, as canvases are.
    constexpr int kWidth = 67, kHeight = 5;
    // Only premultiplied noise is used here, since Cairo's surfaces hold premultiplied pixels.
    const std::vector<Argb> src = PremultipliedNoise(kWidth * kHeight, 3),
                            dst = PremultipliedNoise(kWidth * kHeight, 4);
    for (unsigned alpha : {1u, 77u, 128u, 200u, 254u, 255u}) {
        Surface ours = std::move(*Surface::Create(kWidth, kHeight)),
                cairos = std::move(*Surface::Create(kWidth, kHeight));
        Surface from = std::move(*Surface::Create(kWidth, kHeight));
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                ours.SetPixel(x, y, dst[y * kWidth + x]);
                cairos.SetPixel(x, y, dst[y * kWidth + x]);
                from.SetPixel(x, y, src[y * kWidth + x]);
            }
        ASSERT_TRUE(
            AlphaBlendPixels(ours, {0, 0, kWidth, kHeight}, from, {0, 0, kWidth, kHeight}, alpha, true));
        // Cairo paints the source at 0,0 over the whole destination with its default operator
        // OVER, scaled by alpha / 255 (about 0.502 for 128).
        cairo_t* cr = cairo_create(cairos.cairo());
        cairo_set_source_surface(cr, from.cairo(), 0, 0);
        cairo_paint_with_alpha(cr, alpha / 255.0);
        cairo_destroy(cr);
        cairos.Flush();
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                ASSERT_EQ(ours.Pixel(x, y), cairos.Pixel(x, y))
                    << "alpha " << alpha << " at " << x << "," << y;
    }
}

TEST(Blend, NearestStretchSamplePoints) {
    // A face of 8 skin pixels drawn 102 pixels wide: each source column covers 12 or 13 columns.
    Surface src = std::move(*Surface::Create(8, 1));
    // Each source pixel's blue byte holds its column index, so the blue byte of a destination
    // pixel names the source column sampled.
    for (int x = 0; x < 8; ++x) src.SetPixel(x, 0, 0xFF000000u | Argb(x));
    Surface dst = std::move(*Surface::Create(102, 1));
    ASSERT_TRUE(AlphaBlendPixels(dst, {0, 0, 102, 1}, src, {0, 0, 8, 1}, 255, true));
    // The pairs match sampling at each destination column's centre: 50.5 × 8 / 102 ≈ 3.96 gives
    // column 3, 51.5 × 8 / 102 ≈ 4.04 gives 4, and 25.5 × 8 / 102 = 2 exactly gives 2.
    const std::pair<int, int> samples[] = {{0, 0},  {12, 0}, {13, 1}, {24, 1}, {25, 2},
                                           {50, 3}, {51, 4}, {88, 6}, {89, 7}, {101, 7}};
    for (auto [dx, sx] : samples) EXPECT_EQ(dst.Pixel(dx, 0) & 0xFF, Argb(sx)) << "column " << dx;
}

TEST(Blend, MirroredCopyAndRefusals) {
    Surface src = std::move(*Surface::Create(1, 3));
    for (int y = 0; y < 3; ++y) src.SetPixel(0, y, 0xFF000000u | Argb(y));
    Surface dst = std::move(*Surface::Create(1, 3));
    // A negative source extent reads upward from its origin row: rows 2, 1, 0.
    StretchPixels(dst, {0, 0, 1, 3}, src, {0, 2, 1, -3});
    EXPECT_EQ(dst.Pixel(0, 0), 0xFF000002u);
    EXPECT_EQ(dst.Pixel(0, 2), 0xFF000000u);

    EXPECT_FALSE(AlphaBlendPixels(dst, {0, 0, 1, 1}, src, {0, 2, 1, 2}, 255, true));  // past the source
    // A negative destination width is refused, unlike the negative source extent accepted above.
    EXPECT_FALSE(AlphaBlendPixels(dst, {0, 0, -1, 1}, src, {0, 0, 1, 1}, 255, true));
    EXPECT_TRUE(AlphaBlendPixels(dst, {0, 0, 0, 0}, src, {0, 0, 1, 1}, 255, true));  // nothing to do
}

TEST(Blend, UnscaledCopyKeepsInsideBothSurfacesAndTheClip) {
    // Pixels that tell their place, copied 1:1 across edges of either surface and through a
    // clip of two rectangles; each destination pixel checked against the rule.
    Surface src = std::move(*Surface::Create(7, 5));
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) src.SetPixel(x, y, 0xFF000000u | Argb(y << 8 | x));
    const Region clip = [] {
        Region r(Rect{0, 0, 4, 6});
        r.Unite(Region(Rect{5, 1, 3, 2}));
        return r;
    }();
    struct Case {
        Point at;
        Rect from;
    };
    // The cases are: a placement reaching above and left of the destination, one spilling past its
    // right edge, a source rectangle starting before the source's origin, and one running past the
    // source's far edges.
    for (const Case k : {Case{{-2, -1}, {0, 0, 7, 5}}, Case{{3, 2}, {1, 1, 6, 4}},
                         Case{{1, 1}, {-2, -1, 6, 4}}, Case{{0, 0}, {3, 2, 9, 9}}}) {
        Surface dst = std::move(*Surface::Create(8, 6));
        dst.Fill(0xFFFFFFFF);
        CopyPixels(dst, k.at, src, k.from, &clip);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x) {
                // (sx, sy) is where destination (x, y) reads from. A pixel is copied only when it
                // lies in the placed rectangle, the source has that pixel and the clip contains
                // it; every other pixel keeps the white fill.
                const int sx = k.from.x + x - k.at.x, sy = k.from.y + y - k.at.y;
                const bool inside = x >= k.at.x && x < k.at.x + k.from.width && y >= k.at.y &&
                                    y < k.at.y + k.from.height && sx >= 0 && sx < 7 && sy >= 0 && sy < 5 &&
                                    clip.Contains(x, y);
                EXPECT_EQ(dst.Pixel(x, y), inside ? src.Pixel(sx, sy) : 0xFFFFFFFFu)
                    << k.at.x << "," << k.at.y << " at " << x << "," << y;
            }
    }
}

TEST(Blend, CopyWithinOneSurfaceAndColourKey) {
    Surface s = std::move(*Surface::Create(3, 1));
    s.SetPixel(0, 0, 0xFF111111);
    s.SetPixel(1, 0, 0xFF222222);
    CopyPixels(s, {1, 0}, s, {0, 0, 2, 1});  // overlapping areas read the old pixels
    EXPECT_EQ(s.Pixel(1, 0), 0xFF111111u);
    EXPECT_EQ(s.Pixel(2, 0), 0xFF222222u);

    Surface key = std::move(*Surface::Create(2, 1));
    key.SetPixel(0, 0, 0xFFFF00FF);
    key.SetPixel(1, 0, 0xFF00FF00);
    Surface dst = std::move(*Surface::Create(2, 1));
    dst.Fill(0xFF0000FF);
    // The key 0xFF00FF matches the pixel 0xFFFF00FF even though that pixel has an alpha byte, so
    // it is skipped and the destination keeps its blue. The green pixel does not match and is
    // copied.
    ASSERT_TRUE(TransparentCopyPixels(dst, {0, 0, 2, 1}, key, {0, 0, 2, 1}, 0xFF00FF));
    EXPECT_EQ(dst.Pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(dst.Pixel(1, 0), 0xFF00FF00u);
}

TEST(Color, APremultipliedRowEqualsEachPixelPremultiplied) {
    // Every alpha with every value in each channel, in rows of every length around the vector
    // width, into another row and in place.
    std::vector<Argb> straight;
    // The row holds 65 536 pixels: each alpha with v in red, 255 − v in green and v ^ 0x5A in
    // blue, so every channel takes every value under every alpha.
    for (unsigned a = 0; a < 256; ++a)
        for (unsigned v = 0; v < 256; ++v) straight.push_back(MakeArgb(a, v, 255 - v, v ^ 0x5A));
    std::vector<Argb> expected(straight.size());
    for (std::size_t i = 0; i < straight.size(); ++i) expected[i] = Premultiply(straight[i]);
    std::vector<Argb> out(straight.size());
    PremultiplyRow(straight.data(), out.data(), int(straight.size()));
    ASSERT_EQ(out, expected);
    // Rows of 0 to 9 pixels from offset 1000 (alpha 3) are premultiplied in place, reading and
    // writing the same buffer.
    for (int count = 0; count <= 9; ++count) {
        std::vector<Argb> row(straight.begin() + 1000, straight.begin() + 1000 + count);
        PremultiplyRow(row.data(), row.data(), count);
        ASSERT_TRUE(std::equal(row.begin(), row.end(), expected.begin() + 1000)) << count;
    }
}

TEST(Color, StraightPremultipliedRoundTrip) {
    // 0xFF × 128 / 255 rounds to 0x80, and dividing back by alpha 128 restores 0xFF.
    EXPECT_EQ(Premultiply(0x80FF0000), 0x80800000u);
    EXPECT_EQ(Unpremultiply(0x80800000), 0x80FF0000u);
    // Zero alpha clears the colour entirely.
    EXPECT_EQ(Premultiply(0x00FFFFFF), 0u);
    for (unsigned a = 1; a < 256; a += 17) {
        Argb c = MakeArgb(a, 255, 128, 0);
        Argb back = Unpremultiply(Premultiply(c));
        // After premultiplying, red can take only a + 1 values, so unpremultiplying can miss by
        // about 255 / a; alpha must come back exact.
        EXPECT_NEAR(int(RedOf(back)), 255, int(255 / a) + 1);
        EXPECT_EQ(AlphaOf(back), a);
    }
}

}  // namespace
}  // namespace orvane::gfx
