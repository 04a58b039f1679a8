#include "app/dialogs/MessageBox.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/winsys/Queue.h"
#include "platform/winsys/Window.h"
#include "ui/controls/Button.h"
#include "ui/controls/Label.h"
#include "ui/core/DirectUiWindow.h"
#include "ui/core/MessageLoop.h"
#include "ui/core/SkinDrawing.h"
#include "ui/core/UiWindow.h"

namespace orvane {

namespace {

constexpr int kBoxWidth = 360;
constexpr int kBoxHeight = 170;
constexpr std::string_view kPart = "MsgBox";
// The information icon: the message boxes tell, they do not warn.
constexpr std::string_view kIcon = "m64";
constexpr int kIconLeft = 20;
constexpr int kTextLeft = 84;

MessageBoxControls openBox;

// The part's strip is the box's vertical profile: the caption bar (barheight) and its edge keep
// their height, the body below stretches; all of it stretches across the whole width (a grid
// whose centre is the body). Then the icon.
// A theme without the part leaves the plain white box.
void DrawBoxFace(gfx::Surface& canvas, const SkinSource* skin) {
    if (!skin) return;
    const std::optional<SkinArea> strip = skin->RectF(kPart, "rect");
    if (strip) {
        const float bar = float(std::atoi(skin->Text(kPart, "barheight").c_str()) + 1);
        const gfx::Surface* atlas = skin->Image(strip->imageIndex);
        if (atlas && bar < strip->rect.height)
            DrawImageFill(canvas, atlas, {0, 0, float(kBoxWidth), float(kBoxHeight)}, strip->rect, 3,
                          {0, bar, strip->rect.width, strip->rect.height - bar});
    }
    if (const std::optional<SkinArea> icon = skin->RectF(kPart, kIcon)) {
        const float top = std::floor((kBoxHeight - 50 + 36 - icon->rect.height) / 2);
        DrawSkinPart(skin, kPart, canvas, {float(kIconLeft), top, icon->rect.width, icon->rect.height}, kIcon,
                     "", 1);
    }
}

}  // namespace

UiWindow* OpenMessageBox() {
    return openBox.window;
}

MessageBoxControls OpenMessageBoxControls() {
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
    window.SetBackgroundPainter([](UiWindow& self, gfx::Surface& canvas, int, int) {
        DrawBoxFace(canvas, SkinFor(self.Record().themeHandle));
    });
    window.SetBackground({}, 0xFFFFFF, -1);
    window.CloseOnEsc(true);

    Label message;
    message.Create(box, kTextLeft, 48, kBoxWidth - kTextLeft - 20, 66, text,
                   {.multiLine = true, .fontSize = 15});
    Button ok;
    ok.Create(box, kBoxWidth - 110, kBoxHeight - 46, 90, 32, "确定", {.fontSize = 15.0f});
    ok.OnClick([box](std::intptr_t, int, int, std::uint32_t) -> std::intptr_t {
        // Closed once the click is over: the button is not taken away under its own handler.
        winsys::PostMessage(box, winsys::WM_CLOSE, 0, 0);
        return 0;
    });

    const bool ownerWasEnabled = owner && winsys::IsWindowEnabled(owner);
    if (ownerWasEnabled) winsys::EnableWindow(owner, false);
    const MessageBoxControls outer = std::exchange(openBox, {&window, &message, &ok});
    window.Show();
    ok.SetFocus();
    RunMessageLoop(box);
    openBox = outer;
    if (ownerWasEnabled) winsys::EnableWindow(owner, true);
}

}  // namespace orvane
