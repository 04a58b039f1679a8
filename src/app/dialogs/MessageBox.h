// The program's message box: a small toolkit window drawn with the theme's "MsgBox" part (its
// caption bar and body, and its information icon), the text and an OK button, modal to its owner
// (the owner takes no input while it is up). Returns when the box is closed: by its button, by
// Enter or Esc, or from the desktop.
#pragma once

#include <string_view>

#include "platform/winsys/Ids.h"

namespace orvane {

inline constexpr std::string_view kMessageBoxTitle = "Orvane";

class Button;
class Label;
class UiWindow;

void ShowMessageBox(std::string_view text, winsys::WindowId owner = {},
                    std::string_view title = kMessageBoxTitle);

// The message box that is up (the innermost when one opened over another), or null. UI thread.
UiWindow* OpenMessageBox();

// The open box's window and controls, for the control dump; all null when none is up.
struct MessageBoxControls {
    UiWindow* window = nullptr;
    Label* text = nullptr;
    Button* ok = nullptr;
};
MessageBoxControls OpenMessageBoxControls();

}  // namespace orvane
