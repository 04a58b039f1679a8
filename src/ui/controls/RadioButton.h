// A radio button: a click checks it and unchecks the other radio buttons of its group (same
// parent control and same group value) before the click's handlers run.
#pragma once

#include "ui/controls/MarkButton.h"

namespace orvane {

class RadioButton : public MarkButton {
  public:
    RadioButton() : MarkButton("RadioButton") {}

    // The exclusive check: the group's other radio buttons are unchecked (synchronously), this
    // one is checked; nothing happens when it is checked already. Does not repaint this one.
    void Check();
    // The exclusion group, taken from the parent control when the control is created; setting it
    // repaints nothing.
    ControlHandle Group(std::optional<ControlHandle> group = std::nullopt);

  protected:
    std::intptr_t PreMessageHook(const ControlMessage& message) override;
    std::intptr_t MessageHook(const ControlMessage& message) override;

  private:
    ControlHandle group_;
};

}  // namespace orvane
