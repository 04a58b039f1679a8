/*
 * Lays out and paints a Document's paragraphs with Pango and cairo, and answers the geometry
 * questions the text services ask: caret boxes, hit tests, display lines and line tops. Each
 * paragraph starts as a cheap estimate from Unlaid (average character width) and is shaped by
 * LayOut only when Ensure finds it unshaped; Rebuild and Splice shape about kEagerUnits units up
 * front and leave the rest estimated. Place then assigns every paragraph its top, first line
 * number and x from whatever heights are current, and records laidPrefix_, the run of shaped
 * paragraphs from the start, so line numbers are exact only inside that prefix and queries shape
 * further before trusting them. Long unwrapped lines are cut into pieces shaped separately on one
 * baseline, and an edit that replaces one paragraph reuses the pieces it left alone. The caches
 * are changed from const queries, so every query may lay out text and move later paragraphs' tops.
 */
#include "runtime/textengine/TextView.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "runtime/textengine/UrlDetect.h"

namespace orvane::textengine {
namespace {

// 1440 twips to the inch over 96 pixels to the inch gives 15; every twip value from the document
// is scaled by zoom and divided by this.
constexpr int kTwipsPerPixel = 15;  // at 96 DPI

// Lines that do not wrap and are longer than kLongLine units are laid out in pieces of at most
// kPieceMax units, broken after a blank when one stands past kPieceMin.
constexpr std::int32_t kLongLine = 512;
constexpr std::int32_t kPieceMax = 128;
constexpr std::int32_t kPieceMin = 32;
// Rebuilding lays out this many units at once; the rest waits until it is shown or asked about.
constexpr std::int32_t kEagerUnits = 8192;
// The soft line break inside a paragraph.
constexpr char16_t kLineBreak = 0x0B;

// Lets a unique_ptr own a PangoLayout: the layout's reference is dropped when its Piece is
// destroyed.
struct LayoutDeleter {
    void operator()(PangoLayout* l) const { g_object_unref(l); }
};

// Standard UTF-8 encoding in one to four bytes by code point range; for example U+20AC takes the
// three-byte branch and becomes E2 82 AC. Callers pass only valid scalar values, since surrogates
// are replaced before they get here.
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

// Each surrogate unit is encoded on its own as U+FFFD, so a face name holding a pair yields two
// replacement characters; an empty face falls back to the fixed family name.
std::string FaceUtf8(const std::u16string& face) {
    std::string out;
    for (char16_t c : face) AppendUtf8(out, c >= 0xD800 && c <= 0xDFFF ? 0xFFFD : c);
    return out.empty() ? std::string("微软雅黑") : out;
}

// The pixel size is the style's height in twips times zoom over 15, never below 1; for example 240
// twips at zoom 1 gives 16 pixels. The caller owns the returned description and must free it.
PangoFontDescription* Describe(const RunStyle& style, double zoom) {
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, FaceUtf8(style.face).c_str());
    double px = std::max(1.0, double(style.height) * zoom / kTwipsPerPixel);
    pango_font_description_set_absolute_size(d, px * PANGO_SCALE);
    pango_font_description_set_weight(d,
                                      (style.effects & CFE_BOLD) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d,
                                     (style.effects & CFE_ITALIC) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}

// The line height and the average character width of a font, in pixels. Every view's context has
// the same options, so the answer depends on the font map and the font only. Pango lays out a
// sample text for each answer, each field of a window asks again for the same few fonts, and the
// fonts do not change while the process runs: each is measured once.
std::pair<int, int> FontMetricsOf(PangoContext* context, const PangoFontDescription* font) {
    static std::mutex lock;
    static std::map<std::pair<PangoFontMap*, std::string>, std::pair<int, int>> measured;
    char* name = pango_font_description_to_string(font);
    auto key = std::make_pair(pango_context_get_font_map(context), std::string(name));
    g_free(name);
    // The lock is taken only after the key is built, so the string conversion runs outside it; the
    // map is shared by every view in the process.
    std::lock_guard guard(lock);
    if (const auto known = measured.find(key); known != measured.end()) return known->second;
    PangoFontMetrics* fm = pango_context_get_metrics(context, font, nullptr);
    const std::pair<int, int> m{
        PANGO_PIXELS_CEIL(pango_font_metrics_get_ascent(fm) + pango_font_metrics_get_descent(fm)),
        std::max(1, PANGO_PIXELS(pango_font_metrics_get_approximate_char_width(fm)))};
    pango_font_metrics_unref(fm);
    measured.emplace(std::move(key), m);
    return m;
}

// The list takes ownership of the attribute.
void Insert(PangoAttrList* list, PangoAttribute* a, unsigned start, unsigned end) {
    a->start_index = start;
    a->end_index = end;
    // Changed, not inserted: equal neighbours merge, so cutting spans apart shapes nothing differently.
    pango_attr_list_change(list, a);
}

// The colour value holds red in the low byte, then green, then blue; 0x0000FF paints pure red.
void SetSource(cairo_t* cr, std::uint32_t colorref) {
    cairo_set_source_rgb(cr, (colorref & 0xFF) / 255.0, ((colorref >> 8) & 0xFF) / 255.0,
                         ((colorref >> 16) & 0xFF) / 255.0);
}

bool IsHigh(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLow(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Pieces are shaped on their own: a line whose shaping depends on what stands far away (tab
// stops, right-to-left runs reordered across the line, soft breaks) stays one layout.
bool Splittable(std::u16string_view units) {
    for (char16_t c : units) {
        if (c == u'\t' || c == kLineBreak || (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) ||
            (c >= 0xFE70 && c <= 0xFEFF) || c == 0xD802 || c == 0xD803 || c == 0xD83A || c == 0xD83B ||
            c == 0x200F || c == 0x202B || c == 0x202E || c == 0x2067)
            return false;
    }
    return true;
}

// Where the piece starting at `from` ends: after a blank when one is near the maximum, never
// inside a surrogate pair or before a combining mark or after a joiner.
std::int32_t PieceEnd(std::u16string_view units, std::int32_t from, std::int32_t limit) {
    if (limit - from <= kPieceMax) return limit;
    std::int32_t end = from + kPieceMax;
    for (std::int32_t at = end; at > from + kPieceMin; --at) {
        if (units[at - 1] == u' ') return at;
    }
    while (end > from + 1 &&
           (IsLow(units[end]) || units[end - 1] == 0x200D || g_unichar_ismark(gunichar(units[end])) ||
            (units[end] >= 0xFE00 && units[end] <= 0xFE0F)))
        --end;
    return end;
}

// Greedy subtraction of the largest value that fits, stopping once the text reaches 64 characters;
// 14 gives "xiv", and zero or a negative number gives an empty string.
std::string Roman(int n) {
    static const std::pair<int, const char*> kDigits[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    std::string out;
    for (auto [value, digits] : kDigits) {
        for (; n >= value && out.size() < 64; n -= value) out += digits;
    }
    return out;
}

// What stands before a numbered paragraph: a bullet, or its number (1 for the first of a run of
// paragraphs numbered alike) in the paragraph's numbering.
std::string NumberLabel(int numbering, int n) {
    switch (numbering) {
        case PFN_BULLET:
            return "\u2022";
        case PFN_ARABIC:
            return std::to_string(n) + ".";
        case PFN_LCLETTER:
        case PFN_UCLETTER: {
            std::string letters;
            // Letters count in base 26 without a zero digit: 1 is a, 26 is z and 27 is aa, since
            // (27-1)%26 gives a and (27-1)/26 leaves 1, another a.
            for (int k = n; k > 0; k = (k - 1) / 26)
                letters.insert(letters.begin(), char('a' + (k - 1) % 26));
            if (numbering == PFN_UCLETTER)
                for (char& c : letters) c = char(c - 'a' + 'A');
            return letters + ".";
        }
        case PFN_LCROMAN:
        case PFN_UCROMAN: {
            std::string digits = Roman(n);
            if (numbering == PFN_UCROMAN)
                for (char& c : digits) c = char(c - 'a' + 'A');
            return digits + ".";
        }
        default:
            return {};
    }
}

// Spans cover a paragraph end to end: each begins where the previous one ended, so only the end is
// stored.
struct Span {
    std::int32_t end = 0;  // units from the paragraph's start
    RunStyle style;
    bool link = false;
    bool operator==(const Span&) const = default;
};

// How many leading units two paragraphs show alike (text and styles).
std::int32_t CommonPrefix(std::u16string_view a, const std::vector<Span>& as, std::u16string_view b,
                          const std::vector<Span>& bs) {
    auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    std::int32_t same = std::int32_t(ia - a.begin());
    std::int32_t start = 0;
    for (std::size_t i = 0; i < as.size() && i < bs.size() && start < same; ++i) {
        if (as[i].style != bs[i].style || as[i].link != bs[i].link) return start;
        if (as[i].end != bs[i].end) return std::min({same, as[i].end, bs[i].end});
        start = as[i].end;
    }
    return std::min(same, start);
}

// How many trailing units two paragraphs show alike.
std::int32_t CommonSuffix(std::u16string_view a, const std::vector<Span>& as, std::u16string_view b,
                          const std::vector<Span>& bs) {
    auto [ia, ib] = std::mismatch(a.rbegin(), a.rend(), b.rbegin(), b.rend());
    std::int32_t same = std::int32_t(ia - a.rbegin());
    std::int32_t la = std::int32_t(a.size()), lb = std::int32_t(b.size());
    std::int32_t tail = 0;
    for (std::size_t i = as.size(), j = bs.size(); i > 0 && j > 0 && tail < same; --i, --j) {
        const Span &sa = as[i - 1], &sb = bs[j - 1];
        if (sa.style != sb.style || sa.link != sb.link) return tail;
        std::int32_t fromA = la - (i > 1 ? as[i - 2].end : 0), fromB = lb - (j > 1 ? bs[j - 2].end : 0);
        if (fromA != fromB) return std::min({same, fromA, fromB});
        tail = fromA;
    }
    return std::min(same, tail);
}

}  // namespace

// One separately shaped stretch of a paragraph. byteOf maps each unit offset within the piece to a
// byte of its UTF-8 text, with the low half of a surrogate pair sharing its high half's byte; all
// positions stored here are paragraph-relative.
struct TextView::Piece {
    std::unique_ptr<PangoLayout, LayoutDeleter> layout;
    std::int32_t start = 0, end = 0;  // units from the paragraph's start
    std::vector<int> byteOf;          // piece unit -> byte index of the shown text (size: units + 1)
    int x = 0;                        // Pango units from the paragraph's x
    int dy = 0;                       // Pango units down from the paragraph's top (common baseline)
    int width = 0;                    // Pango units

    // Offsets outside the piece clamp to its first or last entry, so a paragraph offset in a
    // neighbouring piece still yields a valid byte.
    int ByteOf(std::int32_t offset) const {
        offset = std::clamp<std::int32_t>(offset - start, 0, std::int32_t(byteOf.size()) - 1);
        return byteOf[offset];
    }
    // lower_bound returns the first unit at or after the byte, so a byte inside a pair maps to the
    // pair's first unit; a byte past the text maps to the piece's end.
    std::int32_t OffsetOf(int byte) const {
        auto it = std::lower_bound(byteOf.begin(), byteOf.end(), byte);
        if (it == byteOf.end()) return end;
        return start + std::int32_t(it - byteOf.begin());
    }
};

// A paragraph's layout state: an estimate until laidOut is set, then its pieces and measured size.
// Sizes, top and indent are pixels; top and firstLine are written only by Place.
struct TextView::Paragraph {
    bool laidOut = false;
    std::vector<Piece> pieces;
    std::u16string units;  // what split pieces show, to find the pieces an edit left alone
    std::vector<Span> spans;
    std::vector<CharRange> links;
    ParaStyle para;
    int indent = 0;  // pixels from the left content edge to the layout
    int x = 0;       // indent plus the alignment offset (no wrapping)
    int top = 0;
    int width = 0;
    int height = 0;
    int lines = 1;
    int firstLine = 0;

    // The last piece starting at or before the offset; an offset before every piece gives the
    // first, so a paragraph must always hold at least one piece.
    const Piece& PieceAt(std::int32_t offset) const {
        auto it = std::upper_bound(pieces.begin(), pieces.end(), offset,
                                   [](std::int32_t v, const Piece& q) { return v < q.start; });
        return it == pieces.begin() ? pieces.front() : *(it - 1);
    }
};

// The font options are set once here; Draw relies on the context never being updated from a
// drawing target.
TextView::TextView(PangoFontMap* fonts) {
    context_ = pango_font_map_create_context(fonts);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
}

// The paragraphs, and with them every layout, are released before the context reference is
// dropped.
TextView::~TextView() {
    paragraphs_.clear();
    g_object_unref(context_);
}

// A per-view linear cache keyed by style in front of the process-wide FontMetricsOf cache; it is
// emptied whenever it passes 64 entries and on Rebuild, because the zoom is part of the measured
// font.
TextView::Metrics TextView::MetricsOf(const RunStyle& style) const {
    for (const auto& [s, m] : metrics_) {
        if (s == style) return m;
    }
    PangoFontDescription* d = Describe(style, config_.zoom);
    const auto [lineHeight, charWidth] = FontMetricsOf(context_, d);
    pango_font_description_free(d);
    const Metrics m{lineHeight, charWidth};
    if (metrics_.size() > 64) metrics_.clear();
    metrics_.emplace_back(style, m);
    return m;
}

// Builds an unshaped paragraph sized by estimate. Example: 100 narrow units in a font averaging 7
// pixels give 700 pixels; with 300 pixels of room it counts 3 lines and 3 line heights. Without
// wrapping the width is capped at 1<<28 so later additions stay within int.
TextView::Paragraph TextView::Unlaid(int index) const {
    const Document& doc = *doc_;
    Paragraph p;
    p.para = config_.rich ? doc.Para(index) : config_.plainPara;
    p.indent = TextIndent(p.para);
    std::int32_t start = doc.ParagraphStart(index), end = doc.ParagraphEnd(index);
    const RunStyle& style =
        config_.rich && !doc.Runs().empty() ? doc.Runs()[doc.RunAt(start).first].style : config_.plainStyle;
    Metrics m = MetricsOf(style);
    // The estimate: every unit as wide as the font's average character, wide scripts twice that.
    long long width = 0;
    const std::u16string& text = doc.Text();
    for (std::int32_t i = start; i < end; ++i) width += text[i] >= 0x1100 && !IsLow(text[i]) ? 2 : 1;
    width *= m.charWidth;
    if (Wraps()) {
        int room = std::max(1, wrapWidth_ - p.indent - std::max(0, Px(p.para.rightIndent)));
        p.lines = std::max(1, int((width + room - 1) / room));
        p.width = int(std::min<long long>(width, room));
    } else {
        p.lines = 1;
        p.width = int(std::min<long long>(width, 1 << 28));
    }
    p.height = p.lines * m.lineHeight;
    return p;
}

// Shapes paragraph `index` and stores it in place of the estimate. When `old` is the paragraph an
// edit replaced, pieces outside the changed units are moved from it instead of being shaped again.
// Clearing placed_ makes the next query run Place, since the height may have changed from the
// estimate.
void TextView::LayOut(int index, Paragraph* old) const {
    const Document& doc = *doc_;
    const ViewConfig& config = config_;
    Paragraph p;
    p.laidOut = true;
    p.para = config.rich ? doc.Para(index) : config.plainPara;
    std::int32_t start = doc.ParagraphStart(index), end = doc.ParagraphEnd(index);
    std::u16string_view units(doc.Text().data() + start, std::size_t(end - start));
    std::int32_t length = std::int32_t(units.size());

    // No links are detected while a password character hides the text.
    if (config.detectUrls && config.passwordChar == 0) p.links = FindUrls(units);
    // The spans: runs of one style, cut where links start and end.
    auto addSpan = [&](std::int32_t to, const RunStyle& style) {
        std::int32_t from = p.spans.empty() ? 0 : p.spans.back().end;
        for (const CharRange& r : p.links) {
            if (r.cpMax <= from || r.cpMin >= to) continue;
            if (r.cpMin > from) p.spans.push_back({r.cpMin, style, false});
            p.spans.push_back({std::min(r.cpMax, to), style, true});
            from = std::min(r.cpMax, to);
        }
        if (from < to) p.spans.push_back({to, style, false});
    };
    if (config.rich) {
        auto [run, at] = doc.RunAt(start);
        const std::vector<Run>& runs = doc.Runs();
        for (; run < runs.size() && at < end; ++run) {
            std::int32_t to = std::min(at + runs[run].length, end);
            if (to > start) addSpan(to - start, runs[run].style);
            at += runs[run].length;
        }
    }
    // Text after the last run, or all of it when not rich, takes the plain style.
    if (p.spans.empty() ? length > 0 : p.spans.back().end < length) addSpan(length, config.plainStyle);

    bool wraps = Wraps();
    int offset = Px(p.para.offset);
    int rightIndent = Px(p.para.rightIndent);
    p.indent = TextIndent(p.para);
    // A numbered paragraph's lines all start after its number, which stands at the start indent.
    int hang = p.para.numbering != 0 ? 0 : offset;

    // Shapes units [from, to) of the paragraph: builds the shown UTF-8 text and byteOf, applies
    // the span attributes clipped to the piece, and sets wrapping when the view wraps.
    auto makePiece = [&](std::int32_t from, std::int32_t to) {
        Piece q;
        q.start = from;
        q.end = to;
        std::string shown;
        shown.reserve(std::size_t(to - from) * 3);
        q.byteOf.resize(std::size_t(to - from) + 1);
        for (std::int32_t i = from; i < to; ++i) {
            q.byteOf[i - from] = int(shown.size());
            char32_t c = units[i];
            // A complete pair becomes one code point; a lone surrogate cannot be encoded and is
            // shown as U+FFFD.
            bool pair = IsHigh(units[i]) && i + 1 < to && IsLow(units[i + 1]);
            if (pair)
                c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            else if (c >= 0xD800 && c <= 0xDFFF)
                c = 0xFFFD;
            else if (c == kLineBreak && config.multiline)
                c = 0x2028;  // Pango's own line separator: a new line inside the paragraph
            else if ((c < 0x20 && c != u'\t') || c == 0x2028 || c == 0x2029 || c == 0x85)
                c = u' ';  // no other breaks inside a paragraph
            // The mask replaces each shown character, once per surrogate pair, so byte positions
            // still follow units through byteOf.
            if (config.passwordChar != 0) c = config.passwordChar;
            AppendUtf8(shown, c);
            if (pair) {
                ++i;
                // The pair's second unit takes the same byte as its first, keeping byteOf
                // non-decreasing for OffsetOf.
                q.byteOf[i - from] = q.byteOf[i - from - 1];
            }
        }
        q.byteOf[std::size_t(to - from)] = int(shown.size());
        q.layout.reset(pango_layout_new(context_));
        PangoLayout* l = q.layout.get();
        pango_layout_set_text(l, shown.data(), int(shown.size()));
        // The plain style is the layout's default font; rich spans override it with their own font
        // attributes.
        PangoFontDescription* base = Describe(config.plainStyle, config.zoom);
        pango_layout_set_font_description(l, base);
        pango_font_description_free(base);

        PangoAttrList* attrs = pango_attr_list_new();
        std::int32_t spanStart = 0;
        for (const Span& s : p.spans) {
            std::int32_t a = std::max(spanStart, from), b = std::min(s.end, to);
            spanStart = s.end;
            if (a >= b) continue;
            // Pango attributes are placed by byte, so span bounds go through byteOf.
            unsigned fromByte = unsigned(q.byteOf[a - from]), toByte = unsigned(q.byteOf[b - from]);
            if (config.rich) {
                PangoFontDescription* d = Describe(s.style, config.zoom);
                Insert(attrs, pango_attr_font_desc_new(d), fromByte, toByte);
                pango_font_description_free(d);
                if (s.style.offset != 0)
                    Insert(
                        attrs,
                        pango_attr_rise_new(int(s.style.offset * config.zoom * PANGO_SCALE / kTwipsPerPixel)),
                        fromByte, toByte);
                if (!(s.style.effects & CFE_AUTOCOLOR)) {
                    std::uint32_t c = s.style.color;
                    // Each 8-bit channel times 257 fills Pango's 16-bit range exactly: 0xFF
                    // becomes 0xFFFF.
                    Insert(
                        attrs,
                        pango_attr_foreground_new(guint16((c & 0xFF) * 257), guint16(((c >> 8) & 0xFF) * 257),
                                                  guint16(((c >> 16) & 0xFF) * 257)),
                        fromByte, toByte);
                }
            }
            if (s.link || (s.style.effects & (CFE_UNDERLINE | CFE_LINK)))
                Insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), fromByte, toByte);
            if (s.style.effects & CFE_STRIKEOUT)
                Insert(attrs, pango_attr_strikethrough_new(TRUE), fromByte, toByte);
            if (s.link) Insert(attrs, pango_attr_foreground_new(0, 0, 0xFFFF), fromByte, toByte);
        }
        pango_layout_set_attributes(l, attrs);
        pango_attr_list_unref(attrs);

        if (wraps) {
            // The wrap width is the wrap width less the start and right indents, at least one
            // pixel.
            pango_layout_set_width(
                l, std::max(1, wrapWidth_ - p.indent - std::max(0, rightIndent)) * PANGO_SCALE);
            pango_layout_set_wrap(l, PANGO_WRAP_WORD_CHAR);
            // A negative indent moves the first line left of the others by `hang`, the hanging
            // offset.
            pango_layout_set_indent(l, -hang * PANGO_SCALE);
            pango_layout_set_alignment(l, p.para.alignment == PFA_CENTER  ? PANGO_ALIGN_CENTER
                                          : p.para.alignment == PFA_RIGHT ? PANGO_ALIGN_RIGHT
                                                                          : PANGO_ALIGN_LEFT);
        }
        return q;
    };

    // One layout when the view wraps, the line is short or its shaping depends on distant text;
    // otherwise the paragraph is cut into pieces placed side by side.
    if (wraps || length <= kLongLine || !Splittable(units)) {
        p.pieces.push_back(makePiece(0, length));
        PangoRectangle logical;
        pango_layout_get_pixel_extents(p.pieces.front().layout.get(), nullptr, &logical);
        p.width = logical.x + logical.width;
        p.height = logical.height;
        p.lines = pango_layout_get_line_count(p.pieces.front().layout.get());
    } else {
        std::vector<Piece> tail;
        std::int32_t from = 0, until = length;
        if (old && old->laidOut && old->pieces.size() > 1) {
            // An edit shapes again only the pieces it touched.
            std::int32_t oldLength = std::int32_t(old->units.size());
            // `same` units at the front and `sameTail` at the back match the previous text;
            // sameTail is capped so the two never overlap within the shorter text.
            std::int32_t same = CommonPrefix(old->units, old->spans, units, p.spans);
            std::int32_t sameTail = std::min(CommonSuffix(old->units, old->spans, units, p.spans),
                                             std::min(oldLength, length) - same);
            std::size_t kept = 0;
            // Leading pieces that end before the first changed unit are moved over unchanged.
            while (kept < old->pieces.size() && old->pieces[kept].end < same) {
                from = old->pieces[kept].end;
                p.pieces.push_back(std::move(old->pieces[kept++]));
            }
            std::size_t firstTail = old->pieces.size();
            while (firstTail > kept && old->pieces[firstTail - 1].start > oldLength - sameTail) --firstTail;
            for (std::size_t k = firstTail; k < old->pieces.size(); ++k) {
                Piece& q = old->pieces[k];
                q.start += length - oldLength;
                q.end += length - oldLength;
                tail.push_back(std::move(q));
            }
            if (!tail.empty()) until = tail.front().start;
        }
        // Only the units between the kept front and the kept tail are shaped anew.
        while (from < until) {
            std::int32_t to = PieceEnd(units, from, until);
            p.pieces.push_back(makePiece(from, to));
            from = to;
        }
        for (Piece& q : tail) p.pieces.push_back(std::move(q));
        // Side by side on one baseline.
        int ascent = 0, descent = 0, x = 0;
        for (Piece& q : p.pieces) {
            PangoRectangle logical;
            pango_layout_get_extents(q.layout.get(), nullptr, &logical);
            int baseline = pango_layout_get_baseline(q.layout.get());
            ascent = std::max(ascent, baseline);
            descent = std::max(descent, logical.height - baseline);
            q.x = x;
            q.width = logical.width;
            x += logical.width;
        }
        for (Piece& q : p.pieces) q.dy = ascent - pango_layout_get_baseline(q.layout.get());
        p.width = PANGO_PIXELS_CEIL(x);
        p.height = PANGO_PIXELS_CEIL(ascent + descent);
        p.lines = 1;
        // Only split paragraphs keep their units, since only they are compared on the next edit.
        p.units.assign(units);
    }
    paragraphs_[index] = std::move(p);
    placed_ = false;
}

void TextView::Ensure(int index) const {
    if (!paragraphs_[index].laidOut) LayOut(index, nullptr);
}

// Shapes paragraphs from `first` until `units` is spent, the first one always; each paragraph
// costs its length plus one for its mark.
void TextView::LayOutEagerly(int first, int count, std::int32_t units) const {
    for (int i = first; i < first + count && i < int(paragraphs_.size()); ++i) {
        if (i > first && units <= 0) break;
        Ensure(i);
        units -= doc_->ParagraphEnd(i) - doc_->ParagraphStart(i) + 1;
    }
}

// Pixels from the content edge to the text. A numbered paragraph adds its offset, or half again
// the plain font's height when the offset is not positive: 200 twips at zoom 1 gives 13 pixels and
// then 19.
int TextView::TextIndent(const ParaStyle& para) const {
    int start = std::max(0, Px(para.startIndent));
    if (para.numbering == 0) return start;
    // Without an offset the number still needs room: a font height and a half.
    int offset = Px(para.offset);
    return start + (offset > 0 ? offset : int(Px(config_.plainStyle.height) * 3 / 2));
}

// Truncates toward zero, so small twip values can round to 0 pixels.
int TextView::Px(std::int32_t twips) const {
    return int(double(twips) * config_.zoom / kTwipsPerPixel);
}

// Discards all layout and metrics and starts again from estimates, shaping only the first
// kEagerUnits units.
void TextView::Rebuild(const Document& doc, const ViewConfig& config) {
    doc_ = &doc;
    config_ = config;
    metrics_.clear();
    paragraphs_.clear();
    paragraphs_.reserve(doc.ParagraphCount());
    for (int i = 0; i < doc.ParagraphCount(); ++i) paragraphs_.push_back(Unlaid(i));
    placed_ = false;
    LayOutEagerly(0, doc.ParagraphCount(), kEagerUnits);
}

// Replaces the paragraphs an edit removed with estimates for the ones it inserted. Any mismatch
// (another document, another config, or counts that do not agree with the document) falls back to
// Rebuild. When exactly one paragraph is replaced, the old one is kept so LayOut can reuse its
// pieces.
void TextView::Splice(const Document& doc, const ViewConfig& config, const ParagraphChange& change) {
    if (doc_ != &doc || !(config_ == config) ||
        int(paragraphs_.size()) + change.inserted - change.removed != doc.ParagraphCount() ||
        change.first + change.removed > int(paragraphs_.size())) {
        Rebuild(doc, config);
        return;
    }
    std::optional<Paragraph> old;
    if (change.removed == 1 && change.inserted == 1) old = std::move(paragraphs_[change.first]);
    auto at = paragraphs_.begin() + change.first;
    paragraphs_.erase(at, at + change.removed);
    std::vector<Paragraph> fresh;
    fresh.reserve(std::size_t(change.inserted));
    for (int i = 0; i < change.inserted; ++i) fresh.push_back(Unlaid(change.first + i));
    paragraphs_.insert(paragraphs_.begin() + change.first, std::make_move_iterator(fresh.begin()),
                       std::make_move_iterator(fresh.end()));
    placed_ = false;
    if (old) LayOut(change.first, &*old);
    LayOutEagerly(change.first, change.inserted, kEagerUnits);
}

// Stacks paragraphs top to bottom using current heights, estimates included, so tops below an
// unshaped paragraph move once it is shaped. Runs at most once between layout changes, guarded by
// placed_.
void TextView::Place() const {
    if (placed_) return;
    int y = 0, line = 0, width = 0;
    bool wraps = Wraps();
    for (Paragraph& p : paragraphs_) {
        p.top = y;
        p.firstLine = line;
        p.x = p.indent;
        if (!wraps) {
            // Without wrapping, alignment shifts the whole paragraph within alignWidth_; when it
            // wraps, Pango aligns each line instead.
            int room = alignWidth_ - p.indent - std::max(0, Px(p.para.rightIndent)) - p.width;
            // Centred and right-aligned lines that overflow start at the left edge instead.
            if (room > 0 && p.para.alignment == PFA_CENTER) p.x += room / 2;
            if (room > 0 && p.para.alignment == PFA_RIGHT) p.x += room;
        }
        y += p.height;
        line += p.lines;
        width = std::max(width, p.indent + p.width);
    }
    laidPrefix_ = 0;
    while (laidPrefix_ < int(paragraphs_.size()) && paragraphs_[laidPrefix_].laidOut) ++laidPrefix_;
    contentHeight_ = y;
    contentWidth_ = width;
    lineTotal_ = line;
    placed_ = true;
}

const TextView::Paragraph& TextView::At(int index) const {
    Ensure(index);
    Place();
    return paragraphs_[index];
}

int TextView::ContentWidth() const {
    Place();
    return contentWidth_;
}

int TextView::ContentHeight() const {
    Place();
    return contentHeight_;
}

// The last paragraph whose top is at or above y; y above the first paragraph gives 0.
int TextView::ParagraphAtY(int y) const {
    Place();
    if (paragraphs_.empty()) return 0;
    auto it = std::upper_bound(paragraphs_.begin(), paragraphs_.end(), y,
                               [](int v, const Paragraph& p) { return v < p.top; });
    return std::max(0, int(it - paragraphs_.begin()) - 1);
}

// Shaping a paragraph can change its height and so which paragraph covers y; the loop repeats
// until the paragraph found is shaped. Each pass shapes one more paragraph, so it ends.
int TextView::LaidOutParagraphAtY(int y) const {
    for (;;) {
        int index = ParagraphAtY(y);
        if (paragraphs_.empty() || paragraphs_[index].laidOut) return index;
        Ensure(index);
    }
}

// Shapes every paragraph from laidPrefix_ through index so line numbers up to it are exact, then
// places again.
void TextView::LayOutThrough(int index) const {
    Place();
    for (int i = laidPrefix_; i <= index && i < int(paragraphs_.size()); ++i) Ensure(i);
    Place();
}

// Below the shaped prefix, firstLine values are exact and a binary search finds the paragraph.
// Beyond it, paragraphs are shaped one by one while their lines are counted. Returns -1 for
// negative lines and for lines past the last.
int TextView::ParagraphOfLine(int line) const {
    Place();
    if (line < 0 || paragraphs_.empty()) return -1;
    int known = laidPrefix_;
    int lines = known > 0 ? paragraphs_[known - 1].firstLine + paragraphs_[known - 1].lines : 0;
    if (line >= lines) {
        for (int i = known; i < int(paragraphs_.size()); ++i) {
            Ensure(i);
            lines += paragraphs_[i].lines;
            if (line < lines) {
                Place();
                return i;
            }
        }
        Place();
        return -1;
    }
    auto it = std::upper_bound(paragraphs_.begin(), paragraphs_.begin() + known, line,
                               [](int v, const Paragraph& p) { return v < p.firstLine; });
    return int(it - paragraphs_.begin()) - 1;
}

// The caret box at cp, in content pixels relative to the view's top left; cp past the last
// paragraph is taken in the last.
CaretBox TextView::CaretAt(const Document& doc, std::int32_t cp) const {
    if (paragraphs_.empty()) return {};
    int index = std::min(doc.ParagraphOf(cp), int(paragraphs_.size()) - 1);
    const Paragraph& p = At(index);
    std::int32_t offset = cp - doc.ParagraphStart(index);
    const Piece& q = p.PieceAt(offset);
    PangoRectangle strong;
    pango_layout_get_cursor_pos(q.layout.get(), q.ByteOf(offset), &strong, nullptr);
    return {p.x + PANGO_PIXELS(q.x + strong.x), p.top + PANGO_PIXELS(q.dy + strong.y),
            PANGO_PIXELS(strong.height)};
}

// Maps content pixels to a position. y above the content gives 0; y below is clamped to the last
// paragraph's bottom line. The piece is the last one starting at or left of x. Pango's trailing
// count then moves the result past whole characters, two units for a surrogate pair, never past
// the paragraph's end.
std::int32_t TextView::HitTest(const Document& doc, int x, int y) const {
    if (paragraphs_.empty()) return 0;
    if (y < 0) return 0;
    int index = LaidOutParagraphAtY(std::min(y, ContentHeight() - 1));
    const Paragraph& p = At(index);
    y = std::min(y, p.top + p.height - 1);
    int px = (x - p.x) * PANGO_SCALE;
    auto it =
        std::upper_bound(p.pieces.begin(), p.pieces.end(), px, [](int v, const Piece& q) { return v < q.x; });
    const Piece& q = it == p.pieces.begin() ? p.pieces.front() : *(it - 1);
    int byte = 0, trailing = 0;
    pango_layout_xy_to_index(q.layout.get(), px - q.x, (y - p.top) * PANGO_SCALE - q.dy, &byte, &trailing);
    std::int32_t offset = q.OffsetOf(byte);
    std::int32_t start = doc.ParagraphStart(index), end = doc.ParagraphEnd(index);
    const std::u16string& text = doc.Text();
    for (int t = 0; t < trailing && start + offset < end; ++t) {
        char16_t c = text[start + offset];
        offset += (IsHigh(c) && start + offset + 1 < end) ? 2 : 1;
    }
    return std::min(start + offset, end);
}

// Link ranges are stored per paragraph, so the paragraph is shaped first; the range returned is in
// document positions and covers [cpMin, cpMax).
bool TextView::LinkAt(const Document& doc, std::int32_t cp, CharRange* range) const {
    if (paragraphs_.empty()) return false;
    int index = std::min(doc.ParagraphOf(cp), int(paragraphs_.size()) - 1);
    std::int32_t start = doc.ParagraphStart(index);
    for (const CharRange& r : At(index).links) {
        if (cp - start >= r.cpMin && cp - start < r.cpMax) {
            *range = {start + r.cpMin, start + r.cpMax};
            return true;
        }
    }
    return false;
}

// Shapes every paragraph, since the total counts wrapped lines.
int TextView::LineCount() const {
    LayOutThrough(int(paragraphs_.size()) - 1);
    return lineTotal_;
}

bool TextView::HasLine(int line) const {
    return ParagraphOfLine(line) >= 0;
}

// The average line height over shaped paragraphs only, at least 1; 16 pixels before anything is
// shaped.
int TextView::LineHeight() const {
    long long height = 0, lines = 0;
    for (const Paragraph& p : paragraphs_) {
        if (!p.laidOut) continue;
        height += p.height;
        lines += p.lines;
    }
    return lines > 0 ? std::max(1, int(height / lines)) : 16;
}

// A split paragraph is one display line; otherwise Pango gives the line within the paragraph's
// single layout.
int TextView::LineOf(const Document& doc, std::int32_t cp) const {
    if (paragraphs_.empty()) return 0;
    int index = std::min(doc.ParagraphOf(cp), int(paragraphs_.size()) - 1);
    LayOutThrough(index);
    const Paragraph& p = paragraphs_[index];
    if (p.pieces.size() > 1) return p.firstLine;
    int line = 0, x = 0;
    pango_layout_index_to_line_x(p.pieces.front().layout.get(),
                                 p.pieces.front().ByteOf(cp - doc.ParagraphStart(index)), FALSE, &line, &x);
    return p.firstLine + std::max(0, line);
}

// The paragraph of a display line, or of the last line when there is no such line.
int TextView::ParagraphOfLineOrLast(int* line) const {
    // Negative lines are taken as 0; past the last line, *line becomes the last line's number.
    int index = ParagraphOfLine(std::max(0, *line));
    if (index < 0) {
        *line = LineCount() - 1;
        index = int(paragraphs_.size()) - 1;
    }
    return index;
}

// Past the last line this gives the start of the last display line.
std::int32_t TextView::LineStart(const Document& doc, int line) const {
    if (paragraphs_.empty()) return 0;
    line = std::max(0, line);
    int index = ParagraphOfLineOrLast(&line);
    const Paragraph& p = paragraphs_[index];
    if (p.pieces.size() > 1) return doc.ParagraphStart(index);
    const Piece& q = p.pieces.front();
    PangoLayoutLine* l = pango_layout_get_line_readonly(q.layout.get(), line - p.firstLine);
    return doc.ParagraphStart(index) + (l ? q.OffsetOf(l->start_index) : 0);
}

std::int32_t TextView::LineLength(const Document& doc, int line) const {
    if (paragraphs_.empty() || line < 0) return 0;
    int index = ParagraphOfLine(line);
    if (index < 0) return 0;
    const Paragraph& p = paragraphs_[index];
    // A split paragraph is a single display line, so its length is the whole paragraph's.
    if (p.pieces.size() > 1) return doc.ParagraphEnd(index) - doc.ParagraphStart(index);
    const Piece& q = p.pieces.front();
    PangoLayoutLine* l = pango_layout_get_line_readonly(q.layout.get(), line - p.firstLine);
    if (!l) return 0;
    // Measured from the line's byte range converted back to units, so a surrogate pair counts as
    // 2.
    return q.OffsetOf(l->start_index + l->length) - q.OffsetOf(l->start_index);
}

int TextView::LineTop(int line) const {
    if (paragraphs_.empty()) return 0;
    line = std::max(0, line);
    const Paragraph& p = paragraphs_[ParagraphOfLineOrLast(&line)];
    // A paragraph's first line and a split paragraph's only line start at the paragraph's top;
    // otherwise the layout's iterator is advanced to the line.
    if (line == p.firstLine || p.pieces.size() > 1) return p.top;
    PangoLayoutIter* iter = pango_layout_get_iter(p.pieces.front().layout.get());
    for (int i = p.firstLine; i < line; ++i) pango_layout_iter_next_line(iter);
    int y0 = 0, y1 = 0;
    pango_layout_iter_get_line_yrange(iter, &y0, &y1);
    pango_layout_iter_free(iter);
    return p.top + PANGO_PIXELS(y0);
}

// Shapes paragraphs until the one at y lies inside the shaped prefix, so its first line number is
// exact. y at or above 0 gives 0 and y at or past the content's bottom gives the last line.
int TextView::LineAtY(int y) const {
    if (paragraphs_.empty() || y <= 0) return 0;
    int index = 0;
    for (;;) {
        index = ParagraphAtY(y);
        if (index < laidPrefix_) break;
        LayOutThrough(index);
    }
    if (y >= contentHeight_) return lineTotal_ - 1;
    const Paragraph& p = paragraphs_[index];
    if (p.pieces.size() > 1) return p.firstLine;
    PangoLayout* l = p.pieces.front().layout.get();
    int line = 0, x = 0;
    int byte = 0, trailing = 0;
    pango_layout_xy_to_index(l, 0, (y - p.top) * PANGO_SCALE, &byte, &trailing);
    pango_layout_index_to_line_x(l, byte, FALSE, &line, &x);
    return p.firstLine + std::max(0, line);
}

// The top of the display line holding y; the loop stops at the first line whose bottom lies below
// y, or at the last line.
int TextView::LineTopAtY(int y) const {
    if (paragraphs_.empty() || y <= 0) return 0;
    const Paragraph& p = At(LaidOutParagraphAtY(std::min(y, ContentHeight() - 1)));
    int local = std::min(y, p.top + p.height - 1) - p.top;
    if (p.pieces.size() > 1) return p.top;
    PangoLayoutIter* iter = pango_layout_get_iter(p.pieces.front().layout.get());
    int y0 = 0, y1 = 0;
    do {
        pango_layout_iter_get_line_yrange(iter, &y0, &y1);
    } while (PANGO_PIXELS(y1) <= local && pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    return p.top + PANGO_PIXELS(y0);
}

// A vertical band of content running from paragraph first's top to last's bottom, or to the far
// bottom when last is negative or out of range; first is clamped into range.
Rect TextView::ParagraphBand(int first, int last) const {
    // Bands span every column: what the host paints is clipped to its client rectangle anyway.
    constexpr int kFar = 1 << 28;
    if (paragraphs_.empty()) return {-kFar, 0, kFar, kFar};
    Place();
    first = std::clamp(first, 0, int(paragraphs_.size()) - 1);
    int bottom =
        last < 0 || last >= int(paragraphs_.size()) ? kFar : paragraphs_[last].top + paragraphs_[last].height;
    return {-kFar, paragraphs_[first].top, kFar, bottom};
}

// Paints the paragraphs that meet the clip in three passes each: the text, the number label, then
// the selection background with the glyphs drawn again in the selected-text colour through a mask.
// Coordinates are content pixels shifted by the state's origin.
void TextView::Draw(cairo_t* cr, const Document& doc, const DrawState& state) const {
    if (paragraphs_.empty() || state.clip.right <= state.clip.left || state.clip.bottom <= state.clip.top)
        return;
    cairo_save(cr);
    cairo_rectangle(cr, state.clip.left, state.clip.top, state.clip.right - state.clip.left,
                    state.clip.bottom - state.clip.top);
    cairo_clip(cr);
    // The context keeps the options it was made with: bringing it up to date from the target
    // marks every layout changed, and the engine draws on pixels 1:1 at 96 DPI anyway.
    int first = LaidOutParagraphAtY(state.clip.top - state.originY);
    for (int i = first; i < int(paragraphs_.size()); ++i) {
        const Paragraph& p = At(i);
        int top = state.originY + p.top;
        if (top >= state.clip.bottom) break;
        if (top + p.height <= state.clip.top) continue;
        double x = state.originX + p.x;
        // Pieces outside the clip are not drawn; a glyph may overhang its piece by about a line.
        std::vector<const Piece*> shown;
        for (const Piece& q : p.pieces) {
            double left = x + double(q.x) / PANGO_SCALE, right = left + double(q.width) / PANGO_SCALE;
            // A single piece is always drawn; split pieces are kept when they come within a
            // paragraph's height of the clip.
            if (p.pieces.size() == 1 ||
                (right + p.height > state.clip.left && left - p.height < state.clip.right))
                shown.push_back(&q);
        }
        auto show = [&] {
            for (const Piece* q : shown) {
                cairo_move_to(cr, x + double(q->x) / PANGO_SCALE, top + double(q->dy) / PANGO_SCALE);
                pango_cairo_show_layout(cr, q->layout.get());
            }
        };
        SetSource(cr, state.colors.text);
        show();
        if (p.para.numbering != 0) {
            // n counts back over the directly preceding paragraphs with the same numbering, so the
            // third paragraph of a run shows 3.
            int n = 1;
            while (i - n >= 0 && paragraphs_[i - n].para.numbering == p.para.numbering) ++n;
            std::string label = NumberLabel(p.para.numbering, n);
            PangoLayout* l = p.pieces.front().layout.get();
            PangoLayout* number = pango_layout_new(context_);
            pango_layout_set_text(number, label.data(), int(label.size()));
            pango_layout_set_font_description(number, pango_layout_get_font_description(l));
            // The label starts at the paragraph's start indent, left of the text by the room the
            // numbering reserves.
            cairo_move_to(cr, x - (p.indent - std::max(0, Px(p.para.startIndent))),
                          top + double(p.pieces.front().dy) / PANGO_SCALE);
            pango_cairo_show_layout(cr, number);
            g_object_unref(number);
        }

        // The selected part: its background, then the glyphs again in the selected-text colour.
        std::int32_t start = doc.ParagraphStart(i), end = doc.ParagraphEnd(i);
        std::int32_t from = std::max(state.selection.cpMin, start), to = std::min(state.selection.cpMax, end);
        // The paragraph mark counts as selected when the selection starts at or before the
        // paragraph's end and runs past it; the last paragraph has no mark to show.
        bool markSelected =
            state.selection.cpMin <= end && state.selection.cpMax > end && i + 1 < int(paragraphs_.size());
        if (from > to || (from == to && !markSelected)) continue;
        cairo_save(cr);
        cairo_new_path(cr);
        for (const Piece* q : shown) {
            std::int32_t a = std::max(from - start, q->start), b = std::min(to - start, q->end);
            bool lastPiece = q == &p.pieces.back();
            // Each piece contributes only the selected units it holds; an empty range is kept only
            // on the last piece, to draw the mark.
            if (a > b || (a == b && !(markSelected && lastPiece))) continue;
            int fromByte = q->ByteOf(a), toByte = q->ByteOf(b);
            double qx = x + double(q->x) / PANGO_SCALE;
            int qy = top + PANGO_PIXELS(q->dy);
            PangoLayoutIter* iter = pango_layout_get_iter(q->layout.get());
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
                    double left = qx + PANGO_PIXELS(ranges[2 * r]),
                           right = qx + PANGO_PIXELS(ranges[2 * r + 1]);
                    if (right > left)
                        cairo_rectangle(cr, left, qy + PANGO_PIXELS(y0), right - left, PANGO_PIXELS(y1 - y0));
                }
                g_free(ranges);
                // A line is the last one when it reaches the end of the piece's text.
                bool lastLine = line->start_index + line->length >= int(q->byteOf.back());
                if (markSelected && lastPiece && lastLine) {
                    // A selected paragraph mark shows as a small block after the line.
                    double right = qx + PANGO_PIXELS(lineRect.x + lineRect.width);
                    int markWidth = std::max(3, PANGO_PIXELS(y1 - y0) / 3);
                    cairo_rectangle(cr, right, qy + PANGO_PIXELS(y0), markWidth, PANGO_PIXELS(y1 - y0));
                }
            } while (pango_layout_iter_next_line(iter));
            pango_layout_iter_free(iter);
        }
        // The rectangles become the clip, so the paint and the masked glyphs reach only the
        // selected area.
        cairo_clip(cr);
        SetSource(cr, state.colors.selection);
        cairo_paint(cr);
        cairo_push_group(cr);
        show();
        cairo_pattern_t* glyphs = cairo_pop_group(cr);
        SetSource(cr, state.colors.selectedText);
        cairo_mask(cr, glyphs);
        cairo_pattern_destroy(glyphs);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

}  // namespace orvane::textengine
