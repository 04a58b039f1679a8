/*
 * Makes a window's back buffer. It tries the window system's presentation image, wrapped as a
 * surface that keeps the image, and falls back to a surface of its own in huge pages.
 */
#include "ui/core/BackBuffer.h"

#include "platform/winsys/Paint.h"

namespace orvane {

std::optional<gfx::Surface> MakeBackBuffer(winsys::WindowId window, int width, int height) {
    if (auto image = winsys::CreatePresentationImage(window, {width, height})) {
        std::uint8_t* pixels = reinterpret_cast<std::uint8_t*>(image->pixels);
        // The image's stride is multiplied by 4 to give the byte stride that Wrap takes.
        const int stride = image->stride * 4;
        if (auto surface = gfx::Surface::Wrap(pixels, width, height, stride, std::move(image)))
            return surface;
    }
    return gfx::Surface::Create(width, height, gfx::SurfaceMemory::kHugePages);
}

}  // namespace orvane
