/*
 * Tests the DIB canvas: its BMP export, image saving, alpha blending between canvases, and the
 * layered window that composites onto such a canvas. The layered window is tested twice. First it
 * runs off-screen on window value 0. Then it runs through FakeWindows, a WindowBridge standing in
 * for one window, whose recorded style, size and update calls let the test read back what Attach,
 * Update and Detach did.
 */
#include <gtest/gtest.h>

#include "GdipTestSupport.h"
#include "imaging/DibCanvas.h"
#include "imaging/GdipCodecs.h"
#include "imaging/LayeredWindow.h"
#include "platform/gdiplus/WindowBridge.h"

namespace orvane {
namespace {

// One fake window (value 7) at (10, 20), 100 x 200, with a recorded layered update.
class FakeWindows : public gdiplus::WindowBridge {
  public:
    // Only window 7 exists. Every other value answers nothing or false, which is how a call on a
    // missing window is seen.
    std::optional<std::uint32_t> ExtendedStyle(gdiplus::WindowValue w) override {
        return w == 7 ? std::optional(style) : std::nullopt;
    }
    bool SetExtendedStyle(gdiplus::WindowValue w, std::uint32_t s) override {
        if (w != 7) return false;
        style = s;
        return true;
    }
    std::optional<gfx::Rect> WindowRect(gdiplus::WindowValue w) override {
        return w == 7 ? std::optional(gfx::Rect{10, 20, 100, 200}) : std::nullopt;
    }
    std::optional<gfx::Size> ClientSize(gdiplus::WindowValue w) override {
        return w == 7 ? std::optional(gfx::Size{100, 200}) : std::nullopt;
    }
    gfx::Surface* WindowSurface(gdiplus::WindowValue) override { return nullptr; }
    bool UpdateLayered(gdiplus::WindowValue w, std::optional<gfx::Point> position,
                       std::optional<gfx::Size> size, const gfx::Surface& source, gfx::Point,
                       unsigned alpha) override {
        // Every call is recorded, but success needs window 7 and a position, so an update without
        // a position reports failure.
        ++updates;
        lastAlpha = alpha;
        lastSize = size.value_or(gfx::Size{});
        lastSource = source.size();
        return w == 7 && position.has_value();
    }

    // A starting style of 0x100 lets the test check that Attach adds the layered bit and that
    // Detach restores exactly this value.
    std::uint32_t style = 0x100;
    int updates = 0;
    unsigned lastAlpha = 0;
    gfx::Size lastSize, lastSource;
};

std::uint32_t Read32(const ByteArray& b, std::size_t at) {
    // Little-endian read. The top byte is widened to 32 bits before the shift by 24, because a
    // byte promoted to int and shifted that far could overflow when the byte is 0x80 or more.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

TEST(DibCanvas, CreateClearAndBmpBytes) {
    DibCanvas canvas;
    ASSERT_TRUE(canvas.Create(157, 333));
    EXPECT_EQ(canvas.Width(), 157);
    EXPECT_EQ(canvas.Height(), 333);
    ByteArray bmp = canvas.ToBmpBytes();
    // 54 header bytes (a 14-byte file header plus a 40-byte info header), then 4 bytes per pixel
    // with no row padding: 54 + 157 * 333 * 4 = 209178.
    ASSERT_EQ(bmp.size(), 54u + 157 * 333 * 4);
    EXPECT_TRUE(std::all_of(bmp.begin() + 54, bmp.end(), [](std::uint8_t b) { return b == 0; }));

    DibCanvas small;
    ASSERT_TRUE(small.Create(2, 2));
    gfx::Surface* pixels = gdiplus::DcSurface(small.Dc());
    pixels->SetPixel(0, 0, 0xFF0000FF);  // top-left, blue
    pixels->MarkDirty();
    ByteArray two = small.ToBmpBytes();
    // For 2 x 2 the size is 54 + 2 * 2 * 4 = 70. Offset 2 holds the file size, offset 10 the start
    // of the pixel data, and offset 14 the info header size.
    ASSERT_EQ(two.size(), 70u);
    EXPECT_EQ(two[0], 'B');
    EXPECT_EQ(two[1], 'M');
    EXPECT_EQ(Read32(two, 2), 70u);
    EXPECT_EQ(Read32(two, 10), 54u);
    EXPECT_EQ(Read32(two, 14), 40u);
    EXPECT_EQ(Read32(two, 54 + 8), 0xFF0000FFu);  // bottom-up: the top row comes second
    EXPECT_EQ(Read32(two, 54), 0u);

    ASSERT_TRUE(small.Clear());
    EXPECT_EQ(pixels->Pixel(0, 0), 0u);  // GDI black
    // Delete succeeds once. A second Delete finds no canvas and returns false.
    EXPECT_TRUE(small.Delete());
    EXPECT_FALSE(small.Delete());
}

TEST(DibCanvas, SizesNoCanvasCanHaveGiveNoBmpBytes) {
    EXPECT_EQ(DcToBmpBytes({}, 0, 0).size(), 54u);  // an empty picture is still a file
    // Negative sizes fail, and so does 100000 x 100000, which would need 4e10 bytes at 4 bytes a
    // pixel. ToBmpBytes then gives nothing at all, not even the header that DcToBmpBytes writes
    // for an empty picture.
    for (auto [w, h] : {std::pair{-4, 4}, std::pair{4, -4}, std::pair{100000, 100000}}) {
        DibCanvas canvas;
        canvas.Create(w, h);
        EXPECT_TRUE(canvas.ToBmpBytes().empty()) << w << " x " << h;
    }
}

TEST(DibCanvas, SaveAsImageEncodesOpaquePixels) {
    DibCanvas canvas;
    ASSERT_TRUE(canvas.Create(4, 4));
    gdiplus::DcSurface(canvas.Dc())->SetPixel(1, 1, 0x80400000);  // half-transparent red, premultiplied
    ByteArray jpeg = canvas.SaveAsImage();
    // With no format argument, SaveAsImage writes JPEG.
    EXPECT_EQ(gfx::SniffImageFormat(jpeg), gfx::ImageFormat::kJpeg);
    ByteArray png = canvas.SaveAsImage(kPngFormatId);
    ASSERT_EQ(gfx::SniffImageFormat(png), gfx::ImageFormat::kPng);
    gfx::ArgbImage image = testing::Decode(png);
    // Alpha is forced to 255 while the stored colour channels are kept, so the premultiplied
    // 0x80400000 comes out as 0xFF400000.
    for (std::uint32_t p : image.pixels) EXPECT_EQ(p >> 24, 255u);
    EXPECT_EQ(image.At(0, 0), 0xFF000000u);  // untouched pixels come out black
    EXPECT_EQ(image.At(1, 1), 0xFF400000u);

    DibCanvas copy = canvas;
    EXPECT_TRUE(canvas.Delete());  // the copy keeps the shared canvas
    EXPECT_EQ(gfx::SniffImageFormat(copy.SaveAsImage(kPngFormatId)), gfx::ImageFormat::kPng);
}

TEST(DibCanvas, AlphaBlendFlag) {
    DibCanvas dst, src;
    ASSERT_TRUE(dst.Create(1, 1));
    ASSERT_TRUE(src.Create(1, 1));
    gdiplus::DcSurface(src.Dc())->SetPixel(0, 0, 0x00000000);  // transparent
    gdiplus::DcSurface(dst.Dc())->SetPixel(0, 0, 0xFF0000FF);
    // The last argument chooses the alpha source. With 1, the source's transparent pixel
    // contributes nothing. With 2, only the constant 255 counts, so the source's 0 replaces the
    // destination.
    ASSERT_TRUE(AlphaBlendDc(dst.Dc(), 0, 0, 1, 1, src.Dc(), 0, 0, 1, 1, 255, 1));
    EXPECT_EQ(gdiplus::DcSurface(dst.Dc())->Pixel(0, 0), 0xFF0000FFu);  // its own alpha: nothing shows
    ASSERT_TRUE(AlphaBlendDc(dst.Dc(), 0, 0, 1, 1, src.Dc(), 0, 0, 1, 1, 255, 2));
    EXPECT_EQ(gdiplus::DcSurface(dst.Dc())->Pixel(0, 0), 0u);  // constant alpha only: replaced
    // Palette bytes are 4 per entry for 2^bits entries: 1 bit gives 2 * 4 = 8, 4 bits give 16 * 4
    // = 64, 8 bits give 256 * 4 = 1024. 24-bit pixels carry no palette.
    EXPECT_EQ(DibPaletteSize(1), 8);
    EXPECT_EQ(DibPaletteSize(4), 64);
    EXPECT_EQ(DibPaletteSize(8), 1024);
    EXPECT_EQ(DibPaletteSize(24), 0);
}

TEST(LayeredWindow, OffScreenCompositionCanvas) {
    LayeredWindow composition;
    // Before Attach, Alpha is -1 and saving gives nothing. Attaching window value 0 gives an
    // off-screen canvas at alpha 255, and a second Attach is refused.
    EXPECT_EQ(composition.Alpha(), -1);
    EXPECT_TRUE(composition.SaveAsImage(kPngFormatId).empty());
    ASSERT_TRUE(composition.Attach(0));
    EXPECT_EQ(composition.Alpha(), 255);
    EXPECT_FALSE(composition.Attach(0));
    ASSERT_TRUE(composition.Resize(128, 128));

    // The skin-head path: an 8 x 8 face drawn on its own canvas, blended stretched to 102 x 102.
    GdipImage face;
    ASSERT_TRUE(face.LoadFromBytes(
        testing::MakePng(8, 8, [](int x, int y) { return 0xFF000000u | (x << 4) | (y << 12); })));
    DibCanvas region;
    ASSERT_TRUE(region.Create(8, 8));
    ASSERT_TRUE(region.DrawImageRect(face, 0, 0, 8, 8));
    // Eight face columns are spread over 102 canvas columns starting at 12. Offset 13 reads face
    // column 13 * 8 / 102 = 1.02, so 1. Offset 101 reads 7.92, so 7. Canvas columns 11 and 114 lie
    // just outside the range 12..113.
    ASSERT_TRUE(composition.AlphaBlendFrom(region.Dc(), 0, 0, 8, 8, 12, 12, 102, 102, 255, 1));
    EXPECT_FALSE(composition.Update());  // no window to show it on
    gfx::ArgbImage head = testing::Decode(composition.SaveAsImage(kPngFormatId));
    ASSERT_EQ(head.width, 128);
    EXPECT_EQ(head.At(11, 11), 0xFF000000u);
    EXPECT_EQ(head.At(12, 12), 0xFF000000u);       // face pixel (0, 0)
    EXPECT_EQ(head.At(12 + 13, 12), 0xFF000010u);  // column 13 of 102 reads face column 1
    EXPECT_EQ(head.At(12 + 101, 12 + 101), 0xFF007070u);
    EXPECT_EQ(head.At(114, 114), 0xFF000000u);
}

TEST(LayeredWindow, AttachDetachThroughTheWindowBridge) {
    FakeWindows windows;
    gdiplus::SetWindowBridge(&windows);
    {
        LayeredWindow layered;
        // Attach sets the layered bit, sizes the canvas from the client area and already sends one
        // update, which is why updates is 1.
        ASSERT_TRUE(layered.Attach(7));
        EXPECT_EQ(windows.style, 0x100u | gdiplus::kWsExLayered);
        EXPECT_EQ(layered.canvas.Width(), 100);
        EXPECT_EQ(layered.canvas.Height(), 200);
        EXPECT_EQ(windows.updates, 1);
        ASSERT_TRUE(layered.SetAlpha(200));
        EXPECT_TRUE(layered.Update());
        EXPECT_EQ(windows.lastAlpha, 200u);
        EXPECT_EQ(windows.lastSize, (gfx::Size{100, 200}));
        int x = 0, y = 0;
        EXPECT_TRUE(layered.WindowPos(x, y));
        EXPECT_EQ(x, 10);
        EXPECT_EQ(y, 20);
        // Detach restores the original style and returns Alpha to -1, as before any attach.
        ASSERT_TRUE(layered.Detach());
        EXPECT_EQ(windows.style, 0x100u);
        EXPECT_EQ(layered.Alpha(), -1);
    }
    // Clearing the bridge keeps later code from calling into the fake after it has gone out of
    // scope.
    gdiplus::SetWindowBridge(nullptr);
}

}  // namespace
}  // namespace orvane
