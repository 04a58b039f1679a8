// Access keys: a control's text marks its key with "&" before it.
#pragma once

#include <string_view>

#include "ui/core/Handles.h"

namespace orvane {

// The character after the first "&" of a text; 0 when there is none or nothing follows it.
char32_t MnemonicOf(std::string_view text);

// Tells the control's window (UIM_MNEMONIC with the control and the key) which key the text
// marks; true when the window takes it. False, with nothing sent, for a control without window.
bool RegisterMnemonic(ControlHandle control, std::string_view text);

}  // namespace orvane
