#include "runtime/WindowPlumbing.h"

#include <deque>
#include <memory>

#include "runtime/Services.h"

namespace orvane::runtime {

namespace {

constexpr int32_t kStyleIndex = -16;
constexpr int32_t kExStyleIndex = -20;

std::deque<std::unique_ptr<OrvWindowProc>>& Procs() {
    static std::deque<std::unique_ptr<OrvWindowProc>> procs;
    return procs;
}

intptr_t CallMethod(const OrvWindowProc* proc, OrvWord window, uint32_t message, uintptr_t wParam,
                    intptr_t lParam) {
    return proc->method(proc->object, window, message, wParam, lParam);
}

int32_t IndexFor(bool extended) {
    return extended ? kExStyleIndex : kStyleIndex;
}

}  // namespace

const OrvWindowProc* MakeWindowProc(OrvWord object, OrvWindowMethodFn method) {
    if (!method) return nullptr;
    Procs().push_back(std::make_unique<OrvWindowProc>(OrvWindowProc{&CallMethod, object, method}));
    return Procs().back().get();
}

void FreeWindowProcs() {
    Procs().clear();
}

void SetWindowStyle(OrvWord window, uint32_t bits, bool extended) {
    const auto& s = Program().services;
    if (!s.getWindowLong || !s.setWindowLong) return;
    const uint32_t old = s.getWindowLong(window, IndexFor(extended));
    if ((old | bits) != old) s.setWindowLong(window, IndexFor(extended), old | bits);
}

void ClearWindowStyle(OrvWord window, uint32_t bits, bool extended) {
    const auto& s = Program().services;
    if (!s.getWindowLong || !s.setWindowLong) return;
    const uint32_t old = s.getWindowLong(window, IndexFor(extended));
    if ((old & ~bits) != old) s.setWindowLong(window, IndexFor(extended), old & ~bits);
}

bool HasWindowStyle(OrvWord window, uint32_t bits, bool extended) {
    const auto& s = Program().services;
    if (!s.getWindowLong) return false;
    return (s.getWindowLong(window, IndexFor(extended)) & bits) == bits;
}

void SetLayeredRegion(OrvWord window, OrvWord region, OrvWord /*alpha*/) {
    if (Program().services.setWindowShape) Program().services.setWindowShape(window, region);
}

}  // namespace orvane::runtime
