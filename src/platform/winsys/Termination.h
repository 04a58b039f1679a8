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
// on the thread that noticed, which may be inside a call of the window system's backend holding
// its lock: it must not reach the backend (no window made, changed, painted or destroyed);
// messages sent to windows are served as usual.
void SetDisplayLostRoutine(std::function<void()> routine);
// Called by a backend that lost its display, before it ends the process: runs the routine (at
// most once per process). Another thread that notices meanwhile waits until it has run.
void RunDisplayLostRoutine();

}  // namespace orvane::winsys
