/*
 * Thin wrappers over the window system's loop, input pump and visibility calls, plus colour
 * conversions.
 */
#include "ui/core/MessageLoop.h"

#include "platform/winsys/Loop.h"
#include "platform/winsys/Queue.h"
#include "platform/winsys/Window.h"

namespace orvane {

std::int32_t RunMessageLoop(winsys::WindowId window) {
    return static_cast<std::int32_t>(winsys::RunModalLoop(window));
}

void PumpPendingInput() {
    // Pumped only when input is waiting, so an idle call costs one check.
    if (winsys::GetInputState()) winsys::PumpPendingMessages();
}

bool SetWindowVisible(winsys::WindowId window, std::optional<bool> visible) {
    if (visible) winsys::ShowWindow(window, *visible ? winsys::SW_SHOW : winsys::SW_HIDE);
    return winsys::IsWindowVisible(window);
}

std::uint32_t RgbToArgb(std::uint32_t colorRef, std::optional<std::uint32_t> alpha) {
    const std::uint32_t a = alpha.value_or(255) & 0xFF;
    // E.g. COLORREF 0x00336699 with no alpha gives 0xFF996633; an alpha of 0x1FF keeps only 0xFF.
    return (a << 24) | ((colorRef & 0xFF) << 16) | (colorRef & 0xFF00) | ((colorRef >> 16) & 0xFF);
}

std::uint32_t ArgbToRgb(std::uint32_t argb, std::uint8_t& alpha) {
    alpha = static_cast<std::uint8_t>(argb >> 24);
    return ((argb & 0xFF) << 16) | (argb & 0xFF00) | ((argb >> 16) & 0xFF);
}

}  // namespace orvane
