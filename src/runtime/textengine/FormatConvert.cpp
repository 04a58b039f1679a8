/*
 * Converts between the host's format records and the engine's run and paragraph styles, in both
 * directions. The Apply functions take a base style by value and overwrite only the members whose
 * mask bits are set, clamping sizes, offsets and indents into fixed ranges on the way in. The To
 * functions fill a record from every member and set the full mask. A record made by a To function
 * and fed back through the matching Apply function therefore reproduces the style, except for
 * clamping and face names cut to 31 units.
 */
#include "runtime/textengine/FormatConvert.h"

#include <algorithm>

namespace orvane::textengine {

RunStyle ApplyCharFormat(RunStyle base, const CharFormat& format) {
    std::uint32_t mask = format.dwMask;
    // Only the effect bits named in the mask change. With mask CFM_BOLD and dwEffects 0, bold is
    // cleared while italic, underline and the others keep their base values.
    std::uint32_t effects = mask & CFM_EFFECTS;
    base.effects = (base.effects & ~effects) | (format.dwEffects & effects);
    // Height in twips is held between 15 and 24570 (1638 * 15), so a request of 0 becomes 15.
    if (mask & CFM_SIZE) base.height = std::clamp(format.yHeight, 15, 1638 * 15);
    if (mask & CFM_OFFSET) base.offset = std::clamp(format.yOffset, -1638 * 15, 1638 * 15);
    if (mask & CFM_COLOR) {
        // Auto colour is a flag in effects rather than a colour value; setting it leaves the
        // stored colour untouched.
        if (format.dwEffects & CFE_AUTOCOLOR) {
            base.effects |= CFE_AUTOCOLOR;
        } else {
            base.effects &= ~CFE_AUTOCOLOR;
            // The top byte is dropped, keeping only the 0x00BBGGRR part.
            base.color = format.crTextColor & 0xFFFFFF;
        }
    }
    if (mask & CFM_FACE) {
        // Reads up to the first zero or 31 units, so an unterminated 32-unit array is never read
        // past its end.
        std::size_t n = 0;
        while (n < 31 && format.szFaceName[n] != 0) ++n;
        base.face.assign(format.szFaceName, n);
    }
    return base;
}

CharFormat ToCharFormat(const RunStyle& style) {
    CharFormat f;
    f.dwMask = CFM_ALL;
    f.dwEffects = style.effects;
    f.yHeight = style.height;
    f.yOffset = style.offset;
    f.crTextColor = style.color;
    // Faces longer than 31 units are cut, leaving szFaceName[31] free for the terminator written
    // below.
    std::size_t n = std::min<std::size_t>(style.face.size(), 31);
    std::copy_n(style.face.data(), n, f.szFaceName);
    f.szFaceName[n] = 0;
    return f;
}

ParaStyle ApplyParaFormat(ParaStyle base, const ParaFormat& format) {
    std::uint32_t mask = format.dwMask;
    constexpr std::int32_t kMax = 1 << 22;  // twips; keeps the pixel arithmetic far from overflow
    if (mask & PFM_STARTINDENT) base.startIndent = std::clamp(format.dxStartIndent, -kMax, kMax);
    // Unlike PFM_STARTINDENT, this adds the clamped value to the current start indent: 100 on a
    // base of 300 gives 400. The sum is clamped again.
    if (mask & PFM_OFFSETINDENT)
        base.startIndent =
            std::clamp(base.startIndent + std::clamp(format.dxStartIndent, -kMax, kMax), -kMax, kMax);
    if (mask & PFM_RIGHTINDENT) base.rightIndent = std::clamp(format.dxRightIndent, -kMax, kMax);
    if (mask & PFM_OFFSET) base.offset = std::clamp(format.dxOffset, -kMax, kMax);
    if (mask & PFM_ALIGNMENT) {
        int a = format.wAlignment;
        // Any other value, including 0, becomes left alignment.
        base.alignment = a == PFA_RIGHT || a == PFA_CENTER ? a : PFA_LEFT;
    }
    if (mask & PFM_NUMBERING) base.numbering = format.wNumbering;
    return base;
}

ParaFormat ToParaFormat(const ParaStyle& style) {
    ParaFormat f;
    // PFM_ALL leaves out PFM_OFFSETINDENT, so applying this record back sets the start indent
    // absolutely.
    f.dwMask = PFM_ALL;
    f.wNumbering = std::uint16_t(style.numbering);
    f.dxStartIndent = style.startIndent;
    f.dxRightIndent = style.rightIndent;
    f.dxOffset = style.offset;
    f.wAlignment = std::uint16_t(style.alignment);
    return f;
}

}  // namespace orvane::textengine
