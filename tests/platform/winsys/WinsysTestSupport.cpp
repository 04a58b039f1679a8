/*
 * Gives the window-system tests one headless backend per process, created and installed on first
 * use, and two window classes registered once. Test windows record their messages, and DrainQueue
 * empties the calling thread's queue.
 */
#include "WinsysTestSupport.h"

#include "platform/winsys/Loop.h"
#include "platform/winsys/Queue.h"
#include "platform/winsys/WindowSystem.h"

namespace orvane::winsys::testing {

HeadlessBackend& Headless() {
    static std::shared_ptr<HeadlessBackend> backend = [] {
        auto made = std::make_shared<HeadlessBackend>();
        InstallBackend(made);
        return made;
    }();
    return *backend;
}

std::string TestClass(bool doubleClicks) {
    // The backend must be installed before the classes are registered.
    Headless();
    static const bool registered = [] {
        RegisterWindowClass({"OrvaneTest", 0, {}, {}});
        RegisterWindowClass({"OrvaneTestDbl", CS_DBLCLKS, {}, {}});
        return true;
    }();
    (void)registered;
    return doubleClicks ? "OrvaneTestDbl" : "OrvaneTest";
}

TestWindow::TestWindow(CreateWindowParams params, Hook hook) {
    Headless();
    if (params.className.empty()) params.className = TestClass();
    // Only a zero width counts as no geometry given; the window then gets a 200 by 120 rectangle
    // at 100, 50.
    if (params.width == 0) {
        params.x = 100;
        params.y = 50;
        params.width = 200;
        params.height = 120;
    }
    id_ = CreateWindow(params);
    log_.Install(id_, std::move(hook));
}

TestWindow::~TestWindow() {
    // A test may already have destroyed the window.
    if (IsWindow(id_)) DestroyWindow(id_);
}

std::vector<std::uint32_t> TestWindow::messages() const {
    std::vector<std::uint32_t> out;
    for (const Received& r : log_.All()) out.push_back(r.message);
    return out;
}

void DrainQueue() {
    Message m;
    while (PeekMessage(m, true)) {
        // WM_QUIT is taken off the queue but not dispatched, so draining goes on past it.
        if (m.message == WM_QUIT) continue;
        DispatchMessage(m);
    }
}

}  // namespace orvane::winsys::testing
