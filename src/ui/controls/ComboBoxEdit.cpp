// The inner Edit of the editable mode: made by the first layout in that mode, kept in the text
// area, hidden (not destroyed) when the mode is switched off.
#include <cmath>

#include "ui/controls/ComboBox.h"
#include "ui/controls/Edit.h"
#include "ui/core/ToolkitText.h"
#include "ui/core/UiWindow.h"

namespace orvane {

void ComboBox::LayoutEdit() {
    if (!editable_) {
        if (edit_) edit_->Visible(false);
        return;
    }
    const int x = int(std::trunc(textRect_.x)), y = int(std::trunc(textRect_.y));
    const int width = int(std::trunc(textRect_.width)), height = int(std::trunc(textRect_.height));
    if (edit_) {
        edit_->Move(x, y, width, height);
        // Switched back on: the field it hid comes back with it.
        edit_->Visible(true);
        return;
    }
    edit_ = std::make_unique<Edit>();
    edit_->Create(GetHandle(), x, y, width, height, WideToAnsi(text_.Wide()),
                  {.textColor = textColor_, .backColor = 0xFFFFFFFF});
    const ControlHandle self = GetHandle();
    edit_->OnKillFocus([self](std::intptr_t) {
        if (auto* combo = dynamic_cast<ComboBox*>(UiControl::FromHandle(self))) combo->OnFocusChanged();
        return std::intptr_t{0};
    });
}

std::u16string ComboBox::EditText(std::optional<std::u16string_view> text) {
    return edit_->Text(text);
}

void ComboBox::EditTextColor(gfx::Argb color) {
    edit_->TextColor(color);
}

void ComboBox::EditSelectAll() {
    edit_->SetSelection(0, -1);
}

void ComboBox::OnFocusChanged() {
    const UiWindow* window = Window();
    if (!window || window->Fields().focusedControl != this) Paint(kComboFaceNormal);
}

}  // namespace orvane
