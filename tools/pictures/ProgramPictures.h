// The program's own pictures, embedded at build time (drawn by orvane_pictures_tool; the list of
// names, sizes and uses heads PictureSet.h). PNG unless noted: playerFace is a JPEG and background
// an animated GIF.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace orvane::pictures {

struct EmbeddedPicture {
    std::string_view name;
    int width = 0;
    int height = 0;
    std::span<const std::uint8_t> bytes;
};

std::span<const EmbeddedPicture> AllPictures();
// The encoded file of the named picture; empty for a name the program does not carry.
std::span<const std::uint8_t> PictureBytes(std::string_view name);

}  // namespace orvane::pictures
