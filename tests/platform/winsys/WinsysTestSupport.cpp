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
    if (params.width == 0) {
        params.x = 100;
        params.y = 50;
        params.width = 200;
        params.height = 120;
    }
    id_ = CreateWindow(params);
    SetWindowProc(id_, [log = log_, hook](WindowId w, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) {
        log->push_back({m, wp, lp});
        if (hook)
            if (std::intptr_t r = hook(w, m, wp, lp)) return r;
        return DefWindowProc(w, m, wp, lp);
    });
}

TestWindow::~TestWindow() {
    if (IsWindow(id_)) DestroyWindow(id_);
}

std::vector<std::uint32_t> TestWindow::messages() const {
    std::vector<std::uint32_t> out;
    for (const Received& r : *log_) out.push_back(r.message);
    return out;
}

std::vector<Received> TestWindow::Of(std::uint32_t message) const {
    std::vector<Received> out;
    for (const Received& r : *log_)
        if (r.message == message) out.push_back(r);
    return out;
}

void DrainQueue() {
    Message m;
    while (PeekMessage(m, true)) {
        if (m.message == WM_QUIT) continue;
        DispatchMessage(m);
    }
}

}  // namespace orvane::winsys::testing
