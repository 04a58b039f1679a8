// Messages: post, send, get, peek, translate, dispatch and wait, on per-thread queues.
//
// A thread's queue answers, in this order: sends from other threads (served inside any wait
// or loop of the thread), posted and input messages in arrival order, the quit request,
// WM_PAINT for windows waiting to be painted, and WM_TIMER for due timers (only when nothing
// else waits, and at most one per timer).
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/winsys/Message.h"

namespace orvane::winsys {

// Queues a message for the window's thread. `payload` lives until the message has been
// dispatched (or dropped, when the window dies first). False for a dead window.
bool PostMessage(WindowId window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                 std::shared_ptr<void> payload = {});
// Asks the calling thread's loop to end with `code`.
void PostQuitMessage(std::intptr_t code);
// Calls the window's procedure on its thread and answers its result. From another thread the
// caller waits (serving sends made to its own windows) until the owning thread's loop serves
// it. A dead window, a window that dies before it is served, or a thread that ends answers 0.
std::intptr_t SendMessage(WindowId window, std::uint32_t message, std::uintptr_t wParam,
                          std::intptr_t lParam);

// Waits for a message; false when it is WM_QUIT.
bool GetMessage(Message& out);
bool PeekMessage(Message& out, bool remove);
// Makes WM_CHAR (WM_SYSCHAR after WM_SYSKEYDOWN) messages from a key press's text; they are
// answered before anything else queued. True when it made any.
bool TranslateMessage(const Message& message);
// Hands the message to its window's procedure (WM_TIMER of a timer with a routine: to the
// routine) and answers the result.
std::intptr_t DispatchMessage(const Message& message);
// Waits until a message is waiting or the timeout passes (none: no limit); true when one is.
bool WaitMessage(std::optional<std::chrono::milliseconds> timeout);
// True when the calling thread's queue holds mouse or keyboard input.
bool GetInputState();

}  // namespace orvane::winsys
