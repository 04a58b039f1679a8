/*
 * Keeps the combo box's items and their data in two parallel vectors numbered from 1, along with
 * the shown text and the current index, and routes window messages to layout, painting and the
 * drop-down. A left click starts DropSequence, which raises the drop-down and close-up
 * notifications around ShowDropDown's nested loop and then applies the chosen row. In editable
 * mode the text and its colour go to the inner Edit instead of text_. The control keeps its
 * highlight face while the focus or the mouse is in that Edit.
 */
#include "ui/controls/ComboBox.h"

#include <utility>

#include "platform/winsys/Message.h"
#include "platform/winsys/Queue.h"
#include "platform/winsys/Window.h"
#include "ui/controls/ControlKinds.h"
#include "ui/controls/Edit.h"
#include "ui/core/ToolkitText.h"
#include "ui/core/UiMessages.h"

namespace orvane {

using namespace winsys;

ComboBox::ComboBox() = default;

ComboBox::~ComboBox() {
    // Deleted while its drop-down is open: the popup goes first, so the nested loop ends and no
    // handler of the popup reaches this object afterwards.
    ClosePopupWindow();
}

ControlHandle ComboBox::Create(ParentRef parent, int x, int y, int width, int height,
                               const ComboBoxOptions& options) {
    textColor_ = options.textColor.value_or(0xF0000000);
    items_.clear();
    itemData_.clear();
    for (const std::string& item : options.items) items_.push_back(AnsiToWide(item));
    // The data vector is sized to the items first, so data values beyond the item count are
    // dropped and missing ones stay 0. From here on both vectors have the same length, and each
    // item method changes them together.
    itemData_.assign(items_.size(), 0);
    for (std::size_t i = 0; i < items_.size() && i < options.itemData.size(); ++i)
        itemData_[i] = options.itemData[i];
    text_ = TextBlock::FromNarrow(options.text);
    // The index is stored unchecked; WM_CREATE shows it only if it is then valid.
    currentIndex_ = options.currentIndex;
    editable_ = options.editable;
    stringFormat_ = CreateStringFormat(kFormatNoWrap);
    ControlSettings settings;
    settings.visible = options.visible;
    settings.focusable = true;
    settings.tabStop = true;
    settings.tabStopIndex = 0;
    settings.drawTabStop = false;
    return CreateControl(parent, x, y, width, height, kComboBoxClassId, "ComboBox", settings);
}

// Index 0 and negative indices are never valid, and on an empty list no index is valid.
bool ComboBox::IsValidIndex(std::int32_t index) const {
    return index >= 1 && index <= ItemCount();
}

// Texts and properties.

std::string ComboBox::TextA(std::optional<std::string_view> text) {
    // Both directions go through the UTF-16 Text, so in editable mode the UTF-8 form also reads
    // and writes the Edit.
    if (text) return WideToAnsi(Text(AnsiToWide(*text)));
    return WideToAnsi(Text());
}

std::u16string ComboBox::Text(std::optional<std::u16string_view> text) {
    if (text) {
        // With the Edit present, only the Edit receives the text; text_ keeps its old value.
        if (editable_ && edit_) {
            EditText(*text);
        } else {
            text_ = TextBlock::FromWide(*text);
            Redraw();
        }
    }
    // The text is read back after a set, so the answer is what the Edit or text_ actually holds.
    if (editable_ && edit_) return EditText(std::nullopt);
    return text_.Wide();
}

gfx::Argb ComboBox::TextColor(std::optional<gfx::Argb> value) {
    if (value) {
        textColor_ = *value;
        if (editable_ && edit_)
            EditTextColor(*value);
        else
            Redraw();
    }
    return textColor_;
}

bool ComboBox::Editable(std::optional<bool> value) {
    // Setting the mode it already has skips the re-layout and the redraw.
    if (value && *value != editable_) {
        editable_ = *value;
        Layout();
        Redraw();
    }
    return editable_;
}

std::int32_t ComboBox::CurrentIndex(std::optional<std::int32_t> index) {
    // An invalid index, 0 included, is ignored entirely, so this cannot clear the selection.
    // Text() then routes the item's text to the Edit in editable mode.
    if (index && IsValidIndex(*index)) {
        currentIndex_ = *index;
        Text(items_[std::size_t(*index - 1)]);
    }
    return currentIndex_;
}

// Items.

std::int32_t ComboBox::ItemData(std::int32_t index) const {
    return IsValidIndex(index) ? itemData_[std::size_t(index - 1)] : 0;
}

bool ComboBox::SetItemData(std::int32_t index, std::int32_t value) {
    if (!IsValidIndex(index)) return false;
    itemData_[std::size_t(index - 1)] = value;
    return true;
}

std::string ComboBox::ItemTextA(std::int32_t index) const {
    return WideToAnsi(ItemText(index));
}

std::u16string ComboBox::ItemText(std::int32_t index) const {
    return IsValidIndex(index) ? items_[std::size_t(index - 1)] : std::u16string();
}

bool ComboBox::SetItemTextA(std::int32_t index, std::string_view text) {
    return SetItemText(index, AnsiToWide(text));
}

bool ComboBox::SetItemText(std::int32_t index, std::u16string_view text) {
    if (!IsValidIndex(index)) return false;
    items_[std::size_t(index - 1)] = std::u16string(text);
    // Renaming the current item also changes the shown text.
    if (index == currentIndex_) Text(text);
    return true;
}

void ComboBox::AddItemA(std::string_view text, std::int32_t data) {
    AddItem(AnsiToWide(text), data);
}

// Appending changes neither the current index nor the screen.
void ComboBox::AddItem(std::u16string_view text, std::int32_t data) {
    items_.emplace_back(text);
    itemData_.push_back(data);
}

void ComboBox::InsertItemA(std::int32_t index, std::string_view text, std::int32_t data) {
    InsertItem(index, AnsiToWide(text), data);
}

void ComboBox::InsertItem(std::int32_t index, std::u16string_view text, std::int32_t data) {
    // For example, with 3 items index 4 appends, while 0 and 5 are ignored.
    if (index < 1 || index > ItemCount() + 1) return;
    items_.emplace(items_.begin() + (index - 1), text);
    itemData_.insert(itemData_.begin() + (index - 1), data);
}

bool ComboBox::DeleteItem(std::int32_t index) {
    if (!IsValidIndex(index)) return false;
    items_.erase(items_.begin() + (index - 1));
    itemData_.erase(itemData_.begin() + (index - 1));
    // The current index is looked at after the removal: when it named the last item it is now
    // beyond the list and nothing else changes.
    if (!IsValidIndex(currentIndex_)) return true;
    // Deleting the current item moves the selection to the item before it and shows that text.
    // Deleting item 1 while it is current leaves index 0 and the old text. Deleting an item before
    // the current one does not shift the index, so the index then names the next item.
    if (index == currentIndex_) {
        --currentIndex_;
        if (IsValidIndex(currentIndex_)) CurrentIndex(currentIndex_);
    }
    return true;
}

void ComboBox::Clear() {
    // The Edit's text and the current index are left as they are.
    text_ = TextBlock();
    items_.clear();
    itemData_.clear();
}

// Events.

void ComboBox::OnSelectionChanged(ParamHandler handler) {
    BindEvent(UIN_COMBO_SELCHANGE, Adapt(std::move(handler)));
}

void ComboBox::OnDropDown(ElementHandler handler) {
    BindEvent(UIN_COMBO_DROPDOWN, Adapt(std::move(handler)));
}

void ComboBox::OnCloseUp(ElementHandler handler) {
    BindEvent(UIN_COMBO_CLOSEUP, Adapt(std::move(handler)));
}

// Messages.

std::intptr_t ComboBox::HandleMessage(const ControlMessage& message) {
    switch (message.id) {
        case UIM_INIT_CLASS:
            // Class setup resets the format and the colour to the same defaults Create uses.
            stringFormat_ = CreateStringFormat(kFormatNoWrap);
            textColor_ = 0xF0000000;
            break;
        case WM_CREATE:
            Layout();
            // The index given to Create is applied now that the control exists; an invalid one
            // stays stored but is not shown.
            if (IsValidIndex(currentIndex_)) CurrentIndex(currentIndex_);
            break;
        case WM_DESTROY:
            ClosePopupWindow();
            // The popup is closed first; only then are the text and the items dropped.
            Clear();
            break;
        case WM_SIZE:
        case UIM_REPAINT:
            Layout();
            break;
        case WM_PAINT:
            Paint(0);
            break;
        case UIM_MOUSE_ENTER:
            Paint(kComboFaceHighlight);
            break;
        case UIM_MOUSE_LEAVE:
            // The highlight face stays when the mouse leaves into the inner Edit, or leaves while
            // the Edit holds the focus.
            if (editable_ && edit_ && (message.OtherControl() == edit_->GetHandle() || edit_->IsFocused()))
                Paint(kComboFaceHighlight);
            else
                Paint(0);
            break;
        case WM_SETFOCUS:
            if (!editable_) {
                Paint(kComboFaceHighlight);
            } else if (edit_ && message.OtherControl() != edit_->GetHandle()) {
                // The inner Edit takes the focus; this control then hears it leave to the Edit.
                SendToControl(edit_->GetHandle(), WM_SETFOCUS, 0, GetHandle().ToParam());
            }
            break;
        case WM_KILLFOCUS:
            // Focus moving to the inner Edit keeps the highlight face, since the focus is still
            // within the combo box.
            if (editable_ && edit_ && message.OtherControl() == edit_->GetHandle())
                Paint(kComboFaceHighlight);
            else
                Paint(0);
            break;
        case WM_MOUSEMOVE:
            // wParam 0 means no mouse button is held. Only the drop button's face is repainted,
            // lit while the pointer is over it.
            if (editable_ && message.wParam == 0)
                PaintButton(ButtonHitTest(message.Position()) ? kComboFaceHighlight : 0);
            break;
        case WM_LBUTTONDOWN:
            // The flag blocks re-entry: a click that reaches the control while the nested loop
            // runs does not open a second drop-down.
            if (!droppedDown_) DropSequence();
            break;
        default:
            break;
    }
    return 0;
}

void ComboBox::DropSequence() {
    // Every step after a handler or the nested loop first checks that the control still lives:
    // any of them may have destroyed it.
    const ControlHandle self = GetHandle();
    auto alive = [this, self] { return FromHandle(self) == this; };
    droppedDown_ = true;
    DispatchEvent(UIN_COMBO_DROPDOWN);
    if (!alive()) return;
    const std::int32_t row = ShowDropDown();
    if (!alive()) return;
    DispatchEvent(UIN_COMBO_CLOSEUP);
    if (!alive()) return;
    if (row != 0) {
        // The row's text is copied before the selection handlers run, so the Edit gets the chosen
        // text even if a handler changes the items.
        const std::u16string chosen = ItemText(row);
        text_ = TextBlock::FromWide(chosen);
        // The index is set directly rather than through CurrentIndex, so here only text_ changes
        // and the Edit is updated after the handlers.
        currentIndex_ = row;
        DispatchEvent(UIN_COMBO_SELCHANGE, {row});
        if (!alive()) return;
        if (editable_ && edit_) {
            EditText(chosen);
            EditSelectAll();
        }
    }
    droppedDown_ = false;
    // After closing, the face is highlight if the focus is on the control or its Edit, and normal
    // otherwise.
    Paint(HasFocusInside() ? kComboFaceHighlight : 0);
}

bool ComboBox::HasFocusInside() const {
    if (IsFocused()) return true;
    return editable_ && edit_ && edit_->IsFocused();
}

ControlHandle ComboBox::EditHandle() const {
    // No handle is given when the control is not editable, even if an Edit object still exists.
    return editable_ && edit_ ? edit_->GetHandle() : ControlHandle{};
}

}  // namespace orvane
