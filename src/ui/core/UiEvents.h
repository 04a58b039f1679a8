// Event binding: every element (control or window) keeps a table of handlers keyed by message
// number, at most one per message. Handlers are closures; what the program needs of an object
// it captures, so no separate user object travels with a binding.
//
// A dispatch holds its own reference to the handler it calls, so a handler that replaces its
// own binding, or destroys its element, keeps running on live memory.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace orvane {

// The event's arguments, the element's handle (as a parameter) first.
using EventArgs = std::span<const std::intptr_t>;
using EventHandler = std::function<std::intptr_t(EventArgs)>;

// The typed forms the binders take; `element` is the handle of the element as a parameter.
using ElementHandler = std::function<std::intptr_t(std::intptr_t element)>;
using MouseHandler =
    std::function<std::intptr_t(std::intptr_t element, int x, int y, std::uint32_t modifiers)>;
using KeyHandler = std::function<std::intptr_t(std::intptr_t element, int key, std::uint32_t modifiers)>;
using CharHandler =
    std::function<std::intptr_t(std::intptr_t element, std::uintptr_t character, std::intptr_t lParam)>;
using SizeHandler = std::function<std::intptr_t(std::intptr_t element, int width, int height)>;
using ParamHandler = std::function<std::intptr_t(std::intptr_t element, std::intptr_t param)>;

class EventTable {
  public:
    // Replaces an earlier binding of the message; an empty handler unbinds.
    void Bind(std::uint32_t message, EventHandler handler);
    bool IsBound(std::uint32_t message) const;
    // The handler's answer; 0 when nothing is bound.
    std::intptr_t Dispatch(std::uint32_t message, EventArgs args) const;

  private:
    std::vector<std::pair<std::uint32_t, std::shared_ptr<const EventHandler>>> bindings_;
};

// Adapters from the typed handlers to the table's form. Missing arguments read as 0.
EventHandler Adapt(ElementHandler handler);
EventHandler Adapt(MouseHandler handler);
EventHandler Adapt(KeyHandler handler);
EventHandler Adapt(CharHandler handler);
EventHandler Adapt(SizeHandler handler);
EventHandler Adapt(ParamHandler handler);

// The base of controls and windows: their event table and the binders they share.
class UiElement {
  public:
    virtual ~UiElement() = default;

    // False when the element has no table (never created, or destroyed).
    bool BindEvent(std::uint32_t message, EventHandler handler);
    // The bound handler's answer with the element's handle first, then `args`; 0 when the
    // element has no table or nothing is bound.
    std::intptr_t DispatchEvent(std::uint32_t message, std::initializer_list<std::intptr_t> args = {});

    void OnDestroy(ElementHandler handler);
    void OnSize(SizeHandler handler);
    void OnShow(ElementHandler handler);
    void OnHide(ElementHandler handler);
    void OnLButtonDown(MouseHandler handler);
    void OnLButtonUp(MouseHandler handler);
    void OnRButtonDown(MouseHandler handler);
    void OnRButtonUp(MouseHandler handler);
    void OnMouseMove(MouseHandler handler);
    void OnLButtonDblClk(MouseHandler handler);
    void OnKeyDown(KeyHandler handler);
    void OnKeyUp(KeyHandler handler);
    void OnMouseWheel(EventHandler handler);
    void OnChar(CharHandler handler);

  protected:
    virtual EventTable* Events() = 0;
    // The element's handle as the first argument of its events.
    virtual std::intptr_t ElementParam() const = 0;
};

}  // namespace orvane
