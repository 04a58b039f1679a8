// What a display test sees on the X server's screen: one pixel, or a rectangle saved as a PNG
// under the test's build folder (its ORVANE_SCREENSHOT_DIR) for a person to look at.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "platform/gfx/ImageCodec.h"
// Xlib's macros last: they clash with names above.
#include <X11/Xutil.h>
#include "platform/winsys/x11/X11TestSupport.h"

namespace orvane::testing {

// The screen's colour at a point as 0xRRGGBB; 0 when it cannot be read.
inline unsigned long ScreenPixel(winsys::Point at) {
    Display* display = winsys::testing::Driver();
    XImage* image = XGetImage(display, DefaultRootWindow(display), at.x, at.y, 1, 1, AllPlanes, ZPixmap);
    const unsigned long pixel = image ? XGetPixel(image, 0, 0) & 0xFFFFFF : 0;
    if (image) XDestroyImage(image);
    return pixel;
}

// The screen's colours in a rectangle, row by row, as 0xRRGGBB; empty when it cannot be read.
inline std::vector<unsigned long> ScreenPixels(const winsys::Rect& area) {
    Display* display = winsys::testing::Driver();
    XImage* image = XGetImage(display, DefaultRootWindow(display), area.left, area.top,
                              static_cast<unsigned>(area.Width()), static_cast<unsigned>(area.Height()),
                              AllPlanes, ZPixmap);
    std::vector<unsigned long> pixels;
    if (!image) return pixels;
    for (int y = 0; y < area.Height(); ++y)
        for (int x = 0; x < area.Width(); ++x) pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
    XDestroyImage(image);
    return pixels;
}

inline bool SaveScreenshot(const winsys::Rect& area, const char* name) {
    Display* display = winsys::testing::Driver();
    XImage* image = XGetImage(display, DefaultRootWindow(display), area.left, area.top,
                              static_cast<unsigned>(area.Width()), static_cast<unsigned>(area.Height()),
                              AllPlanes, ZPixmap);
    if (!image) return false;
    auto picture = gfx::ArgbImage::Create(area.Width(), area.Height());
    for (int y = 0; y < area.Height(); ++y)
        for (int x = 0; x < area.Width(); ++x)
            picture->pixels[static_cast<std::size_t>(y * area.Width() + x)] =
                0xFF000000u | (static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu);
    XDestroyImage(image);
    const ByteArray png = gfx::EncodeImage(*picture, gfx::ImageFormat::kPng);
    std::ofstream(std::string(ORVANE_SCREENSHOT_DIR) + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return true;
}

}  // namespace orvane::testing
