// Keyboard input of a toolkit window: keys to the focused control, Tab along the tab chain,
// Enter and Space click the focused control, Esc closes, and Alt+letter mnemonics.
#include <algorithm>

#include "platform/winsys/Input.h"
#include "platform/winsys/Queue.h"
#include "ui/core/UiControl.h"
#include "ui/core/UiWindow.h"

namespace orvane {

using namespace winsys;

namespace {

// Mnemonic letters compare by their low byte, without regard to case.
char32_t FoldCase(char32_t c) {
    c &= 0xFF;
    if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
    return c;
}

}  // namespace

std::intptr_t UiWindow::HandleKeyDown(std::uintptr_t key, std::intptr_t lParam) {
    const UiWindowHandle self = handle_;
    if (const std::intptr_t answer =
            DispatchEvent(WM_KEYDOWN, {static_cast<std::intptr_t>(key), GetModifierKeys()}))
        return answer;
    if (!Alive(this, self)) return 0;
    if (const std::intptr_t answer = SendToFocused(WM_KEYDOWN, key, lParam)) return answer;
    if (!Alive(this, self)) return 0;
    switch (key) {
        case VK_TAB: {
            const UiControl* taken = TabToNext();
            return taken ? taken->GetHandle().ToParam() : 0;
        }
        case VK_RETURN:
        case VK_SPACE:
            SendToFocused(UIM_CLICK, 0, 0);
            break;
        case VK_ESCAPE:
            if (f_.closeOnEsc) winsys::PostMessage(f_.hwnd, WM_CLOSE, 0, 0);
            break;
        default:
            break;
    }
    return 0;
}

UiControl* UiWindow::TabToNext() {
    UiControl* start = f_.focusedControl ? f_.focusedControl : f_.keyboardFocusControl;
    UiControl* candidate = start ? start->Fields().nextInTabChain : f_.tabChainHead;
    const UiWindowHandle self = handle_;
    // A start outside the chain is never met again: the second time past the end stops too.
    bool wrapped = false;
    while (true) {
        if (!candidate) {
            if (!start || wrapped) return nullptr;
            wrapped = true;
            candidate = f_.tabChainHead;
            if (!candidate) return nullptr;
        }
        if (candidate == start) return nullptr;
        const UiControlRecord& r = candidate->Fields();
        // Visible means to the player: on a page that is shown and inside the window, not on a
        // hidden page nor on a panel parked below the window's edge.
        if ((r.state & kStateFocusable) && r.tabStop && candidate->ShownAndEnabled() &&
            candidate->InSight()) {
            const ControlHandle handle = candidate->GetHandle();
            const std::intptr_t refused = SendToControl(handle, WM_SETFOCUS, 1, handle.ToParam());
            if (!Alive(this, self)) return nullptr;
            UiControl* still = UiControl::FromHandle(handle);
            if (!still) return nullptr;
            if (refused == 0) {
                if (still->Fields().drawTabStop) {
                    const UiControlRecord& t = still->Fields();
                    still->RedrawWindowRegion(t.left, t.top, t.width, t.height, true);
                }
                return still;
            }
        }
        candidate = candidate->Fields().nextInTabChain;
    }
}

bool UiWindow::HandleSysChar(std::uintptr_t character, std::intptr_t lParam) {
    const UiWindowHandle self = handle_;
    SendToFocused(WM_SYSCHAR, character, lParam);
    if (!Alive(this, self)) return false;
    const char32_t wanted = FoldCase(static_cast<char32_t>(character));
    for (const Mnemonic& pair : f_.mnemonics) {
        if (FoldCase(pair.letter) != wanted || !pair.control || !pair.control->ShownAndEnabled()) continue;
        SendToControl(pair.control->GetHandle(), UIM_CLICK, 0, 0);
        return true;
    }
    return false;
}

std::intptr_t UiWindow::RegisterMnemonic(UiControl* control, char32_t letter) {
    if (!control) return 1;
    auto it = std::find_if(f_.mnemonics.begin(), f_.mnemonics.end(),
                           [control](const Mnemonic& m) { return m.control == control; });
    if (letter == 0) {
        if (it != f_.mnemonics.end()) f_.mnemonics.erase(it);
    } else if (it != f_.mnemonics.end()) {
        it->letter = letter;
    } else {
        f_.mnemonics.push_back({control, letter});
    }
    return 1;
}

}  // namespace orvane
