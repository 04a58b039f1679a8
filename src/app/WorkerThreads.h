// The program's own worker threads (the start-up tasks and the like): started detached, as
// nothing waits for them, but counted, so that the exit releases nothing a worker still uses.
#pragma once

#include <chrono>
#include <functional>

namespace orvane {

// Starts `entry` on a thread of its own; false when the thread could not be started (the work
// does not happen). While threads are held the thread starts but waits to run `entry`.
bool StartWorkerThread(std::function<void()> entry);
// How many such threads are running.
int RunningWorkerThreads();
// Waits until none runs or `timeout` has passed; true when none runs.
bool WaitForWorkerThreads(std::chrono::milliseconds timeout);

// Threads started from now on wait before their entry until ReleaseWorkerThreads. The main window
// holds its start-up threads while it is built: their work takes effect only once its loop runs,
// and meanwhile it would take the processor from the window's first frame.
void HoldWorkerThreads();
// Lets every waiting thread run its entry; threads start at once again.
void ReleaseWorkerThreads();

}  // namespace orvane
