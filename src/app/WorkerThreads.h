// The program's own worker threads (the start-up tasks and the like): started detached, as
// nothing waits for them, but counted, so that the exit releases nothing a worker still uses.
#pragma once

#include <chrono>
#include <functional>

namespace orvane {

// Starts `entry` on a thread of its own. When the thread cannot be started the work does not
// happen: `ifNotStarted` runs instead and false is answered. While threads are held, `entry`
// waits in line (true is answered) and its thread starts at the release.
bool StartWorkerThread(std::function<void()> entry, std::function<void()> ifNotStarted = {});
// How many such threads are running.
int RunningWorkerThreads();
// Waits until none runs or `timeout` has passed; true when none runs.
bool WaitForWorkerThreads(std::chrono::milliseconds timeout);

// Threads asked for from now on wait in line until ReleaseWorkerThreads. The main window holds
// its start-up threads while it is built: their work takes effect only once its loop runs, and
// meanwhile starting and running them would take the processor from the window's first frame.
void HoldWorkerThreads();
// Starts the threads in line, in the order asked for; threads start at once again.
void ReleaseWorkerThreads();

}  // namespace orvane
