// The inner Edit of the editable mode.
#include "ui/controls/ComboBox.h"

namespace orvane {

void ComboBox::LayoutEdit() {
    if (!editable_ && edit_) edit_->Visible(false);
}

std::u16string ComboBox::EditText(std::optional<std::u16string_view> text) {
    return text ? std::u16string(*text) : text_.Wide();
}

void ComboBox::EditTextColor(gfx::Argb color) {}

void ComboBox::EditSelectAll() {}

void ComboBox::OnFocusChanged() {}

}  // namespace orvane
