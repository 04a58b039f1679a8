// The fields of a toolkit window host, under their established names. Blocks the window owned
// separately are plain members here; buffers are premultiplied surfaces; control fields point
// at live controls (a control is forgotten by its window before it goes).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Region.h"
#include "platform/gfx/Surface.h"
#include "platform/winsys/Message.h"
#include "runtime/OrvaneRuntime.h"
#include "ui/core/Handles.h"
#include "ui/core/UiEvents.h"
#include "ui/core/WindowGround.h"

namespace orvane {

class UiControl;
class ToolTipWindow;

// Four edges or edge offsets (a rectangle's left, top, right, bottom; margins whose right and
// bottom members may be negative).
struct Edges {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    friend bool operator==(const Edges&, const Edges&) = default;
};

// The one tool the window's tooltip shows: its rectangle (window coordinates), text and title.
struct ToolInfo {
    gfx::Rect rect;
    std::string text;
    std::string title;
    std::int32_t icon = 0;
};

struct CaptionButtonEntry {
    std::uint32_t type = 0;
    std::unique_ptr<UiControl> control;
};

// The notification-area icon as last set.
struct TrayIconRecord {
    winsys::IconId icon;
    std::string tip;
};

struct Mnemonic {
    UiControl* control = nullptr;
    char32_t letter = 0;
};

// A routine called for every message before the window handles it; nonzero consumes it.
using WindowMessageHook =
    std::function<std::intptr_t(winsys::WindowId, std::uint32_t, std::uintptr_t, std::intptr_t)>;
class UiWindow;
// Paints over the background: (window, painter target, width, height).
using BackgroundPainter = std::function<void(UiWindow&, gfx::Surface&, int, int)>;

struct UiWindowRecord {
    std::int32_t destroyed = 0;
    winsys::WindowId hwnd;
    winsys::WindowId parentHwnd;
    UiWindowHandle selfRef;
    winsys::WindowProc previousProc;
    std::unique_ptr<ToolTipWindow> toolTipWindow;
    std::uint32_t captionFlags = 0;
    std::int32_t captionHeight = 0;
    std::int32_t alpha = -1;
    std::int32_t backgroundFill = 0;
    std::int32_t sizable = 0;
    std::int32_t draggable = 1;
    std::optional<gfx::Region> windowRegion;
    std::int32_t aero = 0;
    std::optional<std::array<std::intptr_t, 8>> closeAnimation;
    UiControl* focusedControl = nullptr;
    UiControl* hotControl = nullptr;
    UiControl* capturedControl = nullptr;
    std::int32_t capturing = 0;
    std::int32_t updatesEnabled = 0;
    std::shared_ptr<const gfx::Surface> backgroundPicture;
    std::uint32_t backgroundColor = 0;
    // The back buffer: background and controls as last composed (backBufferDc, backBufferBitmap
    // and backBufferGraphics in one).
    gfx::Surface backBuffer;
    std::intptr_t lastMousePoint = 0;
    // The painted background without controls (backgroundDc, backgroundBitmap).
    WindowGround background;
    UiControl* tabChainHead = nullptr;
    // The chain's last control: a control whose index is not below it joins at once.
    UiControl* tabChainTail = nullptr;
    UiControl* firstControl = nullptr;
    UiControl* lastControl = nullptr;
    std::intptr_t themeHandle = 0;
    UiControl* keyboardFocusControl = nullptr;
    Edges backgroundGrid;
    gfx::Size size;
    gfx::Point maxTrackSize;
    gfx::Point minTrackSize;
    Edges contentRect;
    Edges shadowMargins;
    std::int32_t cornerRadius = -1;
    std::int32_t borderEnabled = 0;
    UiControl* pressedControl = nullptr;
    std::int32_t closeOnEsc = 0;
    gfx::Point captionButtonOffset;
    ToolInfo toolInfo;
    // One pixel inside the outline: the clip of painting (borderRegion and borderRegionF).
    std::optional<gfx::Region> borderRegion;
    std::unique_ptr<EventTable> eventTable;
    // The element the runtime made on the first helper request (0 before); the window's own.
    OrvWord helperElement = 0;
    std::vector<Mnemonic> mnemonics;
    // Right to left; an entry whose theme part has no size keeps no control.
    std::vector<CaptionButtonEntry> captionButtons;
    std::unique_ptr<UiControl> captionTitle;
    std::unique_ptr<UiControl> captionIcon;
    std::int32_t trackingLeave = 0;
    std::int32_t sizeCursorShown = 0;
    std::int32_t iconOffset = 0;
    std::vector<std::uint32_t> borderColors;
    std::int32_t backgroundOffsetX = 0;
    std::int32_t backgroundOffsetY = 0;
    std::int32_t firstActivated = 0;
    std::optional<TrayIconRecord> trayIcon;
    std::int32_t lastHotKeyId = 0;
    // Composed while the window was not shown: presented when it is.
    std::int32_t presentPending = 0;
    WindowMessageHook messageHook;
    BackgroundPainter backgroundPainter;
};

}  // namespace orvane
