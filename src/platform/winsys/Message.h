// A message of the window system and the routines that receive messages.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/winsys/Constants.h"
#include "platform/winsys/Geometry.h"
#include "platform/winsys/Ids.h"

namespace orvane::winsys {

struct Message {
    WindowId window;  // none for a thread message
    std::uint32_t message = WM_NULL;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    std::uint32_t time = 0;  // milliseconds of the window system's clock
    Point point;             // cursor position (screen) when the message was queued
    // Characters that TranslateMessage makes from a key press (the input method's text).
    std::u16string text;
    // Data that lParam points into, owned by the message: freed once the message has been
    // dispatched, or dropped with it when its window dies first.
    std::shared_ptr<void> payload;
};

inline Message MakeMessage(WindowId window, std::uint32_t message, std::uintptr_t wParam,
                           std::intptr_t lParam) {
    Message m;
    m.window = window;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    return m;
}

// A window procedure: (window, message, wParam, lParam) -> result.
using WindowProc = std::function<std::intptr_t(WindowId, std::uint32_t, std::uintptr_t, std::intptr_t)>;

// A timer routine: (window or none, WM_TIMER, timer id, time).
using TimerProc = std::function<void(WindowId, std::uint32_t, std::uintptr_t, std::uint32_t)>;

// The answer of WM_GETMINMAXINFO, whose lParam points at it.
struct MinMaxInfo {
    Point reserved;
    Point maxSize;
    Point maxPosition;
    Point minTrackSize;
    Point maxTrackSize;
};

// The lParam of WM_STYLECHANGED points at the old and new value.
struct StyleChange {
    std::uint32_t oldStyle = 0;
    std::uint32_t newStyle = 0;
};

// Milliseconds of the window system's clock (monotonic, wraps after 49 days like message times).
std::uint32_t NowMs();

}  // namespace orvane::winsys
