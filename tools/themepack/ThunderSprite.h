// Draws the ThunderButton face sprite: 55 x 28 pixels holding three 13 x 28 frames at x 0
// (normal), 14 (hover) and 28 (pressed). The button stretches a frame as a nine-grid whose centre
// is (5, 5, 3, 15): 5-pixel side columns, a 5-pixel top row and an 8-pixel bottom row keep their
// size. Each face is a rounded rectangle whose one-pixel border runs from column 1 to 12 and from
// row 0 to 24, where the focus glow runs, with a soft shadow in rows 25 to 27.
#pragma once

#include <cairo.h>

namespace orvane::themepack {

inline constexpr int kThunderSpriteWidth = 55;
inline constexpr int kThunderSpriteHeight = 28;

// A new ARGB32 surface (the caller destroys it).
cairo_surface_t* DrawThunderSprite();

}  // namespace orvane::themepack
