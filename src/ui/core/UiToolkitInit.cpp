/*
 * Starts the toolkit. It records where the toolkit library lives, hands the runtime's callbacks to
 * it, and loads its XML data and control kinds. It then replaces the default theme, applies the
 * font, text rendering, resource loader and cursors, and refills the text fields' context menu.
 * InitUiToolkit may run again, and the earlier default theme is released first. Small helpers read
 * a font's face, size and style, and call a method through an object's table of function pointers.
 */
#include "ui/core/UiToolkitInit.h"

#include <algorithm>

#include "platform/text/Encoding.h"
#include "ui/core/ImageHandles.h"
#include "ui/core/RuntimeBridge.h"
#include "ui/core/RuntimeCallbacks.h"
#include "ui/core/RuntimeSkin.h"
#include "ui/core/Toolkit.h"
#include "ui/core/UiControlKinds.h"
#include "ui/core/UiMenu.h"

namespace orvane {

namespace {

// Face names longer than this many UTF-16 units are cut to it.
constexpr std::size_t kMaxFaceLength = 32;
// The most arguments CallComMethod passes on.
constexpr int kComArguments = 9;

void ApplyFont(const UiToolkitOptions& options) {
    // With no font option given, the toolkit font is left alone.
    if (!options.fontName && !options.fontSize && !options.fontStyle) return;
    LazyDefaultFont& toolkitFont = Toolkit().toolkitFont;
    // The current font fills in what the options leave out. A default font not made yet is
    // regular (as is no font), so it is made only when its face or size is wanted.
    const bool readCurrent =
        !options.fontName || !options.fontSize || (!options.fontStyle && !toolkitFont.DefaultDue());
    const FontHandle none;
    const FontHandle& font = readCurrent ? toolkitFont.Get() : none;
    const std::string face = options.fontName ? *options.fontName : GetFontFaceName(font);
    const std::int32_t size =
        options.fontSize ? *options.fontSize : static_cast<std::int32_t>(GetFontSize(font));
    const std::int32_t style = options.fontStyle ? *options.fontStyle : GetFontStyle(font);
    // When the font cannot be made, the current one stays.
    if (FontHandle made = CreateGdipFont(face, static_cast<float>(size), style)) toolkitFont.Set(made);
}

}  // namespace

UiToolkitState& UiToolkitDefaults() {
    static UiToolkitState state;
    return state;
}

void InitUiToolkit(const UiToolkitOptions& options) {
    UiRuntime().toolkitLibraryModule = options.module;
    UiRuntime().toolkitLibraryInMemory = options.inMemory;

    // DllInit goes first so the library has its callbacks before the XML, kinds and theme are
    // loaded.
    DllInit(ProgramServices(), &RegisterControlKindCallback, &LoadDllFromMemoryCallback,
            &FreeMemoryDllCallback, &GetMemoryDllExportCallback, &RunAnimationEntry, &GetOrAddAtomCallback,
            &Toolkit().windowsVersionCode, Toolkit().toolkitImageAttributes, &DebugOutputCallback);
    DllLoadXmlData(options.xmlData);
    RegisterControlKinds();

    UiToolkitState& state = UiToolkitDefaults();
    // A restart releases the earlier default theme and forgets its skin before loading the new
    // one.
    if (state.defaultThemeHandle) {
        DllReleaseTheme(state.defaultThemeHandle);
        ForgetRuntimeSkin(state.defaultThemeHandle);
    }
    state.defaultThemeHandle = DllLoadTheme(options.themeBytes, options.themePassword);
    state.defaultThemePack.clear();
    // The pack bytes are kept only for a theme loaded without a password.
    if (state.defaultThemeHandle && options.themePassword.empty())
        state.defaultThemePack.assign(options.themeBytes.begin(), options.themeBytes.end());
    DllSetDefaultTheme(state.defaultThemeHandle);
    UseRuntimeSkins();

    ApplyFont(options);
    if (options.textRenderingHint) Toolkit().textRenderingHint = *options.textRenderingHint;
    if (options.resourceLoader) DllResourceLoader(*options.resourceLoader);

    if (options.cursorBytes)
        if (ImageHandle cursor = LoadImageHandleFromBytes(*options.cursorBytes, kImageCursor))
            Toolkit().defaultCursor = cursor.cursor;
    // The pressed cursor falls back to the default cursor when no bytes are given or they do not
    // load.
    state.pressedCursor = Toolkit().defaultCursor;
    if (options.pressedCursorBytes)
        if (ImageHandle cursor = LoadImageHandleFromBytes(*options.pressedCursorBytes, kImageCursor))
            state.pressedCursor = cursor.cursor;

    // A second start-up fills the text fields' menu afresh rather than doubling it.
    EditContextMenu().Clear();
    FillEditContextMenu(EditContextMenu());
}

std::string GetFontFaceName(const FontHandle& font) {
    return text::Utf16ToUtf8(GetFontFaceNameWide(font));
}

std::u16string GetFontFaceNameWide(const FontHandle& font) {
    if (!font) return {};
    std::u16string face = text::Utf8ToUtf16(font->family);
    // For example, a 40-unit family name comes back as its first 32 units.
    if (face.size() > kMaxFaceLength) face.resize(kMaxFaceLength);
    return face;
}

float GetFontSize(const FontHandle& font) {
    return font ? font->emSize : 0.0f;
}

std::int32_t GetFontStyle(const FontHandle& font) {
    return font ? font->style : 0;
}

void DeleteGdipFont(FontHandle& font) {
    font.reset();
}

std::intptr_t CallComMethod(const void* object, int slot, std::span<const std::intptr_t> arguments) {
    if (!object || slot < 0) return 0;
    // The object's first word is read as the address of its function table. A null object,
    // negative slot, null table or empty slot answers 0.
    const auto* table = *static_cast<const void* const* const*>(object);
    if (!table || !table[slot]) return 0;
    std::intptr_t a[kComArguments] = {};
    // Up to 9 arguments are copied. Missing ones pass as 0, and any beyond the ninth are dropped.
    std::copy_n(arguments.begin(), std::min<std::size_t>(arguments.size(), kComArguments), a);
    // The object goes first, then the nine argument values.
    return CallByAddress<std::intptr_t>(table[slot], object, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7],
                                        a[8]);
}

}  // namespace orvane
