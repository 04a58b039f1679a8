// The window's helper element: an element of kind "53" that the runtime makes on a window's first
// helper request, and the sink the window binds to it for the request's length. The sink keeps
// nothing of its own; each operation answers nothing, 0 or "not implemented".
//
// Elements of registered kinds are made the same way (CreateElementByKind) by the layout loader.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/OrvaneRuntime.h"
#include "ui/core/RuntimeBridge.h"

namespace orvane {

// The kind name of the helper element.
inline constexpr std::string_view kHelperElementKind = "53";
// The answer of the sink's operations that do nothing (E_NOTIMPL).
inline constexpr std::int32_t kNotImplemented = static_cast<std::int32_t>(0x80004001u);

// The control under a screen point, searching from `control` (a window's last control), as
// the host's hit test takes it: a plain routine handed to the sink.
using HitTestRoutine = OrvWord (*)(OrvWord control, std::int32_t x, std::int32_t y);

class UiHelperSink {
  public:
    // The reference the runtime binds.
    OrvWord Reference() const { return reinterpret_cast<OrvWord>(this); }

    std::int32_t Connect() { return Prepare(); }
    std::int32_t Prepare() {
        Reset();
        return 0;
    }
    void Notify(OrvWord, OrvWord, OrvWord) {}
    std::int32_t QueryFirst() const { return 0; }
    void Disconnect() {}
    void Reset() {}
    std::int32_t QuerySecond() const { return 0; }
    std::int32_t GetFirst(OrvWord, OrvWord) const { return kNotImplemented; }
    std::int32_t GetSecond() const { return kNotImplemented; }
    std::int32_t GetThird() const { return kNotImplemented; }
    void SetHost(OrvWord /*window*/, OrvWord /*windowReference*/, OrvWord /*parameter*/,
                 HitTestRoutine /*hitTest*/) {}
    std::int32_t HandleFirst(OrvWord, OrvWord, OrvWord, OrvWord, OrvWord) { return 0; }
    std::int32_t HandleSecond(OrvWord, OrvWord, OrvWord, OrvWord) { return 0; }
    std::int32_t QueryThird() const { return 0; }
    std::int32_t HandleThird(OrvWord, OrvWord, OrvWord, OrvWord, OrvWord) { return 0; }
};

// A new element of the kind (its name upper-cased) from the runtime's element factory, with its
// class id; none for a kind the runtime does not know. An element that is a control is marked
// as made from properties when it takes its property list (CreateFromProperties), which is also
// where its handle is issued.
CreatedElement CreateElementByKind(std::string_view kindName);

}  // namespace orvane
