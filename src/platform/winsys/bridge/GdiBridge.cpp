/*
 * Connects the gdiplus window bridge to winsys windows: each gdiplus window value becomes a
 * WindowId and is answered from the window functions, and a dead window answers none or false. A
 * layered update first moves or resizes the window through SetWindowPos when asked. It then
 * presents a rectangle of the source surface, clipped to the client size and scaled by the
 * constant alpha when that is below 255. InstallGdiBridge installs one static instance, and only
 * when no bridge is set yet.
 */
#include "platform/winsys/bridge/GdiBridge.h"

#include <vector>

#include "platform/gdiplus/WindowBridge.h"
#include "platform/winsys/Paint.h"
#include "platform/winsys/Window.h"
#include "platform/winsys/bridge/RectConversion.h"

namespace orvane::winsys {

namespace {

WindowId ToWindow(gdiplus::WindowValue value) {
    return WindowId{value};
}

class Bridge : public gdiplus::WindowBridge {
  public:
    std::optional<std::uint32_t> ExtendedStyle(gdiplus::WindowValue window) override {
        if (!IsWindow(ToWindow(window))) return std::nullopt;
        return GetWindowExStyle(ToWindow(window));
    }

    bool SetExtendedStyle(gdiplus::WindowValue window, std::uint32_t style) override {
        return SetWindowExStyle(ToWindow(window), style);
    }

    std::optional<gfx::Rect> WindowRect(gdiplus::WindowValue window) override {
        if (!IsWindow(ToWindow(window))) return std::nullopt;
        return ToGfxRect(GetWindowRect(ToWindow(window)));
    }

    std::optional<gfx::Size> ClientSize(gdiplus::WindowValue window) override {
        if (!IsWindow(ToWindow(window))) return std::nullopt;
        const Rect r = GetClientRect(ToWindow(window));
        return gfx::Size{r.Width(), r.Height()};
    }

    // Windows are shown by presenting a back buffer (PresentPixels, UpdateLayeredWindow); a DC
    // on a window has no pixels of its own to draw on.
    gfx::Surface* WindowSurface(gdiplus::WindowValue) override { return nullptr; }

    bool UpdateLayered(gdiplus::WindowValue value, std::optional<gfx::Point> position,
                       std::optional<gfx::Size> size, const gfx::Surface& source, gfx::Point origin,
                       unsigned constantAlpha) override {
        const WindowId window = ToWindow(value);
        if (!IsWindow(window)) return false;
        // Only the given parts change: without a position the window keeps its place (SWP_NOMOVE),
        // and without a size it keeps its size; z-order, activation and redraw are left alone.
        if (position || size) {
            const Rect r = GetWindowRect(window);
            const gfx::Point p = position.value_or(gfx::Point{r.left, r.top});
            const gfx::Size s = size.value_or(gfx::Size{r.Width(), r.Height()});
            SetWindowPos(window, ZPlace::Top, p.x, p.y, s.width, s.height,
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | (position ? 0 : SWP_NOMOVE) |
                             (size ? 0 : SWP_NOSIZE));
        }
        const Rect client = GetClientRect(window);
        // The client size clipped to what the source has past the origin: a 100x80 client with a
        // 60x200 source at origin (10, 0) copies 50x80.
        const int width = std::min(client.Width(), source.width() - origin.x);
        const int height = std::min(client.Height(), source.height() - origin.y);
        if (origin.x < 0 || origin.y < 0 || width <= 0 || height <= 0) return false;
        // Pending drawing is flushed before the raw pixels are read.
        source.Flush();
        // The stride is given in bytes; dividing by 4 gives whole 32-bit pixels.
        const int stride = source.stride() / 4;
        const auto* first = reinterpret_cast<const std::uint32_t*>(source.data()) +
                            static_cast<std::size_t>(origin.y) * stride + origin.x;
        // At full alpha the source rows are presented directly, using the source's stride.
        if (constantAlpha >= 255) return UpdateLayeredWindow(window, {first, width, height, stride});
        // The constant alpha scales every premultiplied channel.
        std::vector<std::uint32_t> scaled(static_cast<std::size_t>(width) * height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::uint32_t p = first[static_cast<std::size_t>(y) * stride + x];
                std::uint32_t out = 0;
                for (int shift = 0; shift < 32; shift += 8)
                    out |= ((((p >> shift) & 0xFF) * constantAlpha + 127) / 255) << shift;
                scaled[static_cast<std::size_t>(y) * width + x] = out;
            }
        }
        // The scaled copy is tightly packed, so its stride equals its width.
        return UpdateLayeredWindow(window, {scaled.data(), width, height, width});
    }
};

}  // namespace

void InstallGdiBridge() {
    static Bridge bridge;
    // A bridge that is already set stays in place.
    if (!gdiplus::GetWindowBridge()) gdiplus::SetWindowBridge(&bridge);
}

}  // namespace orvane::winsys
