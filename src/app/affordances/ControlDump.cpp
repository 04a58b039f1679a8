/*
 * Serialises a list of windows and all their controls into one JSON text, so that a test can find
 * controls by name and act at their screen positions. ControlDumpJson writes each live window's
 * title, state and screen box, then a WindowDumper walks that window's control tree depth first
 * and emits a flat array. Each entry holds the control's name, class, parent name, three boxes,
 * visibility, enabled state and text, plus items for combo boxes and rows with row boxes for
 * lists. Writer tracks only whether a comma is due, so each Key must be followed by one value and
 * each Open must have its Close.
 */
#include "app/affordances/ControlDump.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <unordered_map>

#include "data/JsonWriter.h"
#include "platform/winsys/Window.h"
#include "ui/controls/Button.h"
#include "ui/controls/ComboBox.h"
#include "ui/controls/Edit.h"
#include "ui/controls/FlatButton.h"
#include "ui/controls/GroupBox.h"
#include "ui/controls/Label.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/MarkButton.h"
#include "ui/core/UiControl.h"
#include "ui/core/UiWindow.h"

namespace orvane {
namespace {

// The control's class without its namespace ("TileButton"): the kind as the program made it,
// which the toolkit's own kind names do not tell apart (a tile and a ripple button share one).
std::string KindOf(const UiControl& control) {
    // On failure __cxa_demangle returns null with a nonzero status and the mangled name is kept;
    // the buffer it allocates is freed through the unique_ptr. For example, "orvane::TileButton"
    // ends up as "TileButton".
    const char* mangled = typeid(control).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    const std::size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

std::string TextOf(UiControl& control) {
    // The first type that matches gives the text; a control of none of these kinds gets an empty
    // string.
    if (auto* label = dynamic_cast<Label*>(&control)) return label->Text();
    if (auto* button = dynamic_cast<Button*>(&control)) return button->Text();
    if (auto* flat = dynamic_cast<FlatButton*>(&control)) return flat->Text();
    if (auto* group = dynamic_cast<GroupBox*>(&control)) return group->TitleA();
    if (auto* edit = dynamic_cast<Edit*>(&control)) return edit->TextA();
    if (auto* combo = dynamic_cast<ComboBox*>(&control)) return combo->TextA();
    return {};
}

// Builds JSON by appending to one string; fresh_ is true right after an opening bracket or a key,
// when the next value takes no comma.
class Writer {
  public:
    // A key is followed by one value: in {"a":1,"b":2}, the second Key's Separate adds the comma,
    // and the colon leaves fresh_ set so that the value follows with no comma.
    void Key(std::string_view key) {
        String(key);
        out_ += ':';
        fresh_ = true;
    }
    void String(std::string_view text) {
        Separate();
        out_ += '"';
        AppendEscapedJsonString(out_, text, false);
        out_ += '"';
    }
    void Bool(bool value) {
        Separate();
        out_ += value ? "true" : "false";
    }
    void Int(long long value) {
        Separate();
        out_ += std::to_string(value);
    }
    void Rect(int x, int y, int width, int height) {
        Open('[');
        for (int value : {x, y, width, height}) Int(value);
        Close(']');
    }
    void Open(char bracket) {
        Separate();
        out_ += bracket;
        fresh_ = true;
    }
    // Clearing fresh_ gives the next sibling value in the enclosing container its comma.
    void Close(char bracket) {
        out_ += bracket;
        fresh_ = false;
    }
    // Moves the text out, so it is called once, at the end.
    std::string Take() { return std::move(out_); }

  private:
    void Separate() {
        if (!fresh_) out_ += ',';
        fresh_ = false;
    }

    std::string out_;
    bool fresh_ = true;
};

// Where each row of the list shows on the screen: the part of it inside the rows area, past the
// scroll bar, or an empty box for a row scrolled out of sight.
void RowBoxes(Writer& out, ListBox& list, winsys::WindowId host) {
    // The list's offset in the host window is converted to screen coordinates, and the rows area
    // is placed relative to that point.
    const gfx::Point offset = list.WindowOffset();
    const winsys::Point origin = winsys::ClientToScreen(host, {offset.x, offset.y});
    const gfx::RectF& area = list.RowsRect();
    const float barWidth = list.VScrollBar().IsCreated() && list.VScrollBar().Visible()
                               ? float(list.VScrollBar().Fields().width)
                               : 0.0f;
    const int left = int(area.x), right = int(area.x + area.width - barWidth);
    const int top = int(area.y), bottom = int(area.y + area.height);
    // Kept at least 1 so that the modulo below never divides by zero.
    const int rowHeight = std::max(list.RowHeight(), 1);
    // The pixels of the top row that are scrolled past.
    const int scrolledBy = list.ScrollY() % rowHeight;
    out.Open('[');
    for (std::int32_t row = 1; row <= list.RowCount(); ++row) {
        // For example, top 30, rowHeight 20, TopRow 3 and ScrollY 45 give scrolledBy 5. Row 3 then
        // starts at 25 and is clipped to 30..45, a box 15 high, while row 1 starts at -15, ends at
        // 5 above top, and gets an empty box.
        const int rowTop = top + (row - list.TopRow()) * rowHeight - scrolledBy;
        const int y0 = std::max(rowTop, top), y1 = std::min(rowTop + rowHeight, bottom);
        // An empty box is still written for a row out of sight, so box i always matches row i of
        // rows.
        if (y1 > y0 && right > left)
            out.Rect(origin.x + left, origin.y + y0, right - left, y1 - y0);
        else
            out.Rect(0, 0, 0, 0);
    }
    out.Close(']');
}

class WindowDumper {
  public:
    WindowDumper(Writer& out, const DumpedWindow& window) : out_(out), window_(*window.window) {
        // The named controls are entered first, and emplace below keeps their names when a caption
        // part is also among them.
        for (const NamedControl& named : window.controls)
            if (named.control) names_[named.control] = named.name;
        static constexpr std::pair<std::uint32_t, const char*> kCaptionParts[] = {
            {kCaptionIcon, "captionIcon"},
            {kCaptionTitle, "captionTitle"},
            {kCaptionClose, "captionClose"},
            {kCaptionMax, "captionMaximise"},
            {kCaptionMin, "captionMinimise"}};
        for (const auto& [type, name] : kCaptionParts)
            if (const UiControl* part = window_.CaptionPart(type)) names_.emplace(part, name);
    }

    void Controls() {
        // Top-level controls start from the window's own visibility.
        const bool shown = winsys::IsWindowVisible(window_.Hwnd());
        for (UiControl* control = window_.Fields().firstControl; control;
             control = control->Fields().nextSibling)
            Control(*control, shown);
    }

  private:
    std::string NameOf(const UiControl* control) const {
        const auto found = names_.find(control);
        return found == names_.end() ? std::string() : found->second;
    }

    void Control(UiControl& control, bool parentShown) {
        const UiControlRecord& f = control.Fields();
        const bool visible = control.Visible();
        // shown is false under any hidden ancestor, while visible is the control's own flag.
        const bool shown = parentShown && visible;
        const gfx::Point offset = control.WindowOffset();
        const winsys::Point screen = winsys::ClientToScreen(window_.Hwnd(), {offset.x, offset.y});
        out_.Open('{');
        out_.Key("name");
        out_.String(NameOf(&control));
        out_.Key("kind");
        out_.String(KindOf(control));
        out_.Key("parent");
        out_.String(NameOf(f.parent));
        out_.Key("rect");
        // Three boxes of the same size: rect from the control's own left and top fields, window
        // from its offset in the window, and screen in screen coordinates.
        out_.Rect(f.left, f.top, f.width, f.height);
        out_.Key("window");
        out_.Rect(offset.x, offset.y, f.width, f.height);
        out_.Key("screen");
        out_.Rect(screen.x, screen.y, f.width, f.height);
        out_.Key("visible");
        out_.Bool(visible);
        out_.Key("shown");
        out_.Bool(shown);
        out_.Key("enabled");
        out_.Bool(!control.Disabled());
        out_.Key("text");
        out_.String(TextOf(control));
        if (auto* mark = dynamic_cast<MarkButton*>(&control)) {
            out_.Key("checked");
            out_.Bool(mark->Checked());
        }
        if (auto* combo = dynamic_cast<ComboBox*>(&control)) Items(*combo);
        if (auto* list = dynamic_cast<ListBox*>(&control)) {
            Rows(*list);
            out_.Key("rowBoxes");
            RowBoxes(out_, *list, window_.Hwnd());
        }
        // The object closes before the children are written, so the array stays flat and nesting
        // shows only through parent names; an unnamed parent gives an empty string.
        out_.Close('}');
        for (UiControl* child = f.firstChild; child; child = child->Fields().nextSibling)
            Control(*child, shown);
    }

    void Items(ComboBox& combo) {
        out_.Key("items");
        out_.Open('[');
        // Items are read from 1 up to ItemCount.
        for (std::int32_t item = 1; item <= combo.ItemCount(); ++item) out_.String(combo.ItemTextA(item));
        out_.Close(']');
        out_.Key("current");
        out_.Int(combo.CurrentIndex());
        // The open drop-down's rows, so that a test picks an item where the player sees it.
        if (!combo.DroppedDown() || !winsys::IsWindow(combo.PopupWindow())) return;
        // The popup's first control is taken as its list; a control of any other kind writes no
        // dropDownRows.
        const UiWindow* popup = UiWindow::FromHwnd(combo.PopupWindow());
        UiControl* first = popup ? popup->Fields().firstControl : nullptr;
        if (auto* list = dynamic_cast<ListBox*>(first)) {
            out_.Key("dropDownRows");
            RowBoxes(out_, *list, combo.PopupWindow());
        }
    }

    void Rows(const ListBox& list) {
        out_.Key("rows");
        out_.Open('[');
        for (std::int32_t row = 1; row <= list.RowCount(); ++row) {
            out_.Open('[');
            // A list with no columns still yields one cell per row.
            for (std::int32_t column = 1; column <= std::max(list.ColumnCount(), 1); ++column)
                out_.String(list.CellTextA(row, column));
            out_.Close(']');
        }
        out_.Close(']');
    }

    Writer& out_;
    UiWindow& window_;
    std::unordered_map<const UiControl*, std::string> names_;
};

}  // namespace

std::string ControlDumpJson(std::span<const DumpedWindow> windows) {
    Writer out;
    out.Open('{');
    out.Key("windows");
    out.Open('[');
    for (const DumpedWindow& window : windows) {
        // Null or destroyed windows are skipped and write nothing.
        if (!window.window || !winsys::IsWindow(window.window->Hwnd())) continue;
        const winsys::WindowId hwnd = window.window->Hwnd();
        const winsys::Rect rect = winsys::GetWindowRect(hwnd);
        out.Open('{');
        out.Key("name");
        out.String(window.name);
        out.Key("title");
        out.String(window.window->Title());
        out.Key("visible");
        out.Bool(winsys::IsWindowVisible(hwnd));
        out.Key("enabled");
        out.Bool(winsys::IsWindowEnabled(hwnd));
        out.Key("screen");
        out.Rect(rect.left, rect.top, rect.Width(), rect.Height());
        out.Key("controls");
        out.Open('[');
        // The dumper borrows the writer and the window only for this call.
        WindowDumper(out, window).Controls();
        out.Close(']');
        out.Close('}');
    }
    out.Close(']');
    out.Close('}');
    return out.Take();
}

}  // namespace orvane
