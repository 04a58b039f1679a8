/*
 * Title-bar buttons (close, maximise, minimise and others) drawn from per-type theme parts and
 * sized from each part's "size" entry. Painting picks the restore part when the host window is
 * maximised or minimised. Hover and plain paints fade over eight frames, while presses redraw at
 * once. A click posts the matching window command to the host, and a skin change re-reads the
 * size.
 */
#include "ui/controls/SysButton.h"

#include "platform/winsys/Constants.h"
#include "platform/winsys/Queue.h"
#include "platform/winsys/Window.h"
#include "ui/controls/ControlKinds.h"
#include "ui/core/SkinDrawing.h"
#include "ui/core/SkinSource.h"

namespace orvane {

namespace {

// Passed to CreateControl and reset on hover and paint messages.
constexpr std::int32_t kHoverFadeFrames = 8;
constexpr std::int32_t kFadeInterval = 25;

gfx::Size SizeFromTheme(const SkinSource* theme, std::int32_t type) {
    // With no theme or no "size" entry, the button gets a zero size.
    const std::optional<gfx::Rect> size = theme ? theme->Rect(SysButtonPartName(type), "size") : std::nullopt;
    return size ? gfx::Size{size->width, size->height} : gfx::Size{};
}

}  // namespace

// An unknown type gives the bare prefix "SysButton.".
std::string SysButtonPartName(std::int32_t type) {
    switch (type) {
        case kSysButtonClose:
            return "SysButton.Close";
        case kSysButtonMax:
            return "SysButton.Max";
        case kSysButtonMin:
            return "SysButton.Min";
        case kSysButtonMenu:
            return "SysButton.Menu";
        case kSysButtonSkin:
            return "SysButton.Skn";
        case kSysButtonReport:
            return "SysButton.Report";
        case kSysButtonSetting:
            return "SysButton.Setting";
        default:
            return "SysButton.";
    }
}

std::string SysButtonPaintPart(std::int32_t type, bool maximised, bool minimised) {
    if ((type == kSysButtonMax && maximised) || (type == kSysButtonMin && minimised))
        return "SysButton.Restore";
    return SysButtonPartName(type);
}

// Only close, maximise and minimise produce a window command; maximise and minimise turn into
// restore when their state is already in effect.
std::optional<WindowCommand> SysButtonCommand(std::int32_t type, bool maximised, bool minimised) {
    switch (type) {
        case kSysButtonClose:
            return WindowCommand{winsys::WM_CLOSE, 0};
        case kSysButtonMax:
            return WindowCommand{winsys::WM_SYSCOMMAND, maximised ? winsys::SC_RESTORE : winsys::SC_MAXIMIZE};
        case kSysButtonMin:
            return WindowCommand{winsys::WM_SYSCOMMAND, minimised ? winsys::SC_RESTORE : winsys::SC_MINIMIZE};
        default:
            return std::nullopt;
    }
}

ControlHandle SysButton::Create(ParentRef parent, std::intptr_t theme, int x, int y, std::int32_t type) {
    // A second Create returns the existing handle and keeps the first type.
    if (IsCreated()) return GetHandle();
    // type_ is stored first because SizeFromSkin reads it again after a skin change.
    type_ = type;
    const gfx::Size size = SizeFromTheme(SkinFor(theme), type);
    return CreateControl(parent, x, y, size.width, size.height, kSysButtonClassId, "SysButton",
                         ControlSettings{.visible = true,
                                         .focusable = false,
                                         .mouseTrack = true,
                                         .tabStop = false,
                                         .animationInterval = kFadeInterval,
                                         .animationFrames = kHoverFadeFrames});
}

void SysButton::SizeFromSkin() {
    const gfx::Size size = SizeFromTheme(SkinFor(GetSkin()), type_);
    // Only the size is passed; no new position is given.
    Move(std::nullopt, std::nullopt, size.width, size.height);
}

void SysButton::Paint(std::uint32_t message) {
    PaintBlock block = BeginControlPaint();
    const winsys::WindowId host = GetHwnd();
    const std::string part =
        SysButtonPaintPart(type_, host && winsys::IsZoomed(host), host && winsys::IsIconic(host));
    std::uint32_t state = 0;
    // A release returns to hover since the pointer is still over the button; leave and plain
    // paints draw the normal state.
    if (message == UIM_MOUSE_ENTER || message == winsys::WM_LBUTTONUP) state = kStateHover;
    if (message == winsys::WM_LBUTTONDOWN) state = kStatePressed;
    // With no canvas nothing is drawn, but the paint block is still ended.
    if (block.canvas)
        DrawSkinPartState(SkinFor(block.theme), part, *block.canvas,
                          {0, 0, float(Fields().width), float(Fields().height)}, state);
    EndControlPaint(block);
}

std::intptr_t SysButton::HandleMessage(const ControlMessage& message) {
    switch (message.id) {
        case winsys::WM_PAINT:
        case UIM_MOUSE_ENTER:
        case UIM_MOUSE_LEAVE:
            // Hover changes and plain paints fade over kHoverFadeFrames frames.
            AnimationFrames(kHoverFadeFrames);
            Paint(message.id);
            break;
        case winsys::WM_LBUTTONDOWN:
        case winsys::WM_LBUTTONUP:
            // Presses change the look at once.
            AnimationFrames(0);
            Paint(message.id);
            break;
        case UIM_REPAINT:
            // Redraws in the plain state without touching the animation frame count.
            Paint(winsys::WM_PAINT);
            break;
        case UIM_CLICK: {
            const winsys::WindowId host = GetHwnd();
            if (!host) break;
            // The command follows the host's state at click time and is posted, so the host
            // handles it after this message returns.
            if (const auto command = SysButtonCommand(type_, winsys::IsZoomed(host), winsys::IsIconic(host)))
                winsys::PostMessage(host, command->message, command->wParam, 0);
            break;
        }
        case UIM_SKIN_CHANGED:
            SizeFromSkin();
            break;
        default:
            break;
    }
    return 0;
}

}  // namespace orvane
