// Pictures the first frame shows smaller than drawn, stretched at build time to the size of their
// box by the toolkit's own stretch (orvane_stretch_tool), so the program need not stretch them
// before that frame. The list of names and sizes is in this folder's CMakeLists.txt.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace orvane::pictures {

struct StretchedPicture {
    std::string_view name;
    int width = 0;
    int height = 0;
    // Premultiplied ARGB, row after row without padding: width * height pixels.
    std::span<const std::uint32_t> pixels;
};

std::span<const StretchedPicture> AllStretchedPictures();
// The named embedded picture stretched to width x height; null when the build made no such stretch.
const StretchedPicture* FindStretchedPicture(std::string_view name, int width, int height);

}  // namespace orvane::pictures
