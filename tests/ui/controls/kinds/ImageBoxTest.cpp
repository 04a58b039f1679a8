// Image boxes: GIF delays and the frame shown on a clock the test drives, stopping, fading in a
// new picture, reading the picture back, margins, and pictures that are empty, damaged or long.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "KindsTestSupport.h"
#include "platform/gfx/ImageCodec.h"
#include "platform/winsys/Constants.h"
#include "platform/winsys/Window.h"
#include "ui/controls/ImageBox.h"

namespace orvane {
namespace {

using namespace winsys;

// An image box whose frame timer is the test's: it records the waits asked for and the frames
// shown, and the test delivers the ticks.
class ClockedImageBox : public ImageBox {
  public:
    std::vector<std::uint32_t> waits;
    std::vector<std::int32_t> shown;
    bool armed = false;

    void Tick() { ProcessMessage(WM_TIMER, TimerId()); }

  protected:
    void FrameHook(PaintBlock&, std::int32_t& frame, std::int32_t) override { shown.push_back(frame - 1); }
    void ArmFrameTimer(std::uint32_t ms) override {
        waits.push_back(ms);
        armed = true;
    }
    void KillFrameTimer() override { armed = false; }
};

ByteArray SolidFrames(const std::vector<std::pair<gfx::Argb, int>>& frames, gfx::ImageFormat format) {
    std::vector<gfx::ImageFrame> list;
    for (const auto& [colour, delayMs] : frames) {
        gfx::ArgbImage image = *gfx::ArgbImage::Create(8, 8);
        std::fill(image.pixels.begin(), image.pixels.end(), colour);
        list.push_back({image, delayMs});
    }
    return gfx::EncodeImage(list, format);
}

// A GIF of `frames` one-pixel frames on a screen of the given size, written by hand so that the
// test never holds the frames itself.
ByteArray OnePixelFramesGif(int width, int height, int frames) {
    ByteArray g = {'G', 'I', 'F', '8', '9', 'a'};
    auto word = [&](int v) {
        g.push_back(std::uint8_t(v & 255));
        g.push_back(std::uint8_t(v >> 8));
    };
    word(width);
    word(height);
    g.insert(g.end(), {0x80, 0, 0, 0, 0, 0, 255, 255, 255});  // two colours: black, white
    for (int i = 0; i < frames; ++i) {
        g.insert(g.end(), {0x21, 0xF9, 4, 0, 4, 0, 0, 0});  // 4 hundredths
        g.push_back(0x2C);
        word(i % width);
        word(0);
        word(1);
        word(1);
        g.push_back(0);
        g.insert(g.end(), {2, 2, 0x44, 1, 0});
    }
    g.push_back(0x3B);
    return g;
}

const ByteArray& ThreeFrameGif() {
    static const ByteArray bytes =
        SolidFrames({{0xFFFF0000, 50}, {0xFF00FF00, 200}, {0xFF0000FF, 0}}, gfx::ImageFormat::kGif);
    return bytes;
}

TEST(ImageBox, GifDelaysAreClampedAndEachFrameWaitsForTheNext) {
    testing::KindsHost host;
    ClockedImageBox box;
    ASSERT_TRUE(box.Create(host.hwnd, 0, 0, 16, 16, ThreeFrameGif(), {.animate = true}));
    EXPECT_EQ(box.FrameCount(), 3);
    EXPECT_EQ(box.FrameDelays(), (std::vector<int>{10, 20, 10}));
    for (int i = 0; i < 3; ++i) box.Tick();
    EXPECT_EQ(box.shown, (std::vector<std::int32_t>{0, 1, 2, 0}));
    EXPECT_EQ(box.waits, (std::vector<std::uint32_t>{200, 100, 100, 200}));
    // The canvas shows the frame last painted: the first, red.
    EXPECT_EQ(box.Fields().canvas.Pixel(8, 8), 0xFFFF0000u);
    // While playing, a repaint from elsewhere waits for the next tick.
    box.Redraw();
    EXPECT_EQ(box.shown.size(), 4u);

    // Without clamping the stored delays stay; a frame with none waits 100 ms.
    ClockedImageBox raw;
    ASSERT_TRUE(
        raw.Create(host.hwnd, 0, 0, 16, 16, ThreeFrameGif(), {.animate = true, .clampDelays = false}));
    EXPECT_EQ(raw.FrameDelays(), (std::vector<int>{5, 20, 0}));
    raw.Tick();
    raw.Tick();
    EXPECT_EQ(raw.waits, (std::vector<std::uint32_t>{200, 0, 50}));
}

TEST(ImageBox, StoppingLeavesTheLastFrameAndStillPicturesNeverArm) {
    testing::KindsHost host;
    ClockedImageBox box;
    ASSERT_TRUE(box.Create(host.hwnd, 0, 0, 16, 16, ThreeFrameGif(), {.animate = true}));
    box.Tick();  // green shown
    EXPECT_EQ(box.Fields().canvas.Pixel(8, 8), 0xFF00FF00u);
    box.Animate(false);
    EXPECT_TRUE(box.armed);  // still armed until the tick
    box.Tick();
    EXPECT_FALSE(box.armed);
    EXPECT_EQ(box.Fields().canvas.Pixel(8, 8), 0xFF00FF00u);

    ClockedImageBox still;
    ASSERT_TRUE(still.Create(host.hwnd, 0, 0, 16, 16, SolidFrames({{0xFF123456, 0}}, gfx::ImageFormat::kPng),
                             {.animate = true}));
    EXPECT_TRUE(still.waits.empty());
    EXPECT_EQ(still.FrameCount(), 1);
    EXPECT_EQ(still.Fields().canvas.Pixel(3, 3), 0xFF123456u);
}

// Pictures on a hidden parent wait for its showing: a GIF starts playing from its first frame
// then, and a damaged picture is still no picture.
TEST(ImageBox, PicturesOutOfSightShowWhenTheirParentDoes) {
    testing::KindsHost host;
    ImageBox page;
    ASSERT_TRUE(page.Create(host.hwnd, 0, 0, 40, 20, {}, {.visible = false}));
    ClockedImageBox gif, damaged;
    ASSERT_TRUE(gif.Create(page, 0, 0, 16, 16, ThreeFrameGif(), {.animate = true}));
    const ByteArray png = SolidFrames({{0xFF123456, 0}}, gfx::ImageFormat::kPng);
    const ByteArray cut(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    ASSERT_TRUE(damaged.Create(page, 20, 0, 16, 16, cut));
    EXPECT_TRUE(gif.waits.empty());
    EXPECT_TRUE(gif.shown.empty());

    page.Visible(true);
    EXPECT_EQ(gif.shown, (std::vector<std::int32_t>{0}));
    EXPECT_EQ(gif.Fields().canvas.Pixel(8, 8), 0xFFFF0000u);
    EXPECT_EQ(gif.waits, (std::vector<std::uint32_t>{200}));
    EXPECT_EQ(gif.FrameCount(), 3);
    EXPECT_EQ(damaged.Image(), nullptr);
    EXPECT_EQ(damaged.FrameCount(), 0);
    EXPECT_EQ(gfx::AlphaOf(damaged.Fields().canvas.Pixel(8, 8)), 0u);
}

TEST(ImageBox, NewPictureFadesInThenPlays) {
    testing::KindsHost host;
    ClockedImageBox box;
    ASSERT_TRUE(box.Create(host.hwnd, 0, 0, 16, 16, ThreeFrameGif(), {.animate = true}));
    box.Tick();
    // Replaced while playing, without a fade: shown at once.
    box.ImageBytes(SolidFrames({{0xFF101010, 0}}, gfx::ImageFormat::kPng));
    EXPECT_EQ(box.Fields().canvas.Pixel(8, 8), 0xFF101010u);
    EXPECT_EQ(box.Fields().animationFrames, 0);

    // With an easing kind: the fade's frames are set, ticks wait for its end, then it plays.
    box.waits.clear();
    box.ImageBytes(ThreeFrameGif(), {.easing = 1});
    EXPECT_EQ(box.Fields().animationFrames, 8);
    EXPECT_EQ(box.Fields().animationInterval, 25);
    EXPECT_TRUE(box.waits.empty());
    box.Tick();
    EXPECT_TRUE(box.waits.empty());
    box.ProcessMessage(UIM_ANIMATION_END);
    EXPECT_EQ(box.Fields().animationFrames, 0);
    EXPECT_EQ(box.waits, (std::vector<std::uint32_t>{100}));  // the frame shown during the fade again
    box.Tick();
    EXPECT_EQ(box.shown.back(), 0);
}

TEST(ImageBox, PictureReadsBackInItsOwnFormat) {
    testing::KindsHost host;
    ImageBox png, fromIcon, none;
    ASSERT_TRUE(png.Create(host.hwnd, 0, 0, 8, 8, SolidFrames({{0xFF336699, 0}}, gfx::ImageFormat::kPng)));
    const ByteArray bytes = png.ImageBytes();
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(gfx::SniffImageFormat(bytes), gfx::ImageFormat::kPng);
    EXPECT_EQ(gfx::DecodeImage(bytes).image.frames.at(0).image.At(1, 1), 0xFF336699u);

    winsys::Picture picture{2, 2, {0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00}};
    const IconId icon = CreateIcon(picture);
    ASSERT_TRUE(fromIcon.CreateFromIcon(host.hwnd, 0, 0, 8, 8, icon));
    EXPECT_EQ(fromIcon.Fields().canvas.Pixel(4, 4), 0xFF00FF00u);
    EXPECT_TRUE(fromIcon.ImageBytes().empty());
    DestroyIcon(icon);

    ASSERT_TRUE(none.Create(host.hwnd, 0, 0, 8, 8, {}));
    EXPECT_TRUE(none.ImageBytes().empty());
}

// A large translucent picture with detail in every row and column, as a stretch far down meets it.
ByteArray DetailedPicture(int width, int height) {
    gfx::ArgbImage image = *gfx::ArgbImage::Create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels[std::size_t(y) * width + x] =
                gfx::MakeArgb(unsigned((x * 7 + y * 3) % 256), unsigned((x * 13) % 256),
                              unsigned((y * 11) % 256), unsigned((x ^ y) % 256));
    return gfx::EncodeImage({{image, 0}}, gfx::ImageFormat::kPng);
}

// A picture decoded and stretched ahead (on another thread) makes the box its bytes make: same
// pixels, same frame data, same bytes read back; a box of another size or on a coloured ground
// stretches it as usual.
TEST(ImageBox, APictureStretchedAheadPaintsAsItsBytesDo) {
    testing::KindsHost host;
    const ByteArray bytes = DetailedPicture(383, 365);
    const auto ahead = [&](gfx::Size size) {
        std::optional<orvane::Picture> picture = orvane::Picture::FromBytes(bytes);
        picture->PrepareStretch(size);
        return picture;
    };
    for (const std::optional<gfx::Argb> back :
         {std::optional<gfx::Argb>{}, std::optional<gfx::Argb>{0x00FFFFFF},
          std::optional<gfx::Argb>{0x80FF0000}}) {
        ImageBox fromBytes, decoded, otherSize;
        ASSERT_TRUE(fromBytes.Create(host.hwnd, 0, 0, 32, 30, bytes, {.backColor = back}));
        ASSERT_TRUE(decoded.CreateDecoded(host.hwnd, 0, 0, 32, 30, ahead({32, 30}), {.backColor = back}));
        ASSERT_TRUE(otherSize.CreateDecoded(host.hwnd, 0, 0, 32, 30, ahead({30, 32}), {.backColor = back}));
        for (ImageBox* box : {&decoded, &otherSize}) {
            ASSERT_EQ(box->Fields().canvas.size(), fromBytes.Fields().canvas.size());
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 32; ++x)
                    ASSERT_EQ(box->Fields().canvas.Pixel(x, y), fromBytes.Fields().canvas.Pixel(x, y))
                        << x << "," << y;
            EXPECT_EQ(box->FrameCount(), fromBytes.FrameCount());
            EXPECT_EQ(box->CurrentFrame(), fromBytes.CurrentFrame());
            EXPECT_EQ(box->Image()->Size(), (gfx::Size{383, 365}));
        }
        // Painted again, as after a resize back.
        decoded.Redraw();
        fromBytes.Redraw();
        EXPECT_EQ(decoded.Fields().canvas.Pixel(16, 15), fromBytes.Fields().canvas.Pixel(16, 15));
        EXPECT_EQ(decoded.ImageBytes(), fromBytes.ImageBytes());
    }
}

// A carried picture with its stretch made ahead makes the box its bytes make, pixels decoded or
// not: same pixels on a clear or a coloured ground, same size, frames and bytes read back, and the
// same still pixels once asked for.
TEST(ImageBox, ACarriedPictureWithItsStretchPaintsAsItsBytesDo) {
    testing::KindsHost host;
    const ByteArray bytes = DetailedPicture(383, 365);
    std::optional<orvane::Picture> made = orvane::Picture::FromBytes(bytes);
    ASSERT_TRUE(made);
    made->PrepareStretch({32, 30});
    const auto carried = [&] {
        return orvane::Picture::FromCarriedBytes(bytes, {383, 365}, made->Stretched({32, 30})->Clone());
    };
    for (const std::optional<gfx::Argb> back :
         {std::optional<gfx::Argb>{}, std::optional<gfx::Argb>{0x80FF0000}}) {
        ImageBox fromBytes, fromCarried;
        ASSERT_TRUE(fromBytes.Create(host.hwnd, 0, 0, 32, 30, bytes, {.backColor = back}));
        ASSERT_TRUE(fromCarried.CreateDecoded(host.hwnd, 0, 0, 32, 30, carried(), {.backColor = back}));
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 32; ++x)
                ASSERT_EQ(fromCarried.Fields().canvas.Pixel(x, y), fromBytes.Fields().canvas.Pixel(x, y))
                    << x << "," << y;
        EXPECT_EQ(fromCarried.FrameCount(), fromBytes.FrameCount());
        EXPECT_EQ(fromCarried.Image()->Size(), (gfx::Size{383, 365}));
        EXPECT_EQ(fromCarried.Image()->Format(), gfx::ImageFormat::kPng);
        EXPECT_EQ(fromCarried.ImageBytes(), fromBytes.ImageBytes());
    }
    orvane::Picture picture = carried();
    const gfx::Surface* still = picture.Frame(0);
    ASSERT_NE(still, nullptr);
    ASSERT_EQ(still->size(), (gfx::Size{383, 365}));
    for (int y = 0; y < 365; y += 7)
        for (int x = 0; x < 383; x += 5)
            ASSERT_EQ(still->Pixel(x, y), made->Frame(0)->Pixel(x, y)) << x << "," << y;
    EXPECT_EQ(picture.Size(), (gfx::Size{383, 365}));
    ASSERT_NE(picture.Stretched({32, 30}), nullptr);
}

// A stretch made elsewhere and carried with the picture answers its own size alone, like a
// prepared one; an empty one is none.
TEST(ImageBox, ACarriedStretchAnswersItsOwnSizeAlone) {
    const ByteArray bytes = DetailedPicture(383, 365);
    std::optional<orvane::Picture> made = orvane::Picture::FromBytes(bytes);
    ASSERT_TRUE(made);
    made->PrepareStretch({32, 30});
    ASSERT_NE(made->Stretched({32, 30}), nullptr);

    orvane::Picture empty = orvane::Picture::FromCarriedBytes(bytes, {383, 365}, gfx::Surface{});
    EXPECT_EQ(empty.Stretched({32, 30}), nullptr);
    orvane::Picture picture =
        orvane::Picture::FromCarriedBytes(bytes, {383, 365}, made->Stretched({32, 30})->Clone());
    const gfx::Surface* carried = picture.Stretched({32, 30});
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(picture.Stretched({30, 32}), nullptr);
    EXPECT_EQ(carried->Pixel(16, 15), made->Stretched({32, 30})->Pixel(16, 15));
    EXPECT_EQ(picture.Size(), (gfx::Size{383, 365}));
}

TEST(ImageBox, GridMarginsGivenInPartZeroTheRest) {
    testing::KindsHost host;
    ImageBox box;
    ASSERT_TRUE(box.Create(host.hwnd, 0, 0, 8, 8, {}, {.gridMargins = gfx::RectF{1.7f, 2, 3, 4}}));
    EXPECT_EQ(box.GridMargins(), (ImageGridMargins{1, 2, 3, 4}));
    EXPECT_EQ(box.GridMargins(5.9f), (ImageGridMargins{5, 0, 0, 0}));
}

TEST(ImageBox, EmptyDamagedAndFramelessPicturesDrawOnlyTheBackground) {
    testing::KindsHost host;
    ByteArray frameless = OnePixelFramesGif(4, 4, 0);
    ByteArray cut = ThreeFrameGif();
    cut.resize(cut.size() / 2);
    ByteArray garbage = {'G', 'I', 'F', '8', '9', 'a', 1, 2, 3};
    for (const ByteArray* bytes : {&frameless, &cut, &garbage}) {
        ClockedImageBox box;
        ASSERT_TRUE(box.Create(host.hwnd, 0, 0, 8, 8, *bytes, {.animate = true, .backColor = 0xFF202020}));
        EXPECT_LE(box.FrameCount(), 1);
        EXPECT_EQ(box.Fields().canvas.Pixel(4, 4), 0xFF202020u);
        box.Tick();
        EXPECT_FALSE(box.armed);
    }
    // A 0 x 0 picture, in every fill type.
    for (int fill = 0; fill < 4; ++fill) {
        ImageBox box;
        ASSERT_TRUE(box.Create(host.hwnd, 0, 0, 8, 8, {}, {.backColor = 0xFF202020, .fillType = fill}));
        box.SetImage(orvane::Picture::FromSurface(gfx::Surface()));
        EXPECT_EQ(box.Fields().canvas.Pixel(4, 4), 0xFF202020u);
    }
    // A zero-sized box with a picture.
    ImageBox flat;
    ASSERT_TRUE(flat.Create(host.hwnd, 0, 0, 0, 0, ThreeFrameGif(), {.animate = true, .fillType = 3}));
}

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

TEST(ImageBox, LongFullWindowGifHoldsOneFrameAtATime) {
    testing::KindsHost host;
    // 200 frames of 800 x 430: 275 MB if every frame were kept decoded.
    const ByteArray bytes = OnePixelFramesGif(800, 430, 200);
    const long before = PeakKilobytes();
    ClockedImageBox box;
    ASSERT_TRUE(box.Create(host.hwnd, 0, 0, 800, 430, bytes, {.animate = true, .fillType = 0}));
    EXPECT_EQ(box.FrameCount(), 200);
    for (int i = 0; i < 250; ++i) box.Tick();
    EXPECT_EQ(box.shown.back(), 250 % 200);
    // Each frame adds a black pixel further right; frame 50 shows pixels 0..50.
    EXPECT_EQ(box.Fields().canvas.Pixel(50, 0), 0xFF000000u);
    EXPECT_EQ(gfx::AlphaOf(box.Fields().canvas.Pixel(51, 0)), 0u);
    EXPECT_LT(PeakKilobytes() - before, 100 * 1024);
}

}  // namespace
}  // namespace orvane
