/*
 * Drives and reads the test X server from outside the program: clicks, typing and keys go through
 * xdotool, a window's place through xwininfo, and window properties and screenshots through Xlib
 * directly. Each tool runs with DISPLAY pointed at the given server, and every helper answers
 * false, nullopt or an empty result when a tool fails or the window is not found. ShownWindowIdOf
 * is the shared step from a process id to one window id, used by both the placement and the
 * property readers.
 */
#include "Desktop.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "Spawn.h"
#include "platform/gfx/ArgbImage.h"
#include "platform/gfx/ImageCodec.h"
// Xlib's macros last: they clash with names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace orvane::e2e {
namespace {

// The tool's output comes back as text, or nullopt when it could not be run or failed.
std::optional<std::string> Tool(const XServer& server, const std::vector<std::string>& argv) {
    return RunTool(argv, EnvironmentWith({"DISPLAY=" + server.Display()}));
}

// A number after "label:" in xwininfo's report.
std::optional<int> Field(const std::string& report, std::string_view label) {
    const std::size_t at = report.find(label);
    if (at == std::string::npos) return std::nullopt;
    // std::stoi skips the spaces after the label and stops at the first non-digit, so "Width:
    // 800\n" gives 800; it throws when no number follows.
    return std::stoi(report.substr(at + label.size()));
}

// The X id of the process's one mapped top-level window, as xdotool prints it.
std::optional<std::string> ShownWindowIdOf(const XServer& server, pid_t pid) {
    const auto ids = Tool(server, {"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)});
    if (!ids) return std::nullopt;
    std::istringstream lines(*ids);
    std::string id, extra;
    // No id, or a second id after the first, gives nullopt: a process with two visible windows
    // gets no answer rather than a guess.
    if (!(lines >> id) || (lines >> extra)) return std::nullopt;
    return id;
}

}  // namespace

bool Click(const XServer& server, int x, int y, std::string_view held) {
    // "--sync" waits for the pointer to leave where it was, which never happens when it is already
    // at the target (a second click on the same spot would hang for seconds): it starts from the
    // screen's corner.
    std::vector<std::string> argv{"xdotool",         "mousemove",      "0", "0", "mousemove", "--sync",
                                  std::to_string(x), std::to_string(y)};
    // The held key goes down before the click and up after it, so it is pressed during the click.
    if (!held.empty()) argv.insert(argv.end(), {"keydown", std::string(held)});
    argv.insert(argv.end(), {"click", "1"});
    if (!held.empty()) argv.insert(argv.end(), {"keyup", std::string(held)});
    return Tool(server, argv).has_value();
}

bool Click(const XServer& server, const ControlView& control) {
    // Clicks the centre of the control's box on the screen.
    return Click(server, control.screen);
}

bool Click(const XServer& server, const Box& box) {
    return Click(server, box.CentreX(), box.CentreY());
}

bool Type(const XServer& server, std::string_view text, std::chrono::milliseconds delay) {
    return Tool(server, {"xdotool", "type", "--delay", std::to_string(delay.count()), std::string(text)})
        .has_value();
}

bool Key(const XServer& server, std::string_view keys) {
    return Tool(server, {"xdotool", "key", std::string(keys)}).has_value();
}

std::optional<Box> ShownWindowOf(const XServer& server, pid_t pid) {
    const auto id = ShownWindowIdOf(server, pid);
    if (!id) return std::nullopt;
    const auto report = Tool(server, {"xwininfo", "-id", *id});
    if (!report) return std::nullopt;
    const auto x = Field(*report, "Absolute upper-left X:");
    const auto y = Field(*report, "Absolute upper-left Y:");
    const auto width = Field(*report, "Width:");
    const auto height = Field(*report, "Height:");
    if (!x || !y || !width || !height) return std::nullopt;
    return Box{*x, *y, *width, *height};
}

std::vector<std::uint32_t> WindowPropertyOf(const XServer& server, pid_t pid, const std::string& property) {
    const auto id = ShownWindowIdOf(server, pid);
    if (!id) return {};
    Display* display = XOpenDisplay(server.Display().c_str());
    if (!display) return {};
    std::vector<std::uint32_t> items;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom name = XInternAtom(display, property.c_str(), False);
    // The id is the decimal number xdotool printed; the length is counted in 32-bit items, so up
    // to 1 << 20 of them are read at once.
    if (XGetWindowProperty(display, std::stoul(*id), name, 0, 1L << 20, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) == Success &&
        data && format == 32) {
        // Xlib hands 32-bit items over as longs.
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        // Each long carries one item, and assigning keeps it as a 32-bit value.
        items.assign(longs, longs + count);
    }
    // The returned buffer is freed whether or not its items were taken.
    if (data) XFree(data);
    XCloseDisplay(display);
    return items;
}

bool SaveScreenshot(const XServer& server, const std::string& path, std::optional<Box> area) {
    Display* display = XOpenDisplay(server.Display().c_str());
    if (!display) return false;
    // The whole screen is read and the area cut from it, so an area partly off the screen still
    // gives its visible part.
    const int width = server.Size().width;
    const int height = server.Size().height;
    XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, unsigned(width), unsigned(height),
                              AllPlanes, ZPixmap);
    Box box = area.value_or(Box{0, 0, width, height});
    // Width and height are cut before x and y are clamped, since they need the unclamped start:
    // {-10, 5, 100, 50} on a 1024-wide screen gives width min(90, 1024) - 0 = 90 at x 0.
    box.width = std::min(box.x + box.width, width) - std::max(box.x, 0);
    box.height = std::min(box.y + box.height, height) - std::max(box.y, 0);
    box.x = std::max(box.x, 0);
    box.y = std::max(box.y, 0);
    std::optional<gfx::ArgbImage> picture;
    // An area wholly off the screen leaves a width or height of zero or less, so no picture is
    // made and false is returned.
    if (image && box.width > 0 && box.height > 0) {
        picture = gfx::ArgbImage::Create(box.width, box.height);
        for (int y = 0; picture && y < box.height; ++y)
            for (int x = 0; x < box.width; ++x)
                picture->At(x, y) =
                    0xFF000000u |
                    (static_cast<std::uint32_t>(XGetPixel(image, box.x + x, box.y + y)) & 0xFFFFFFu);
    }
    if (image) XDestroyImage(image);
    XCloseDisplay(display);
    if (!picture) return false;
    const ByteArray png = gfx::EncodeImage(*picture, gfx::ImageFormat::kPng);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // False when encoding gave no bytes or the file could not be written.
    return !png.empty() && out.good();
}

}  // namespace orvane::e2e
