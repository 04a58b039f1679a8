// The program's message box: a small toolkit window with the text and an OK button, modal to
// its owner (the owner takes no input while it is up). Returns when the box is closed: by its
// button, by Enter or Esc, or from the desktop.
#pragma once

#include <string_view>

#include "platform/winsys/Ids.h"

namespace orvane {

inline constexpr std::string_view kMessageBoxTitle = "Orvane";

class UiWindow;

void ShowMessageBox(std::string_view text, winsys::WindowId owner = {},
                    std::string_view title = kMessageBoxTitle);

// The message box that is up (the innermost when one opened over another), or null. UI thread.
UiWindow* OpenMessageBox();

}  // namespace orvane
