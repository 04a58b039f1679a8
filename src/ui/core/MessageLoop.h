// The toolkit's message loop, the input pump that long handlers call, a window's visibility
// and the conversions between a COLORREF (red in the low byte) and an ARGB colour.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/winsys/Ids.h"

namespace orvane {

// Runs the thread's loop while the window exists (every window of the thread keeps working)
// and answers the wParam of the last message retrieved: the quit code when WM_QUIT ended it,
// 0 at once for a window that does not exist.
std::int32_t RunMessageLoop(winsys::WindowId window);

// When mouse or keyboard input waits in the calling thread's queue, processes what is queued
// and returns; otherwise returns at once.
void PumpPendingInput();

// Shows or hides the window when `visible` is given; answers its visibility afterwards.
bool SetWindowVisible(winsys::WindowId window, std::optional<bool> visible = std::nullopt);

// Red and blue exchanged, the alpha's low byte on top (255 when left out).
std::uint32_t RgbToArgb(std::uint32_t colorRef, std::optional<std::uint32_t> alpha = std::nullopt);
// Red and blue exchanged with a zero top byte; the alpha goes to `alpha`.
std::uint32_t ArgbToRgb(std::uint32_t argb, std::uint8_t& alpha);

}  // namespace orvane
