// The control dump: every toolkit window the program names and every control in it, as JSON, for
// the end-to-end tests to read instead of looking at pixels.
//
//   {"windows": [{"name", "title", "visible", "enabled", "screen": [x, y, w, h],
//                 "controls": [{"name", "kind", "parent", "rect", "window", "screen",
//                               "visible", "shown", "enabled", "text",
//                               "checked"?, "items"?, "current"?, "dropDownRows"?,
//                               "rows"?, "rowBoxes"?}]}]}
//
// "rect" is in the parent's client area as the control was placed, "window" in the window's and
// "screen" on the screen, each [x, y, width, height]. "visible" is the control's own flag, "shown"
// whether it and every parent (and the window) are visible. "rowBoxes" (a list's) and
// "dropDownRows" (an open combo box's) give each row's box on the screen, [0, 0, 0, 0] for a row
// scrolled out of sight. Controls the program gives no name are dumped with an empty one, except
// the caption's parts ("captionTitle", "captionClose" ...).
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace orvane {

class UiControl;
class UiWindow;

struct NamedControl {
    std::string name;
    const UiControl* control = nullptr;
};

struct DumpedWindow {
    std::string name;
    UiWindow* window = nullptr;
    std::vector<NamedControl> controls;
};

// What to dump, asked on the UI thread at each dump.
using DumpSource = std::function<std::vector<DumpedWindow>()>;

// The dump of the windows; a window that is gone is left out. UI thread.
std::string ControlDumpJson(std::span<const DumpedWindow> windows);

}  // namespace orvane
