/*
 * These tests check the pictures PlayerSkin renders from coded fixture skins, whose every texel
 * has a known colour. Heads are compared pixel by pixel with a model of hat over inset face.
 * Bodies are checked at hand-placed points, and scaled bodies against the nearest full-size pixel.
 * Bad skins give fully transparent pictures of the requested size, while impossible sizes give
 * empty bytes. The colour replacement, cropping and image-loading helpers are tested on small
 * pictures built in the tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "accounts/PlayerSkin.h"
#include "accounts/SkinFixtures.h"
#include "imaging/GdipImage.h"

namespace orvane {
namespace {

using namespace testing;

// A failed decode yields an empty image, so the size assertions that follow catch it.
gfx::ArgbImage Decode(const ByteArray& bytes) {
    gfx::DecodeResult r = gfx::DecodeImage(bytes);
    return r.ok() ? r.image.frames[0].image : gfx::ArgbImage{};
}

// The rule is that every pixel has alpha 0 or 255, and a transparent pixel must be the all-zero
// word, with no colour kept under it.
bool OnlyOpaqueOrTransparent(const gfx::ArgbImage& image) {
    for (std::uint32_t p : image.pixels) {
        if (gfx::AlphaOf(p) != 0 && gfx::AlphaOf(p) != 255) return false;
        if (gfx::AlphaOf(p) == 0 && p != 0) return false;
    }
    return true;
}

bool FullyTransparent(const gfx::ArgbImage& image) {
    for (std::uint32_t p : image.pixels) {
        if (p != 0) return false;
    }
    return true;
}

// Size is the picture side, inset is the transparent margin before the face, and side is the
// face's stretched width.
struct HeadCase {
    bool front;
    int size, inset, side;
};

// The hat's opaque row over the face (inset, stretched nearest-neighbour) over nothing.
std::uint32_t ExpectedHead(const HeadCase& c, int x, int y) {
    const FaceId face = c.front ? kFaceHeadFront : kFaceHeadBack;
    const FaceId hat = c.front ? kFaceHatFront : kFaceHatBack;
    // The hat spans the whole picture, mapping its 8 texels onto size pixels.
    const int hu = NearestSource(x, 8, c.size), hv = NearestSource(y, 8, c.size);
    // Opacity is judged on the raw skin colour, but the expectation uses the rendered colour.
    if (FaceColour(hat, hu, hv) != kTransparent) return RenderedColour(hat, hu, hv);
    const int fx = x - c.inset, fy = y - c.inset;
    // Example at size 128 with inset 12: x 5 gives fx -7, so a pixel with no hat above it must be
    // transparent.
    if (fx < 0 || fy < 0 || fx >= c.side || fy >= c.side) return kTransparent;
    return RenderedColour(face, NearestSource(fx, 8, c.side), NearestSource(fy, 8, c.side));
}

TEST(SkinHead, EveryPixelAtBothSizesAndBothSkinHeights) {
    const HeadCase cases[] = {
        {true, 128, 12, 102}, {false, 128, 12, 102}, {true, 105, 10, 84}, {false, 105, 10, 84}};
    // Both 64-high and 32-high skins must render heads the same way.
    for (int skinHeight : {64, 32}) {
        const ByteArray skin = MakeCodedSkin(skinHeight);
        for (const HeadCase& c : cases) {
            SCOPED_TRACE(::testing::Message()
                         << "skin 64 x " << skinHeight << (c.front ? " front " : " back ") << c.size);
            const ByteArray png =
                c.front ? playerSkin.RenderHeadFront(skin, c.size) : playerSkin.RenderHeadBack(skin, c.size);
            const gfx::ArgbImage head = Decode(png);
            ASSERT_EQ(head.width, c.size);
            ASSERT_EQ(head.height, c.size);
            int wrong = 0;
            for (int y = 0; y < c.size; ++y) {
                for (int x = 0; x < c.size; ++x) {
                    // Every wrong pixel is counted, but only the first three are reported.
                    if (head.At(x, y) != ExpectedHead(c, x, y) && ++wrong <= 3)
                        ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << head.At(x, y)
                                      << " instead of " << ExpectedHead(c, x, y);
                }
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

TEST(SkinHead, BlackInTheFaceStaysVisibleAsNearBlack) {
    const gfx::ArgbImage head = Decode(playerSkin.RenderHeadFront(MakeCodedSkin(64), 128));
    // Face pixel (3, 4) is pure black in the skin; at 128 it covers x 50..62, y 63..75.
    EXPECT_EQ(head.At(55, 68), 0xFF010101u);
    // x 5 lies inside the 12-pixel inset and has no hat there.
    EXPECT_EQ(head.At(5, 68), kTransparent);  // the undrawn border
}

TEST(SkinHead, HalfTransparentHatComesOutOpaqueOrNotAtAll) {
    // A hat row at half alpha: over the face it blends, over the border it is composed over black
    // and comes out opaque; the picture never holds a half-transparent pixel.
    gfx::ArgbImage skin = Decode(MakeCodedSkin(64));
    // This makes skin row 15, columns 40 to 47, colour 200,100,50 at alpha 128.
    for (int u = 0; u < 8; ++u) skin.At(40 + u, 8 + 7) = gfx::MakeArgb(128, 200, 100, 50);
    const gfx::ArgbImage head =
        Decode(playerSkin.RenderHeadFront(gfx::EncodeImage(skin, gfx::ImageFormat::kPng), 128));
    EXPECT_TRUE(OnlyOpaqueOrTransparent(head));
    // At 128 the last hat texel row covers y 112 to 127, and x 2 lies outside the face. Composing
    // over black at 128/255 gives about 100, 50 and 25.
    const std::uint32_t border = head.At(2, 124);
    EXPECT_EQ(gfx::AlphaOf(border), 255u);
    EXPECT_NEAR(gfx::RedOf(border), 100, 1);
    EXPECT_NEAR(gfx::GreenOf(border), 50, 1);
    EXPECT_NEAR(gfx::BlueOf(border), 25, 1);
}

// Each point names an output pixel and the skin texel (u, v) of a face expected there.
struct BodyPoint {
    int x, y;
    FaceId face;
    int u, v;
};

struct BodyCase {
    const char* name;
    bool front;
    int skinHeight;
    std::vector<BodyPoint> points;
};

// Hand-placed pixels of each view: a part's first and last skin pixels, mirrored rows, the leg
// layers over the legs, the head over the body and the order in which parts overlap.
const BodyCase kBodyCases[] = {
    {"front 64",
     true,
     64,
     {{45, 100, kFaceBodyFront, 0, 0},
      {115, 210, kFaceBodyFront, 7, 11},
      {0, 100, kFaceRightArmFront, 0, 0},
      {35, 210, kFaceRightArmFront, 3, 11},
      {39, 100, kFaceRightArmFront, 3, 0},  // the arm is drawn over the body's first column
      {124, 100, kFaceLeftArmFront, 0, 0},
      {155, 210, kFaceLeftArmFront, 3, 11},
      {45, 230, kFaceRightLegFront, 0, 1},
      {45, 220, kFaceRightLegLayerFront, 0, 1},
      {115, 330, kFaceLeftLegFront, 3, 11},
      {84, 220, kFaceLeftLegLayerFront, 0, 1},
      {40, 30, kFaceHeadFront, 0, 1},
      {40, 5, kFaceHatFront, 1, 0}}},
    {"back 64",
     false,
     64,
     {{45, 100, kFaceBodyBack, 0, 0},
      {0, 100, kFaceRightArmBack, 0, 0},  // the right arm stays at x 0 in this view
      {124, 100, kFaceLeftArmBack, 0, 0},
      {45, 230, kFaceRightLegBack, 0, 1},
      {45, 220, kFaceRightLegLayerBack, 0, 1},
      {84, 230, kFaceLeftLegBack, 0, 1},
      {84, 220, kFaceLeftLegLayerBack, 0, 1},
      {40, 30, kFaceHeadBack, 0, 1},
      {40, 5, kFaceHatBack, 1, 0}}},
    {"front 32",
     true,
     32,
     {{45, 100, kFaceBodyFront, 0, 0},
      {5, 100, kFaceRightArmFront, 0, 0},
      {124, 100, kFaceRightArmFront, 3, 0},  // mirrored
      {155, 100, kFaceRightArmFront, 0, 0},
      {45, 230, kFaceRightLegFront, 0, 1},
      {45, 220, kFaceRightLegFront, 0, 0},  // no leg layer
      {84, 230, kFaceRightLegFront, 3, 1},  // mirrored
      {40, 30, kFaceHeadFront, 0, 1}}},
    {"back 32",
     false,
     32,
     {{45, 100, kFaceBodyBack, 0, 0},
      {124, 100, kFaceRightArmBack, 0, 0},  // the arm at x 119, its mirror at x 0
      {5, 100, kFaceRightArmBack, 3, 0},
      {84, 230, kFaceRightLegBack, 0, 1},
      {45, 230, kFaceRightLegBack, 3, 1},
      {40, 30, kFaceHeadBack, 0, 1}}},
};

// At full scale every view is 157 by 333. The fixed points in the loop below fall outside every
// part and must stay transparent.
TEST(SkinBody, EachViewPlacesItsParts) {
    for (const BodyCase& c : kBodyCases) {
        SCOPED_TRACE(c.name);
        const ByteArray skin = MakeCodedSkin(c.skinHeight);
        const gfx::ArgbImage body =
            Decode(c.front ? playerSkin.RenderBodyFront(skin) : playerSkin.RenderBodyBack(skin));
        ASSERT_EQ(body.width, 157);
        ASSERT_EQ(body.height, 333);
        EXPECT_TRUE(OnlyOpaqueOrTransparent(body));
        for (const BodyPoint& p : c.points) {
            EXPECT_EQ(body.At(p.x, p.y), RenderedColour(p.face, p.u, p.v)) << "at " << p.x << "," << p.y;
        }
        for (auto [x, y] : {std::pair{5, 50}, {20, 300}, {150, 330}, {2, 2}})
            EXPECT_EQ(body.At(x, y), kTransparent) << "at " << x << "," << y;
    }
}

TEST(SkinBody, BlackInTheBodyStaysVisible) {
    // Body pixel (2, 5) is pure black in the skin.
    const gfx::ArgbImage body = Decode(playerSkin.RenderBodyFront(MakeCodedSkin(64)));
    // Output pixel 63,148 is where that texel lands in the front view.
    EXPECT_EQ(body.At(63, 148), 0xFF010101u);
}

TEST(SkinBody, ScaledPictureReadsTheNearestFullSizePixel) {
    const ByteArray skin = MakeCodedSkin(64);
    const gfx::ArgbImage full = Decode(playerSkin.RenderBodyFront(skin));
    // An absent scale and a scale of 1e-8 must both give the full-size picture.
    for (std::optional<double> scale : {std::optional<double>(), std::optional<double>(1e-8)}) {
        EXPECT_EQ(Decode(playerSkin.RenderBodyFront(skin, scale)), full);
    }
    const gfx::ArgbImage half = Decode(playerSkin.RenderBodyFront(skin, 0.5));
    // Half of 157 and 333 give 78 and 166, rounded down.
    ASSERT_EQ(half.width, 78);
    ASSERT_EQ(half.height, 166);
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            ASSERT_EQ(half.At(x, y), full.At(NearestSource(x, 157, 78), NearestSource(y, 333, 166)))
                << "at " << x << "," << y;
        }
    }
    const gfx::ArgbImage back = Decode(playerSkin.RenderBodyBack(skin, 0.5));
    EXPECT_EQ(back.width, 78);
    EXPECT_EQ(back.height, 166);
}

// The bad skins are: empty bytes, half of a valid PNG, a 64x48 picture, a single pixel, a strip
// wider than the side limit, and text. Each must still yield a picture of the requested size with
// every pixel zero.
TEST(SkinBadInput, RendersComeOutTransparentOrEmpty) {
    const ByteArray skin = MakeCodedSkin(64);
    const ByteArray truncated(skin.begin(), skin.begin() + std::ptrdiff_t(skin.size() / 2));
    const ByteArray tall = gfx::EncodeImage(*gfx::ArgbImage::Create(64, 48), gfx::ImageFormat::kPng);
    const ByteArray dot = gfx::EncodeImage(gfx::ArgbImage{1, 1, {0xFFFF0000u}}, gfx::ImageFormat::kPng);
    const ByteArray wide =
        gfx::EncodeImage(*gfx::ArgbImage::Create(kMaxSkinPictureSide + 1, 1), gfx::ImageFormat::kPng);
    for (const ByteArray& bad : {ByteArray{}, truncated, tall, dot, wide, ToBytes("not a picture")}) {
        const gfx::ArgbImage head = Decode(playerSkin.RenderHeadFront(bad, 128));
        EXPECT_EQ(head.width, 128);
        EXPECT_TRUE(FullyTransparent(head));
        const gfx::ArgbImage body = Decode(playerSkin.RenderBodyBack(bad, 0.5));
        EXPECT_EQ(body.width, 78);
        EXPECT_EQ(body.height, 166);
        EXPECT_TRUE(FullyTransparent(body));
    }
    // Sizes no picture can have give no picture.
    for (double scale : {-1.0, 1e12, std::numeric_limits<double>::infinity(), std::nan("")})
        EXPECT_TRUE(playerSkin.RenderBodyFront(skin, scale).empty()) << scale;
    // A head side of 0, a negative side or one past the limit gives empty bytes, as does a
    // 100000-square canvas.
    for (int size : {0, -5, kMaxSkinPictureSide + 1})
        EXPECT_TRUE(playerSkin.RenderHeadFront(skin, size).empty());
    EXPECT_TRUE(playerSkin.DrawOnCanvas(skin, 100000, 100000).empty());
}

// Only pixel 0 is opaque black, so only it is cleared. The half-alpha black stays, and the
// already-zero pixel stays zero.
TEST(SkinPictures, ReplaceColorMatchesExactOpaquePixelsOnly) {
    const ByteArray picture = gfx::EncodeImage(
        gfx::ArgbImage{4, 1, {0xFF000000u, 0x80000000u, 0x00000000u, 0xFF123456u}}, gfx::ImageFormat::kPng);
    EXPECT_EQ(Decode(playerSkin.ReplaceColor(picture, 0, kTransparentColor)).pixels,
              (std::vector<std::uint32_t>{0, 0x80000000u, 0, 0xFF123456u}));
    // Windows colour 0000FF is red: opaque red in memory is 00 00 FF FF.
    EXPECT_EQ(Decode(playerSkin.ReplaceColor(picture, 0x563412, 0x0000FF)).pixels,
              (std::vector<std::uint32_t>{0xFF000000u, 0x80000000u, 0, 0xFFFF0000u}));
    // The top byte of the old colour is ignored.
    EXPECT_EQ(Decode(playerSkin.ReplaceColor(picture, 0xAB563412, 0x0000FF)).pixels[3], 0xFFFF0000u);
    // Bytes that are not a picture give empty bytes.
    EXPECT_TRUE(playerSkin.ReplaceColor(ToBytes("junk"), 0, 1).empty());
}

TEST(SkinPictures, CropKeepsFormatAndLeavesTheOutsideTransparent) {
    const ByteArray skin = MakeCodedSkin(64);
    // The 8x8 block at 8,8 must hold the head front's texels unchanged.
    const gfx::ArgbImage face = Decode(playerSkin.Crop(skin, 8, 8, 8, 8));
    ASSERT_EQ(face.width, 8);
    ASSERT_EQ(face.height, 8);
    EXPECT_EQ(face.At(0, 0), FaceColour(kFaceHeadFront, 0, 0));
    EXPECT_EQ(face.At(7, 7), FaceColour(kFaceHeadFront, 7, 7));

    // Half-transparent pixels keep their straight colour exactly.
    const gfx::ArgbImage faint{3, 1, {0x80C86432u, 0x05FFFFFFu, 0x01030201u}};
    EXPECT_EQ(Decode(playerSkin.Crop(gfx::EncodeImage(faint, gfx::ImageFormat::kPng), 0, 0, 3, 1)), faint);

    // The crop starts at 60,-2: output 4,2 maps to skin 64,0, just past the 64-wide skin, and
    // output 0,0 maps to 60,-2, above it.
    const gfx::ArgbImage edge = Decode(playerSkin.Crop(skin, 60, -2, 8, 4));
    ASSERT_EQ(edge.width, 8);
    EXPECT_EQ(edge.At(4, 2), kTransparent);  // right of the skin
    EXPECT_EQ(edge.At(0, 0), kTransparent);  // above it

    std::string format;
    const ByteArray bmp = gfx::EncodeImage(Decode(skin), gfx::ImageFormat::kBmp);
    // CropImageBytes reports the source's format through its last argument and writes its result
    // in that same format.
    const ByteArray cropped = CropImageBytes(bmp, 8, 8, 8, 8, &format);
    EXPECT_EQ(format, "{B96B3CAB-0728-11D3-9D7B-0000F81EF32E}");
    EXPECT_EQ(gfx::SniffImageFormat(cropped), gfx::ImageFormat::kBmp);
}

TEST(SkinPictures, ImageFromBytesAndItsSize) {
    const ByteArray skin = MakeCodedSkin(32);
    const GdipImage image = playerSkin.ImageFromBytes(skin);
    // A 32-high skin loads as 64 by 32.
    EXPECT_EQ(playerSkin.Width(image.GetHandle()), 64u);
    EXPECT_EQ(playerSkin.Height(image.GetHandle()), 32u);
    // With the flag set, the picture loads even with its first eight bytes removed.
    const GdipImage unsigned_ = playerSkin.ImageFromBytes(ByteArray(skin.begin() + 8, skin.end()), true);
    EXPECT_EQ(playerSkin.Width(unsigned_.GetHandle()), 64u);
    // Empty bytes give a null handle, and a null handle reports a size of 0.
    EXPECT_FALSE(playerSkin.ImageFromBytes({}).GetHandle());
    EXPECT_EQ(playerSkin.Width({}), 0u);
    EXPECT_EQ(playerSkin.Height({}), 0u);

    // Over the side limit: refused before decoding; at the limit: taken.
    auto strip = [](int width) {
        return gfx::EncodeImage(*gfx::ArgbImage::Create(width, 1), gfx::ImageFormat::kPng);
    };
    EXPECT_FALSE(playerSkin.ImageFromBytes(strip(kMaxSkinPictureSide + 1)).GetHandle());
    EXPECT_EQ(playerSkin.Width(playerSkin.ImageFromBytes(strip(kMaxSkinPictureSide)).GetHandle()),
              std::uint32_t(kMaxSkinPictureSide));
}

}  // namespace
}  // namespace orvane
