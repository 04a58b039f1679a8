// ORVANE_CONTROL_DUMP=<file> (a test affordance): on SIGUSR1 the program writes the control dump
// (ControlDump.h) to <file>, replacing it whole, so a reader never sees half a dump. The signal
// only wakes a watcher thread through a pipe; the watcher posts a message to the window being
// served, and that window's thread writes the dump from its message loop, where every control
// may be read. Without the variable nothing is installed and SIGUSR1 keeps its default action.
#pragma once

#include "app/affordances/ControlDump.h"
#include "platform/winsys/Ids.h"

namespace orvane {

// Call first thing at start, before anyone could send the signal. True when the variable is set.
bool InstallControlDumpSignal();

// The window whose thread writes the dumps and what they hold. A request that came before a
// window was named is served once one is. A second call replaces the first. UI thread.
void ServeControlDumps(winsys::WindowId window, DumpSource source);
// Stops serving (the window is going); later signals wait for the next window.
void StopServingControlDumps();

}  // namespace orvane
