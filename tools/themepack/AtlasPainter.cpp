/*
 * Paints the default theme's atlas into one ARGB32 cairo surface at fixed pixel positions. It
 * draws caption buttons in three states, push-button faces, check and radio marks, the message-box
 * strip and icons, and, through the two helper drawers, the scroll-bar and combo-box parts.
 * DrawAtlas draws all vector parts through a single cairo context and calls ResetStroke after
 * helpers that change line cap, join or width. It then destroys the context, and Shadow and
 * MenuBody write pixels straight into the surface data between a flush and a mark_dirty. The
 * caller receives the surface and must destroy it.
 */
#include "AtlasPainter.h"

#include "AtlasComboBox.h"
#include "AtlasScrollBar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace orvane::themepack {

namespace {

// Channels are kept in cairo's 0 to 1 range.
struct Rgb {
    double r, g, b;
};

// Splits 0xRRGGBB into thirds of 255; for example 0x2B7CD3 becomes r 43/255 ≈ 0.169, g 124/255 ≈
// 0.486 and b 211/255 ≈ 0.827.
constexpr Rgb Hex(unsigned v) {
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

// The palette: neutral greys and one blue accent.
constexpr Rgb kGlyph = Hex(0x3B3B3B);
constexpr Rgb kGlyphSoft = Hex(0x6B6B6B);
constexpr Rgb kHover = Hex(0xE6E6E6);
constexpr Rgb kDown = Hex(0xCFCFCF);
constexpr Rgb kCloseHover = Hex(0xE81123);
constexpr Rgb kCloseDown = Hex(0xF1707A);
constexpr Rgb kWhite = Hex(0xFFFFFF);
constexpr Rgb kAccent = Hex(0x2B7CD3);
constexpr Rgb kAccentDark = Hex(0x1F5FA6);
constexpr Rgb kAccentPale = Hex(0xEEF5FD);
constexpr Rgb kBorder = Hex(0xC6C6C6);
constexpr Rgb kBoxBorder = Hex(0x8A8A8A);

// The order matches the column index i in DrawAtlas: column 0 is normal, 1 is highlight and 2 is
// down.
enum class State { kNormal, kHighlight, kDown };
constexpr State kStates[] = {State::kNormal, State::kHighlight, State::kDown};

void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void FillRect(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
    SetColor(cr, c);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

// An integer-aligned 1 x 1 rectangle covers exactly one pixel, so no antialiased fringe appears;
// it uses whatever source is already set.
void Pixel(cairo_t* cr, int x, int y) {
    cairo_rectangle(cr, x, y, 1, 1);
    cairo_fill(cr);
}

// Four quarter arcs run clockwise from the top-right corner. new_sub_path stops a line being drawn
// from any earlier current point to the first arc. r must not exceed half of w or h.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// ---- Caption glyphs: 1-pixel strokes on the pixel grid, centred on (cx, cy) ----

enum class Glyph { kClose, kMax, kRestore, kMin, kMenu, kSkin, kReport, kSetting };

void DrawGlyph(cairo_t* cr, Glyph glyph, int cx, int cy, Rgb color) {
    SetColor(cr, color);
    // Width-1 strokes sit on half-pixel coordinates, such as cx - 4.5, so each line fills one
    // pixel column instead of half-covering two.
    cairo_set_line_width(cr, 1.0);
    switch (glyph) {
        case Glyph::kClose:
            // Two pixel diagonals through one middle pixel: crisp at 1:1.
            for (int i = 0; i < 11; ++i) {
                // i from 0 to 10 walks the top-left to bottom-right diagonal, 11 pixels long.
                Pixel(cr, cx - 5 + i, cy - 5 + i);
                // The other diagonal skips i 5, its crossing pixel at (cx, cy), which the first
                // diagonal already filled.
                if (i != 5) Pixel(cr, cx + 5 - i, cy - 5 + i);
            }
            break;
        case Glyph::kMax:
            // The edges at cx ± 4.5 cover pixel columns cx - 5 through cx + 4, giving a square 10
            // pixels wide.
            cairo_rectangle(cr, cx - 4.5, cy - 4.5, 9, 9);
            cairo_stroke(cr);
            break;
        case Glyph::kRestore:
            // The front square is 7 x 7 at the lower left. The open path after it traces only the
            // back square's visible top and right edges, shifted 2 up and 2 right.
            cairo_rectangle(cr, cx - 4.5, cy - 2.5, 7, 7);
            cairo_stroke(cr);
            cairo_move_to(cr, cx - 2.5, cy - 2.5);
            cairo_line_to(cr, cx - 2.5, cy - 4.5);
            cairo_line_to(cr, cx + 4.5, cy - 4.5);
            cairo_line_to(cr, cx + 4.5, cy + 2.5);
            cairo_line_to(cr, cx + 2.5, cy + 2.5);
            cairo_stroke(cr);
            break;
        case Glyph::kMin:
            // This is filled rather than stroked, so integer coordinates give a crisp 10 x 1 bar.
            cairo_rectangle(cr, cx - 5, cy, 10, 1);
            cairo_fill(cr);
            break;
        case Glyph::kMenu:
            // All three bars go into one path and are filled once.
            for (int row : {-4, 0, 4}) cairo_rectangle(cr, cx - 5, cy + row, 10, 1);
            cairo_fill(cr);
            break;
        case Glyph::kSkin:
            // A shirt: sleeves, body and collar, 11 x 10.
            cairo_move_to(cr, cx - 2.5, cy - 4.5);
            cairo_line_to(cr, cx - 5.5, cy - 2.5);
            cairo_line_to(cr, cx - 4.5, cy - 0.5);
            cairo_line_to(cr, cx - 3.5, cy - 1.0);
            cairo_line_to(cr, cx - 3.5, cy + 4.5);
            cairo_line_to(cr, cx + 3.5, cy + 4.5);
            cairo_line_to(cr, cx + 3.5, cy - 1.0);
            cairo_line_to(cr, cx + 4.5, cy - 0.5);
            cairo_line_to(cr, cx + 5.5, cy - 2.5);
            cairo_line_to(cr, cx + 2.5, cy - 4.5);
            // The collar curves downward between the shoulder points and ends where the path
            // began.
            cairo_curve_to(cr, cx + 1.5, cy - 3.0, cx - 1.5, cy - 3.0, cx - 2.5, cy - 4.5);
            cairo_close_path(cr);
            cairo_stroke(cr);
            break;
        case Glyph::kReport:
            // A speech bubble with a tail, 12 x 11.
            RoundedRect(cr, cx - 5.5, cy - 5.5, 11, 8, 1.5);
            cairo_stroke(cr);
            cairo_move_to(cr, cx - 3.0, cy + 2.5);
            cairo_line_to(cr, cx - 3.0, cy + 5.0);
            cairo_line_to(cr, cx - 0.5, cy + 2.5);
            cairo_stroke(cr);
            // Three single-pixel dots sit in row cy - 2, at columns cx - 4, cx - 1 and cx + 2.
            for (int dx : {-3, 0, 3}) Pixel(cr, cx + dx - 1, cy - 2);
            break;
        case Glyph::kSetting: {
            // A gear: eight teeth round a ring.
            const double x = cx - 0.5;
            const double y = cy - 0.5;
            // Eight teeth at 45° steps run from radius 3.5 to 5.5 and are drawn in one width-2
            // stroke, before the width-1.5 ring and the filled hub.
            cairo_set_line_width(cr, 2.0);
            for (int i = 0; i < 8; ++i) {
                const double a = i * M_PI / 4;
                cairo_move_to(cr, x + 3.5 * std::cos(a), y + 3.5 * std::sin(a));
                cairo_line_to(cr, x + 5.5 * std::cos(a), y + 5.5 * std::sin(a));
            }
            cairo_stroke(cr);
            cairo_set_line_width(cr, 1.5);
            cairo_arc(cr, x, y, 3.6, 0, 2 * M_PI);
            cairo_stroke(cr);
            // The width goes back to 1 so later strokes keep the width set at the top.
            cairo_set_line_width(cr, 1.0);
            cairo_arc(cr, x, y, 1.2, 0, 2 * M_PI);
            cairo_fill(cr);
            break;
        }
    }
}

// A caption button cell: a fill for highlight and down, the glyph centred in the first `faceWidth`
// pixels (wider cells are drawn at natural size into narrower buttons).
void CaptionButton(cairo_t* cr, int x, int y, int w, int faceWidth, State state, Glyph glyph,
                   bool close = false) {
    // Only the close button's filled states switch the glyph to white, against its red fill.
    Rgb glyphColor = kGlyph;
    if (state != State::kNormal) {
        const Rgb fill = close ? (state == State::kHighlight ? kCloseHover : kCloseDown)
                               : (state == State::kHighlight ? kHover : kDown);
        // The fill spans the full cell width w, while the glyph is centred on faceWidth. For
        // example, for max, w is 31 and faceWidth is 28, so the glyph's centre falls at x + 14.
        FillRect(cr, x, y, w, 26, fill);
        if (close) glyphColor = kWhite;
    }
    // Integer division is used, so a 33-pixel face centres at x + 16; y + 13 is the middle of the
    // 26-row cell.
    DrawGlyph(cr, glyph, x + faceWidth / 2, y + 13, glyphColor);
}

// Narrow caption cells are centred in wider buttons: a fill would show as a strip, so the glyph
// itself shows the state.
void NarrowCaptionButton(cairo_t* cr, int x, int y, int w, State state, Glyph glyph) {
    // With no fill, the glyph colour alone tells normal, highlight and down apart.
    const Rgb color = state == State::kNormal      ? kGlyphSoft
                      : state == State::kHighlight ? kAccent
                                                   : kAccentDark;
    DrawGlyph(cr, glyph, x + w / 2, y + 13, color);
}

// ---- Button face (nine-grid 6,6,3,14 of a 15 x 26 cell) ----

void ButtonFace(cairo_t* cr, int x, int y, State state) {
    const Rgb fill = state == State::kNormal      ? Hex(0xFDFDFD)
                     : state == State::kHighlight ? kAccentPale
                                                  : Hex(0xDCEAF9);
    const Rgb border = state == State::kNormal      ? kBorder
                       : state == State::kHighlight ? Hex(0x6FA3DC)
                                                    : kAccent;
    // A 14 x 25 path at a half-pixel offset puts the 1-pixel border on the outermost pixels of the
    // 15 x 26 cell.
    RoundedRect(cr, x + 0.5, y + 0.5, 14, 25, 3);
    SetColor(cr, fill);
    cairo_fill_preserve(cr);
    SetColor(cr, border);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

// ---- Check and radio marks (17 x 17 cells) ----

void CheckBox(cairo_t* cr, int x, int y, State state, bool checked) {
    // The 12 x 12 box sits 2.5 pixels in from the 17 x 17 cell's corner.
    RoundedRect(cr, x + 2.5, y + 2.5, 12, 12, 2);
    if (checked) {
        SetColor(cr, kAccent);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
        SetColor(cr, kWhite);
        cairo_set_line_width(cr, 1.7);
        // The tick uses round caps and joins. They are restored to butt and miter before the early
        // return, so later drawing keeps the defaults.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_move_to(cr, x + 5.2, y + 8.8);
        cairo_line_to(cr, x + 7.5, y + 11.0);
        cairo_line_to(cr, x + 11.8, y + 6.2);
        cairo_stroke(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        return;
    }
    SetColor(cr, state == State::kNormal ? kWhite : kAccentPale);
    cairo_fill_preserve(cr);
    SetColor(cr, state == State::kNormal ? kBoxBorder : kAccent);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

void RadioMark(cairo_t* cr, int x, int y, State state, bool checked) {
    const double cx = x + 8.5;
    const double cy = y + 8.5;
    cairo_arc(cr, cx, cy, 6.5, 0, 2 * M_PI);
    // A checked mark stays white with an accent ring in any state. An unchecked highlight or down
    // mark gets the pale fill and the accent ring.
    SetColor(cr, checked || state == State::kNormal ? kWhite : kAccentPale);
    cairo_fill_preserve(cr);
    SetColor(cr, checked || state != State::kNormal ? kAccent : kBoxBorder);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    if (checked) {
        SetColor(cr, kAccent);
        cairo_arc(cr, cx, cy, 3.5, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// ---- Shadows: a soft dark blur round the window's place, clear inside it ----

// Three box blurs of one radius approximate a Gaussian.
void BoxBlur(std::vector<double>& a, int w, int h, int radius) {
    // The blur is separable: a horizontal pass into tmp, then a vertical pass back into a, three
    // times over. Each sample averages 2 * radius + 1 neighbours; a radius of 5 averages 11.
    std::vector<double> tmp(a.size());
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                double sum = 0;
                // Clamping repeats the edge sample for positions outside the field, so the edges
                // do not fade toward zero.
                for (int k = -radius; k <= radius; ++k) sum += a[y * w + std::clamp(x + k, 0, w - 1)];
                tmp[y * w + x] = sum / (2 * radius + 1);
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                double sum = 0;
                for (int k = -radius; k <= radius; ++k) sum += tmp[std::clamp(y + k, 0, h - 1) * w + x];
                a[y * w + x] = sum / (2 * radius + 1);
            }
    }
}

// The window occupies (left, top) to (w - right, h - bottom) of the cell; the shadow it casts is
// moved down by `drop` and spread by `radius`.
void Shadow(cairo_surface_t* surface, int x0, int y0, int w, int h, int left, int top, int right, int bottom,
            int drop, int radius, double strength) {
    // Work on a larger field so the blur does not pile up at the cell's edges.
    const int pad = radius * 3;
    const int fw = w + 2 * pad;
    const int fh = h + 2 * pad;
    std::vector<double> field(static_cast<std::size_t>(fw) * fh, 0.0);
    // The window's rectangle, shifted down by drop, is set to 1 before blurring. The box radius is
    // half the shadow radius, at least 1; radius 10 gives 5.
    for (int y = top + drop; y < h - bottom + drop; ++y)
        for (int x = left; x < w - right; ++x) field[(y + pad) * fw + x + pad] = 1.0;
    BoxBlur(field, fw, fh, std::max(1, radius / 2));

    // cairo requires a flush before touching the image data directly and mark_dirty afterwards;
    // without them, cached drawing and these writes could disagree.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Pixels inside the window's own rectangle get alpha 0, so the shadow never shows
            // through where the window is drawn.
            const bool inside = x >= left && x < w - right && y >= top && y < h - bottom;
            const double alpha =
                inside ? 0.0 : std::clamp(field[(y + pad) * fw + x + pad] * strength, 0.0, 1.0);
            // The stride is in bytes and the x offset is in 32-bit pixels. In premultiplied black
            // only the alpha byte is nonzero.
            auto* pixel = reinterpret_cast<std::uint32_t*>(data + (y0 + y) * stride) + x0 + x;
            *pixel = static_cast<std::uint32_t>(std::lround(alpha * 255)) << 24;  // black, premultiplied
        }
    cairo_surface_mark_dirty(surface);
}

// The popup menu's own face inside its shadow: near white within a one-pixel grey line, so the
// nine-grid's centre stretches an opaque body behind the items.
void MenuBody(cairo_surface_t* surface, int x0, int y0, int w, int h, int left, int top, int right,
              int bottom) {
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = top; y < h - bottom; ++y)
        for (int x = left; x < w - right; ++x) {
            const bool edge = x == left || y == top || x == w - right - 1 || y == h - bottom - 1;
            auto* pixel = reinterpret_cast<std::uint32_t*>(data + (y0 + y) * stride) + x0 + x;
            *pixel = edge ? 0xFFC8C8C8u : 0xFFFBFBFBu;
        }
    cairo_surface_mark_dirty(surface);
}

// ---- Message box: the strip behind the box and its icons (48 x 48) ----

void MessageStrip(cairo_t* cr, int x, int y) {
    // The strip is a 2-pixel-wide column: 36 rows of light grey, a 1-row divider, then white down
    // to row 113, which is 76 rows.
    FillRect(cr, x, y, 2, 36, Hex(0xF3F3F3));
    FillRect(cr, x, y + 36, 2, 1, Hex(0xE1E1E1));
    FillRect(cr, x, y + 37, 2, 113 - 37, kWhite);
}

void Disc(cairo_t* cr, int x, int y, Rgb color) {
    // A radius-21 disc centred in the 48 x 48 cell leaves a 3-pixel margin.
    cairo_arc(cr, x + 24, y + 24, 21, 0, 2 * M_PI);
    SetColor(cr, color);
    cairo_fill(cr);
}

void ErrorIcon(cairo_t* cr, int x, int y) {
    Disc(cr, x, y, Hex(0xD13438));
    SetColor(cr, kWhite);
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x + 17, y + 17);
    cairo_line_to(cr, x + 31, y + 31);
    cairo_move_to(cr, x + 31, y + 17);
    cairo_line_to(cr, x + 17, y + 31);
    cairo_stroke(cr);
}

void QuestionIcon(cairo_t* cr, int x, int y) {
    Disc(cr, x, y, kAccent);
    SetColor(cr, kWhite);
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The hook's arc runs from the left point (π) clockwise past the top to 2.35π; the curve then
    // continues it down to the stem's end at y + 28.5.
    cairo_arc(cr, x + 24, y + 19, 6, M_PI, M_PI * 2.35);
    cairo_curve_to(cr, x + 27.5, y + 24.5, x + 24, y + 25, x + 24, y + 28.5);
    cairo_stroke(cr);
    cairo_arc(cr, x + 24, y + 34.5, 2.3, 0, 2 * M_PI);
    cairo_fill(cr);
}

void WarningIcon(cairo_t* cr, int x, int y) {
    // Stroking the triangle with a width-5 round join in the fill colour rounds its corners and
    // grows it 2.5 pixels outward.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, x + 24, y + 6);
    cairo_line_to(cr, x + 44, y + 41);
    cairo_line_to(cr, x + 4, y + 41);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xF2B200));
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    SetColor(cr, Hex(0x2B2B2B));
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x + 24, y + 18);
    cairo_line_to(cr, x + 24, y + 29);
    cairo_stroke(cr);
    cairo_arc(cr, x + 24, y + 35, 2.3, 0, 2 * M_PI);
    cairo_fill(cr);
}

void InformationIcon(cairo_t* cr, int x, int y) {
    Disc(cr, x, y, kAccent);
    SetColor(cr, kWhite);
    cairo_arc(cr, x + 24, y + 15, 2.5, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_line_width(cr, 3.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x + 24, y + 22);
    cairo_line_to(cr, x + 24, y + 34);
    cairo_stroke(cr);
}

void SuccessIcon(cairo_t* cr, int x, int y) {
    Disc(cr, x, y, Hex(0x107C10));
    SetColor(cr, kWhite);
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, x + 15, y + 25);
    cairo_line_to(cr, x + 21.5, y + 31.5);
    cairo_line_to(cr, x + 33, y + 18);
    cairo_stroke(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
}

// Restores cairo's defaults of butt caps, miter joins and width 1, which the icons and the check
// mark change.
void ResetStroke(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_line_width(cr, 1.0);
}

}  // namespace

// cairo's context is created and destroyed here; the returned surface belongs to the caller.
cairo_surface_t* DrawAtlas() {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kAtlasWidth, kAtlasHeight);
    cairo_t* cr = cairo_create(surface);

    // Column i holds state i. Each row's pitch is its cell width plus 1; for example, the 33-wide
    // close cells start at x 0, 34 and 68.
    for (int i = 0; i < 3; ++i) {
        const State s = kStates[i];
        CaptionButton(cr, 34 * i, 0, 33, 33, s, Glyph::kClose, true);
        CaptionButton(cr, 32 * i, 26, 31, 28, s, Glyph::kMax);
        CaptionButton(cr, 26 * i, 52, 25, 25, s, Glyph::kMin);
        CaptionButton(cr, 29 * i, 78, 28, 28, s, Glyph::kMenu);
        // Restore shares row y 78 with the menu button, starting after the menu's three cells.
        CaptionButton(cr, 89 + 32 * i, 78, 28, 28, s, Glyph::kRestore);
        NarrowCaptionButton(cr, 185 + 14 * i, 78, 13, s, Glyph::kSkin);
        NarrowCaptionButton(cr, 230 + 20 * i, 78, 16, s, Glyph::kSetting);
        NarrowCaptionButton(cr, 289 + 21 * i, 78, 17, s, Glyph::kReport);
        // The 15 x 26 button faces sit at a pitch of 16 from y 104, below the 26-row caption rows.
        ButtonFace(cr, 16 * i, 104, s);
        ResetStroke(cr);
    }
    CheckBox(cr, 2, 132, State::kNormal, false);
    CheckBox(cr, 22, 132, State::kHighlight, false);
    CheckBox(cr, 42, 132, State::kNormal, true);
    RadioMark(cr, 2, 151, State::kNormal, false);
    RadioMark(cr, 22, 151, State::kHighlight, false);
    RadioMark(cr, 42, 151, State::kNormal, true);
    ResetStroke(cr);

    MessageStrip(cr, 365, 0);
    ErrorIcon(cr, 309, 115);
    ResetStroke(cr);
    QuestionIcon(cr, 199, 115);
    ResetStroke(cr);
    WarningIcon(cr, 144, 115);
    ResetStroke(cr);
    InformationIcon(cr, 89, 115);
    ResetStroke(cr);
    SuccessIcon(cr, 254, 115);
    ResetStroke(cr);
    DrawScrollBarParts(cr);
    DrawComboBoxParts(cr);
    // The context is gone before the direct pixel writes, so no cairo drawing can overlap them.
    cairo_destroy(cr);

    // Shadows are written pixel by pixel after the vector parts.
    Shadow(surface, 105, 0, 72, 72, 15, 9, 17, 23, 5, 10, 0.30);
    // Each Shadow call takes its own cell size, insets, drop, radius and strength.
    Shadow(surface, 270, 0, 51, 54, 8, 7, 10, 11, 2, 6, 0.28);
    Shadow(surface, 190, 0, 30, 25, 5, 4, 9, 9, 2, 4, 0.26);
    // MenuBody must follow the Shadow call for the same cell. Shadow clears the window's rectangle
    // to transparent, and MenuBody then fills it with the opaque body.
    MenuBody(surface, 190, 0, 30, 25, 5, 4, 9, 9);
    return surface;
}

}  // namespace orvane::themepack
