// The program's control dump (ORVANE_CONTROL_DUMP) read back into plain values.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::e2e {

struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Box&) const = default;
    int CentreX() const { return x + width / 2; }
    int CentreY() const { return y + height / 2; }
};
std::ostream& operator<<(std::ostream& out, const Box& box);

struct ControlView {
    std::string name;
    std::string kind;
    std::string parent;
    Box rect;    // in the parent's client area
    Box window;  // in the window's
    Box screen;
    bool visible = false;  // its own flag
    bool shown = false;    // it and every parent visible
    bool enabled = false;
    std::string text;
    std::optional<bool> checked;
    std::vector<std::string> items;
    std::optional<int> current;
    std::vector<std::vector<std::string>> rows;
    std::vector<Box> rowBoxes;      // on the screen, one per row; empty for one out of sight
    std::vector<Box> dropDownRows;  // an open combo box's drop-down rows, one per item
};

struct WindowView {
    std::string name;
    std::string title;
    bool visible = false;
    bool enabled = false;
    Box screen;
    std::vector<ControlView> controls;
    const ControlView* Control(std::string_view name) const;
};

struct Dump {
    std::string text;  // as the program wrote it
    std::vector<WindowView> windows;
    const WindowView* Window(std::string_view name) const;
    // The control of that name in any window.
    const ControlView* Control(std::string_view name) const;
};

// Nullopt for text that is no dump.
std::optional<Dump> ParseDump(std::string_view text);

}  // namespace orvane::e2e
