// A check box: a click toggles it before the click's handlers run, so a handler reading
// Checked() sees the new value.
#pragma once

#include "ui/controls/MarkButton.h"

namespace orvane {

class CheckButton : public MarkButton {
  public:
    CheckButton() : MarkButton("CheckButton") {}

  protected:
    std::intptr_t PreMessageHook(const ControlMessage& message) override;
    std::intptr_t MessageHook(const ControlMessage& message) override;
};

}  // namespace orvane
