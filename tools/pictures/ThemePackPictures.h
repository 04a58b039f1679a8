// The theme pack that ships beside the program: eight backgrounds of the main window's picture box
// (800 x 400), each a blocky landscape of our own, with the caption its theme radio shows.
#pragma once

#include <string>
#include <vector>

#include "platform/gfx/ArgbImage.h"

namespace orvane::pictures {

inline constexpr int kThemeWidth = 800;
inline constexpr int kThemeHeight = 400;

struct ThemeBackground {
    std::string caption;  // UTF-8; the pack stores it in code page 936
    gfx::ArgbImage image;
};

// Themes 1 to 8 in order.
std::vector<ThemeBackground> DrawThemeBackgrounds();

}  // namespace orvane::pictures
