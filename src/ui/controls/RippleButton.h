// The launcher's flat button with a ripple: a one-colour face; a press starts a translucent disc
// growing from the press point. Clicks reach OnClick handlers as for every control.
#pragma once

#include "ui/controls/FlatButton.h"

namespace orvane {

struct RippleButtonOptions {
    gfx::Argb backColor = 0;        // 0: ARGB 0xFF0088FF
    std::uint32_t rippleColor = 0;  // the disc: red and blue exchanged, always opaque; 0: white
    FlatButtonText text;
};

class RippleButton : public FlatButton {
  public:
    ControlHandle Create(ParentRef parent, int x, int y, int width, int height,
                         const RippleButtonOptions& options = {});

  protected:
    std::intptr_t HandleMessage(const ControlMessage& message) override;
};

}  // namespace orvane
