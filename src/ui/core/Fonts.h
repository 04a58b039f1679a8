// The toolkit's fonts: a family name, an em size in a unit and a style, as the toolkit's font
// routines make them, and the system font face and default font they start from.
#pragma once

#include <cstdint>
#include <memory>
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

// The face of a system font (kind 1 menu, 2 caption, 3 message): the desktop's interface font,
// "宋体" in place of "Tahoma", and "宋体" when there is none or no font of it can be made.
std::string GetSystemFontFace(int kind = 2);
// The same rule applied to a face the desktop reported (none: the query failed).
std::string SystemFontFaceFrom(std::optional<std::string> reported);
// "宋体", else the caption font's face, at 12 pixels, regular; none when neither exists.
FontHandle CreateDefaultFont();

}  // namespace orvane
