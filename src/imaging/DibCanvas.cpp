/*
 * Implements DibCanvas. Create makes a memory DC, selects a DIB section into it and wraps the DC
 * in a GDI+ graphics, then hands all of them to a shared CanvasOwner so that copies of the canvas
 * share them. The blit methods draw from another DC into this one, taking omitted sizes from the
 * canvas. DcToBmpBytes builds a BMP file by copying a DC's picture through a temporary canvas.
 * Delete frees the handles only when no other copy still shares the owner.
 */
#include "imaging/DibCanvas.h"

#include "imaging/GdipBitmap.h"
#include "platform/gdiplus/Graphics.h"

namespace orvane {

// Deletes what a canvas holds when the last copy lets go of it.
struct DibCanvas::CanvasOwner : GdipObject::Owner {
    // held is the graphics handle kept by the base Owner. The DC, the DIB and the bitmap the DC
    // held before are kept here.
    CanvasOwner(gdiplus::Handle graphics, gdiplus::Handle dc, gdiplus::Handle dib, gdiplus::Handle previous)
        : Owner(graphics), dc(dc), dib(dib), previous(previous) {}
    ~CanvasOwner() override {
        // Free clears dc, so an owner that Delete has already freed frees nothing again.
        if (dc) Free();
    }
    gdiplus::Status Free() override {
        // The DC's earlier bitmap goes back in first, because GDI can't delete a bitmap that is
        // still selected into a DC.
        if (dc) gdiplus::SelectObject(dc, previous);
        gdiplus::Status status =
            held ? gdiplus::GdipDeleteGraphics(held) : gdiplus::Status::kInvalidParameter;
        held = {};
        if (dib) gdiplus::DeleteObject(dib);
        if (dc) gdiplus::DeleteDC(dc);
        dc = dib = previous = {};
        return status;
    }
    gdiplus::Handle dc, dib, previous;
};

bool DibCanvas::Create(std::int32_t w, std::int32_t h) {
    // The null argument makes the DC compatible with the screen.
    dc = gdiplus::CreateCompatibleDC({});
    width = w;
    height = h;
    gdiplus::BitmapInfoHeader info;
    info.width = w;
    info.height = h;  // positive: bottom-up, as a BMP file stores rows
    dib = gdiplus::CreateDIBSection({}, info, 0, nullptr);
    // The DC's original bitmap is kept so that Free can select it back before deleting the DIB.
    previousBitmap = gdiplus::SelectObject(dc, dib);
    // Transparent background mode stops GDI text drawn on the canvas from painting a background
    // box.
    gdiplus::SetBkMode(dc, gdiplus::kTransparent);
    gdiplus::Handle made;
    // The result reports the GDI+ graphics creation.
    const bool ok = RecordGdipStatus(gdiplus::GdipCreateFromHDC(dc, &made));
    canvasGraphics = made;
    // From here on, the owner deletes the graphics, the DIB and the DC when the last copy lets go
    // of it.
    SetHandleOwned(made, std::make_shared<CanvasOwner>(made, dc, dib, previousBitmap));
    return ok;
}

bool DibCanvas::Delete() {
    if (!dc) return false;
    bool ok = true;
    // Another copy still holds the owner, so only this copy's fields are dropped and the call
    // counts as a success.
    if (Shared()) {
        RecordGdipStatus(gdiplus::Status::kOk);  // the other copies keep the canvas
    } else if (owner()) {
        ok = RecordGdipStatus(owner()->Free());
    }
    // The fields are zeroed in every case, so a second Delete returns false at the first check.
    SetHandleOwned({}, nullptr);
    dc = dib = previousBitmap = canvasGraphics = {};
    width = height = 0;
    return ok;
}

bool DibCanvas::Clear(int penStyle) {
    gdiplus::Handle pen = gdiplus::CreatePen(penStyle, 0, 0);
    // Both old objects are selected back before the pen is deleted, because GDI can't delete a pen
    // that is still selected into a DC.
    gdiplus::Handle oldPen = gdiplus::SelectObject(dc, pen);
    gdiplus::Handle oldBrush = gdiplus::SelectObject(dc, gdiplus::GetStockObject(gdiplus::kBlackBrush));
    // Rectangle outlines with the pen and fills with the brush, both black, over the whole
    // 0..width by 0..height area.
    gdiplus::Rectangle(dc, 0, 0, width, height);
    gdiplus::SelectObject(dc, oldPen);
    gdiplus::SelectObject(dc, oldBrush);
    gdiplus::DeleteObject(pen);
    return true;
}

bool DibCanvas::BitBltFrom(gdiplus::Handle sourceDc, int srcX, int srcY, int dstX, int dstY,
                           std::optional<int> w, std::optional<int> h, std::uint32_t rop) {
    // An omitted size is the canvas's own. For example, BitBltFrom(src, 0, 0, 10, 10) copies a
    // width by height block from (0,0) of src to (10,10).
    return gdiplus::BitBlt(dc, dstX, dstY, w.value_or(width), h.value_or(height), sourceDc, srcX, srcY, rop);
}

bool DibCanvas::StretchBltFrom(gdiplus::Handle sourceDc, int srcX, int srcY, std::optional<int> srcWidth,
                               std::optional<int> srcHeight, int dstX, int dstY, std::optional<int> dstWidth,
                               std::optional<int> dstHeight, std::uint32_t rop) {
    // Omitted source sizes also default to the canvas's size, not the source's.
    return gdiplus::StretchBlt(dc, dstX, dstY, dstWidth.value_or(width), dstHeight.value_or(height), sourceDc,
                               srcX, srcY, srcWidth.value_or(width), srcHeight.value_or(height), rop);
}

bool DibCanvas::AlphaBlendFrom(gdiplus::Handle sourceDc, int srcX, int srcY, std::optional<int> srcWidth,
                               std::optional<int> srcHeight, int dstX, int dstY, std::optional<int> dstWidth,
                               std::optional<int> dstHeight, std::optional<int> alpha, int perPixel) {
    // An omitted alpha is 255, which blends at full constant opacity.
    return AlphaBlendDc(dc, dstX, dstY, dstWidth.value_or(width), dstHeight.value_or(height), sourceDc, srcX,
                        srcY, srcWidth.value_or(width), srcHeight.value_or(height), alpha.value_or(255),
                        perPixel);
}

bool DibCanvas::TransparentBltFrom(gdiplus::Handle sourceDc, int srcX, int srcY, std::optional<int> srcWidth,
                                   std::optional<int> srcHeight, std::uint32_t transparentColor, int dstX,
                                   int dstY, std::optional<int> dstWidth, std::optional<int> dstHeight) {
    // Source pixels of transparentColor are left out of the copy.
    return gdiplus::GdiTransparentBlt(dc, dstX, dstY, dstWidth.value_or(width), dstHeight.value_or(height),
                                      sourceDc, srcX, srcY, srcWidth.value_or(width),
                                      srcHeight.value_or(height), transparentColor);
}

bool DibCanvas::UpdateLayeredWindow(gdiplus::WindowValue window, int x, int y, int w, int h, int alpha,
                                    int srcX, int srcY) {
    // The window's DC is obtained here and released after the call, whatever its result.
    gdiplus::Handle windowDc = gdiplus::GetDC(window);
    // With AC_SRC_ALPHA the window takes the canvas's per-pixel alpha, which is why the canvas
    // pixels are kept premultiplied.
    const gdiplus::BlendFunction blend{0, 0, std::uint8_t(alpha), gdiplus::kAcSrcAlpha};
    const gfx::Point position{x, y}, source{srcX, srcY};
    const gfx::Size size{w, h};
    const bool ok = gdiplus::UpdateLayeredWindow(window, windowDc, &position, &size, dc, &source, 0, &blend,
                                                 gdiplus::kUlwAlpha);
    gdiplus::ReleaseDC(window, windowDc);
    return ok;
}

ByteArray DibCanvas::ToBmpBytes() const {
    return DcToBmpBytes(dc, width, height);
}

ByteArray DibCanvas::SaveAsImage(const std::string& format) {
    GdipBitmap picture;
    // Wraps the canvas's DIB with no palette.
    picture.CreateFromHBITMAP(dib, {});
    // An empty format is replaced by the JPEG encoder id.
    std::string chosen = format.empty() ? std::string(kJpegFormatId) : format;
    ByteArray bytes = picture.Save(&chosen);
    // The temporary bitmap is disposed after encoding; the DIB stays with the canvas.
    picture.Dispose();
    return bytes;
}

bool AlphaBlendDc(gdiplus::Handle dstDc, int x, int y, int width, int height, gdiplus::Handle srcDc, int srcX,
                  int srcY, int srcWidth, int srcHeight, int alpha, int perPixel) {
    // alpha is clamped into 0..255, so 300 gives 255 and -5 gives 0. perPixel 1 sets AC_SRC_ALPHA,
    // and any other value sets 0.
    const gdiplus::BlendFunction blend{0, 0,
                                       std::uint8_t(alpha < 0     ? 0
                                                    : alpha > 255 ? 255
                                                                  : alpha),
                                       std::uint8_t(perPixel == 1 ? gdiplus::kAcSrcAlpha : 0)};
    return gdiplus::GdiAlphaBlend(dstDc, x, y, width, height, srcDc, srcX, srcY, srcWidth, srcHeight, blend);
}

int DibPaletteSize(int bitsPerPixel) {
    // Four bytes per colour-table entry and 2^bits entries: 1 bit gives 2 × 4 = 8, and 8 bits give
    // 256 × 4 = 1024. Other depths get no table.
    switch (bitsPerPixel) {
        case 1:
            return 8;
        case 4:
            return 64;
        case 8:
            return 1024;
        default:
            return 0;
    }
}

ByteArray DcToBmpBytes(gdiplus::Handle dc, int width, int height) {
    // A size no canvas can have gives no picture (and no wrapped-around pixel count).
    if (width < 0 || height < 0) return {};
    // Four bytes per pixel, computed in 64 bits: 100 × 50 gives 20000.
    const std::uint64_t pixelBytes = std::uint64_t(width) * std::uint64_t(height) * 32 / 8;
    // The file-size field adds 54 header bytes to imageSize, so the pixels must leave room for
    // them in 32 bits.
    if (pixelBytes > 0xFFFFFFFFu - 54) return {};
    const std::uint32_t imageSize = std::uint32_t(pixelBytes);
    // This is 0 for 32 bits per pixel, so no colour table is written.
    const std::uint32_t paletteSize = std::uint32_t(DibPaletteSize(32));
    ByteArray info;
    // The 40-byte information header holds its own size, the width, a positive height (bottom-up
    // rows), 1 plane, 32 bits per pixel, compression 0 and the image size, followed by four zero
    // fields.
    AppendLe32(info, 40);
    AppendLe32(info, std::uint32_t(width));
    AppendLe32(info, std::uint32_t(height));
    AppendLe16(info, 1);
    AppendLe16(info, 32);
    AppendLe32(info, 0);
    AppendLe32(info, imageSize);
    for (int i = 0; i < 4; ++i) AppendLe32(info, 0);

    // The rows go into the file bottom-up: copy the picture upside down, then read it top-down.
    DibCanvas flipped;
    flipped.Create(width, height);
    // For a zero-sized picture a missing bitmap is no failure, and an empty pixel block follows.
    if (imageSize > 0 && !flipped.Bitmap()) return {};  // too large to copy: nothing to read
    // Starting at the last source row with a negative height mirrors the picture vertically into
    // flipped.
    gdiplus::StretchBlt(flipped.Dc(), 0, 0, width, height, dc, 0, height - 1, width, -height,
                        gdiplus::kSrcCopy);
    ByteArray pixels(imageSize, 0);
    // The DIB's bytes are copied as stored, and the flip has put them in the order the file needs.
    gdiplus::GetBitmapBits(flipped.Bitmap(), long(imageSize), pixels.data());
    // The temporary canvas is not shared, so Delete frees its handles.
    flipped.Delete();

    ByteArray out;
    out.reserve(54 + paletteSize + imageSize);
    out.push_back('B');
    out.push_back('M');
    // The file size is header plus pixels, since there is no colour table; for example, 20054 for
    // 100 × 50.
    AppendLe32(out, imageSize + 54);
    AppendLe16(out, 0);
    AppendLe16(out, 0);
    // Offset of the pixels: right after both headers and the colour table, which is empty here.
    AppendLe32(out, 54 + paletteSize);
    out.insert(out.end(), info.begin(), info.end());
    out.insert(out.end(), paletteSize, 0);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

}  // namespace orvane
