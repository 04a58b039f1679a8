// The drop-down: a top-most popup window holding a list with one row per item, placed under
// the control (or above it), and the nested loop that runs until the popup is gone.
#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/winsys/Constants.h"
#include "platform/winsys/Message.h"
#include "platform/winsys/Queue.h"
#include "platform/winsys/Window.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/Edit.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/TextDrawing.h"
#include "ui/core/DirectUiWindow.h"
#include "ui/core/MessageLoop.h"
#include "ui/core/SkinDrawing.h"
#include "ui/core/UiWindow.h"

namespace orvane {

using namespace winsys;

namespace {

constexpr std::string_view kPart = "ComboBox";

Edges ThemeMargin(std::intptr_t theme) {
    const SkinSource* skin = SkinFor(theme);
    const std::optional<gfx::Rect> margin = skin ? skin->Rect(kPart, "margin") : std::nullopt;
    if (!margin) return {};
    return {margin->x, margin->y, margin->width, margin->height};
}

// The popup's background: the combo face in its highlight state over the whole window, its
// shadow included. It reads only the popup's own theme, so it outlives no combo.
void PaintPopupBackground(UiWindow& window, gfx::Surface& target, int width, int height) {
    target.Fill(0);
    DrawSkinPartState(SkinFor(window.Fields().themeHandle), kPart, target,
                      {0, 0, float(width), float(height)}, kComboFaceHighlight);
}

// The drop-down's list: rows as tall as the drop-down's height counts them. A plain list's rows
// are a pixel taller, which would push the last item under a scroll bar.
class DropDownList : public ListBox {
  public:
    explicit DropDownList(float fontHeight) : rowHeight_(DropDownRowHeight(fontHeight)) {}

  protected:
    void MeasureHook(std::int32_t&, std::int32_t&, std::int32_t& rowHeight) override {
        rowHeight = rowHeight_;
    }

  private:
    std::int32_t rowHeight_;
};

}  // namespace

std::int32_t DropDownRowHeight(float fontHeight) {
    return std::max(static_cast<std::int32_t>(std::trunc(double(fontHeight) + 4)), 1);
}

std::int32_t DropDownHeight(std::int32_t itemCount, float fontHeight, const Edges& margin) {
    if (itemCount < 1) return kComboDropDownMaxHeight;
    const double height = double(itemCount) * (double(fontHeight) + 4) + margin.top - margin.bottom + 4;
    return std::min(static_cast<std::int32_t>(std::trunc(height)), kComboDropDownMaxHeight);
}

DropDownPlacement PlaceDropDown(const gfx::Rect& control, std::int32_t height, std::int32_t workAreaHeight) {
    DropDownPlacement placement;
    placement.rect = {control.x, control.y + control.height, control.width, height};
    // The bottom edge is compared with the work area's height alone, as if the work area began
    // at the top of the screen.
    if (double(placement.rect.y) + height - workAreaHeight > 1e-7) {
        placement.rect.y = control.y - height;
        placement.above = true;
    }
    return placement;
}

std::int32_t ComboBox::ShowDropDown() {
    const WindowId host = GetHwnd();
    if (!IsWindow(host)) return 0;
    const ControlHandle self = GetHandle();
    const std::int32_t width = Fields().width, height = Fields().height;
    const gfx::Point offset = WindowOffset();
    const winsys::Rect hostRect = GetWindowRect(host);
    WorkArea work;
    GetWorkArea(work);
    const Edges m = ThemeMargin(GetSkin());
    const float fontHeight = GetFontHeight(FontOrDefault({}));
    const std::int32_t dropHeight = DropDownHeight(ItemCount(), fontHeight, m);
    const DropDownPlacement placement = PlaceDropDown(
        {offset.x + hostRect.left, offset.y + hostRect.top, width, height}, dropHeight, work.height);

    popupResult_ = 0;
    const WindowId popup = CreateDirectUiWindow({.parent = host,
                                                 .x = placement.rect.x,
                                                 .y = placement.rect.y,
                                                 .width = placement.rect.width,
                                                 .height = placement.rect.height,
                                                 .style = WS_POPUP,
                                                 .exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW});
    popupWindow_ = popup;
    if (!popup) return 0;

    auto window = std::make_unique<UiWindow>();
    window->CloseOnEsc(true);
    window->SetBackgroundPainter(&PaintPopupBackground);
    // No caption parts and no dragging: the list covers the whole popup inside its shadow.
    if (!window->Attach(popup, {.parent = host, .captionFlags = 0u, .alpha = 255, .draggable = false})) {
        DestroyWindow(popup);
        return 0;
    }
    window->CloseOnEsc(true);
    window->SetShadowMargins(m.left, m.top, m.right, m.bottom);

    auto list = std::make_unique<DropDownList>(fontHeight);
    const std::int32_t listWidth = width + m.right - m.left - 2;
    list->Create(popup, 1, 1, listWidth, dropHeight + m.bottom - m.top - 2,
                 {.headerHidden = 1,
                  .singleSelect = true,
                  .checkBoxes = false,
                  .backgroundColour = 0xFFFFFFFF,
                  .borderColour = 0});
    list->HotTrack(true);
    list->InsertColumnA(0, "", listWidth);
    for (const std::u16string& item : items_) list->InsertRow(0, item);
    list->Redraw();
    if (!text_.empty() && currentIndex_ != 0) {
        list->CurrentRow(currentIndex_);
        list->EnsureVisible(currentIndex_);
    }
    // The handlers name the combo by its handle: they never reach a combo that is gone.
    list->OnRowClicked([self](std::intptr_t, std::int32_t row, std::int32_t, std::int32_t, std::int32_t) {
        if (auto* combo = dynamic_cast<ComboBox*>(UiControl::FromHandle(self))) combo->ClosePopup(row);
        return std::intptr_t{0};
    });
    window->OnDeactivate([popup](std::intptr_t) {
        winsys::PostMessage(popup, WM_CLOSE, 0, 0);
        return std::intptr_t{0};
    });

    window->Show();
    SendToControl(list->GetHandle(), WM_SETFOCUS);
    if (editable_ && edit_)
        edit_->SetFocus();
    else
        Redraw();

    RunMessageLoop(popup);
    // The popup is gone and its controls with it; the objects go now, the window object last.
    list.reset();
    window.reset();
    if (UiControl::FromHandle(self) != this) return 0;
    return popupResult_;
}

void ComboBox::ClosePopup(std::int32_t row) {
    // The list reports the row number under the pointer even where it has no row (an empty list,
    // the space below the last row): that chooses nothing.
    popupResult_ = IsValidIndex(row) ? row : 0;
    winsys::PostMessage(popupWindow_, WM_CLOSE, 0, 0);
}

void ComboBox::ClosePopupWindow() {
    if (popupWindow_ && IsWindow(popupWindow_)) winsys::SendMessage(popupWindow_, WM_CLOSE, 0, 0);
}

}  // namespace orvane
