#include "platform/gfx/Text.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

#include "platform/gfx/TextConfiguration.h"
#include "platform/gfx/TextFontMap.h"
#include "platform/text/Encoding.h"

namespace orvane::gfx {
namespace {

// The process's fontconfig configuration (the system's plus our aliases) and one Pango font map
// over it, made on first use and kept for the life of the process.
struct FontSystem {
    FcConfig* config = nullptr;
    PangoFontMap* map = nullptr;
    PangoContext* context = nullptr;
};

std::recursive_mutex& FontLock() {
    static std::recursive_mutex lock;
    return lock;
}

void SetFontOptions(PangoContext* context, TextAntialias antialias) {
    SetTextFontOptions(context,
                       antialias == TextAntialias::kNone ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_GRAY);
}

FontSystem& Fonts() {
    static FontSystem fonts = [] {
        FontSystem fs;
        // The program's drawing layer is the process's first fontconfig user; the runtime and
        // the text engine, loaded later, find the configuration already made. The program may
        // have started loading it early, on a thread: then it is waited for here.
        fs.config = DrawingFontConfiguration();
        // The map is left on fontconfig's current configuration, which is this one: handing it
        // over explicitly made Pango drop the new map's state, list every family again and start
        // one more thread.
        fs.map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(fs.map), 96.0);
        // The runtime draws what is measured here, with the same fonts and options.
        LendFontMap(fs.map, FontLock());
        fs.context = pango_font_map_create_context(fs.map);
        // Measured with the options text is laid out with: Pango keeps a font set per font and
        // options, and different options made it load and resolve every font a second time.
        SetFontOptions(fs.context, TextAntialias::kGray);
        return fs;
    }();
    return fonts;
}

PangoFontDescription* Describe(const FontSpec& font) {
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, font.family.c_str());
    float size = font.pixelSize > 0 ? font.pixelSize : 1.0f;
    pango_font_description_set_absolute_size(d, double(size) * PANGO_SCALE);
    pango_font_description_set_weight(d, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}

std::vector<std::string> FamiliesOf(FcPattern* pattern) {
    std::vector<std::string> out;
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
        out.emplace_back(reinterpret_cast<const char*>(value));
    }
    return out;
}

// Family names compare as fontconfig compares them: ASCII case and blanks do not count.
std::string FamilyKey(const std::string& name) {
    std::string key;
    for (char c : name) {
        if (c == ' ') continue;
        key.push_back(c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c);
    }
    return key;
}

bool SameFamily(const std::string& a, const std::string& b) {
    return FamilyKey(a) == FamilyKey(b);
}

// The families fontconfig lists for `family` after substitution, and the family it matches.
struct Resolution {
    std::vector<std::string> candidates;  // the asked family and what aliases put before it
    std::vector<std::string> matched;     // every name of the matched font's family
};

Resolution Resolve(std::string_view family) {
    std::lock_guard guard(FontLock());
    // The configuration is loaded once for the process: a family resolves the same every time,
    // and a window asks for the same few families for every control it makes.
    static std::map<std::string, Resolution, std::less<>> resolved;
    if (const auto known = resolved.find(family); known != resolved.end()) return known->second;
    FcConfig* config = Fonts().config;
    std::string name(family);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    Resolution r;
    for (const std::string& f : FamiliesOf(pattern)) {
        r.candidates.push_back(f);
        if (SameFamily(f, name)) break;
    }
    FcResult result;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    if (match) {
        r.matched = FamiliesOf(match);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    resolved.emplace(name, r);
    return r;
}

// Drops mnemonic marks; answers the byte index of the underlined character or -1.
int StripHotkeys(std::string_view in, HotkeyPrefix mode, std::string& out) {
    int underline = -1;
    out.clear();
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '&' && mode != HotkeyPrefix::kNone) {
            if (i + 1 < in.size() && in[i + 1] == '&') {
                out.push_back('&');
                ++i;
                continue;
            }
            if (mode == HotkeyPrefix::kShow && underline < 0 && i + 1 < in.size())
                underline = int(out.size());
            continue;
        }
        out.push_back(in[i]);
    }
    return underline;
}

int Utf8Length(const std::string& s, std::size_t at) {
    std::size_t n = text::Utf8SequenceLength(static_cast<unsigned char>(s[at]));
    return int(std::clamp<std::size_t>(n, 1, s.size() - at));
}

// Where text of a size leaves `room` to spare in its box (room may be negative: it overflows).
float Offset(TextAlign align, float room) {
    return align == TextAlign::kNear ? 0 : (align == TextAlign::kCenter ? room / 2 : room);
}

}  // namespace

bool FontFamilyExists(std::string_view family) {
    if (family.empty()) return false;
    Resolution r = Resolve(family);
    for (const std::string& m : r.matched) {
        for (const std::string& c : r.candidates) {
            if (SameFamily(m, c)) return true;
        }
    }
    return false;
}

std::string ResolvedFamily(std::string_view family) {
    Resolution r = Resolve(family);
    return r.matched.empty() ? std::string() : r.matched.front();
}

FontMetrics MeasureFont(const FontSpec& font) {
    std::lock_guard guard(FontLock());
    // Pango lays out a sample text for every answer; the fonts do not change while the process
    // runs, and a window asks about the same few fonts for each control it makes.
    static std::map<std::tuple<std::string, float, bool, bool>, FontMetrics> measured;
    const auto key = std::make_tuple(font.family, font.pixelSize, font.bold, font.italic);
    if (const auto known = measured.find(key); known != measured.end()) return known->second;
    PangoFontDescription* d = Describe(font);
    PangoFontMetrics* m = pango_context_get_metrics(Fonts().context, d, nullptr);
    FontMetrics out;
    out.ascent = float(pango_font_metrics_get_ascent(m)) / PANGO_SCALE;
    out.descent = float(pango_font_metrics_get_descent(m)) / PANGO_SCALE;
    int height = pango_font_metrics_get_height(m);
    out.lineHeight = height > 0 ? float(height) / PANGO_SCALE : out.ascent + out.descent;
    pango_font_metrics_unref(m);
    pango_font_description_free(d);
    measured.emplace(key, out);
    return out;
}

TextLayout::TextLayout(const FontSpec& font, std::string_view utf8, const TextFormat& format, SizeF box)
    : box_(box), format_(format) {
    std::lock_guard guard(FontLock());
    PangoContext* context = pango_font_map_create_context(Fonts().map);
    SetFontOptions(context, format.antialias);
    layout_ = pango_layout_new(context);
    g_object_unref(context);

    int underline = StripHotkeys(utf8, format.hotkey, shown_);
    pango_layout_set_text(layout_, shown_.c_str(), int(shown_.size()));
    PangoFontDescription* d = Describe(font);
    pango_layout_set_font_description(layout_, d);
    pango_font_description_free(d);

    PangoAttrList* attrs = pango_attr_list_new();
    if (font.underline || font.strikeout) {
        PangoAttribute* a = font.underline ? pango_attr_underline_new(PANGO_UNDERLINE_SINGLE)
                                           : pango_attr_strikethrough_new(TRUE);
        pango_attr_list_insert(attrs, a);
        if (font.underline && font.strikeout)
            pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
    }
    if (underline >= 0 && std::size_t(underline) < shown_.size()) {
        PangoAttribute* a = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
        a->start_index = unsigned(underline);
        a->end_index = unsigned(underline + Utf8Length(shown_, underline));
        pango_attr_list_insert(attrs, a);
    }
    pango_layout_set_attributes(layout_, attrs);
    pango_attr_list_unref(attrs);

    const bool bounded = box.width > 0;
    if (bounded && (!format.noWrap || format.ellipsis)) {
        pango_layout_set_width(layout_, int(box.width * PANGO_SCALE));
        pango_layout_set_alignment(layout_, format.align == TextAlign::kCenter ? PANGO_ALIGN_CENTER
                                            : format.align == TextAlign::kFar  ? PANGO_ALIGN_RIGHT
                                                                               : PANGO_ALIGN_LEFT);
    }
    pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);
    if (format.ellipsis && bounded) {
        pango_layout_set_ellipsize(layout_, PANGO_ELLIPSIZE_END);
        if (format.noWrap) {
            pango_layout_set_height(layout_, -1);  // one line
        } else if (box.height > 0) {
            pango_layout_set_height(layout_, int(box.height * PANGO_SCALE));
        }
    }
}

TextLayout::~TextLayout() {
    if (layout_) {
        std::lock_guard guard(FontLock());
        g_object_unref(layout_);
    }
}

TextLayout::TextLayout(TextLayout&& other) noexcept {
    *this = std::move(other);
}

TextLayout& TextLayout::operator=(TextLayout&& other) noexcept {
    std::swap(layout_, other.layout_);
    std::swap(shown_, other.shown_);
    std::swap(box_, other.box_);
    std::swap(format_, other.format_);
    return *this;
}

SizeF TextLayout::Extents() const {
    std::lock_guard guard(FontLock());
    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    return {float(logical.width) / PANGO_SCALE, float(logical.height) / PANGO_SCALE};
}

RectF TextLayout::TextRect() const {
    std::lock_guard guard(FontLock());
    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    float x = float(logical.x) / PANGO_SCALE, w = float(logical.width) / PANGO_SCALE;
    float h = float(logical.height) / PANGO_SCALE;
    const bool pangoAligned = pango_layout_get_width(layout_) >= 0;
    if (!pangoAligned && box_.width > 0) x += Offset(format_.align, box_.width - w);
    float y = box_.height > 0 ? Offset(format_.lineAlign, box_.height - h) : 0;
    return {x, y, w, h};
}

int TextLayout::LineCount() const {
    std::lock_guard guard(FontLock());
    return pango_layout_get_line_count(layout_);
}

RectF TextLayout::CharRect(std::size_t byteIndex) const {
    RectF origin = TextRect();
    std::lock_guard guard(FontLock());
    PangoRectangle pos;
    pango_layout_index_to_pos(layout_, int(std::min(byteIndex, shown_.size())), &pos);
    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    float dx = origin.x - float(logical.x) / PANGO_SCALE;
    return {dx + float(pos.x) / PANGO_SCALE, origin.y + float(pos.y) / PANGO_SCALE,
            float(pos.width) / PANGO_SCALE, float(pos.height) / PANGO_SCALE};
}

std::size_t TextLayout::IndexAt(PointF p) const {
    RectF origin = TextRect();
    std::lock_guard guard(FontLock());
    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    float dx = origin.x - float(logical.x) / PANGO_SCALE;
    int index = 0, trailing = 0;
    pango_layout_xy_to_index(layout_, int((p.x - dx) * PANGO_SCALE), int((p.y - origin.y) * PANGO_SCALE),
                             &index, &trailing);
    std::size_t at = std::size_t(index);
    for (int i = 0; i < trailing && at < shown_.size(); ++i) at += Utf8Length(shown_, at);
    return at;
}

void TextLayout::Show(cairo_t* cr, double x, double y) const {
    RectF r = TextRect();
    std::lock_guard guard(FontLock());
    PangoRectangle logical;
    pango_layout_get_extents(layout_, nullptr, &logical);
    double dx = r.x - double(logical.x) / PANGO_SCALE;
    cairo_move_to(cr, x + dx, y + r.y);
    pango_cairo_update_layout(cr, layout_);
    pango_cairo_show_layout(cr, layout_);
}

}  // namespace orvane::gfx
