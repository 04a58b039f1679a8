// Timers of the calling thread: window timers (WM_TIMER to the window, or a routine) and
// thread timers with a routine. Intervals below 10 ms count as 10 ms.
#pragma once

#include <cstdint>

#include "platform/winsys/Message.h"

namespace orvane::winsys {

// Starts or restarts the window's timer `id`; answers `id` (1 for id 0), 0 when the window is
// dead or belongs to another thread. Without a routine, WM_TIMER (wParam id) reaches the window.
std::uintptr_t SetTimer(WindowId window, std::uintptr_t id, std::uint32_t milliseconds, TimerProc proc = {});
// A thread timer with a routine (the routine gets no window); answers its id, which is never 0.
// Giving the id of a running thread timer restarts that timer.
std::uintptr_t SetThreadTimer(std::uint32_t milliseconds, TimerProc proc, std::uintptr_t id = 0);
// Stops a window timer, or a thread timer when the window is none.
bool KillTimer(WindowId window, std::uintptr_t id);

}  // namespace orvane::winsys
