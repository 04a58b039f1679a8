/*
 * Turns a window into a layered one painted from its own canvas. Attach saves the window's
 * extended style and adds the layered bit. It then creates a canvas the size of the whole window
 * rectangle and presents it once, fully opaque. Detach deletes the canvas and puts the saved style
 * back. Every other method first checks `attached` and fails with false, -1 or an empty array when
 * it is not set. Drawing only changes the canvas; the window shows it after Update, which presents
 * it at the window's current position and size with the stored alpha.
 */
#include "imaging/LayeredWindow.h"

namespace orvane {

bool LayeredWindow::Attach(gdiplus::WindowValue w) {
    if (attached) return false;
    attached = true;
    window = w;
    // The original style is kept so that Detach restores it as it was, dropping the layered bit
    // only when Attach added it.
    savedExStyle = std::uint32_t(gdiplus::GetWindowLongA(window, gdiplus::kGwlExStyle));
    gdiplus::SetWindowLongA(window, gdiplus::kGwlExStyle, std::int32_t(savedExStyle | gdiplus::kWsExLayered));
    // Update uses this stored value; the first present below passes 255 directly.
    alpha = 255;
    int width = 0, height = 0, x = 0, y = 0;
    // WindowSize and WindowPos leave the zeros in place when the window rectangle cannot be read.
    WindowSize(width, height);
    canvas.Create(width, height);
    WindowPos(x, y);
    canvas.UpdateLayeredWindow(window, x, y, width, height, 255, 0, 0);
    return true;
}

bool LayeredWindow::Detach() {
    if (!attached) return false;
    // The canvas is deleted before the style is restored; Attach can be called again afterwards.
    canvas.Delete();
    gdiplus::SetWindowLongA(window, gdiplus::kGwlExStyle, std::int32_t(savedExStyle));
    savedExStyle = 0;
    attached = false;
    window = 0;
    return true;
}

bool LayeredWindow::DrawCanvas(const DibCanvas& other, int x, int y, std::optional<int> width,
                               std::optional<int> height, int constantAlpha) {
    if (!attached) return false;
    // The source is always the whole other canvas; only the destination size defaults. For
    // example, a 100×50 canvas drawn with width 200 is stretched to 200×50.
    return AlphaBlendDc(canvas.Dc(), x, y, width.value_or(other.Width()), height.value_or(other.Height()),
                        other.Dc(), 0, 0, other.Width(), other.Height(), constantAlpha, 0);
}

bool LayeredWindow::AlphaBlendFrom(gdiplus::Handle sourceDc, int srcX, int srcY, std::optional<int> srcWidth,
                                   std::optional<int> srcHeight, int dstX, int dstY,
                                   std::optional<int> dstWidth, std::optional<int> dstHeight,
                                   std::optional<int> constantAlpha, int perPixel) {
    if (!attached) return false;
    // Missing sizes default to this window's canvas size on both the source and destination sides,
    // not to the source DC's size.
    return canvas.AlphaBlendFrom(sourceDc, srcX, srcY, srcWidth.value_or(canvas.Width()),
                                 srcHeight.value_or(canvas.Height()), dstX, dstY,
                                 dstWidth.value_or(canvas.Width()), dstHeight.value_or(canvas.Height()),
                                 constantAlpha, perPixel);
}

bool LayeredWindow::Update() {
    if (!attached) return false;
    int x = 0, y = 0, width = 0, height = 0;
    WindowPos(x, y);
    WindowSize(width, height);
    // The rectangle is read again on each call, so a window that has moved or resized gets the
    // canvas at its new place and size.
    return canvas.UpdateLayeredWindow(window, x, y, width, height, int(alpha), 0, 0);
}

bool LayeredWindow::Resize(int width, int height) {
    if (!attached) return false;
    // The old content is not kept; the canvas is recreated from scratch.
    canvas.Delete();
    return canvas.Create(width, height);
}

bool LayeredWindow::SetAlpha(std::uint32_t value) {
    if (!attached) return false;
    // The value is stored as given and takes effect only at the next Update.
    alpha = value;
    return true;
}

std::int32_t LayeredWindow::Alpha() const {
    return attached ? std::int32_t(alpha) : -1;
}

bool LayeredWindow::WindowSize(int& width, int& height) const {
    if (!attached) return false;
    gdiplus::WinRect r;
    const bool ok = gdiplus::GetWindowRect(window, &r);
    if (ok) {
        // The window rectangle includes the frame, so the size is right minus left.
        width = r.right - r.left;
        height = r.bottom - r.top;
    }
    return ok;
}

bool LayeredWindow::ClientSize(int& width, int& height) const {
    if (!attached) return false;
    gdiplus::WinRect r;
    const bool ok = gdiplus::GetClientRect(window, &r);
    if (ok) {
        // A client rectangle starts at 0,0, so its right and bottom are the width and height.
        width = r.right;
        height = r.bottom;
    }
    return ok;
}

bool LayeredWindow::WindowPos(int& x, int& y) const {
    if (!attached) return false;
    gdiplus::WinRect r;
    const bool ok = gdiplus::GetWindowRect(window, &r);
    if (ok) {
        x = r.left;
        y = r.top;
    }
    return ok;
}

bool LayeredWindow::Clear() {
    if (!attached) return false;
    // Only the canvas is cleared; the window shows the change after Update.
    return canvas.Clear(gdiplus::kPsSolid);
}

ByteArray LayeredWindow::SaveAsImage(const std::string& format) {
    if (!attached) return {};
    return canvas.SaveAsImage(format);
}

}  // namespace orvane
