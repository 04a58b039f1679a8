/*
 * Makes toolkit fonts as shared, immutable descriptions whose family was found installed, and
 * turns them into pixel-sized specs for drawing. It picks the system interface face, falling back
 * to 宋体. LazyDefaultFont holds a default font that is made only when read after a Reset.
 */
#include "ui/core/Fonts.h"

#include "platform/text/Encoding.h"

namespace orvane {

namespace {

constexpr char kSongTi[] = "宋体";

// Pixels per unit at 96 per inch: 12 points give 12 × 96/72 = 16 pixels. World, display, pixel and
// any unknown unit count as pixels.
float PixelsPerUnit(std::int32_t unit) {
    switch (unit) {
        case kUnitPoint:
            return 96.0f / 72.0f;
        case kUnitInch:
            return 96.0f;
        case kUnitDocument:
            return 96.0f / 300.0f;
        case kUnitMillimeter:
            return 96.0f / 25.4f;
        default:
            return 1.0f;
    }
}

}  // namespace

gfx::FontSpec Font::Description() const {
    gfx::FontSpec description;
    description.family = family;
    description.pixelSize = emSize * PixelsPerUnit(unit);
    description.bold = style & kFontStyleBold;
    description.italic = style & kFontStyleItalic;
    description.underline = style & kFontStyleUnderline;
    description.strikeout = style & kFontStyleStrikeout;
    return description;
}

std::optional<FontFamily> CreateGdipFontFamily(std::string_view face) {
    if (face.empty() || !gfx::FontFamilyExists(face)) return std::nullopt;
    return FontFamily{std::string(face)};
}

void DeleteGdipFontFamily(std::optional<FontFamily>& family) {
    family.reset();
}

FontHandle CreateGdipFont(std::string_view face, float emSize, std::int32_t style, std::int32_t unit) {
    auto family = CreateGdipFontFamily(face);
    // The negated test also rejects a NaN size. The family only confirms that the face exists and
    // supplies its name, and it is released once the font holds that name.
    if (!family || !(emSize > 0)) return nullptr;
    auto font = std::make_shared<Font>(Font{family->name, emSize, style, unit});
    DeleteGdipFontFamily(family);
    return font;
}

std::optional<FontFamily> CreateGdipFontFamilyW(std::u16string_view face) {
    return CreateGdipFontFamily(text::Utf16ToUtf8(face));
}

FontHandle CreateGdipFontW(std::u16string_view face, float emSize, std::int32_t style, std::int32_t unit) {
    return CreateGdipFont(text::Utf16ToUtf8(face), emSize, style, unit);
}

std::string SystemFontFaceFrom(std::optional<std::string> reported) {
    if (!reported || reported->empty()) return kSongTi;
    // The chosen face must also yield a 12-unit font, or the fallback is used.
    std::string face = *reported == "Tahoma" ? std::string(kSongTi) : *reported;
    return CreateGdipFont(face, 12, 0) ? face : std::string(kSongTi);
}

std::string GetSystemFontFace(int kind) {
    // The desktop has one interface font for menus, captions and messages alike: the family
    // its sans-serif name resolves to.
    (void)kind;
    const std::string face = gfx::ResolvedFamily("sans-serif");
    return SystemFontFaceFrom(face.empty() ? std::nullopt : std::optional(face));
}

FontHandle CreateDefaultFont() {
    // The desktop's face is looked up only when 宋体 is missing: each lookup runs fontconfig's rules.
    if (auto font = CreateGdipFont(kSongTi, 12, 0, kUnitPixel)) return font;
    return CreateGdipFont(GetSystemFontFace(), 12, 0, kUnitPixel);
}

const FontHandle& LazyDefaultFont::Get() {
    std::lock_guard guard(lock_);
    // The default is made only after Reset has set it due. Set clears the flag so that a replacing
    // font is never overwritten by a late default.
    if (defaultDue_) {
        font_ = CreateDefaultFont();
        defaultDue_ = false;
    }
    return font_;
}

void LazyDefaultFont::Set(FontHandle font) {
    std::lock_guard guard(lock_);
    font_ = std::move(font);
    defaultDue_ = false;
}

void LazyDefaultFont::Reset() {
    std::lock_guard guard(lock_);
    font_ = nullptr;
    defaultDue_ = true;
}

bool LazyDefaultFont::DefaultDue() {
    std::lock_guard guard(lock_);
    return defaultDue_;
}

}  // namespace orvane
