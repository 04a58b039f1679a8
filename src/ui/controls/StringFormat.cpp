/*
 * Converts the plain StringFormat value into the drawing layer's TextFormat and the runtime's
 * OrvStringFormat. Alignment codes are mapped the same way for both directions.
 */
#include "ui/controls/StringFormat.h"

namespace orvane {

namespace {

// Any value other than 1 or 2, including out-of-range ones, maps to near.
gfx::TextAlign AlignOf(std::int32_t value) {
    switch (value) {
        case 1:
            return gfx::TextAlign::kCenter;
        case 2:
            return gfx::TextAlign::kFar;
        default:
            return gfx::TextAlign::kNear;
    }
}

}  // namespace

StringFormat CreateStringFormat(std::int32_t flags, std::int32_t language) {
    // Only flags and language are set; trimming keeps its default of 1.
    return StringFormat{.flags = flags, .language = language};
}

gfx::TextFormat ToTextFormat(const StringFormat& format) {
    gfx::TextFormat text;
    text.align = AlignOf(format.alignment);
    text.lineAlign = AlignOf(format.lineAlignment);
    text.noWrap = (format.flags & kFormatNoWrap) != 0;
    // Only the ellipsis trimmings (3–5) carry over; character and word trimming give no ellipsis.
    text.ellipsis = format.trimming >= 3 && format.trimming <= 5;
    text.hotkey = format.hotkeyPrefix == 1   ? gfx::HotkeyPrefix::kShow
                  : format.hotkeyPrefix == 2 ? gfx::HotkeyPrefix::kHide
                                             : gfx::HotkeyPrefix::kNone;
    return text;
}

OrvStringFormat ToRuntimeFormat(const StringFormat& format) {
    // Fields are passed in order, and language is not among them.
    return OrvStringFormat{format.flags, format.alignment, format.lineAlignment, format.trimming,
                           format.hotkeyPrefix};
}

}  // namespace orvane
