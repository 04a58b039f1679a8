// Creation of every top-level toolkit window (the main window, a combo box's drop-down, the
// popup-menu windows), the work area it is centred in, and a window's class name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/winsys/Ids.h"

namespace orvane {

// Every argument may be left out; a left-out argument differs from a given zero.
struct DirectUiWindowArgs {
    std::optional<winsys::WindowId> parent = std::nullopt;
    std::optional<std::string> title = std::nullopt;
    std::optional<std::int32_t> x = std::nullopt;
    std::optional<std::int32_t> y = std::nullopt;
    std::optional<std::int32_t> width = std::nullopt;
    std::optional<std::int32_t> height = std::nullopt;
    std::optional<bool> resizable = std::nullopt;
    std::optional<std::string> className = std::nullopt;
    std::optional<std::uint32_t> style = std::nullopt;
    std::optional<std::uint32_t> exStyle = std::nullopt;
    std::optional<bool> showInTaskbar = std::nullopt;
};

// Without a width the window is 380 x 250 (a height alone is ignored); without a position it
// is centred in the work area; the default style is a popup with a system menu and both
// boxes. Falls back to the toolkit's class once; none when both attempts fail.
winsys::WindowId CreateDirectUiWindow(const DirectUiWindowArgs& args = {});

// The work area as left, top, width and height.
struct WorkArea {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};
// Fills the record from the desktop's work area; leaves it unchanged when there is none.
void GetWorkArea(WorkArea& area);

// The window's class name, at most 256 characters.
std::string GetWindowClassName(winsys::WindowId window);

}  // namespace orvane
