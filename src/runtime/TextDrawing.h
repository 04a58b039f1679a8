// Text in a rectangle on a premultiplied ARGB canvas: the runtime's text ordinal.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/OrvaneRuntime.h"

namespace orvane::runtime {

struct LayoutBox {
    float left = 0;
    float top = 0;
    float width = 0;  // 0 or less: unbounded
    float height = 0;
};

// Draws a zero-terminated UTF-16 text; a null canvas, text or font draws nothing.
void DrawTextOnCanvas(const OrvCanvas* canvas, const uint16_t* text, LayoutBox box, const OrvFont* font,
                      uint32_t argb, const OrvStringFormat* format);

// UTF-16 to UTF-8 with "&" marks applied (prefix mode 1 or 2); a lone surrogate becomes U+FFFD.
// `underline` receives the byte index of the character to underline, or -1.
std::string ShownText(const uint16_t* text, int32_t hotkeyPrefix, int& underline);

}  // namespace orvane::runtime
