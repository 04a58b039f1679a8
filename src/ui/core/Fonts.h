// The toolkit's fonts: a family name, an em size in a unit and a style, as the toolkit's font
// routines make them, and the system font face and default font they start from.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gfx/Text.h"

namespace orvane {

// Style bits and units as the toolkit counts them.
inline constexpr std::int32_t kFontStyleBold = 1;
inline constexpr std::int32_t kFontStyleItalic = 2;
inline constexpr std::int32_t kFontStyleUnderline = 4;
inline constexpr std::int32_t kFontStyleStrikeout = 8;
inline constexpr std::int32_t kUnitWorld = 0;
inline constexpr std::int32_t kUnitDisplay = 1;
inline constexpr std::int32_t kUnitPixel = 2;
inline constexpr std::int32_t kUnitPoint = 3;
inline constexpr std::int32_t kUnitInch = 4;
inline constexpr std::int32_t kUnitDocument = 5;
inline constexpr std::int32_t kUnitMillimeter = 6;

struct FontFamily {
    std::string name;
};

struct Font {
    std::string family;
    float emSize = 0;
    std::int32_t style = 0;
    std::int32_t unit = kUnitWorld;
    // The font as the drawing layer takes it, sized in pixels (96 per inch; world and display
    // units are pixels on the toolkit's canvases).
    gfx::FontSpec Description() const;
};

using FontHandle = std::shared_ptr<const Font>;

// None when no installed family answers to the face (after the program's font aliases).
std::optional<FontFamily> CreateGdipFontFamily(std::string_view face);
void DeleteGdipFontFamily(std::optional<FontFamily>& family);
// None when the family does not exist or the size is not positive. The unit is used as passed.
FontHandle CreateGdipFont(std::string_view face, float emSize, std::int32_t style,
                          std::int32_t unit = kUnitWorld);
// The same for a UTF-16 face.
std::optional<FontFamily> CreateGdipFontFamilyW(std::u16string_view face);
FontHandle CreateGdipFontW(std::u16string_view face, float emSize, std::int32_t style,
                           std::int32_t unit = kUnitWorld);

// The face of a system font (kind 1 menu, 2 caption, 3 message): the desktop's interface font,
// "宋体" in place of "Tahoma", and "宋体" when there is none or no font of it can be made.
std::string GetSystemFontFace(int kind = 2);
// The same rule applied to a face the desktop reported (none: the query failed).
std::string SystemFontFaceFrom(std::optional<std::string> reported);
// "宋体", else the caption font's face, at 12 pixels, regular; none when neither exists.
FontHandle CreateDefaultFont();

// A font that is the default font (CreateDefaultFont) until replaced, made when first read:
// making it runs fontconfig's rules, and a start that replaces it before any control reads it
// need not make it at all.
class LazyDefaultFont {
  public:
    // The font, making the default first when it is still due.
    const FontHandle& Get();
    void Set(FontHandle font);
    // Back to the default font, made again on the next read.
    void Reset();
    // True while the font is the default and not made yet: its size is then 12 pixels and its
    // style regular, or there is none (style regular as well).
    bool DefaultDue();

  private:
    std::mutex lock_;
    FontHandle font_;
    bool defaultDue_ = false;
};

}  // namespace orvane
