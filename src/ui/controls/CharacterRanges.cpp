/*
 * Measures the box around a run of UTF-16 units by laying out the whole text once as UTF-8 and
 * joining the rects of the characters in the run. ShownIndices maps each UTF-16 unit to its byte
 * index in the laid-out text, so access-key marks and low surrogates drop out of the join.
 * CharacterRangeMeasurer wraps this to measure whole captions.
 */
#include "ui/controls/CharacterRanges.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gfx/Text.h"
#include "platform/text/Encoding.h"
#include "ui/controls/TextDrawing.h"

namespace orvane {

namespace {

// The UTF-8 byte index in the shown text (marks removed) of each UTF-16 unit of `text`; a unit
// that is not shown (a mark, the low half of a pair) gets none.
std::vector<std::optional<std::size_t>> ShownIndices(std::u16string_view text, bool marksRemoved) {
    std::vector<std::optional<std::size_t>> indices(text.size());
    std::size_t shown = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c = text[i];
        // A lone "&" gets no index and adds nothing to the shown count, while "&&" maps its first
        // unit to one shown "&" and skips the second. For u"a&&b": a -> 0, first & -> 1, second &
        // none, b -> 2.
        if (marksRemoved && c == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&') {
                indices[i] = shown;  // "&&" shows one "&"
                ++i;
                shown += 1;
            }
            continue;
        }
        // A high surrogate at the very end of the text has no partner, so it is measured as a
        // single unit. In u"x" followed by an emoji pair: x -> 0, the high half -> 1, the low half
        // gets none, and shown advances by the pair's UTF-8 length.
        const bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size();
        indices[i] = shown;
        const std::u16string_view unit = text.substr(i, pair ? 2 : 1);
        shown += text::Utf16ToUtf8(unit).size();
        if (pair) ++i;
    }
    return indices;
}

}  // namespace

std::optional<gfx::RectF> MeasureCharacterRanges(std::u16string_view text, const FontHandle& font,
                                                 const StringFormat& format, std::int32_t first,
                                                 std::int32_t length, const gfx::RectF& layout) {
    const FontHandle used = FontOrDefault(font);
    // The end is summed as size_t after both values are known to be non-negative, so first +
    // length cannot overflow. An empty range that ends at the text's end still passes.
    if (!used || first < 0 || length < 0 || static_cast<std::size_t>(first) + length > text.size())
        return std::nullopt;
    const gfx::TextFormat textFormat = ToTextFormat(format);
    // Negative layout sizes are clamped to 0 before the layout is built.
    const gfx::SizeF box{std::max(layout.width, 0.0f), std::max(layout.height, 0.0f)};
    const gfx::TextLayout laidOut(used->Description(), text::Utf16ToUtf8(text), textFormat, box);

    gfx::RectF bounds;
    // A range covering the whole text takes the layout's own text rect and skips the per-character
    // join.
    if (first == 0 && static_cast<std::size_t>(length) == text.size()) {
        bounds = laidOut.TextRect();
    } else {
        // Marks are taken out for any hotkey setting but kNone, both when the format hides them
        // and when it underlines the key.
        const auto indices = ShownIndices(text, textFormat.hotkey != gfx::HotkeyPrefix::kNone);
        bool any = false;
        float left = 0, top = 0, right = 0, bottom = 0;
        for (std::int32_t i = first; i < first + length; ++i) {
            if (!indices[i]) continue;
            const gfx::RectF r = laidOut.CharRect(*indices[i]);
            if (!any) {
                left = r.x, top = r.y, right = r.x + r.width, bottom = r.y + r.height;
                any = true;
            } else {
                left = std::min(left, r.x), top = std::min(top, r.y);
                right = std::max(right, r.x + r.width), bottom = std::max(bottom, r.y + r.height);
            }
        }
        // A range made only of marks or low halves has no rect to join and gives an empty rect at
        // the layout's origin.
        bounds = any ? gfx::RectF{left, top, right - left, bottom - top} : gfx::RectF{};
    }
    // The bounds are moved into the layout's coordinates; the 2 extra pixels go on the width only.
    return gfx::RectF{layout.x + bounds.x, layout.y + bounds.y, bounds.width + 2, bounds.height};
}

gfx::SizeF CharacterRangeMeasurer::Measure(std::u16string_view caption, const gfx::RectF& layout) const {
    const std::optional<gfx::RectF> bounds =
        MeasureCharacterRanges(caption, font_, format_, 0, static_cast<std::int32_t>(caption.size()), layout);
    return bounds ? gfx::SizeF{bounds->width, bounds->height} : gfx::SizeF{};
}

}  // namespace orvane
