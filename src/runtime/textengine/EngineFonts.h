// The engine's fonts: one Pango font map over a fontconfig configuration that holds the system's
// fonts plus the program's own aliases ("微软雅黑", "宋体"... drawn with WenQuanYi Micro Hei), so text
// in the engine picks the same faces as the rest of the program. The runtime is loaded apart from
// the program and links system libraries only, so it builds this configuration itself from the
// same embedded alias file rather than borrowing the program's.
#pragma once

typedef struct _PangoFontMap PangoFontMap;

namespace orvane::textengine {

// Made on first use at 96 DPI and kept for the life of the process.
PangoFontMap* EngineFonts();

}  // namespace orvane::textengine
