/*
 * Tests WindowGround, a window background that stays a single colour until its pixels are asked
 * for or a picture is copied in, and from then on holds a surface. Plain() gives the colour only
 * while the ground is plain. HeldPixels() gives the surface once there is one. Fill() makes the
 * ground plain again. DrawTo, Copy and Pixels are checked to agree with whichever form the ground
 * is in.
 */
#include "ui/core/WindowGround.h"

#include <gtest/gtest.h>

#include "platform/gfx/Blend.h"

namespace orvane {
namespace {

constexpr gfx::Argb kGround = 0xC8C8C8C8;

void ExpectEvery(const gfx::Surface& s, gfx::Argb pixel, const gfx::Rect& area) {
    for (int y = area.y; y < area.bottom(); ++y)
        for (int x = area.x; x < area.right(); ++x) ASSERT_EQ(s.Pixel(x, y), pixel) << x << "," << y;
}

TEST(WindowGround, APlainGroundGivesItsColourWhereverItsPixelsAreAsked) {
    WindowGround ground({30, 20});
    EXPECT_EQ(ground.Plain(), gfx::Argb(0));
    ground.Fill(kGround);
    EXPECT_EQ(ground.Plain(), kGround);
    EXPECT_EQ(ground.HeldPixels(), nullptr);

    // Drawn only inside the clip and the ground's own size.
    gfx::Surface target = std::move(*gfx::Surface::Create(40, 20));
    target.Fill(0xFF000000);
    const gfx::Region clip(gfx::Rect{20, 5, 20, 10});
    // The ground is 30 wide and the clip spans x 20 to 40, so only x 20 to 30 and y 5 to 15 take
    // the colour; the clip beyond x 30 and everything left of x 20 stay black.
    ground.DrawTo(target, &clip);
    ExpectEvery(target, kGround, {20, 5, 10, 10});
    ExpectEvery(target, 0xFF000000, {30, 5, 10, 10});
    ExpectEvery(target, 0xFF000000, {0, 0, 20, 20});

    const std::optional<gfx::Surface> copy = ground.Copy();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->size(), (gfx::Size{30, 20}));
    ExpectEvery(*copy, kGround, copy->bounds());

    // Its pixels, once asked for, are the colour and stay the ground.
    gfx::Surface& pixels = ground.Pixels();
    ExpectEvery(pixels, kGround, pixels.bounds());
    pixels.SetPixel(3, 4, 0xFF112233);
    EXPECT_FALSE(ground.Plain());
    ASSERT_EQ(ground.HeldPixels(), &pixels);
    EXPECT_EQ(ground.Copy()->Pixel(3, 4), 0xFF112233u);
}

TEST(WindowGround, AGroundTakesAPicturesPixelsAndAFillMakesItPlainAgain) {
    gfx::Surface picture = std::move(*gfx::Surface::Create(16, 8));
    picture.Fill(0xFF445566);
    picture.SetPixel(15, 7, 0x80000000);
    WindowGround ground;
    EXPECT_TRUE(ground.empty());
    ground.CopyFrom(picture);
    EXPECT_EQ(ground.size(), (gfx::Size{16, 8}));
    ASSERT_FALSE(ground.Plain());
    gfx::Surface target = std::move(*gfx::Surface::Create(16, 8));
    // DrawTo copies the picture's pixels as they are: the half-transparent corner arrives
    // unchanged rather than blended over the target.
    ground.DrawTo(target);
    EXPECT_EQ(target.Pixel(0, 0), 0xFF445566u);
    EXPECT_EQ(target.Pixel(15, 7), 0x80000000u);

    ground.Fill(kGround);
    EXPECT_EQ(ground.Plain(), kGround);
    ground.DrawTo(target);
    ExpectEvery(target, kGround, target.bounds());
}

}  // namespace
}  // namespace orvane
