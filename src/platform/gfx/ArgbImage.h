// A picture with straight (not premultiplied) alpha: what codecs read and write and what GDI+-style
// bitmaps keep, so that a decode -> encode round trip loses nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Surface.h"

namespace orvane::gfx {

struct ArgbImage {
    int width = 0;
    int height = 0;
    std::vector<Argb> pixels;  // straight ARGB, top-down, width * height

    // A transparent image; nullopt beyond the surface caps.
    static std::optional<ArgbImage> Create(int width, int height);

    bool empty() const { return width == 0 || height == 0; }
    Argb At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
    Argb& At(int x, int y) { return pixels[std::size_t(y) * width + x]; }
    friend bool operator==(const ArgbImage&, const ArgbImage&) = default;
};

// Premultiplies into a new surface (empty surface when the size is not allowed).
Surface ToSurface(const ArgbImage& image);
// Un-premultiplies a surface into a straight image.
ArgbImage ToArgbImage(const Surface& surface);

}  // namespace orvane::gfx
