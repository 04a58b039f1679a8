// Premultiplied pixels written as the items of a C++ array, for the generators that embed pictures
// ready to draw.
#pragma once

#include <cstdio>
#include <string>

#include "platform/gfx/Surface.h"

namespace orvane::pictures {

// "0xAARRGGBBu," for every pixel, row after row, eight to a line.
inline std::string PixelList(const gfx::Surface& surface) {
    std::string text;
    char item[16];
    int n = 0;
    for (int y = 0; y < surface.height(); ++y) {
        const gfx::Argb* row = surface.Row(y);
        for (int x = 0; x < surface.width(); ++x) {
            std::snprintf(item, sizeof item, "0x%08Xu,", static_cast<unsigned>(row[x]));
            text += item;
            if (++n % 8 == 0) text += '\n';
        }
    }
    return text;
}

}  // namespace orvane::pictures
