#include "AtlasComboBox.h"

#include <cmath>

namespace orvane::themepack {

namespace {

// A face cell is 22 x 24: the body fills (0, 0) to (20, 22) and its shadow falls 2 to the right and
// 2 below, no further than the theme's margins (right -3, bottom -2) keep the drop-down's list from
// the edge, so the list never covers the body's border; and a combo as low as an edit field (25)
// keeps a body tall enough for a line of text.
constexpr int kBodyWidth = 20;
constexpr int kBodyHeight = 22;

struct Colours {
    unsigned fill;
    unsigned border;
};

void Set(cairo_t* cr, unsigned rgb, double alpha = 1.0) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0,
                          alpha);
}

void Rounded(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Face(cairo_t* cr, int x, int y, Colours colours) {
    // The shadow: the body moved 1 right and 1 down, spread by stacked faint outlines.
    for (int spread = 1; spread >= 0; --spread) {
        Rounded(cr, x + 1 - spread, y + 1 - spread, kBodyWidth + 2 * spread, kBodyHeight + 2 * spread,
                3 + spread);
        Set(cr, 0x000000, 0.06);
        cairo_fill(cr);
    }
    Rounded(cr, x + 0.5, y + 0.5, kBodyWidth - 1, kBodyHeight - 1, 3);
    Set(cr, colours.fill);
    cairo_fill_preserve(cr);
    Set(cr, colours.border);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

// A button cell is 20 x 16: a thin divider on its left, and a fill when hot or pressed.
void ButtonFace(cairo_t* cr, int x, int y, int state) {
    if (state > 0) {
        Rounded(cr, x + 2, y + 2, 16, 12, 2);
        Set(cr, state == 1 ? 0xE5F0FB : 0xCFE2F6);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, x, y + 3, 1, 10);
    Set(cr, 0xE0E0E0);
    cairo_fill(cr);
}

// A 9 x 5 solid arrow.
void Arrow(cairo_t* cr, int x, int y, bool down) {
    if (down) {
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 9, y);
        cairo_line_to(cr, x + 4.5, y + 5);
    } else {
        cairo_move_to(cr, x, y + 5);
        cairo_line_to(cr, x + 9, y + 5);
        cairo_line_to(cr, x + 4.5, y);
    }
    cairo_close_path(cr);
    Set(cr, 0x5A5A5A);
    cairo_fill(cr);
}

}  // namespace

void DrawComboBoxParts(cairo_t* cr) {
    Face(cr, 222, 0, {0xFFFFFF, 0xC6C6C6});   // normal
    Face(cr, 244, 0, {0xFFFFFF, 0x6FA3DC});   // highlight
    Face(cr, 222, 26, {0xF3F8FD, 0x2B7CD3});  // down
    Face(cr, 244, 26, {0xFFFFFF, 0x2B7CD3});  // focus
    ButtonFace(cr, 322, 0, 0);
    ButtonFace(cr, 343, 0, 1);
    ButtonFace(cr, 322, 17, 2);
    // The combo draws its arrow with the face's grid, as it draws every part: from a 9 x 5 arrow
    // that grid reads 15 columns to the right and 17 rows down, so each arrow stands alone in clear
    // space there, or the neighbouring pixels would be drawn beside it.
    Arrow(cr, 322, 36, true);
    Arrow(cr, 344, 36, false);
}

}  // namespace orvane::themepack
