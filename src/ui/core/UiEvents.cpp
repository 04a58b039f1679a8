/*
 * Holds each element's event bindings as message and handler pairs, with at most one handler per
 * message. It turns each typed handler kind into the one form that reads a span of integer
 * arguments. DispatchEvent builds that span with the element's own parameter first and the
 * caller's values after it. It then runs the bound handler and answers its result, or 0 when
 * nothing is bound. The binders pair a typed handler with its message through Adapt; an empty
 * handler removes the binding.
 */
#include "ui/core/UiEvents.h"

#include <algorithm>

#include "platform/winsys/Constants.h"
#include "ui/core/UiMessages.h"

namespace orvane {

namespace {

// A missing argument reads as 0, so a handler dispatched with fewer values than it takes sees
// zeros in their place.
std::intptr_t Arg(EventArgs args, std::size_t index) {
    return index < args.size() ? args[index] : 0;
}

}  // namespace

void EventTable::Bind(std::uint32_t message, EventHandler handler) {
    auto it =
        std::find_if(bindings_.begin(), bindings_.end(), [&](const auto& b) { return b.first == message; });
    // An empty handler unbinds the message; unbinding a message that was never bound does nothing.
    if (!handler) {
        if (it != bindings_.end()) bindings_.erase(it);
        return;
    }
    // The handler is held through a shared pointer so Dispatch can keep it alive while it runs. A
    // rebind replaces the pointer in place, so the binding keeps its position in the list.
    auto block = std::make_shared<const EventHandler>(std::move(handler));
    if (it != bindings_.end())
        it->second = std::move(block);
    else
        bindings_.emplace_back(message, std::move(block));
}

bool EventTable::IsBound(std::uint32_t message) const {
    return std::any_of(bindings_.begin(), bindings_.end(), [&](const auto& b) { return b.first == message; });
}

std::intptr_t EventTable::Dispatch(std::uint32_t message, EventArgs args) const {
    for (const auto& [bound, handler] : bindings_) {
        if (bound != message) continue;
        // Our own reference: the handler may rebind the message or free this table.
        const std::shared_ptr<const EventHandler> keep = handler;
        return (*keep)(args);
    }
    return 0;
}

EventHandler Adapt(ElementHandler handler) {
    // An empty typed handler gives an empty EventHandler, which Bind takes as an unbinding.
    if (!handler) return {};
    return [h = std::move(handler)](EventArgs a) { return h(Arg(a, 0)); };
}

EventHandler Adapt(MouseHandler handler) {
    if (!handler) return {};
    return [h = std::move(handler)](EventArgs a) {
        // Arguments 1 to 3 narrow to int, int and 32-bit unsigned; argument 0 is the element
        // parameter that DispatchEvent puts first.
        return h(Arg(a, 0), static_cast<int>(Arg(a, 1)), static_cast<int>(Arg(a, 2)),
                 static_cast<std::uint32_t>(Arg(a, 3)));
    };
}

EventHandler Adapt(KeyHandler handler) {
    if (!handler) return {};
    return [h = std::move(handler)](EventArgs a) {
        return h(Arg(a, 0), static_cast<int>(Arg(a, 1)), static_cast<std::uint32_t>(Arg(a, 2)));
    };
}

EventHandler Adapt(CharHandler handler) {
    if (!handler) return {};
    return [h = std::move(handler)](EventArgs a) {
        return h(Arg(a, 0), static_cast<std::uintptr_t>(Arg(a, 1)), Arg(a, 2));
    };
}

EventHandler Adapt(SizeHandler handler) {
    if (!handler) return {};
    return [h = std::move(handler)](EventArgs a) {
        return h(Arg(a, 0), static_cast<int>(Arg(a, 1)), static_cast<int>(Arg(a, 2)));
    };
}

EventHandler Adapt(ParamHandler handler) {
    if (!handler) return {};
    return [h = std::move(handler)](EventArgs a) { return h(Arg(a, 0), Arg(a, 1)); };
}

bool UiElement::BindEvent(std::uint32_t message, EventHandler handler) {
    EventTable* table = Events();
    // With no table nothing is bound and the answer is false; with a table the answer is true,
    // even for an unbinding.
    if (!table) return false;
    table->Bind(message, std::move(handler));
    return true;
}

std::intptr_t UiElement::DispatchEvent(std::uint32_t message, std::initializer_list<std::intptr_t> args) {
    const EventTable* table = Events();
    // This check comes first, so an unbound message costs no argument copying.
    if (!table || !table->IsBound(message)) return 0;
    std::intptr_t all[16] = {ElementParam()};
    std::size_t count = 1;
    // At most 15 caller values fit after the element parameter; any further ones are dropped.
    // Example: args {5, 7} make the span {param, 5, 7} with count 3, and a mouse handler then gets
    // 5, 7 and 0.
    for (std::intptr_t a : args)
        if (count < std::size(all)) all[count++] = a;
    return table->Dispatch(message, EventArgs(all, count));
}

using namespace winsys;

void UiElement::OnDestroy(ElementHandler handler) {
    BindEvent(WM_DESTROY, Adapt(std::move(handler)));
}
void UiElement::OnSize(SizeHandler handler) {
    BindEvent(WM_SIZE, Adapt(std::move(handler)));
}
void UiElement::OnShow(ElementHandler handler) {
    BindEvent(WM_SHOWWINDOW, Adapt(std::move(handler)));
}
void UiElement::OnHide(ElementHandler handler) {
    BindEvent(UIM_HIDE, Adapt(std::move(handler)));
}
void UiElement::OnLButtonDown(MouseHandler handler) {
    BindEvent(WM_LBUTTONDOWN, Adapt(std::move(handler)));
}
void UiElement::OnLButtonUp(MouseHandler handler) {
    BindEvent(WM_LBUTTONUP, Adapt(std::move(handler)));
}
void UiElement::OnRButtonDown(MouseHandler handler) {
    BindEvent(WM_RBUTTONDOWN, Adapt(std::move(handler)));
}
void UiElement::OnRButtonUp(MouseHandler handler) {
    BindEvent(WM_RBUTTONUP, Adapt(std::move(handler)));
}
void UiElement::OnMouseMove(MouseHandler handler) {
    BindEvent(WM_MOUSEMOVE, Adapt(std::move(handler)));
}
void UiElement::OnLButtonDblClk(MouseHandler handler) {
    BindEvent(WM_LBUTTONDBLCLK, Adapt(std::move(handler)));
}
void UiElement::OnKeyDown(KeyHandler handler) {
    BindEvent(WM_KEYDOWN, Adapt(std::move(handler)));
}
void UiElement::OnKeyUp(KeyHandler handler) {
    BindEvent(WM_KEYUP, Adapt(std::move(handler)));
}
// Bound without adapting: the handler reads the raw span, with the element parameter at index 0.
void UiElement::OnMouseWheel(EventHandler handler) {
    BindEvent(WM_MOUSEWHEEL, std::move(handler));
}
void UiElement::OnChar(CharHandler handler) {
    BindEvent(WM_CHAR, Adapt(std::move(handler)));
}

}  // namespace orvane
