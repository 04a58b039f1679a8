// The version-manager form's button faces, drawn by code: flat rounded plates in the program's
// calm look, one per state, as PNG bytes for the picture buttons.
#pragma once

#include "platform/gfx/Color.h"
#include "platform/text/Bytes.h"

namespace orvane {

struct ButtonFaces {
    ByteArray normal;
    ByteArray hover;
    ByteArray pressed;
};

// A 100 x 40 plate filled with `fill`, lighter on hover and darker when pressed.
ButtonFaces DrawButtonFaces(gfx::Argb fill);

}  // namespace orvane
