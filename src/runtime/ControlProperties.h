// The properties of a property list that the runtime interprets (ordinal 34): the text, the text
// and background colours and the font, handed to the program's control through its kind's
// setters. Every other name is the program's own.
#pragma once

#include "runtime/OrvaneRuntime.h"

namespace orvane::runtime {

// One name and its value, on its pass: the font ("FontName", "FontSize", "FontStyle") before the
// control joins its window, "Text", "TextColor" and "BackColor" after. Names match without regard
// to case. Colours are ARGB, sizes whole pixels above 0, styles ORV_FONT_* bits, each a decimal
// number or a hexadecimal one after "0x"; a value that does not read so is left out.
void ApplyControlProperty(OrvWord control, const char* name, const char* value, bool beforeAttach);

}  // namespace orvane::runtime
