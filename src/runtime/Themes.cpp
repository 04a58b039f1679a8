/*
 * Holds every loaded theme in one process-wide registry, a handle table of themes plus a default
 * handle, and answers the skin queries against it. LoadTheme adds a theme and returns its handle;
 * RegisterTheme and ReleaseTheme move its share count, and the release that reaches zero takes it
 * out of the table. Each query looks its handle up anew and yields 0, null or false when the theme
 * or the value is missing.
 */
#include "runtime/Themes.h"

#include <algorithm>

#include "runtime/HandleTable.h"
#include "runtime/Theme.h"

namespace orvane::runtime {

namespace {

struct ThemeRegistry {
    HandleTable<Theme> themes;
    OrvWord defaultTheme = 0;
};

// A function-local static, so the registry is built on first use.
ThemeRegistry& Themes() {
    static ThemeRegistry registry;
    return registry;
}

// The one image of a theme is its atlas.
constexpr OrvWord kAtlasIndex = 0;

}  // namespace

OrvWord LoadTheme(const uint8_t* pack, OrvWord length, const uint8_t* /*password*/,
                  OrvWord /*passwordLength*/) {
    // Version-1 packs carry no password: one that asks for it is refused by the reader.
    if (!pack || length <= 0) return 0;
    // The length was checked to be positive, so the cast to size_t cannot wrap.
    auto theme = Theme::Load({pack, static_cast<std::size_t>(length)});
    return theme ? Themes().themes.Add(std::move(theme)) : 0;
}

bool ReleaseTheme(OrvWord handle) {
    Theme* theme = Themes().themes.Find(handle);
    if (!theme) return false;
    // When the count reaches zero the theme leaves the table, and the default is reset if it named
    // this handle.
    if (--theme->shares == 0) {
        Themes().themes.Take(handle);
        if (Themes().defaultTheme == handle) Themes().defaultTheme = 0;
    }
    return true;
}

void RegisterTheme(OrvWord handle) {
    if (Theme* theme = Themes().themes.Find(handle)) ++theme->shares;
}

// Stored as given, without checking that the handle names a loaded theme.
void SetDefaultTheme(OrvWord handle) {
    Themes().defaultTheme = handle;
}

OrvWord SkinImageByIndex(OrvWord handle, OrvWord index) {
    Theme* theme = Themes().themes.Find(handle);
    return theme && index == kAtlasIndex ? theme->Image() : 0;
}

const char* SkinText(OrvWord handle, int32_t atom, OrvWord* out) {
    const Theme* theme = Themes().themes.Find(handle);
    // Atom 0 never matches; a text value is looked up with an empty part.
    const ThemeValue* value = theme && atom ? theme->Find(atom, std::string_view()) : nullptr;
    if (!value || value->form != ThemeValue::Form::kText) return nullptr;
    // The length leaves out the terminator that c_str supplies.
    if (out) *out = static_cast<OrvWord>(value->text.size());
    return value->text.c_str();
}

bool SkinRect(OrvWord handle, int32_t atom, const char* part, const char* attribute, int32_t* rect,
              OrvWord* out) {
    const Theme* theme = Themes().themes.Find(handle);
    // Looked up with the "_rect" suffix; a value of another form found there is still refused
    // below, as is a null rect.
    const ThemeValue* value = theme ? theme->Find(atom, part, attribute, "_rect") : nullptr;
    if (!value || value->form != ThemeValue::Form::kRect || !rect) return false;
    std::copy(std::begin(value->rect), std::end(value->rect), rect);
    if (out) *out = kAtlasIndex;
    return true;
}

bool SkinRectF(OrvWord handle, int32_t atom, const char* part, const char* attribute, float* rect,
               OrvWord* imageIndex) {
    const Theme* theme = Themes().themes.Find(handle);
    const ThemeValue* value = theme ? theme->Find(atom, part, attribute, "_rectF") : nullptr;
    if (!value || value->form != ThemeValue::Form::kRectF || !rect) return false;
    std::copy(std::begin(value->rectF), std::end(value->rectF), rect);
    if (imageIndex) *imageIndex = kAtlasIndex;
    return true;
}

void FreeAllThemes() {
    Themes().themes.Clear();
    Themes().defaultTheme = 0;
}

}  // namespace orvane::runtime
