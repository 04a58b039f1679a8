// What a person does at the screen, done on the test's X server: pointer clicks and typing
// (xdotool), a window's geometry and properties as the server reports them, and screenshots.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DumpView.h"
#include "XServer.h"

namespace orvane::e2e {

// Moves the pointer there and clicks the left button, with the key `held` ("shift") down when
// one is named.
bool Click(const XServer& server, int x, int y, std::string_view held = {});
// Clicks the centre of a control of the dump, or of a box.
bool Click(const XServer& server, const ControlView& control);
bool Click(const XServer& server, const Box& box);
// Types UTF-8 text into whatever has the keyboard, `delay` apart. A character the keyboard lacks is
// typed on a spare key mapped to it until half the delay after its release.
bool Type(const XServer& server, std::string_view text,
          std::chrono::milliseconds delay = std::chrono::milliseconds(20));
// Presses a key by its X name ("Return", "ctrl+a", "BackSpace").
bool Key(const XServer& server, std::string_view keys);

// The mapped top-level window of the process, as xwininfo reports it on the server; nullopt
// when the process shows none (or more than one).
std::optional<Box> ShownWindowOf(const XServer& server, pid_t pid);

// The 32-bit items of a property (_NET_WM_ICON ...) of the process's mapped top-level window; empty
// when the property or the one window is missing.
std::vector<std::uint32_t> WindowPropertyOf(const XServer& server, pid_t pid, const std::string& property);

// Saves the screen (or a part) as a PNG; false when it could not be read or written.
bool SaveScreenshot(const XServer& server, const std::string& path, std::optional<Box> area = std::nullopt);

}  // namespace orvane::e2e
