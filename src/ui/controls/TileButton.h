// The launcher's flat tile: a face whose colour follows normal, hover and pressed, cross-fading
// over 10 frames of 20 ms on every change. The release does not end the pressed look: it stays
// until the mouse leaves.
#pragma once

#include "ui/controls/FlatButton.h"

namespace orvane {

struct TileButtonOptions {
    gfx::Argb normalColor = 0;   // 0: ARGB 0xFF0088FF
    gfx::Argb pressedColor = 0;  // also the disc's colour (red and blue exchanged); 0: opaque white
    FlatButtonText text;
};

class TileButton : public FlatButton {
  public:
    // The hover colour has no default: 0 is transparent.
    ControlHandle Create(ParentRef parent, int x, int y, int width, int height, gfx::Argb hoverColor,
                         const TileButtonOptions& options = {});
    // 0 normal, 128 hover, 8 pressed.
    std::uint32_t TileState() const { return tileState_; }

  protected:
    std::intptr_t HandleMessage(const ControlMessage& message) override;

  private:
    void SetTileState(std::uint32_t state);

    gfx::Argb hoverColor_ = 0;
    std::uint32_t tileState_ = 0;
};

}  // namespace orvane
