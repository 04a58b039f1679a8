/*
 * Implements the drawing helpers: a Canvas owns a pixel surface and a Cairo context on it, the
 * free functions draw into that context, and Finish() flushes pending drawing and converts the
 * surface to an ARGB image. PaintPixelArt scales a character grid to square cells and looks each
 * cell's colour up in a palette. SetColour, RoundedRect, ShieldPath and CentredText set a colour,
 * build a path or draw text on any context. The path builders leave their path for the caller to
 * fill or stroke.
 */
#include "PictureKit.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace orvane::pictures {

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    auto surface = gfx::Surface::Create(width, height);
    // Surface::Create gives an empty result for a size it refuses, and the constructor then
    // throws, so no Canvas exists without a surface and a context.
    if (!surface) throw std::runtime_error("picture size not allowed");
    surface_ = std::move(*surface);
    cr_ = cairo_create(surface_.cairo());
}

Canvas::~Canvas() {
    // This body runs before any member is destroyed, so the context is released while its surface
    // still exists.
    cairo_destroy(cr_);
}

gfx::ArgbImage Canvas::Finish() {
    // Flushing first makes every pending drawing operation land in the surface's pixels before
    // they are converted.
    cairo_surface_flush(surface_.cairo());
    return gfx::ToArgbImage(surface_);
}

void PaintPixelArt(Canvas& canvas, const PixelGrid& grid, const Palette& palette, double x, double y,
                   double width, double height) {
    const int rows = static_cast<int>(grid.size());
    const int columns = static_cast<int>(grid.front().size());
    // The row lengths are checked before anything is painted, so a ragged grid throws with the
    // canvas untouched.
    for (auto row : grid) {
        if (static_cast<int>(row.size()) != columns) throw std::runtime_error("ragged pixel grid");
    }
    // Cells stay square, sized by the tighter axis, and the space left over is split evenly on
    // both sides. Example: 8 columns by 4 rows in a 100 x 100 box give cell = min(12.5, 25) =
    // 12.5, left = x and top = y + 25.
    const double cell = std::min(width / columns, height / rows);
    const double left = x + (width - cell * columns) / 2;
    const double top = y + (height - cell * rows) / 2;
    cairo_t* cr = canvas.cr();
    // save and restore put back the caller's antialias setting and source colour.
    cairo_save(cr);
    // Cell edges land on whole pixels, as nearest-neighbour scaling would place them.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const char key = grid[r][c];
            // '.' cells are left unpainted.
            if (key == '.') continue;
            const auto found = palette.find(key);
            // An unknown character throws, possibly after earlier cells were already painted.
            if (found == palette.end()) throw std::runtime_error(std::string("no colour for ") + key);
            // Each edge is rounded on its own, and a cell's right edge uses the same expression as
            // the next cell's left edge, so neighbours meet with no gap or overlap, though widths
            // may differ by a pixel. With cell 12.5 the edges are round(0) = 0, round(12.5) = 13
            // and round(25) = 25, giving widths 13 and 12.
            const double x0 = std::round(left + c * cell), x1 = std::round(left + (c + 1) * cell);
            const double y0 = std::round(top + r * cell), y1 = std::round(top + (r + 1) * cell);
            SetColour(cr, found->second);
            cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

// Reads the low 24 bits as 0xRRGGBB and maps each byte to 0..1, and the masks drop any higher
// bits. Example: 0x1E88E5 gives 30/255, 136/255 and 229/255.
void SetColour(cairo_t* cr, std::uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                          alpha);
}

void RoundedRect(cairo_t* cr, double x, double y, double width, double height, double radius) {
    // Starting a sub-path keeps this outline from joining a path already on the context. The four
    // quarter arcs run clockwise from the top-right corner, and the lines cairo_arc draws between
    // them form the straight edges.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + height - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void ShieldPath(cairo_t* cr, double x, double y, double width, double height) {
    const double cx = x + width / 2;
    // Unlike RoundedRect, this clears any path already on the context.
    cairo_new_path(cr);
    // The top edge rises from each side, at 8% of the height, to a peak at the centre. The sides
    // drop straight to 45%, and two Bézier curves meet at the bottom point (cx, y + height).
    cairo_move_to(cr, x, y + height * 0.08);
    cairo_line_to(cr, cx, y);
    cairo_line_to(cr, x + width, y + height * 0.08);
    cairo_line_to(cr, x + width, y + height * 0.45);
    cairo_curve_to(cr, x + width, y + height * 0.75, cx + width * 0.2, y + height * 0.92, cx, y + height);
    cairo_curve_to(cr, cx - width * 0.2, y + height * 0.92, x, y + height * 0.75, x, y + height * 0.45);
    cairo_close_path(cr);
}

void CentredText(cairo_t* cr, std::string_view text, double cx, double cy, double pixels, std::uint32_t rgb) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font =
        pango_font_description_from_string("WenQuanYi Micro Hei, Noto Sans CJK SC, sans");
    pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
    // Absolute size is given in Pango units, so the pixel size is multiplied by PANGO_SCALE.
    pango_font_description_set_absolute_size(font, pixels * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
    PangoRectangle ink{};
    // Centring uses the ink extents, the glyphs' visible box: moving to cx - ink.x - ink.width / 2
    // puts the centre of the inked area, not of the line box, on (cx, cy).
    pango_layout_get_pixel_extents(layout, &ink, nullptr);
    // The source colour stays rgb after the call returns.
    SetColour(cr, rgb);
    cairo_move_to(cr, cx - ink.x - ink.width / 2.0, cy - ink.y - ink.height / 2.0);
    pango_cairo_show_layout(cr, layout);
    pango_font_description_free(font);
    g_object_unref(layout);
}

}  // namespace orvane::pictures
