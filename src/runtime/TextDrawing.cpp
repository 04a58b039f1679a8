/*
 * Draws text into a box on a caller's ARGB canvas. ShownText turns the UTF-16 input into UTF-8 and
 * applies "&" marks, then a Pango layout is built on the shared TextContext() while FontLock() is
 * held, positioned by hand or by Pango depending on wrapping and trimming, and shown through a
 * cairo surface laid directly over the caller's pixels.
 */
#include "runtime/TextDrawing.h"

#include <pango/pangocairo.h>

#include <algorithm>

#include "runtime/RuntimeFonts.h"

namespace orvane::runtime {
namespace {

constexpr OrvStringFormat kDefaultFormat = {0, 0, 0, 1, 0};

// One to four bytes by range; example: U+4E2D gives 0xE4 0xB8 0xAD. Callers pass at most U+10FFFF,
// as pairs combine to no more.
void AppendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

// Align 1 centres, 2 puts the text at the far end, anything else at the start; with room 40, align
// 1 gives 20. A negative room, when the text is larger than the box, shifts it before the start.
float Offset(int32_t align, float room) {
    return align == 1 ? room / 2 : (align == 2 ? room : 0);
}

// The caller frees the description. A size of 0 or less becomes 1 pixel, and the size is absolute,
// in pixels times PANGO_SCALE.
PangoFontDescription* Describe(const OrvFont& font) {
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, font.family && *font.family ? font.family : "微软雅黑");
    float size = font.size > 0 ? font.size : 1.0f;
    pango_font_description_set_absolute_size(d, double(size) * PANGO_SCALE);
    pango_font_description_set_weight(d,
                                      font.style & ORV_FONT_BOLD ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d,
                                     font.style & ORV_FONT_ITALIC ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}

// The indices are byte offsets into the UTF-8 text; a negative end reaches to the end of the text.
void Insert(PangoAttrList* list, PangoAttribute* a, int from, int to) {
    a->start_index = unsigned(from);
    a->end_index = to < 0 ? PANGO_ATTR_INDEX_TO_TEXT_END : unsigned(to);
    pango_attr_list_insert(list, a);
}

// Cairo needs the stride to cover a whole ARGB32 row, at least 40 bytes for a width of 10.
bool ValidCanvas(const OrvCanvas& c) {
    return c.pixels && c.width > 0 && c.height > 0 && c.stride % 4 == 0 &&
           c.stride >= cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, c.width);
}

// The bottom (layout units) of the last line that fits whole in `height`, 0 when none does.
int FittingBottom(PangoLayout* layout, int height) {
    int bottom = 0;
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    do {
        PangoRectangle line;
        pango_layout_iter_get_line_extents(it, nullptr, &line);
        if (line.y + line.height > height) break;
        bottom = line.y + line.height;
    } while (pango_layout_iter_next_line(it));
    pango_layout_iter_free(it);
    return bottom;
}

}  // namespace

// "&&" gives one "&"; in mode 1 the first single "&" followed by a character marks that character
// for underlining, in mode 2 the marks only vanish, and other modes keep "&" as text. Example:
// "&File" in mode 1 gives "File" with underline 0.
std::string ShownText(const uint16_t* text, int32_t hotkeyPrefix, int& underline) {
    std::string out;
    underline = -1;
    if (!text) return out;
    const bool marks = hotkeyPrefix == 1 || hotkeyPrefix == 2;
    for (const uint16_t* p = text; *p; ++p) {
        uint32_t c = *p;
        if (c == '&' && marks) {
            if (p[1] == '&') {
                out.push_back('&');
                ++p;
                continue;
            }
            // A trailing "&" has nothing to underline and is dropped.
            if (hotkeyPrefix == 1 && underline < 0 && p[1]) underline = int(out.size());
            continue;
        }
        // A high surrogate followed by a low one forms one code point; example: 0xD83D 0xDE00
        // gives U+1F600.
        if (c >= 0xD800 && c < 0xDC00 && p[1] >= 0xDC00 && p[1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (p[1] - 0xDC00);
            ++p;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        AppendUtf8(out, c);
    }
    return out;
}

void DrawTextOnCanvas(const OrvCanvas* canvas, const uint16_t* text, LayoutBox box, const OrvFont* font,
                      uint32_t argb, const OrvStringFormat* format) {
    // A colour whose alpha byte is 0 would draw nothing, so nothing is done.
    if (!canvas || !text || !*text || !font || !ValidCanvas(*canvas) || (argb >> 24) == 0) return;
    const OrvStringFormat& f = format ? *format : kDefaultFormat;
    int underline = -1;
    const std::string shown = ShownText(text, f.hotkeyPrefix, underline);
    // A text made only of single marks shows nothing.
    if (shown.empty()) return;

    const bool noWrap = f.flags & ORV_FORMAT_NO_WRAP;
    const bool boundedWidth = box.width > 0, boundedHeight = box.height > 0;
    const bool ellipsis = f.trimming >= 3 && f.trimming <= 5;

    // The context and its font map are shared, so the lock is held until the layout is drawn and
    // freed.
    std::lock_guard guard(FontLock());
    PangoLayout* layout = pango_layout_new(TextContext());
    pango_layout_set_text(layout, shown.data(), int(shown.size()));
    PangoFontDescription* d = Describe(*font);
    pango_layout_set_font_description(layout, d);
    pango_font_description_free(d);

    PangoAttrList* attrs = pango_attr_list_new();
    if (font->style & ORV_FONT_UNDERLINE)
        Insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), 0, -1);
    if (font->style & ORV_FONT_STRIKEOUT) Insert(attrs, pango_attr_strikethrough_new(TRUE), 0, -1);
    // The underline range is stretched over the continuation bytes, so a three-byte character at
    // byte 4 is underlined over bytes 4 to 7.
    if (underline >= 0 && std::size_t(underline) < shown.size()) {
        int end = underline + 1;
        while (end < int(shown.size()) &&
               (static_cast<unsigned char>(shown[std::size_t(end)]) & 0xC0) == 0x80)
            ++end;
        Insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), underline, end);
    }
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);

    // Pango aligns only within a width, and a width makes it wrap unless it ellipsizes: an unwrapped
    // text without trimming is aligned by hand below.
    const bool pangoWidth = boundedWidth && (!noWrap || ellipsis);
    if (pangoWidth) {
        pango_layout_set_width(layout, int(box.width * PANGO_SCALE));
        pango_layout_set_alignment(layout, f.alignment == 1   ? PANGO_ALIGN_CENTER
                                           : f.alignment == 2 ? PANGO_ALIGN_RIGHT
                                                              : PANGO_ALIGN_LEFT);
    }
    // Words wrap whole, and a word longer than the width is broken between characters; without a
    // width nothing wraps.
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    // Pango ellipsizes only within a width; wrapped text also needs a height, or every line would
    // fit by wrapping. A height of -1 keeps a single line.
    if (ellipsis && boundedWidth && (noWrap || boundedHeight)) {
        // A path keeps its start and its last part; the other forms cut the end.
        pango_layout_set_ellipsize(layout, f.trimming == 5 ? PANGO_ELLIPSIZE_MIDDLE : PANGO_ELLIPSIZE_END);
        pango_layout_set_height(layout, noWrap ? -1 : int(box.height * PANGO_SCALE));
    }

    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    const double w = double(logical.width) / PANGO_SCALE, h = double(logical.height) / PANGO_SCALE;
    // With a width Pango has placed the lines in it; without one the text starts at its own origin.
    double x = box.left;
    // Without a width the ink may start left of the layout's origin, so the logical x is taken off
    // to begin at box.left. Example: a box 100 wide, text 60 wide, alignment 1 moves it 20 right.
    if (!pangoWidth) x -= double(logical.x) / PANGO_SCALE;
    if (!pangoWidth && boundedWidth) x += Offset(f.alignment, float(box.width - w));
    double y = box.top;
    // An unbounded height puts the text at the top.
    if (boundedHeight) y += Offset(f.lineAlignment, float(box.height - h));

    // The surface writes straight into the caller's pixels; nothing is copied.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(canvas->pixels), CAIRO_FORMAT_ARGB32, canvas->width, canvas->height,
        canvas->stride);
    cairo_t* cr = cairo_create(surface);
    // An unbounded side of the clip reaches to the canvas edge.
    if (!(f.flags & ORV_FORMAT_NO_CLIP) && (boundedWidth || boundedHeight)) {
        double cw = boundedWidth ? box.width : canvas->width - box.left;
        double ch = boundedHeight ? box.height : canvas->height - box.top;
        cairo_rectangle(cr, box.left, box.top, cw, ch);
        cairo_clip(cr);
    }
    if ((f.flags & ORV_FORMAT_LINE_LIMIT) && boundedHeight) {
        // Only whole lines: what would be cut at the bottom of the box is left out.
        int room = int((box.top + box.height - y) * PANGO_SCALE);
        double bottom = double(FittingBottom(layout, room)) / PANGO_SCALE;
        cairo_rectangle(cr, -1e6, -1e6, 2e6, y + bottom + 1e6);
        cairo_clip(cr);
    }
    // Example: 0x80FF0000 draws red at alpha 128/255.
    cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                          (argb & 0xFF) / 255.0, (argb >> 24) / 255.0);
    cairo_move_to(cr, x, y);
    // Brings the layout in line with this cairo context before it is shown.
    pango_cairo_update_layout(cr, layout);
    pango_cairo_show_layout(cr, layout);
    cairo_destroy(cr);
    // Flushing makes cairo's writes reach the pixels before the surface is destroyed.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    g_object_unref(layout);
}

}  // namespace orvane::runtime
