// A plain container: paints nothing of its own and holds other controls. Hidden unless made
// visible, so a set of pages can be switched by showing one.
#pragma once

#include "ui/core/UiControl.h"

namespace orvane {

class Page : public UiControl {
  public:
    ControlHandle Create(ParentRef parent, int x, int y, int width, int height, bool visible = false);

  protected:
    std::intptr_t HandleMessage(const ControlMessage& message) override;
};

}  // namespace orvane
