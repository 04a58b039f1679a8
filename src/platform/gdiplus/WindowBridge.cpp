/*
 * Holds the installed WindowBridge pointer in an atomic so threads may set and read it; nothing
 * here owns it.
 */
#include "platform/gdiplus/WindowBridge.h"

#include <atomic>

namespace orvane::gdiplus {
namespace {

std::atomic<WindowBridge*> installed{nullptr};

}  // namespace

void SetWindowBridge(WindowBridge* bridge) {
    installed.store(bridge);
}

WindowBridge* GetWindowBridge() {
    return installed.load();
}

}  // namespace orvane::gdiplus
