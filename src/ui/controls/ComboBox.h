// The drop-down selector: a current text and a drop button drawn from the theme. A left click
// opens the item list in a top-most popup window under the control (above it when the work
// area ends too soon) and runs a nested message loop until the popup closes: a click on a row,
// a click elsewhere (the popup loses activation), Esc, or the control's own destruction.
//
// Items and the current index are numbered from 1; 0 answers "none". The current index is a
// plain position: adding, inserting or deleting other items does not move it.
//
// In editable mode an inner Edit holds the live text and the drop button is drawn on its own.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/winsys/Ids.h"
#include "ui/controls/StringFormat.h"
#include "ui/controls/TextBlock.h"
#include "ui/core/UiControl.h"
#include "ui/core/UiWindowRecord.h"

namespace orvane {

class Edit;
class ListBox;
class UiWindow;

inline constexpr std::uint32_t UIN_COMBO_SELCHANGE = 20601;
inline constexpr std::uint32_t UIN_COMBO_DROPDOWN = 20607;
inline constexpr std::uint32_t UIN_COMBO_CLOSEUP = 20608;

// The face states Paint and PaintButton take.
inline constexpr std::uint32_t kComboFaceNormal = 0;
inline constexpr std::uint32_t kComboFaceFocus = 4;
inline constexpr std::uint32_t kComboFaceDown = 8;
inline constexpr std::uint32_t kComboFaceHighlight = 128;

// The tallest drop-down; also the height of one without items.
inline constexpr std::int32_t kComboDropDownMaxHeight = 130;

// What ComboBox::Create leaves to its defaults when not given.
struct ComboBoxOptions {
    std::string text;                    // UTF-8
    std::int32_t currentIndex = 0;       // kept as given; shown once the control is made
    std::vector<std::string> items;      // UTF-8
    std::vector<std::int32_t> itemData;  // one value per item; left out: all 0
    bool editable = false;
    std::optional<gfx::Argb> textColor;  // 0xF0000000
    bool visible = true;
};

// Where the drop-down goes: under the control, or above it when its bottom edge would pass
// the work area's height (the work area taken to begin at the top of the screen).
struct DropDownPlacement {
    gfx::Rect rect;
    bool above = false;
};

// The drop-down's height for `itemCount` items, rows of the font height plus 4, with the theme's
// "margin" top and bottom; at most kComboDropDownMaxHeight, which is also the height for none.
std::int32_t DropDownHeight(std::int32_t itemCount, float fontHeight, const Edges& margin);
// The height of one row of the drop-down's list: the whole pixels of the rows DropDownHeight
// counts, so a drop-down tall enough for all its items shows them without a scroll bar.
std::int32_t DropDownRowHeight(float fontHeight);

// `control` is the control's rectangle on the screen; `workAreaHeight` the work area's height.
DropDownPlacement PlaceDropDown(const gfx::Rect& control, std::int32_t height, std::int32_t workAreaHeight);

class ComboBox : public UiControl {
  public:
    ComboBox();
    ~ComboBox() override;

    ControlHandle Create(ParentRef parent, int x, int y, int width, int height,
                         const ComboBoxOptions& options = {});

    bool IsValidIndex(std::int32_t index) const;

    // The shown text: UTF-8 and UTF-16. In editable mode the inner Edit's.
    std::string TextA(std::optional<std::string_view> text = std::nullopt);
    std::u16string Text(std::optional<std::u16string_view> text = std::nullopt);
    gfx::Argb TextColor(std::optional<gfx::Argb> value = std::nullopt);
    bool Editable(std::optional<bool> value = std::nullopt);
    // Setting a valid index shows that item's text and raises no notification; any other index
    // changes nothing. Answers the current index.
    std::int32_t CurrentIndex(std::optional<std::int32_t> index = std::nullopt);

    // Items.
    std::int32_t ItemCount() const { return static_cast<std::int32_t>(items_.size()); }
    std::int32_t ItemData(std::int32_t index) const;
    bool SetItemData(std::int32_t index, std::int32_t value = 0);
    std::string ItemTextA(std::int32_t index) const;
    std::u16string ItemText(std::int32_t index) const;
    bool SetItemTextA(std::int32_t index, std::string_view text);
    bool SetItemText(std::int32_t index, std::u16string_view text);
    void AddItemA(std::string_view text, std::int32_t data = 0);
    void AddItem(std::u16string_view text, std::int32_t data = 0);
    // Inserts before `index` when 1 <= index <= count + 1; any other index changes nothing.
    void InsertItemA(std::int32_t index, std::string_view text, std::int32_t data = 0);
    void InsertItem(std::int32_t index, std::u16string_view text, std::int32_t data = 0);
    bool DeleteItem(std::int32_t index);
    // Drops the shown text and every item; the current index keeps its value. No repaint.
    void Clear();

    // The inner Edit's handle in editable mode, else none.
    ControlHandle EditHandle() const;
    bool DroppedDown() const { return droppedDown_; }
    // The drop-down window of the last opening (it stays named after the window is gone).
    winsys::WindowId PopupWindow() const { return popupWindow_; }
    std::int32_t ButtonWidth() const { return buttonWidth_; }
    const gfx::RectF& TextRect() const { return textRect_; }

    // 20601 (control, chosen index), 20607 and 20608 (control).
    void OnSelectionChanged(ParamHandler handler);
    void OnDropDown(ElementHandler handler);
    void OnCloseUp(ElementHandler handler);

    // Opens the drop-down and runs its loop; the chosen row, 0 for none.
    std::int32_t ShowDropDown();

    // A free slot of the box's operation table: it takes three words and does nothing.
    void ExtraHook(std::intptr_t, std::intptr_t, std::intptr_t) {}

  protected:
    std::intptr_t HandleMessage(const ControlMessage& message) override;
    // Called with the line rectangle just before the text is drawn.
    virtual void TextRectHook(PaintBlock& block, gfx::RectF& rect) {}

  private:
    // ComboBoxPaint.cpp
    void Layout();
    void Paint(std::uint32_t state);
    void PaintButton(std::uint32_t state);
    bool ButtonHitTest(gfx::Point point) const;
    // ComboBox.cpp
    void DropSequence();
    bool HasFocusInside() const;
    // ComboBoxDropDown.cpp
    void ClosePopup(std::int32_t row);
    void ClosePopupWindow();
    // ComboBoxEdit.cpp: the inner Edit.
    void LayoutEdit();
    std::u16string EditText(std::optional<std::u16string_view> text);
    void EditTextColor(gfx::Argb color);
    void EditSelectAll();
    void OnFocusChanged();

    std::int32_t buttonWidth_ = 0;
    std::uint32_t buttonState_ = 0;
    std::vector<std::u16string> items_;
    std::vector<std::int32_t> itemData_;
    std::int32_t currentIndex_ = 0;
    TextBlock text_;
    gfx::Argb textColor_ = 0xF0000000;
    bool editable_ = false;
    StringFormat stringFormat_ = CreateStringFormat(kFormatNoWrap);
    std::unique_ptr<Edit> edit_;
    gfx::RectF textRect_;
    bool droppedDown_ = false;
    std::int32_t popupResult_ = 0;
    winsys::WindowId popupWindow_;
};

}  // namespace orvane
