// The toolkit's one-time initialisation with its runtime: the runtime's callbacks, the control
// kinds, the default theme, the default font, the text-rendering hint, the resource loader and the
// cursors. Plus the small routines used around the runtime: font queries and method calls by slot.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/winsys/Ids.h"
#include "runtime/OrvaneRuntime.h"
#include "ui/core/Fonts.h"
#include "ui/core/MemoryDll.h"

namespace orvane {

struct UiToolkitOptions {
    ModuleValue module = 0;
    bool inMemory = false;
    std::span<const std::uint8_t> themeBytes;
    std::span<const std::uint8_t> themePassword;
    std::span<const std::uint8_t> xmlData;
    std::optional<std::string> fontName;
    std::optional<std::int32_t> fontSize;
    std::optional<std::int32_t> fontStyle;
    std::optional<std::int32_t> textRenderingHint;
    // Handed to the runtime; asked for again with -1 by the layout loader.
    std::optional<OrvWord> resourceLoader;
    std::optional<std::span<const std::uint8_t>> cursorBytes;
    std::optional<std::span<const std::uint8_t>> pressedCursorBytes;
};

struct UiToolkitState {
    // The theme of windows that set none; 0 before InitUiToolkit or when the pack did not load.
    OrvWord defaultThemeHandle = 0;
    // The pack it was loaded from when it needed no password: a window given the same pack wears
    // the default theme instead of decoding the same atlas once more.
    std::vector<std::uint8_t> defaultThemePack;
    winsys::CursorId pressedCursor;
};

UiToolkitState& UiToolkitDefaults();

// No step stops the sequence: a missing export is a no-op, a theme that does not load leaves the
// default theme 0, a font or cursor that cannot be made keeps the previous one.
void InitUiToolkit(const UiToolkitOptions& options);

// Font queries. The face is the family name cut to 32 UTF-16 characters.
std::string GetFontFaceName(const FontHandle& font);
std::u16string GetFontFaceNameWide(const FontHandle& font);
float GetFontSize(const FontHandle& font);
std::int32_t GetFontStyle(const FontHandle& font);
void DeleteGdipFont(FontHandle& font);

// Calls the method in `slot` (from 0) of the object's method table (the table's address is the
// object's first word) with the object and nine arguments, 0 for those left out. 0 for a null
// object or table or a negative slot.
std::intptr_t CallComMethod(const void* object, int slot, std::span<const std::intptr_t> arguments = {});

}  // namespace orvane
