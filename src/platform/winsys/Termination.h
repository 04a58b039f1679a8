// How the program ends when the user does not close it: a termination signal (SIGTERM,
// SIGINT) closes the main window as its close button would, so its close sequence and destroy
// handlers run (the program saves its settings there); a lost display connection runs the
// program's last routine before the process ends.
#pragma once

#include <functional>

#include "platform/winsys/Ids.h"

namespace orvane::winsys {

// From now on SIGTERM and SIGINT post WM_CLOSE to `window` (none: the signals get their
// default action back). A signal that arrives while no window is named ends the process as
// usual.
void CloseWindowOnTerminationSignals(WindowId window);

// The routine run once when the display connection is lost, before the process exits. It runs
// on the thread that noticed; it must not use the display.
void SetDisplayLostRoutine(std::function<void()> routine);
// Called by a backend that lost its display: runs the routine (at most once per process).
void RunDisplayLostRoutine();

}  // namespace orvane::winsys
