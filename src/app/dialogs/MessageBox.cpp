#include "app/dialogs/MessageBox.h"

#include <string>
#include <utility>

#include "platform/winsys/Queue.h"
#include "platform/winsys/Window.h"
#include "ui/controls/Button.h"
#include "ui/controls/Label.h"
#include "ui/core/DirectUiWindow.h"
#include "ui/core/MessageLoop.h"
#include "ui/core/UiWindow.h"

namespace orvane {

namespace {

constexpr int kBoxWidth = 360;
constexpr int kBoxHeight = 170;

UiWindow* openBox = nullptr;

}  // namespace

UiWindow* OpenMessageBox() {
    return openBox;
}

void ShowMessageBox(std::string_view text, winsys::WindowId owner, std::string_view title) {
    const winsys::WindowId box = CreateDirectUiWindow({.parent = owner ? std::optional(owner) : std::nullopt,
                                                       .title = std::string(title),
                                                       .width = kBoxWidth,
                                                       .height = kBoxHeight,
                                                       .resizable = false,
                                                       .showInTaskbar = !owner});
    if (!box) return;
    UiWindow window;
    if (!window.Attach(
            box,
            {.backgroundColor = 0xFFFFFF, .captionFlags = kCaptionTitle | kCaptionClose, .alpha = 255})) {
        winsys::DestroyWindow(box);
        return;
    }
    window.Record().background.Fill(0xFFFFFFFF);
    window.CloseOnEsc(true);

    Label message;
    message.Create(box, 20, 40, kBoxWidth - 40, 70, text, {.multiLine = true, .fontSize = 15});
    Button ok;
    ok.Create(box, kBoxWidth - 110, kBoxHeight - 50, 90, 32, "确定", {.fontSize = 15.0f});
    ok.OnClick([box](std::intptr_t, int, int, std::uint32_t) -> std::intptr_t {
        // Closed once the click is over: the button is not taken away under its own handler.
        winsys::PostMessage(box, winsys::WM_CLOSE, 0, 0);
        return 0;
    });

    const bool ownerWasEnabled = owner && winsys::IsWindowEnabled(owner);
    if (ownerWasEnabled) winsys::EnableWindow(owner, false);
    UiWindow* const outer = std::exchange(openBox, &window);
    window.Show();
    ok.SetFocus();
    RunMessageLoop(box);
    openBox = outer;
    if (ownerWasEnabled) winsys::EnableWindow(owner, true);
}

}  // namespace orvane
