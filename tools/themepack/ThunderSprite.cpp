#include "ThunderSprite.h"

#include <cmath>

namespace orvane::themepack {

namespace {

struct Face {
    unsigned border;
    unsigned fill;
};

// Normal, hover, pressed: a neutral face, the accent's pale tint, a deeper tint.
constexpr Face kFaces[] = {{0x8C96A3, 0xEEF1F5}, {0x4A90E2, 0xEAF3FD}, {0x2F74C8, 0xD5E6FA}};
constexpr int kFrameWidth = 13;
constexpr int kFrameStep = 14;

void SetColor(cairo_t* cr, unsigned rgb, double alpha = 1.0) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0,
                          alpha);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void DrawFace(cairo_t* cr, int left, const Face& face) {
    // The shadow under the face: two rows fading out, inside the side columns' rounding.
    for (int row = 0; row < 3; ++row) {
        SetColor(cr, 0x000000, 0.10 - row * 0.035);
        cairo_rectangle(cr, left + 3, 25 + row, kFrameWidth - 5, 1);
        cairo_fill(cr);
    }
    // The border ring (columns 1..12, rows 0..24) and the fill inside it.
    RoundedRect(cr, left + 1, 0, kFrameWidth - 1, 25, 2.5);
    SetColor(cr, face.border);
    cairo_fill(cr);
    RoundedRect(cr, left + 2, 1, kFrameWidth - 3, 23, 1.5);
    SetColor(cr, face.fill);
    cairo_fill(cr);
    // A one-pixel light line under the top border, as on the toolkit's other faces.
    SetColor(cr, 0xFFFFFF, 0.7);
    cairo_rectangle(cr, left + 3, 1, kFrameWidth - 5, 1);
    cairo_fill(cr);
}

}  // namespace

cairo_surface_t* DrawThunderSprite() {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kThunderSpriteWidth, kThunderSpriteHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    for (int frame = 0; frame < 3; ++frame) DrawFace(cr, frame * kFrameStep, kFaces[frame]);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return surface;
}

}  // namespace orvane::themepack
