/*
 * Binds objects to window procedures, and drives window styles, opacity fades and shapes through
 * the program's service table. The procedure records are owned by a process-wide list, and each
 * one forwards to its method through CallMethod. The services are function pointers that may be
 * absent. AnimateWindow, the style functions and SetLayeredRegion check the ones they use, and
 * skip the step or return false when one is missing.
 */
#include "runtime/WindowPlumbing.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <string_view>
#include <utility>

#include "runtime/Services.h"

namespace orvane::runtime {

namespace {

constexpr int32_t kStyleIndex = -16;
constexpr int32_t kExStyleIndex = -20;

// Each record is heap-owned, so a pointer that MakeWindowProc returns stays valid as more are
// added, until FreeWindowProcs clears the list.
std::deque<std::unique_ptr<OrvWindowProc>>& Procs() {
    static std::deque<std::unique_ptr<OrvWindowProc>> procs;
    return procs;
}

// The function stored in every record: it calls the bound method with the record's object first,
// then the window and message arguments.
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

namespace {

constexpr OrvWord kOpacityEffect = 3;
constexpr int32_t kFadeMilliseconds = 200;
constexpr int32_t kFadeInterval = 16;
constexpr int32_t kShowNormal = 1;
constexpr OrvWord kLinearEasing = 1;

struct FadeContext {
    OrvWord window;
    bool opening;
};

// The eased value is clamped to 0..1, so an overshooting easing cannot leave that range. Closing
// inverts it: eased 0.25 gives opacity 0.75.
void FadeFrame(const OrvAnimationFrame* frame) {
    const auto* fade = reinterpret_cast<const FadeContext*>(frame->context);
    const double progress = std::clamp(frame->eased, 0.0, 1.0);
    Program().services.setWindowOpacity(fade->window, fade->opening ? progress : 1.0 - progress);
}

// Only the exact value "1" turns animations off.
bool AnimationsOff() {
    const char* off = std::getenv("ORVANE_NO_ANIMATIONS");
    return off && std::string_view(off) == "1";
}

// The double's bit pattern as two words, low half first: 1.0 gives low 0 and high 0x3FF00000.
std::pair<OrvWord, OrvWord> DoubleBits(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return {static_cast<OrvWord>(bits & 0xFFFFFFFFu), static_cast<OrvWord>(bits >> 32)};
}

}  // namespace

OrvWord AnimateWindow(OrvWord window, OrvWord direction, OrvWord effect, const OrvWord (&)[8]) {
    const auto& s = Program().services;
    // Direction 0 opens; any other value closes.
    const bool opening = direction == 0;
    // Other effects only show an opening window and leave a closing one as it is.
    if (effect != kOpacityEffect) {
        if (opening && s.showWindow) s.showWindow(window, kShowNormal);
        return 1;
    }
    // A display that cannot show opacity says so at the first value: the window then simply
    // shows or stays as it is until the caller hides it.
    const bool fades =
        !AnimationsOff() && s.setWindowOpacity && s.setWindowOpacity(window, opening ? 0.0 : 1.0) != 0;
    // Shown after the opacity was set to 0, so when the fade is on, the window first appears at
    // opacity 0.
    if (opening && s.showWindow) s.showWindow(window, kShowNormal);
    if (fades && Program().runAnimation) {
        FadeContext context{window, opening};
        const auto [startLow, startHigh] = DoubleBits(0.0);
        const auto [endLow, endHigh] = DoubleBits(1.0);
        // FadeFrame receives the context's address. The start 0.0 and the end 1.0 are passed as
        // word pairs, and FadeFrame maps the eased value onto the direction.
        Program().runAnimation(0, kLinearEasing, kFadeMilliseconds, kFadeInterval,
                               reinterpret_cast<OrvWord>(&FadeFrame), reinterpret_cast<OrvWord>(&context), 0,
                               0, startLow, startHigh, endLow, endHigh);
    }
    // The last frame exactly, whatever the frames before were.
    if (s.setWindowOpacity) s.setWindowOpacity(window, opening ? 1.0 : 0.0);
    // Every effect and every outcome returns 1.
    return 1;
}

void SetWindowStyle(OrvWord window, uint32_t bits, bool extended) {
    const auto& s = Program().services;
    if (!s.getWindowLong || !s.setWindowLong) return;
    const uint32_t old = s.getWindowLong(window, IndexFor(extended));
    // Written only when the bits add something, so a style that already holds them causes no call.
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
    // True only when every bit is set; with bits 0 it is true whenever the getter exists.
    return (s.getWindowLong(window, IndexFor(extended)) & bits) == bits;
}

// The alpha argument is not used; only the region is handed on.
void SetLayeredRegion(OrvWord window, OrvWord region, OrvWord /*alpha*/) {
    if (Program().services.setWindowShape) Program().services.setWindowShape(window, region);
}

}  // namespace orvane::runtime
