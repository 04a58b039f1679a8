// The caption of a toolkit window: its icon box, title label and caption buttons. The window
// makes them through the caption kinds in use, which the control library installs when it
// registers its SysButton, Label and ImageBox; until then plain stand-ins serve (a button
// face from the theme, the title text, the icon picture).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/winsys/Ids.h"

namespace orvane {

class UiControl;

struct CaptionKinds {
    // A caption button of `type` (4 Close, 8 Max, 16 Min, 32 Menu, 64 Skn, 128 Report, 256
    // Setting) at (x, y), sized from its theme part; none when the part has no size.
    std::function<std::unique_ptr<UiControl>(winsys::WindowId window, std::intptr_t theme, int x, int y,
                                             std::uint32_t type)>
        createButton;
    // The title label: single line, white, auto-contrast, ellipsis, glow.
    std::function<std::unique_ptr<UiControl>(winsys::WindowId window, int x, int y, int width, int height,
                                             std::string_view text)>
        createTitle;
    // The icon box showing the window's small icon.
    std::function<std::unique_ptr<UiControl>(winsys::WindowId window, int x, int y, int width, int height,
                                             winsys::IconId icon)>
        createIcon;
    std::function<void(UiControl& title, std::string_view text)> setTitleText;
    std::function<void(UiControl& box, winsys::IconId icon)> setIcon;
};

// The kinds windows make their captions of from now on; a left-out member keeps the stand-in.
void SetCaptionKinds(CaptionKinds kinds);
const CaptionKinds& CaptionKindsInUse();

// The theme part of a caption button type ("SysButton.Close" ...; "SysButton.Restore" for a Max
// button while the window is maximised or minimised); "" for an unknown type.
std::string CaptionButtonPart(std::uint32_t type, bool restore = false);

}  // namespace orvane
