// A toolkit window's size changes, its outline and its teardown.
#include "platform/winsys/Input.h"
#include "platform/winsys/Window.h"
#include "ui/core/RuntimeBridge.h"
#include "ui/core/ToolTipWindow.h"
#include "ui/core/UiControl.h"
#include "ui/core/UiToolkitInit.h"
#include "ui/core/UiWindow.h"

namespace orvane {

using namespace winsys;

// Builds the outline from contentRect: a rounded region when cornerRadius is nonzero, else a plain
// rectangle. The border region is the same outline, or, with a border on, the area one pixel in on
// each side with a radius 3 smaller but at least 1. For example, radius 8 gives an inner radius of
// 5, and radius 2 gives 1.
void UiWindow::SetRegion() {
    const Edges& r = f_.contentRect;
    const int radius = f_.cornerRadius;
    f_.windowRegion = radius != 0
                          ? gfx::Region::RoundRect(r.left, r.top, r.right + 1, r.bottom + 1, radius, radius)
                          : gfx::Region::FromEdges(r.left, r.top, r.right, r.bottom);
    f_.borderRegion = f_.windowRegion;
    if (f_.borderEnabled) {
        const Edges in{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        const int inner = std::max(radius - 3, 1);
        f_.borderRegion =
            radius != 0 ? gfx::Region::RoundRect(in.left, in.top, in.right + 1, in.bottom + 1, inner, inner)
                        : gfx::Region::FromEdges(in.left, in.top, in.right, in.bottom);
    }
}

void UiWindow::HandleSize(std::uintptr_t sizeType, std::intptr_t lParam) {
    // Only the restored, minimised and maximised kinds are handled; the other size notices are
    // dropped.
    if (sizeType > SIZE_MAXIMIZED) return;
    const int width = LoWordSigned(lParam);
    // Width is read as a signed low word, while height is the unsigned high word.
    const int height = static_cast<int>((lParam >> 16) & 0xFFFF);
    if (sizeType == SIZE_MINIMIZED) {
        // Parked off screen by the system: nothing to rebuild.
        const winsys::Rect rect = GetWindowRect(f_.hwnd);
        if (rect.left < 0 && rect.top < 0) return;
    }
    const UiWindowHandle self = handle_;
    // Only a real change of size rebuilds anything. That covers the buffers, the outline, the
    // anchor layout of the top-level controls and the background, which is repainted with its
    // controls in mode 0.
    if (width != f_.size.width || height != f_.size.height) {
        // Kept off during the rebuild so FilterMessage blocks mouse handling; ApplyRegion sets it
        // back to 1.
        f_.updatesEnabled = 0;
        ResizeBuffers(width, height);
        SetRegion();
        // The handles are collected before any layout, since an anchor layout may change the
        // sibling chain that is being walked.
        std::vector<ControlHandle> roots;
        for (UiControl* c = f_.firstControl; c; c = c->Fields().nextSibling) roots.push_back(c->GetHandle());
        for (ControlHandle root : roots) SendToControl(root, UIM_ANCHOR_LAYOUT, 0, 0);
        if (!Alive(this, self)) return;
        SetBackground({}, f_.backgroundColor, 0);
        if (!Alive(this, self)) return;
        ApplyRegion();
        DispatchEvent(WM_SIZE, {width, height});
        return;
    }
    if (sizeType == SIZE_RESTORED) {
        // Back from the minimised state: the Min button shows its normal look at once.
        if (UiControl* min = CaptionPart(kCaptionMin)) {
            // The animation interval is zeroed only for this repaint, so the normal look appears
            // at once. It is restored only if a Min button still exists afterwards, because the
            // repaint may have removed it.
            const std::int32_t interval = min->AnimationInterval();
            min->AnimationInterval(0);
            SendToControl(min->GetHandle(), UIM_REPAINT, 0, 0);
            if (UiControl* still = CaptionPart(kCaptionMin)) still->AnimationInterval(interval);
        }
    }
}

void UiWindow::HandleDestroy() {
    // Set first so that WindowProc passes every later message straight to the previous procedure,
    // and so that Alive reports false during teardown.
    f_.destroyed = 1;
    const UiWindowHandle self = handle_;
    // The window's own destroy event comes before any control hears of it: the program saves
    // its settings there while everything still stands.
    DispatchEvent(WM_DESTROY);
    // A destroy handler may have deleted this object; nothing below may touch it then.
    if (FromHandle(self) != this) return;
    f_.eventTable.reset();
    f_.updatesEnabled = 0;
    f_.toolTipWindow.reset();
    if (f_.firstControl) DestroyChildren(f_.firstControl);
    if (FromHandle(self) != this) return;
    RemoveTrayIcon();
    // Hot key ids 1 to lastHotKeyId are unregistered one by one.
    for (int id = 1; id <= f_.lastHotKeyId; ++id) UnregisterHotKey(f_.hwnd, id);
    // The toolkit's default theme is not released here.
    if (f_.themeHandle && f_.themeHandle != UiToolkitDefaults().defaultThemeHandle)
        DllReleaseTheme(f_.themeHandle);
    // The helper element lives as long as the window; its sink is ended first.
    HandleHelperRequest(0, true);
    if (f_.helperElement) DllDestroyObject(f_.helperElement);
    f_.helperElement = 0;
    f_.closeAnimation.reset();
    // A window with a parent took its picture from that parent in SetBackground, so only a window
    // without one drops its picture here.
    if (!f_.parentHwnd) f_.backgroundPicture.reset();
    f_.windowRegion.reset();
    f_.borderRegion.reset();
    f_.backBuffer = gfx::Surface{};
    f_.background = WindowGround{};
    f_.mnemonics.clear();
    f_.borderColors.clear();
    DestroyCaption();
    f_.focusedControl = f_.hotControl = f_.capturedControl = f_.pressedControl = nullptr;
    f_.keyboardFocusControl = f_.tabChainHead = f_.tabChainTail = nullptr;
    f_.firstControl = f_.lastControl = nullptr;
    f_.capturing = 0;
    // The original procedure and the object property are restored only while the system window
    // still exists.
    if (f_.hwnd && IsWindow(f_.hwnd)) {
        SetWindowProc(f_.hwnd, f_.previousProc);
        RemoveProp(f_.hwnd, kWindowObjectProperty);
    }
    procThunk_.reset();
    f_.hwnd = {};
    f_.selfRef = {};
    f_.themeHandle = 0;
}

}  // namespace orvane
