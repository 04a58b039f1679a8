/*
 * Draws the program's signs and buttons as Cairo vector shapes with the PictureKit helpers, each
 * on its own Canvas of a fixed size. Each drawing function builds one picture and hands it to
 * Take, which wraps the finished image as a single-frame PNG under its name. DrawShapePictures
 * collects the pictures in a fixed order, drawing each button once plain and once in its hover
 * colours. DrawDesktopIcon and DrawWindowIcon reuse the logo drawing at other sizes.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "PictureKit.h"
#include "PictureSet.h"

namespace orvane::pictures {
namespace {

// Colours shared by several pictures, written as 0xRRGGBB for SetColour.
constexpr std::uint32_t kBlue = 0x1E88E5;
constexpr std::uint32_t kCyan = 0x19B5C8;
constexpr std::uint32_t kOrange = 0xF28C28;
constexpr std::uint32_t kGreen = 0x2FB34A;
constexpr std::uint32_t kRed = 0xE04848;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Finishes the canvas and stores its image as the picture's only frame, always as PNG.
DrawnPicture Take(std::string name, Canvas& canvas) {
    DrawnPicture picture{std::move(name), gfx::ImageFormat::kPng, {}};
    picture.frames.push_back({canvas.Finish(), 0});
    return picture;
}

void Polygon(cairo_t* cr, std::initializer_list<std::pair<double, double>> points) {
    cairo_new_path(cr);
    // After cairo_new_path there is no current point, so the first cairo_line_to acts as a move
    // and points needs only the corners; close_path adds the last edge.
    for (auto [x, y] : points) cairo_line_to(cr, x, y);
    cairo_close_path(cr);
}

// The logo as drawn at 383 x 365, scaled into the canvas and centred.
DrawnPicture Logo(std::string name, int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    // Everything below is drawn in the 383 x 365 design coordinates. The smaller ratio keeps the
    // proportions, and the spare axis is centred. Example at 256 x 256: scale = min(0.668, 0.701)
    // ≈ 0.668, so the x offset is 0 and the y offset is (256 - 244) / 2 ≈ 6.
    const double scale = std::min(width / 383.0, height / 365.0);
    cairo_translate(cr, (width - 383 * scale) / 2, (height - 365 * scale) / 2);
    cairo_scale(cr, scale, scale);
    const double cx = 191.5, cy = 182.5;
    SetColour(cr, 0x0088FF);
    cairo_arc(cr, cx, cy, 178, 0, 2 * M_PI);
    cairo_fill(cr);
    SetColour(cr, kWhite, 0.85);
    cairo_set_line_width(cr, 10);
    cairo_arc(cr, cx, cy, 150, 0, 2 * M_PI);
    cairo_stroke(cr);
    // w = s · 0.866 (about √3/2) sets the cube's side corners for an isometric view. The three
    // polygons are the top, left and right faces, all sharing the centre point: green on top and
    // two browns on the sides.
    const double s = 92, w = s * 0.866;
    SetColour(cr, 0x6AB03A);
    Polygon(cr, {{cx, cy - s}, {cx + w, cy - s / 2}, {cx, cy}, {cx - w, cy - s / 2}});
    cairo_fill(cr);
    SetColour(cr, 0x9A6634);
    Polygon(cr, {{cx - w, cy - s / 2}, {cx, cy}, {cx, cy + s}, {cx - w, cy + s / 2}});
    cairo_fill(cr);
    SetColour(cr, 0x7A4A24);
    Polygon(cr, {{cx + w, cy - s / 2}, {cx, cy}, {cx, cy + s}, {cx + w, cy + s / 2}});
    cairo_fill(cr);
    return Take(std::move(name), canvas);
}

DrawnPicture Shield(std::string name, int width, int height, bool tick) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    // The shield takes the full height less an 8 px margin, and at most 0.82 of that as its width;
    // unit = h / 160 scales strokes and marks. officialShield at 227 x 168 gives h = 160, unit =
    // 1, w = min(219, 131.2) = 131.2 and x ≈ 47.9. crossShield at 106 x 117 gives h = 109, w ≈
    // 89.4 and unit ≈ 0.68.
    const double h = height - 8, w = std::min(width - 8.0, h * 0.82);
    // The mark is centred at 45% of the shield's height, where its straight sides end.
    const double x = (width - w) / 2, y = 4, cx = width / 2.0, cy = y + h * 0.45;
    const double unit = h / 160;
    ShieldPath(cr, x, y, w, h);
    SetColour(cr, 0xE9EEF5);
    // fill_preserve keeps the path, so the same outline can then be stroked.
    cairo_fill_preserve(cr);
    SetColour(cr, 0x8FA3BF);
    cairo_set_line_width(cr, 6 * unit);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Round caps are set after the outline stroke, so they affect only the tick or the cross.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 18 * unit);
    if (tick) {
        SetColour(cr, kGreen);
        cairo_move_to(cr, cx - 32 * unit, cy + 2 * unit);
        cairo_line_to(cr, cx - 8 * unit, cy + 28 * unit);
        cairo_line_to(cr, cx + 34 * unit, cy - 24 * unit);
    } else {
        SetColour(cr, kRed);
        const double r = 26 * unit;
        cairo_move_to(cr, cx - r, cy - r);
        cairo_line_to(cr, cx + r, cy + r);
        cairo_move_to(cr, cx + r, cy - r);
        cairo_line_to(cr, cx - r, cy + r);
    }
    cairo_stroke(cr);
    return Take(std::move(name), canvas);
}

DrawnPicture ScatteredSquares() {
    Canvas canvas(570, 538);
    cairo_t* cr = canvas.cr();
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    constexpr std::uint32_t kBlues[] = {0x1E88E5, 0x42A5F5, 0x90CAF9, 0x1565C0, 0x64B5F6};
    // A fixed seed and a linear congruential step, wrapping mod 2^32, make every build draw the
    // same squares. next() returns the upper 24 bits.
    std::uint32_t seed = 20261214;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    const int cell = 38;
    // The grid has 538 / 38 = 14 rows and 570 / 38 = 15 columns. Each cell uses one value to
    // decide whether it gets a square (about 38 in 100 do) and four more for side, offsets and
    // colour, so changing any draw order reshuffles every later square.
    for (int row = 0; row < 538 / cell; ++row) {
        for (int column = 0; column < 570 / cell; ++column) {
            if (next() % 100 >= 38) continue;
            // Sides run 14..30 px, and dx and dy run 0..cell - side, so each square stays inside
            // its cell before the 3 px shift.
            const int side = 14 + static_cast<int>(next() % 17);
            const int dx = static_cast<int>(next() % (cell - side + 1));
            const int dy = static_cast<int>(next() % (cell - side + 1));
            SetColour(cr, kBlues[next() % 5]);
            cairo_rectangle(cr, column * cell + dx + 3, row * cell + dy + 3, side, side);
            cairo_fill(cr);
        }
    }
    return Take("otherLoginSquares", canvas);
}

DrawnPicture DownloadArrow() {
    Canvas canvas(80, 70);
    cairo_t* cr = canvas.cr();
    SetColour(cr, kBlue);
    cairo_rectangle(cr, 32, 4, 16, 30);
    cairo_fill(cr);
    // The head starts at y = 31, overlapping the bottom 3 px of the shaft, so no seam shows
    // between them.
    Polygon(cr, {{13, 31}, {67, 31}, {40, 56}});
    cairo_fill(cr);
    RoundedRect(cr, 10, 60, 60, 8, 4);
    cairo_fill(cr);
    return Take("downloadArrow", canvas);
}

DrawnPicture ThreeRings() {
    Canvas canvas(295, 82);
    cairo_t* cr = canvas.cr();
    cairo_set_line_width(cr, 10);
    const std::uint32_t colours[] = {0x1565C0, kBlue, 0x64B5F6};
    for (int i = 0; i < 3; ++i) {
        SetColour(cr, colours[i]);
        // The centres are 98 px apart. Radius 34 plus half the 10 px line spans y 2..80, inside
        // the 82 px height. Each stroke clears the path, so the next arc starts fresh with no line
        // from the previous ring.
        cairo_arc(cr, 49.5 + i * 98, 41, 34, 0, 2 * M_PI);
        cairo_stroke(cr);
    }
    return Take("threeRings", canvas);
}

void LeftArrow(cairo_t* cr, double left, double right, double cy, double half) {
    SetColour(cr, kWhite);
    // The shaft starts 1.2 · half from the tip and the head's base sits at 1.4 · half, so they
    // overlap by 0.2 · half. The arrow always paints white.
    cairo_rectangle(cr, left + half * 1.2, cy - half * 0.3, right - left - half * 1.2, half * 0.6);
    cairo_fill(cr);
    Polygon(cr, {{left, cy}, {left + half * 1.4, cy - half}, {left + half * 1.4, cy + half}});
    cairo_fill(cr);
}

DrawnPicture BackKey(bool hover) {
    Canvas canvas(74, 42);
    cairo_t* cr = canvas.cr();
    RoundedRect(cr, 2, 2, 70, 38, 8);
    SetColour(cr, 0x8D8D8D);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    // A few darker and lighter flecks make the key read as stone.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    // Each entry holds x, y and a light flag for one 6 x 5 fleck.
    const int flecks[][3] = {{6, 6, 0},   {20, 28, 1}, {34, 8, 0},  {50, 30, 1}, {62, 12, 0}, {12, 22, 1},
                             {44, 18, 0}, {58, 26, 0}, {28, 14, 1}, {66, 32, 1}, {8, 32, 0},  {40, 32, 0}};
    for (auto [x, y, light] : flecks) {
        SetColour(cr, light ? 0xA4A4A4 : 0x767676);
        cairo_rectangle(cr, x, y, 6, 5);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    SetColour(cr, 0x5E5E5E);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Hover shows a smaller arrow on the left with the label on its right; otherwise a larger
    // arrow fills the middle.
    if (hover) {
        LeftArrow(cr, 8, 26, 21, 7);
        CentredText(cr, "返回", 49, 21, 16, kWhite);
    } else {
        LeftArrow(cr, 18, 56, 21, 10);
    }
    return Take(hover ? "backKeyHover" : "backKey", canvas);
}

DrawnPicture DownloadVersion(bool hover) {
    Canvas canvas(354, 200);
    cairo_t* cr = canvas.cr();
    const std::uint32_t colour = hover ? kOrange : kCyan;
    SetColour(cr, colour);
    // The shaft and head are centred on x = 177, half the 354 px width, and so is the label below
    // them.
    cairo_rectangle(cr, 163, 10, 28, 58);
    cairo_fill(cr);
    Polygon(cr, {{127, 64}, {227, 64}, {177, 114}});
    cairo_fill(cr);
    CentredText(cr, "下载", 177, 158, 58, colour);
    return Take(hover ? "downloadVersionHover" : "downloadVersion", canvas);
}

DrawnPicture TestSource(bool hover) {
    Canvas canvas(247, 177);
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    // The unit circle is built under a temporary transform. Cairo keeps the path in device space
    // across restore, so the fill is an ellipse with radii 118 and 80 centred on the canvas.
    cairo_translate(cr, 123.5, 88.5);
    cairo_scale(cr, 118, 80);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColour(cr, hover ? kRed : kCyan);
    cairo_fill(cr);
    CentredText(cr, "刷新", 123.5, 88.5, 56, kWhite);
    return Take(hover ? "testSourceHover" : "testSource", canvas);
}

DrawnPicture HideActions(bool hover) {
    Canvas canvas(227, 115);
    cairo_t* cr = canvas.cr();
    const std::uint32_t colour = hover ? kOrange : kCyan;
    SetColour(cr, colour);
    cairo_set_line_width(cr, 12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The stroke rises from (82, 92), then turns over the top along arc_negative around (58, 50)
    // with radius 24. The arc starts at the current point, so no joining line appears. It then
    // descends to (34, 62), where the filled head points down to (34, 88).
    cairo_move_to(cr, 82, 92);
    cairo_line_to(cr, 82, 50);
    cairo_arc_negative(cr, 58, 50, 24, 0, M_PI);
    cairo_line_to(cr, 34, 62);
    cairo_stroke(cr);
    Polygon(cr, {{16, 60}, {52, 60}, {34, 88}});
    cairo_fill(cr);
    // The label is centred in the space to the right of the arrow.
    CentredText(cr, "取消", 158, 57.5, 46, colour);
    return Take(hover ? "hideActionsHover" : "hideActions", canvas);
}

DrawnPicture DownloadStatus(bool hover) {
    Canvas canvas(299, 200);
    cairo_t* cr = canvas.cr();
    // Radius 32 is half the 64 px height, so the ends are full semicircles.
    RoundedRect(cr, 12, 68, 275, 64, 32);
    SetColour(cr, hover ? kOrange : kCyan);
    cairo_fill(cr);
    SetColour(cr, kWhite);
    cairo_rectangle(cr, 42, 80, 10, 22);
    cairo_fill(cr);
    Polygon(cr, {{33, 100}, {61, 100}, {47, 118}});
    cairo_fill(cr);
    // The label is centred at x = 170, to the right of the small download arrow.
    CentredText(cr, "查看下载状态", 170, 100, 32, kWhite);
    return Take(hover ? "downloadStatusHover" : "downloadStatus", canvas);
}

}  // namespace

std::vector<DrawnPicture> DrawShapePictures() {
    std::vector<DrawnPicture> pictures;
    pictures.push_back(Logo("logo", 383, 365));
    pictures.push_back(Shield("officialShield", 227, 168, true));
    pictures.push_back(ScatteredSquares());
    pictures.push_back(DownloadArrow());
    pictures.push_back(Shield("crossShield", 106, 117, false));
    pictures.push_back(ThreeRings());
    // The plain variants of the five buttons come first, then all five hover variants, for 16
    // pictures in all.
    for (bool hover : {false, true}) {
        pictures.push_back(BackKey(hover));
        pictures.push_back(DownloadVersion(hover));
        pictures.push_back(TestSource(hover));
        pictures.push_back(HideActions(hover));
        pictures.push_back(DownloadStatus(hover));
    }
    return pictures;
}

DrawnPicture DrawDesktopIcon() {
    // The same logo drawing, scaled from 383 x 365 to fit 256 x 256.
    return Logo("orvane", 256, 256);
}

DrawnPicture DrawWindowIcon(int size) {
    // The name carries the size: for example, 32 gives "orvane-32".
    return Logo("orvane-" + std::to_string(size), size, size);
}

}  // namespace orvane::pictures
