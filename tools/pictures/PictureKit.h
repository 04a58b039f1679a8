// Small drawing helpers shared by the picture generator: a Cairo canvas of a given size, pixel art
// from a character grid, centred text and the shield outline several pictures use.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/ArgbImage.h"
#include "platform/gfx/Surface.h"

namespace orvane::pictures {

// A transparent surface with a Cairo context on it; Finish() hands the picture out straight.
class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }
    gfx::ArgbImage Finish();

  private:
    int width_;
    int height_;
    gfx::Surface surface_;
    cairo_t* cr_;
};

// Rows of equal length; '.' is transparent, every other character names a palette colour (0xRRGGBB).
using PixelGrid = std::vector<std::string_view>;
using Palette = std::map<char, std::uint32_t>;

// Paints the grid with nearest-neighbour scaling into the box, keeping square cells, centred.
void PaintPixelArt(Canvas& canvas, const PixelGrid& grid, const Palette& palette, double x, double y,
                   double width, double height);

void SetColour(cairo_t* cr, std::uint32_t rgb, double alpha = 1.0);
void RoundedRect(cairo_t* cr, double x, double y, double width, double height, double radius);
// A heater shield with a flat top, inside the box.
void ShieldPath(cairo_t* cr, double x, double y, double width, double height);
// Bold CJK-capable text centred on (cx, cy), size in pixels.
void CentredText(cairo_t* cr, std::string_view text, double cx, double cy, double pixels, std::uint32_t rgb);

}  // namespace orvane::pictures
