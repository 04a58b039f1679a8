/*
 * Paints the scroll bar's cells into a shared cairo context in 10-pixel steps. DrawScrollBarParts
 * walks the three states (0 normal, 1 hot, 2 pressed) and, for each state, calls Arrow for the
 * four directions and Thumb for one vertical and one horizontal bar, then adds two Track cells.
 * Every part takes its grey from Set and its outline from RoundedRect, and fills its own path at
 * once, so no path carries over from one call to the next.
 */
#include "AtlasScrollBar.h"

#include <cmath>

namespace orvane::themepack {

namespace {

struct Grey {
    double level;
    double alpha;
};

void Set(cairo_t* cr, Grey g) {
    cairo_set_source_rgba(cr, g.level, g.level, g.level, g.alpha);
}

// Traces the corners clockwise from the top right in a new sub-path; r should be at most half of w
// and h, or the arcs cross.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

enum class Direction { kLeft, kRight, kUp, kDown };

// A 10 x 10 arrow cell: a light square behind it when hot or pressed, a small solid triangle.
void Arrow(cairo_t* cr, int x, int y, Direction direction, int state) {
    // The 0.5 offset centres a 9-pixel square in the 10-pixel cell.
    if (state > 0) {
        Set(cr, state == 1 ? Grey{0.90, 1} : Grey{0.81, 1});
        RoundedRect(cr, x + 0.5, y + 0.5, 9, 9, 2);
        cairo_fill(cr);
    }
    Set(cr, state == 0 ? Grey{0.42, 1} : Grey{0.23, 1});
    const double cx = x + 5, cy = y + 5;
    switch (direction) {
        case Direction::kLeft:
            cairo_move_to(cr, cx - 2, cy);
            cairo_line_to(cr, cx + 1.5, cy - 3);
            cairo_line_to(cr, cx + 1.5, cy + 3);
            break;
        case Direction::kRight:
            cairo_move_to(cr, cx + 2, cy);
            cairo_line_to(cr, cx - 1.5, cy - 3);
            cairo_line_to(cr, cx - 1.5, cy + 3);
            break;
        case Direction::kUp:
            cairo_move_to(cr, cx, cy - 2);
            cairo_line_to(cr, cx - 3, cy + 1.5);
            cairo_line_to(cr, cx + 3, cy + 1.5);
            break;
        case Direction::kDown:
            cairo_move_to(cr, cx, cy + 2);
            cairo_line_to(cr, cx - 3, cy - 1.5);
            cairo_line_to(cr, cx + 3, cy - 1.5);
            break;
    }
    cairo_close_path(cr);
    cairo_fill(cr);
}

// A thumb: a rounded bar 6 pixels thick, centred across the cell; darker when hot or pressed.
void Thumb(cairo_t* cr, int x, int y, int w, int h, int state) {
    // Indexed by state, which must be 0, 1 or 2.
    const Grey shades[] = {{0.70, 1}, {0.58, 1}, {0.47, 1}};
    Set(cr, shades[state]);
    // A horizontal 20 x 10 cell gives an 18 x 6 bar at (x+1, y+2); a vertical 10 x 20 cell gives a
    // 6 x 18 bar at (x+2, y+1).
    if (w > h)
        RoundedRect(cr, x + 1, y + 2, w - 2, h - 4, 3);
    else
        RoundedRect(cr, x + 2, y + 1, w - 4, h - 2, 3);
    cairo_fill(cr);
}

// The track: a faint rounded band.
void Track(cairo_t* cr, int x, int y) {
    Set(cr, Grey{0.5, 0.12});
    RoundedRect(cr, x + 1, y + 1, 8, 8, 3);
    cairo_fill(cr);
}

}  // namespace

void DrawScrollBarParts(cairo_t* cr) {
    constexpr int kLeft = 370;
    const Direction rows[] = {Direction::kLeft, Direction::kRight, Direction::kUp, Direction::kDown};
    // Columns x 370, 380 and 390 hold states 0 to 2: arrows at y 0 to 39 and vertical thumbs at y
    // 40 to 59. The 20-wide horizontal thumbs stack at x 370, y 60, 70 and 80.
    for (int state = 0; state < 3; ++state) {
        for (int row = 0; row < 4; ++row) Arrow(cr, kLeft + 10 * state, 10 * row, rows[row], state);
        Thumb(cr, kLeft + 10 * state, 40, 10, 20, state);
        Thumb(cr, kLeft, 60 + 10 * state, 20, 10, state);
    }
    // The tracks fill the free column from x 390 to 399 beside the horizontal thumbs, at y 60 and
    // 70.
    Track(cr, kLeft + 20, 60);
    Track(cr, kLeft + 20, 70);
}

}  // namespace orvane::themepack
