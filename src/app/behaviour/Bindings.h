// The main window's handler bindings, in the order they are made: which control, which event,
// which handler. The page catalogue creates the controls and calls BindHandlersOf after each
// one; the destroy binding of the window is made by the start routine itself.
#pragma once

#include <span>
#include <string_view>

namespace orvane {

struct AppGlobals;
class UiControl;

enum class BindingEvent { kDestroy, kClick, kSelectionChanged, kRowClicked };

struct Binding {
    int number;
    std::string_view control;  // the field of AppGlobals
    BindingEvent event;
    std::string_view handler;
    // The control in the program's globals; none for the window and for a control whose kind
    // the globals do not hold yet.
    UiControl* (*controlOf)(AppGlobals&);
    // The handler; none while the part that owns it is not in the program.
    void (*routine)();
};

// All 43 bindings in their order.
std::span<const Binding> BindingTable();

// Binds every binding of the control named `control` that has both a control and a routine;
// answers how many it bound.
int BindHandlersOf(std::string_view control);

}  // namespace orvane
