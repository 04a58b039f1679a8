// Message loops built on the queue: a modal loop bound to a window, a pump of what is
// waiting, and a wait that keeps processing messages.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/winsys/Ids.h"

namespace orvane::winsys {

// Gets, translates and dispatches the thread's messages while the window exists; answers the
// wParam of the last message retrieved (the quit code when WM_QUIT ended it). A loop nested
// in another one posts the quit request again so that the outer loop ends as well. A window
// that does not exist answers 0 at once.
std::intptr_t RunModalLoop(WindowId window);
// How many loops run on the calling thread (RunModalLoop nests).
int ModalLoopDepth();
// Processes what the calling thread's queue holds now (each due timer at most once) and
// returns. A quit request it meets stays pending for the enclosing loop.
void PumpPendingMessages();
// Waits that long while processing the calling thread's messages.
void SleepPumping(std::chrono::microseconds duration);

}  // namespace orvane::winsys
