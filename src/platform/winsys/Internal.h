// Shared state of the window system's modules. Not part of the layer's interface.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/winsys/Backend.h"
#include "platform/winsys/Message.h"

namespace orvane::winsys::detail {

using Clock = std::chrono::steady_clock;

class ThreadQueue;

struct SentMessage {
    WindowId window;
    std::uint32_t message = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    std::shared_ptr<ThreadQueue> sender;
    // Guarded by the sender's queue lock.
    bool done = false;
    std::intptr_t result = 0;
};

struct Timer {
    WindowId window;
    std::uintptr_t id = 0;
    std::chrono::milliseconds interval{0};
    Clock::time_point due;
    std::shared_ptr<const TimerProc> proc;  // none: WM_TIMER goes to the window procedure
};

struct QueuedMessage {
    Message message;
    bool input = false;
    std::uint64_t sequence = 0;
};

// One per thread that uses the window system: posted and input messages, sends from other
// threads waiting to be served, timers, windows waiting to be painted and the quit request.
class ThreadQueue {
  public:
    ThreadQueue();
    ~ThreadQueue();
    ThreadQueue(const ThreadQueue&) = delete;
    ThreadQueue& operator=(const ThreadQueue&) = delete;

    const std::thread::id thread;
    std::mutex mutex;

    // Guarded by `mutex`.
    std::deque<QueuedMessage> posted;
    std::deque<std::shared_ptr<SentMessage>> sends;
    std::optional<std::intptr_t> quitCode;
    std::vector<Timer> timers;
    std::vector<WindowId> invalid;
    std::uint64_t nextSequence = 1;
    bool closed = false;

    // Touched only by the owning thread.
    int loopDepth = 0;

    void Wake();
    // Sleeps until woken, the deadline passes, or `fd` (when not -1) is readable.
    void Sleep(std::optional<Clock::time_point> deadline, int fd);

  private:
    int wakeFd_ = -1;
};

// The calling thread's queue, made on first use.
std::shared_ptr<ThreadQueue> CurrentQueue();
// Completes a send; the sender wakes.
void CompleteSend(SentMessage& sent, std::intptr_t result);

struct WindowRecord {
    WindowId id;
    std::shared_ptr<ThreadQueue> queue;
    WindowId owner;
    std::vector<WindowId> owned;
    std::string className;
    std::uint32_t classStyle = 0;
    std::string title;
    std::uint32_t style = 0;  // without WS_VISIBLE, WS_MINIMIZE, WS_MAXIMIZE (kept as flags)
    std::uint32_t exStyle = 0;
    Rect rect;        // screen coordinates; parked far off-screen while minimised
    Rect normalRect;  // placement to restore from minimised or maximised
    bool visible = false;
    bool minimised = false;
    bool maximised = false;
    bool destroying = false;
    bool trackLeave = false;
    std::shared_ptr<const WindowProc> proc;
    std::map<std::string, std::intptr_t, std::less<>> props;
    IconId smallIcon;
    IconId bigIcon;
    Rect invalid;  // bounding rectangle of the update region (client coordinates)
};

struct WindowClassRecord {
    std::uint32_t style = 0;
    std::shared_ptr<const WindowProc> proc;
    CursorId cursor;
};

struct CursorRecord {
    CursorLook shape;
    bool shared = false;  // a system cursor: never destroyed
};

struct HotKeyRecord {
    WindowId window;
    int id = 0;
    std::uint32_t modifiers = 0;
    int virtualKey = 0;
};

struct ClickMemory {
    WindowId window;
    int button = 0;
    std::uint32_t time = 0;
    Point point;
    bool valid = false;
};

struct CaretRecord {
    WindowId window;
    Size size;
    Point position;
};

struct State {
    std::mutex mutex;
    SlotTable<WindowId, std::shared_ptr<WindowRecord>> windows;
    std::map<std::string, WindowClassRecord, std::less<>> classes;
    SlotTable<CursorId, CursorRecord> cursors;
    std::map<SystemCursor, CursorId> systemCursors;
    SlotTable<IconId, Picture> icons;
    std::vector<WindowId> zOrder;  // top-level stacking, topmost first
    std::vector<HotKeyRecord> hotKeys;

    std::shared_ptr<Backend> backend;
    std::thread::id backendThread;

    WindowId active;
    WindowId focus;
    WindowId capture;
    WindowId pointerWindow;  // the window the pointer was last reported over
    CursorId cursor;
    std::optional<CaretRecord> caret;
    ClickMemory lastClick;
    bool keyDown[256] = {};
    bool keyToggled[256] = {};
    Point cursorPos;
};

State& S();

// A copy of the installed backend (null when none), for calls made without the lock.
std::shared_ptr<Backend> CurrentBackend();
// The record of a live window, or null. Takes the lock.
std::shared_ptr<WindowRecord> FindWindow(WindowId window);
// The same with the lock held by the caller.
std::shared_ptr<WindowRecord> FindWindowLocked(WindowId window);

// Calls the window's current procedure (0 for a dead window).
std::intptr_t CallProc(WindowId window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
// Queues a message for the window's thread; false for a dead window.
bool Enqueue(WindowId window, Message message, bool input);
// Serves the sends other threads made to the calling thread's windows.
void ServeSends(ThreadQueue& queue);
// Reads display events when the calling thread owns the backend.
void PollBackend();
// Lets the backend do what waited for an idle moment; called right before the thread sleeps.
void IdleBackend();
bool IsBackendThread();

// What one pump may take: posted messages queued up to `maxSequence` and timers due by `now`.
struct PumpLimit {
    std::uint64_t maxSequence = 0;
    Clock::time_point now;
};
// Takes the next message of the calling thread's queue (within `limit` when given).
bool TakeNext(ThreadQueue& queue, Message& out, bool remove, const PumpLimit* limit);
PumpLimit CurrentPumpLimit(ThreadQueue& queue);
// Waits until the calling thread has a message or the deadline passes; true when it has one.
bool WaitUntil(std::optional<Clock::time_point> deadline);
// The earliest due time of the queue's timers.
std::optional<Clock::time_point> NextTimerDue(ThreadQueue& queue);
// The descriptor to poll on this thread (the backend's when the thread owns it).
int PollFd();

// Drops everything queued for a window that is going away (its sends answer 0).
void PurgeWindow(WindowId window);
// Destroys, without messages, the windows of a thread that ended.
void ForgetThreadWindows(const ThreadQueue& queue);

// Activation and focus changes with their messages (Input.cpp).
void Activate(WindowId window, bool fromDisplay);
// Pointer routing state after a window went away (Input.cpp).
void ForgetInputWindow(WindowId window);
// The callback message of a window's tray icon, 0 for none (Input.cpp).
std::uint32_t TrayCallbackOf(WindowId window);
// Shows a captured mouse's window the cursor it asked for (Input.cpp).
void ApplyCursor();

// The move or resize loop of a caption drag or border resize (MoveSize.cpp).
void RunMoveSize(WindowId window, SizeEdge edge);
// Placement after a change of state, with WM_MOVE and WM_SIZE (Placement.cpp).
MinMaxInfo QueryMinMaxInfo(WindowId window);

// State changes the display made itself (Placement.cpp).
void DisplayMinimised(WindowId window, bool minimised);
void DisplayPlaced(WindowId window, const Rect& screen);

// Stacking order maintenance (Placement.cpp), lock held.
void RaiseLocked(WindowId window, ZPlace place);

}  // namespace orvane::winsys::detail
