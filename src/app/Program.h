// The program's entry and exit: the shared objects made in their order, the toolkit and the
// program's own start, the main window, and at the end the pools stopped and their workers gone
// before the shared objects are released.
#pragma once

#include "app/MainWindow.h"

namespace orvane {

// The whole run; answers the process's exit code.
int ProgramStart();
// ProgramStart with the given parts of the main window (tests and tools).
int ProgramStart(const MainWindowParts& parts);

void BuildGlobalObjects();
// Stops both pools and waits (bounded) for their workers and the program's worker threads; only
// when all have ended are the shared objects released. True when they were.
bool ReleaseGlobalObjects();
// ReleaseGlobalObjects, then the cached version manifest. When a worker is still running the
// shared objects stay, and the process ends here without running anything that would free them.
void ProgramExit();

// The toolkit's start.
int InitToolkitModule();
// The game folder (by the folder rule), the download service the launching code calls and the
// program's hooks (ProgramHooks.h).
int InitProgram();

// The main window's parts as the program wires them.
MainWindowParts ProgramMainWindowParts();

}  // namespace orvane
