/*
 * Turns the JSON text of the program's control dump into Dump, WindowView and ControlView values,
 * and looks them up by name. ParseDump walks the "windows" array, and ReadControl fills each
 * control, setting the optional members only when the dump carries them. The lookups hand back
 * pointers into the Dump's vectors, so those pointers stay valid only while that Dump lives and is
 * not changed.
 */
#include "DumpView.h"

#include "data/JsonValue.h"

namespace orvane::e2e {
namespace {

// Reads the four-number array under `key` as x, y, width and height in that order. For example,
// [10, 20, 300, 40] gives a box whose centre is (160, 40).
Box BoxAt(const JsonValue& value, std::string_view key) {
    const JsonValue box = value.GetMember("", key);
    return {int(box.GetInt64("[0]")), int(box.GetInt64("[1]")), int(box.GetInt64("[2]")),
            int(box.GetInt64("[3]"))};
}

// Reads each element of a JSON array as a string, in array order. It serves for combo items and
// for the cells of one row.
std::vector<std::string> Texts(const JsonValue& array) {
    std::vector<JsonValue> items;
    array.GetChildren("", items);
    std::vector<std::string> texts;
    for (const JsonValue& item : items) texts.push_back(item.GetString());
    return texts;
}

// Uses the same layout as BoxAt, but for an array whose every element is a four-number box.
std::vector<Box> Boxes(const JsonValue& array) {
    std::vector<JsonValue> items;
    array.GetChildren("", items);
    std::vector<Box> boxes;
    for (const JsonValue& item : items)
        boxes.push_back({int(item.GetInt64("[0]")), int(item.GetInt64("[1]")), int(item.GetInt64("[2]")),
                         int(item.GetInt64("[3]"))});
    return boxes;
}

ControlView ReadControl(const JsonValue& value) {
    ControlView control;
    control.name = value.GetString("name");
    control.kind = value.GetString("kind");
    control.parent = value.GetString("parent");
    control.rect = BoxAt(value, "rect");
    control.window = BoxAt(value, "window");
    control.screen = BoxAt(value, "screen");
    control.visible = value.GetBool("visible");
    control.shown = value.GetBool("shown");
    control.enabled = value.GetBool("enabled");
    control.text = value.GetString("text");
    // Sets checked only when the dump has it, so a control with no check state keeps nullopt
    // rather than reading as false. The items, current and row members below follow the same rule.
    if (value.Exists("checked")) control.checked = value.GetBool("checked");
    if (value.Exists("items")) control.items = Texts(value.GetMember("", "items"));
    if (value.Exists("current")) control.current = int(value.GetInt64("current"));
    if (value.Exists("rows")) {
        std::vector<JsonValue> rows;
        value.GetMember("", "rows").GetChildren("", rows);
        // Each row is itself an array of cell texts, so rows[i][j] is cell j of row i.
        for (const JsonValue& row : rows) control.rows.push_back(Texts(row));
    }
    if (value.Exists("rowBoxes")) control.rowBoxes = Boxes(value.GetMember("", "rowBoxes"));
    if (value.Exists("dropDownRows")) control.dropDownRows = Boxes(value.GetMember("", "dropDownRows"));
    return control;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << "[" << box.x << ", " << box.y << ", " << box.width << ", " << box.height << "]";
}

// Searches in order, so the first control of that name wins when names repeat.
const ControlView* WindowView::Control(std::string_view name) const {
    for (const ControlView& control : controls)
        if (control.name == name) return &control;
    return nullptr;
}

const WindowView* Dump::Window(std::string_view name) const {
    for (const WindowView& window : windows)
        if (window.name == name) return &window;
    return nullptr;
}

// Searches windows in dump order, so a name used in two windows yields the control of the earlier
// one.
const ControlView* Dump::Control(std::string_view name) const {
    for (const WindowView& window : windows)
        if (const ControlView* control = window.Control(name)) return control;
    return nullptr;
}

// Gives nullopt both for text that does not parse and for JSON without a "windows" member.
std::optional<Dump> ParseDump(std::string_view text) {
    JsonValue root;
    if (!root.Parse(text) || !root.Exists("windows")) return std::nullopt;
    Dump dump;
    // Keeps the raw text so that a failed wait can show the last dump as the program wrote it.
    dump.text = std::string(text);
    std::vector<JsonValue> windows;
    root.GetMember("", "windows").GetChildren("", windows);
    for (const JsonValue& value : windows) {
        WindowView window;
        window.name = value.GetString("name");
        window.title = value.GetString("title");
        window.visible = value.GetBool("visible");
        window.enabled = value.GetBool("enabled");
        window.screen = BoxAt(value, "screen");
        std::vector<JsonValue> controls;
        value.GetMember("", "controls").GetChildren("", controls);
        for (const JsonValue& control : controls) window.controls.push_back(ReadControl(control));
        dump.windows.push_back(std::move(window));
    }
    return dump;
}

}  // namespace orvane::e2e
