// The program's own worker threads (the start-up tasks and the like): started detached, as
// nothing waits for them, but counted, so that the exit releases nothing a worker still uses.
#pragma once

#include <chrono>
#include <functional>

namespace orvane {

// Starts `entry` on a thread of its own; false when the thread could not be started (the work
// does not happen).
bool StartWorkerThread(std::function<void()> entry);
// How many such threads are running.
int RunningWorkerThreads();
// Waits until none runs or `timeout` has passed; true when none runs.
bool WaitForWorkerThreads(std::chrono::milliseconds timeout);

}  // namespace orvane
