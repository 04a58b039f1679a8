// The program's answers to what the lower layers leave open: the XML document's message box and
// the game process's window hooks (finding its main window and typing into a window on the
// display). Installed once at start.
#pragma once

namespace orvane {

void InstallProgramHooks();

}  // namespace orvane
