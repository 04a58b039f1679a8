// A window turned into a layered window painted from a canvas of its own. Attached to window 0 it
// is an off-screen 32-bit canvas (every window call fails harmlessly); presenting on a real window
// goes through the window system's bridge (platform/gdiplus/WindowBridge.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "imaging/DibCanvas.h"

namespace orvane {

class LayeredWindow {
  public:
    // False when already attached.
    bool Attach(gdiplus::WindowValue window);
    bool Detach();
    // Blends the whole other canvas at (x, y) with the given size (default its own) and constant
    // alpha only.
    bool DrawCanvas(const DibCanvas& other, int x, int y, std::optional<int> width = std::nullopt,
                    std::optional<int> height = std::nullopt, int alpha = 255);
    bool AlphaBlendFrom(gdiplus::Handle sourceDc, int srcX, int srcY, std::optional<int> srcWidth,
                        std::optional<int> srcHeight, int dstX, int dstY, std::optional<int> dstWidth,
                        std::optional<int> dstHeight, std::optional<int> alpha, int perPixel);
    bool Update();
    // A new, all-zero canvas of that size.
    bool Resize(int width, int height);
    gdiplus::Handle CanvasDc() const { return canvas.Dc(); }
    bool SetAlpha(std::uint32_t value);
    std::int32_t Alpha() const;  // -1 when not attached
    bool WindowSize(int& width, int& height) const;
    bool ClientSize(int& width, int& height) const;
    bool WindowPos(int& x, int& y) const;
    gdiplus::WindowValue Hwnd() const { return window; }
    bool Clear();
    ByteArray SaveAsImage(const std::string& format);

    std::uint32_t savedExStyle = 0;
    bool attached = false;
    DibCanvas canvas;
    gdiplus::WindowValue window = 0;
    std::uint32_t alpha = 0;
};

}  // namespace orvane
