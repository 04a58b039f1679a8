// The program's icon at the sizes its windows carry (16 and 32 pixels): the logo drawn at each size
// by orvane_pictures_tool and embedded as pixels, so a window gets it without decoding anything.
#pragma once

#include <cstdint>
#include <span>

namespace orvane::pictures {

struct ProgramIcon {
    int size = 0;
    // Premultiplied ARGB, row after row without padding: size * size pixels.
    std::span<const std::uint32_t> pixels;
};

std::span<const ProgramIcon> AllProgramIcons();
// The icon drawn at size x size; null when the program carries none of that size.
const ProgramIcon* FindProgramIcon(int size);

}  // namespace orvane::pictures
