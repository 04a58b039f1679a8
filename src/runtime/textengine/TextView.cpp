#include "runtime/textengine/TextView.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>

#include "runtime/textengine/UrlDetect.h"

namespace orvane::textengine {
namespace {

constexpr int kTwipsPerPixel = 15;  // at 96 DPI

struct LayoutDeleter {
    void operator()(PangoLayout* l) const { g_object_unref(l); }
};

void AppendUtf8(std::string& out, char32_t c) {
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

std::string FaceUtf8(const std::u16string& face) {
    std::string out;
    for (char16_t c : face) AppendUtf8(out, c >= 0xD800 && c <= 0xDFFF ? 0xFFFD : c);
    return out.empty() ? std::string("微软雅黑") : out;
}

PangoFontDescription* Describe(const RunStyle& style) {
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, FaceUtf8(style.face).c_str());
    double px = std::max(1.0, double(style.height) / kTwipsPerPixel);
    pango_font_description_set_absolute_size(d, px * PANGO_SCALE);
    pango_font_description_set_weight(d,
                                      (style.effects & CFE_BOLD) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d,
                                     (style.effects & CFE_ITALIC) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}

void Insert(PangoAttrList* list, PangoAttribute* a, unsigned start, unsigned end) {
    a->start_index = start;
    a->end_index = end;
    pango_attr_list_insert(list, a);
}

void SetSource(cairo_t* cr, std::uint32_t colorref) {
    cairo_set_source_rgb(cr, (colorref & 0xFF) / 255.0, ((colorref >> 8) & 0xFF) / 255.0,
                         ((colorref >> 16) & 0xFF) / 255.0);
}

}  // namespace

struct TextView::Paragraph {
    std::unique_ptr<PangoLayout, LayoutDeleter> layout;
    std::vector<int> byteOf;  // unit offset -> byte index of the shown text (size: units + 1)
    std::vector<CharRange> links;
    ParaStyle para;
    int indent = 0;  // pixels from the left content edge to the layout
    int x = 0;       // indent plus the alignment offset (no wrapping)
    int top = 0;
    int width = 0;
    int height = 0;
    int lines = 1;
    int firstLine = 0;
};

TextView::TextView(PangoFontMap* fonts) {
    context_ = pango_font_map_create_context(fonts);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
}

TextView::~TextView() {
    paragraphs_.clear();
    g_object_unref(context_);
}

TextView::Paragraph TextView::MakeParagraph(const Document& doc, const ViewConfig& config, int index) const {
    Paragraph p;
    std::int32_t start = doc.ParagraphStart(index), end = doc.ParagraphEnd(index);
    std::u16string_view units(doc.Text().data() + start, std::size_t(end - start));
    std::string shown;
    shown.reserve(units.size() * 3);
    p.byteOf.resize(units.size() + 1);
    for (std::size_t i = 0; i < units.size(); ++i) {
        p.byteOf[i] = int(shown.size());
        char32_t c = units[i];
        bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
                    units[i + 1] <= 0xDFFF;
        if (pair)
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        else if ((c < 0x20 && c != u'\t') || c == 0x2028 || c == 0x2029 || c == 0x85)
            c = u' ';  // no breaks inside a paragraph
        if (config.passwordChar != 0) c = config.passwordChar;
        AppendUtf8(shown, c);
        if (pair) {
            ++i;
            p.byteOf[i] = p.byteOf[i - 1];
        }
    }
    p.byteOf[units.size()] = int(shown.size());

    p.para = config.rich ? doc.Para(index) : config.plainPara;
    p.layout.reset(pango_layout_new(context_));
    PangoLayout* l = p.layout.get();
    pango_layout_set_text(l, shown.data(), int(shown.size()));
    PangoFontDescription* base = Describe(config.plainStyle);
    pango_layout_set_font_description(l, base);
    pango_font_description_free(base);

    PangoAttrList* attrs = pango_attr_list_new();
    auto addStyle = [&](const RunStyle& s, unsigned from, unsigned to) {
        if (from >= to) return;
        if (config.rich) {
            PangoFontDescription* d = Describe(s);
            Insert(attrs, pango_attr_font_desc_new(d), from, to);
            pango_font_description_free(d);
            if (s.offset != 0)
                Insert(attrs, pango_attr_rise_new(s.offset * PANGO_SCALE / kTwipsPerPixel), from, to);
            if (!(s.effects & CFE_AUTOCOLOR)) {
                std::uint32_t c = s.color;
                Insert(attrs,
                       pango_attr_foreground_new(guint16((c & 0xFF) * 257), guint16(((c >> 8) & 0xFF) * 257),
                                                 guint16(((c >> 16) & 0xFF) * 257)),
                       from, to);
            }
        }
        if (s.effects & (CFE_UNDERLINE | CFE_LINK))
            Insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), from, to);
        if (s.effects & CFE_STRIKEOUT) Insert(attrs, pango_attr_strikethrough_new(TRUE), from, to);
    };
    if (config.rich) {
        auto [index, at] = doc.RunAt(start);
        const std::vector<Run>& runs = doc.Runs();
        for (; index < runs.size() && at < end; ++index) {
            const Run& run = runs[index];
            std::int32_t from = std::max(at, start), to = std::min(at + run.length, end);
            if (from < to)
                addStyle(run.style, unsigned(p.byteOf[from - start]), unsigned(p.byteOf[to - start]));
            at += run.length;
        }
    } else {
        addStyle(config.plainStyle, 0, unsigned(shown.size()));
    }
    if (config.detectUrls && config.passwordChar == 0) {
        p.links = FindUrls(units);
        for (const CharRange& r : p.links) {
            unsigned from = unsigned(p.byteOf[r.cpMin]), to = unsigned(p.byteOf[r.cpMax]);
            Insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), from, to);
            Insert(attrs, pango_attr_foreground_new(0, 0, 0xFFFF), from, to);
        }
    }
    pango_layout_set_attributes(l, attrs);
    pango_attr_list_unref(attrs);

    int startIndent = p.para.startIndent / kTwipsPerPixel;
    int offset = p.para.offset / kTwipsPerPixel;
    int rightIndent = p.para.rightIndent / kTwipsPerPixel;
    p.indent = std::max(0, startIndent);
    if (config.multiline && config.wordWrap && wrapWidth_ > 0) {
        pango_layout_set_width(l,
                               std::max(1, wrapWidth_ - p.indent - std::max(0, rightIndent)) * PANGO_SCALE);
        pango_layout_set_wrap(l, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_indent(l, -offset * PANGO_SCALE);
        pango_layout_set_alignment(l, p.para.alignment == PFA_CENTER  ? PANGO_ALIGN_CENTER
                                      : p.para.alignment == PFA_RIGHT ? PANGO_ALIGN_RIGHT
                                                                      : PANGO_ALIGN_LEFT);
    }
    PangoRectangle logical;
    pango_layout_get_pixel_extents(l, nullptr, &logical);
    p.width = logical.x + logical.width;
    p.height = logical.height;
    p.lines = pango_layout_get_line_count(l);
    return p;
}

void TextView::Rebuild(const Document& doc, const ViewConfig& config) {
    paragraphs_.clear();
    paragraphs_.reserve(doc.ParagraphCount());
    for (int i = 0; i < doc.ParagraphCount(); ++i) paragraphs_.push_back(MakeParagraph(doc, config, i));
    Measure();
}

void TextView::Splice(const Document& doc, const ViewConfig& config, const ParagraphChange& change) {
    if (int(paragraphs_.size()) + change.inserted - change.removed != doc.ParagraphCount() ||
        change.first + change.removed > int(paragraphs_.size())) {
        Rebuild(doc, config);
        return;
    }
    std::vector<Paragraph> fresh;
    for (int i = 0; i < change.inserted; ++i) fresh.push_back(MakeParagraph(doc, config, change.first + i));
    auto at = paragraphs_.begin() + change.first;
    paragraphs_.erase(at, at + change.removed);
    paragraphs_.insert(paragraphs_.begin() + change.first, std::make_move_iterator(fresh.begin()),
                       std::make_move_iterator(fresh.end()));
    Measure();
}

void TextView::Measure() {
    int y = 0, line = 0, width = 0;
    bool wraps = wrapWidth_ > 0 && !paragraphs_.empty() &&
                 pango_layout_get_width(paragraphs_.front().layout.get()) > 0;
    for (Paragraph& p : paragraphs_) {
        p.top = y;
        p.firstLine = line;
        p.x = p.indent;
        if (!wraps) {
            int room = alignWidth_ - p.indent - std::max(0, p.para.rightIndent / kTwipsPerPixel) - p.width;
            // Centred and right-aligned lines that overflow start at the left edge instead.
            if (room > 0 && p.para.alignment == PFA_CENTER) p.x += room / 2;
            if (room > 0 && p.para.alignment == PFA_RIGHT) p.x += room;
        }
        y += p.height;
        line += p.lines;
        width = std::max(width, p.indent + p.width);
    }
    contentHeight_ = y;
    contentWidth_ = width;
    lineTotal_ = line;
}

int TextView::ByteOf(const Paragraph& p, std::int32_t offset) const {
    offset = std::clamp<std::int32_t>(offset, 0, std::int32_t(p.byteOf.size()) - 1);
    return p.byteOf[offset];
}

std::int32_t TextView::OffsetOf(const Paragraph& p, int byte) const {
    auto it = std::lower_bound(p.byteOf.begin(), p.byteOf.end(), byte);
    if (it == p.byteOf.end()) return std::int32_t(p.byteOf.size()) - 1;
    return std::int32_t(it - p.byteOf.begin());
}

int TextView::ParagraphAtY(int y) const {
    if (paragraphs_.empty()) return 0;
    auto it = std::upper_bound(paragraphs_.begin(), paragraphs_.end(), y,
                               [](int v, const Paragraph& p) { return v < p.top; });
    return std::max(0, int(it - paragraphs_.begin()) - 1);
}

CaretBox TextView::CaretAt(const Document& doc, std::int32_t cp) const {
    if (paragraphs_.empty()) return {};
    int index = std::min(doc.ParagraphOf(cp), int(paragraphs_.size()) - 1);
    const Paragraph& p = paragraphs_[index];
    PangoRectangle strong;
    pango_layout_get_cursor_pos(p.layout.get(), ByteOf(p, cp - doc.ParagraphStart(index)), &strong, nullptr);
    return {p.x + PANGO_PIXELS(strong.x), p.top + PANGO_PIXELS(strong.y), PANGO_PIXELS(strong.height)};
}

std::int32_t TextView::HitTest(const Document& doc, int x, int y) const {
    if (paragraphs_.empty()) return 0;
    if (y < 0) return 0;
    if (y >= contentHeight_) y = contentHeight_ - 1;
    int index = ParagraphAtY(y);
    const Paragraph& p = paragraphs_[index];
    int byte = 0, trailing = 0;
    pango_layout_xy_to_index(p.layout.get(), (x - p.x) * PANGO_SCALE, (y - p.top) * PANGO_SCALE, &byte,
                             &trailing);
    std::int32_t offset = OffsetOf(p, byte);
    std::int32_t start = doc.ParagraphStart(index), end = doc.ParagraphEnd(index);
    const std::u16string& text = doc.Text();
    for (int t = 0; t < trailing && start + offset < end; ++t) {
        char16_t c = text[start + offset];
        offset += (c >= 0xD800 && c <= 0xDBFF && start + offset + 1 < end) ? 2 : 1;
    }
    return std::min(start + offset, end);
}

bool TextView::LinkAt(const Document& doc, std::int32_t cp, CharRange* range) const {
    if (paragraphs_.empty()) return false;
    int index = std::min(doc.ParagraphOf(cp), int(paragraphs_.size()) - 1);
    std::int32_t start = doc.ParagraphStart(index);
    for (const CharRange& r : paragraphs_[index].links) {
        if (cp - start >= r.cpMin && cp - start < r.cpMax) {
            *range = {start + r.cpMin, start + r.cpMax};
            return true;
        }
    }
    return false;
}

int TextView::LineOf(const Document& doc, std::int32_t cp) const {
    if (paragraphs_.empty()) return 0;
    int index = std::min(doc.ParagraphOf(cp), int(paragraphs_.size()) - 1);
    const Paragraph& p = paragraphs_[index];
    int line = 0, x = 0;
    pango_layout_index_to_line_x(p.layout.get(), ByteOf(p, cp - doc.ParagraphStart(index)), FALSE, &line, &x);
    return p.firstLine + std::max(0, line);
}

std::int32_t TextView::LineStart(const Document& doc, int line) const {
    if (paragraphs_.empty()) return 0;
    line = std::clamp(line, 0, lineTotal_ - 1);
    auto it = std::upper_bound(paragraphs_.begin(), paragraphs_.end(), line,
                               [](int v, const Paragraph& p) { return v < p.firstLine; });
    int index = int(it - paragraphs_.begin()) - 1;
    const Paragraph& p = paragraphs_[index];
    PangoLayoutLine* l = pango_layout_get_line_readonly(p.layout.get(), line - p.firstLine);
    return doc.ParagraphStart(index) + (l ? OffsetOf(p, l->start_index) : 0);
}

std::int32_t TextView::LineLength(const Document& doc, int line) const {
    if (paragraphs_.empty() || line < 0 || line >= lineTotal_) return 0;
    auto it = std::upper_bound(paragraphs_.begin(), paragraphs_.end(), line,
                               [](int v, const Paragraph& p) { return v < p.firstLine; });
    int index = int(it - paragraphs_.begin()) - 1;
    const Paragraph& p = paragraphs_[index];
    PangoLayoutLine* l = pango_layout_get_line_readonly(p.layout.get(), line - p.firstLine);
    if (!l) return 0;
    return OffsetOf(p, l->start_index + l->length) - OffsetOf(p, l->start_index);
}

int TextView::LineTop(int line) const {
    if (paragraphs_.empty()) return 0;
    line = std::clamp(line, 0, lineTotal_ - 1);
    auto it = std::upper_bound(paragraphs_.begin(), paragraphs_.end(), line,
                               [](int v, const Paragraph& p) { return v < p.firstLine; });
    const Paragraph& p = *(it - 1);
    if (line == p.firstLine) return p.top;
    PangoLayoutIter* iter = pango_layout_get_iter(p.layout.get());
    for (int i = p.firstLine; i < line; ++i) pango_layout_iter_next_line(iter);
    int y0 = 0, y1 = 0;
    pango_layout_iter_get_line_yrange(iter, &y0, &y1);
    pango_layout_iter_free(iter);
    return p.top + PANGO_PIXELS(y0);
}

int TextView::LineAtY(int y) const {
    if (paragraphs_.empty() || y <= 0) return 0;
    if (y >= contentHeight_) return lineTotal_ - 1;
    int index = ParagraphAtY(y);
    const Paragraph& p = paragraphs_[index];
    int line = 0, x = 0;
    int byte = 0, trailing = 0;
    pango_layout_xy_to_index(p.layout.get(), 0, (y - p.top) * PANGO_SCALE, &byte, &trailing);
    pango_layout_index_to_line_x(p.layout.get(), byte, FALSE, &line, &x);
    return p.firstLine + std::max(0, line);
}

Rect TextView::ParagraphBand(int first, int last) const {
    // Bands span every column: what the host paints is clipped to its client rectangle anyway.
    constexpr int kFar = 1 << 28;
    if (paragraphs_.empty()) return {-kFar, 0, kFar, kFar};
    first = std::clamp(first, 0, int(paragraphs_.size()) - 1);
    int bottom =
        last < 0 || last >= int(paragraphs_.size()) ? kFar : paragraphs_[last].top + paragraphs_[last].height;
    return {-kFar, paragraphs_[first].top, kFar, bottom};
}

void TextView::Draw(cairo_t* cr, const Document& doc, const DrawState& state) const {
    if (paragraphs_.empty() || state.clip.right <= state.clip.left || state.clip.bottom <= state.clip.top)
        return;
    cairo_save(cr);
    cairo_rectangle(cr, state.clip.left, state.clip.top, state.clip.right - state.clip.left,
                    state.clip.bottom - state.clip.top);
    cairo_clip(cr);
    int first = ParagraphAtY(state.clip.top - state.originY);
    for (int i = first; i < int(paragraphs_.size()); ++i) {
        const Paragraph& p = paragraphs_[i];
        int top = state.originY + p.top;
        if (top >= state.clip.bottom) break;
        PangoLayout* l = p.layout.get();
        double x = state.originX + p.x;
        SetSource(cr, state.colors.text);
        cairo_move_to(cr, x, top);
        pango_cairo_update_layout(cr, l);
        pango_cairo_show_layout(cr, l);
        if (p.para.numbering == PFN_BULLET) {
            PangoLayout* bullet = pango_layout_new(context_);
            pango_layout_set_text(bullet, "\u2022", -1);
            pango_layout_set_font_description(bullet, pango_layout_get_font_description(l));
            cairo_move_to(cr, x - p.para.offset / kTwipsPerPixel, top);
            pango_cairo_show_layout(cr, bullet);
            g_object_unref(bullet);
        }

        // The selected part: its background, then the glyphs again in the selected-text colour.
        std::int32_t start = doc.ParagraphStart(i), end = doc.ParagraphEnd(i);
        std::int32_t from = std::max(state.selection.cpMin, start), to = std::min(state.selection.cpMax, end);
        bool markSelected =
            state.selection.cpMin <= end && state.selection.cpMax > end && i + 1 < int(paragraphs_.size());
        if (from > to || (from == to && !markSelected)) continue;
        int fromByte = ByteOf(p, from - start), toByte = ByteOf(p, to - start);
        cairo_save(cr);
        cairo_new_path(cr);
        PangoLayoutIter* iter = pango_layout_get_iter(l);
        do {
            PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
            int y0 = 0, y1 = 0;
            pango_layout_iter_get_line_yrange(iter, &y0, &y1);
            PangoRectangle lineRect;
            pango_layout_iter_get_line_extents(iter, nullptr, &lineRect);
            int* ranges = nullptr;
            int count = 0;
            pango_layout_line_get_x_ranges(line, fromByte, toByte, &ranges, &count);
            for (int r = 0; r < count; ++r) {
                double left = x + PANGO_PIXELS(ranges[2 * r]), right = x + PANGO_PIXELS(ranges[2 * r + 1]);
                if (right > left)
                    cairo_rectangle(cr, left, top + PANGO_PIXELS(y0), right - left, PANGO_PIXELS(y1 - y0));
            }
            g_free(ranges);
            bool lastLine = line->start_index + line->length >= int(p.byteOf.back());
            if (markSelected && lastLine) {
                // A selected paragraph mark shows as a small block after the line.
                double right = x + PANGO_PIXELS(lineRect.x + lineRect.width);
                int markWidth = std::max(3, PANGO_PIXELS(y1 - y0) / 3);
                cairo_rectangle(cr, right, top + PANGO_PIXELS(y0), markWidth, PANGO_PIXELS(y1 - y0));
            }
        } while (pango_layout_iter_next_line(iter));
        pango_layout_iter_free(iter);
        cairo_clip(cr);
        SetSource(cr, state.colors.selection);
        cairo_paint(cr);
        cairo_push_group(cr);
        cairo_move_to(cr, x, top);
        pango_cairo_show_layout(cr, l);
        cairo_pattern_t* glyphs = cairo_pop_group(cr);
        SetSource(cr, state.colors.selectedText);
        cairo_mask(cr, glyphs);
        cairo_pattern_destroy(glyphs);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

}  // namespace orvane::textengine
