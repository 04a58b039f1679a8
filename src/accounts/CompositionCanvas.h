// The off-screen canvas the skin pictures are put together on: a layered window attached to no
// window, whose pixels start at 0 and on which pictures are alpha-blended. Encoding takes the
// canvas as opaque RGB, so every pixel comes out opaque and undrawn ones black.
#pragma once

#include "imaging/LayeredWindow.h"
#include "platform/text/Bytes.h"

namespace orvane {

class CompositionCanvas {
  public:
    // A canvas of that size; it holds no pixels when the size is outside the skin limits.
    CompositionCanvas(int width, int height);

    // Blends the whole picture onto (x, y, width, height), stretched, with its own alpha; mirrored
    // about the vertical axis when asked. False when the bytes are no picture.
    bool DrawPicture(const ByteArray& picture, int x, int y, int width, int height, bool mirrored = false);
    // The canvas as a PNG file (empty when it holds no pixels).
    ByteArray EncodePng();

  private:
    LayeredWindow window_;
};

}  // namespace orvane
