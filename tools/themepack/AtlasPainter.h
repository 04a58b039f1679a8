// Draws the default theme's atlas: caption buttons in three states, the button face, check and
// radio marks, window and menu shadows, the message box strip and its icons. Every part sits at
// the rectangle the theme's XML gives it.
#pragma once

#include <cairo.h>

namespace orvane::themepack {

inline constexpr int kAtlasWidth = 400;
inline constexpr int kAtlasHeight = 170;

// A new ARGB32 surface (the caller destroys it).
cairo_surface_t* DrawAtlas();

}  // namespace orvane::themepack
