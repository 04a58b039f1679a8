// The installed backend, the message-pump hooks and the screen.
#include "platform/winsys/WindowSystem.h"

#include "platform/pump/MessagePump.h"
#include "platform/winsys/Internal.h"
#include "platform/winsys/Loop.h"
#include "platform/winsys/Queue.h"

namespace orvane::winsys {

using namespace detail;

// Only the first non-null backend is kept, and its installing thread is recorded. The pump hooks
// are installed after the lock is released, and only when the backend was accepted.
bool InstallBackend(std::shared_ptr<Backend> backend) {
    if (!backend) return false;
    {
        std::lock_guard lock(S().mutex);
        if (S().backend) return false;
        S().backend = std::move(backend);
        S().backendThread = std::this_thread::get_id();
    }
    pump::MessagePumpHooks hooks;
    hooks.hasPendingInput = [] { return GetInputState(); };
    hooks.pumpPending = [] { PumpPendingMessages(); };
    hooks.waitForMessage = [](int milliseconds) {
        // A negative timeout is passed as 0 ms.
        return WaitMessage(std::chrono::milliseconds(milliseconds < 0 ? 0 : milliseconds));
    };
    pump::InstallMessagePump(std::move(hooks));
    return true;
}

bool HasBackend() {
    return CurrentBackend() != nullptr;
}

std::shared_ptr<Backend> GetBackend() {
    return CurrentBackend();
}

Rect GetWorkArea() {
    auto backend = CurrentBackend();
    // Without a backend, both screen queries answer default-constructed values.
    return backend ? backend->WorkArea() : Rect{};
}

Size GetScreenSize() {
    auto backend = CurrentBackend();
    return backend ? backend->ScreenSize() : Size{};
}

}  // namespace orvane::winsys
