// The caption of a toolkit window: making its parts, laying them out, finding them.
#include <array>

#include "platform/winsys/Queue.h"
#include "platform/winsys/Window.h"
#include "ui/core/Caption.h"
#include "ui/core/SkinSource.h"
#include "ui/core/UiControl.h"
#include "ui/core/UiWindow.h"

namespace orvane {

using namespace winsys;

namespace {

// Made in this order and placed from right to left.
constexpr std::array<std::uint32_t, 7> kButtonOrder = {kCaptionClose, kCaptionMax, kCaptionMin, 32, 64,
                                                       128,           256};

int ContentWidth(const Edges& content) {
    return content.right - content.left;
}

}  // namespace

std::string CaptionButtonPart(std::uint32_t type, bool restore) {
    switch (type) {
        case kCaptionClose:
            return "SysButton.Close";
        case kCaptionMax:
            return restore ? "SysButton.Restore" : "SysButton.Max";
        case kCaptionMin:
            return "SysButton.Min";
        case 32:
            return "SysButton.Menu";
        case 64:
            return "SysButton.Skn";
        case 128:
            return "SysButton.Report";
        case 256:
            return "SysButton.Setting";
        default:
            return {};
    }
}

// Asks the window for its big or small icon with WM_GETICON and reads the reply as an icon id.
winsys::IconId GetWindowIconHandle(winsys::WindowId window, bool big) {
    return IconId::FromParam(winsys::SendMessage(window, WM_GETICON, big ? ICON_BIG : ICON_SMALL, 0));
}

// Without caption flags nothing is made. Otherwise it makes the icon, then the title, then each
// flagged button, through the caption kinds in use.
void UiWindow::CreateCaption() {
    if (!f_.captionFlags) return;
    const CaptionKinds& kinds = CaptionKindsInUse();
    // Centres the 16 px icon in the caption height: a height of 30 gives an offset of 7, and any
    // height below 16 gives 0.
    f_.iconOffset = (std::max(f_.captionHeight, 16) - 16) / 2;
    if (f_.captionFlags & kCaptionIcon) {
        f_.captionIcon = kinds.createIcon(f_.hwnd, f_.iconOffset, f_.iconOffset, 16, 16,
                                          GetWindowIconHandle(f_.hwnd, false));
        // The icon is part of the frame: Tab never lands on it, whatever the kind's defaults.
        if (f_.captionIcon) {
            f_.captionIcon->Focusable(false);
            f_.captionIcon->TabStop(false);
        }
    }
    if (f_.captionFlags & kCaptionTitle) {
        f_.captionTitle = kinds.createTitle(f_.hwnd, 0, 0, 0, f_.captionHeight, GetWindowText(f_.hwnd));
        // The title's tag text is its handle's param value plus 2, written in decimal.
        if (f_.captionTitle)
            f_.captionTitle->TagText(std::to_string(f_.captionTitle->GetHandle().ToParam() + 2));
    }
    const SkinSource* skin = SkinFor(f_.themeHandle);
    // Buttons start at the content's right edge plus the button offset, and each one moves x left
    // by its own width. Close comes first, so it ends rightmost.
    int x = ContentWidth(f_.contentRect) + f_.captionButtonOffset.x;
    for (std::uint32_t type : kButtonOrder) {
        if (!(f_.captionFlags & type)) continue;
        CaptionButtonEntry entry{type, nullptr};
        // Without a skin or a size, the entry is still pushed with no control, so the list keeps
        // one entry per flagged type. CaptionPart then answers null for that type, and
        // LayoutCaption skips it.
        const auto size = skin ? skin->Rect(CaptionButtonPart(type), "size") : std::nullopt;
        if (size) {
            // The "size" rectangle's third number is the button's width.
            x -= size->width;
            entry.control = kinds.createButton(f_.hwnd, f_.themeHandle, x, f_.captionButtonOffset.y, type);
            if (entry.control) entry.control->TabStop(false);
        }
        f_.captionButtons.push_back(std::move(entry));
    }
}

// Each control is destroyed before its owner is dropped: the button list is cleared and the title
// and icon pointers are reset.
void UiWindow::DestroyCaption() {
    for (CaptionButtonEntry& entry : f_.captionButtons)
        if (entry.control) entry.control->Destroy();
    f_.captionButtons.clear();
    if (f_.captionTitle) f_.captionTitle->Destroy();
    if (f_.captionIcon) f_.captionIcon->Destroy();
    f_.captionTitle.reset();
    f_.captionIcon.reset();
}

void UiWindow::LayoutCaption() {
    if (!f_.captionFlags) return;
    // This starts one pixel further right than in CreateCaption. Here each button is measured by
    // its control's width, not by the skin.
    int x = ContentWidth(f_.contentRect) + f_.captionButtonOffset.x + 1;
    for (CaptionButtonEntry& entry : f_.captionButtons) {
        if (!entry.control) continue;
        x -= entry.control->Fields().width;
        entry.control->Move(x, f_.captionButtonOffset.y);
        // A Max button shows Max or Restore as the window now is.
        if (entry.type == kCaptionMax) SendToControl(entry.control->GetHandle(), UIM_REPAINT, 0, 0);
    }
    // The title spans from after the icon to the leftmost button. With offset 7 and a 16 px icon,
    // t is 23, so the title starts at x 26 and is x - 30 wide.
    if ((f_.captionFlags & kCaptionTitle) && f_.captionTitle) {
        int t = f_.iconOffset;
        if (f_.captionIcon) t += f_.captionIcon->Fields().width;
        f_.captionTitle->Move(t + f_.iconOffset - 4, 1, x - t - f_.iconOffset, f_.captionHeight);
    }
    if ((f_.captionFlags & kCaptionIcon) && f_.captionIcon) {
        const UiControlRecord& icon = f_.captionIcon->Fields();
        if (icon.left != f_.iconOffset || icon.top != f_.iconOffset)
            f_.captionIcon->Move(f_.iconOffset + 1, f_.iconOffset);
    }
}

// A type missing from the caption flags answers null even if a part exists. Button types are
// looked up in the button list.
UiControl* UiWindow::CaptionPart(std::uint32_t type) const {
    if (!(f_.captionFlags & type)) return nullptr;
    if (type == kCaptionIcon) return f_.captionIcon.get();
    if (type == kCaptionTitle) return f_.captionTitle.get();
    for (const CaptionButtonEntry& entry : f_.captionButtons)
        if (entry.type == type) return entry.control.get();
    return nullptr;
}

}  // namespace orvane
