// Theme packs: loading, share counts, the default theme and the queries by key.
#pragma once

#include <cstdint>

#include "runtime/OrvaneRuntime.h"

namespace orvane::runtime {

// A new theme with one share, 0 when the pack is malformed or asks for a password.
OrvWord LoadTheme(const uint8_t* pack, OrvWord length, const uint8_t* password, OrvWord passwordLength);
// Gives up one share; the theme goes with its last. False for a theme that does not exist.
bool ReleaseTheme(OrvWord theme);
// Takes one more share.
void RegisterTheme(OrvWord theme);
void SetDefaultTheme(OrvWord theme);

// The atlas as a bitmap owned by the theme (made on first use), 0 for another index.
OrvWord SkinImageByIndex(OrvWord theme, OrvWord index);
// The value's text, null when absent; `out` receives its length in bytes.
const char* SkinText(OrvWord theme, int32_t atom, OrvWord* out);
bool SkinRect(OrvWord theme, int32_t atom, const char* part, const char* attribute, int32_t* rect,
              OrvWord* out);
bool SkinRectF(OrvWord theme, int32_t atom, const char* part, const char* attribute, float* rect,
               OrvWord* imageIndex);

// Every theme goes, whatever its shares (the runtime is being unloaded).
void FreeAllThemes();

}  // namespace orvane::runtime
