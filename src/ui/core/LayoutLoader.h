// Building a toolkit window, or the controls of an existing one, from an XML layout text: the root
// element describes the window, every element below it one control, nesting the control tree.
// Controls are made through the runtime's element factory by their `objtype` and configured from
// their attributes. Nothing in the program builds its windows this way; the loader completes the
// window class.
//
// Everything fails soft: text that does not load gives no window; an element of an unknown kind,
// or one the kind refuses, creates nothing while its children are still made (on the window).
// The walk keeps its own stack, so any nesting depth the XML reader accepts is safe.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/winsys/Ids.h"
#include "platform/xml/Dom.h"
#include "ui/core/Handles.h"

namespace orvane {

class UiWindow;

// Commas + 1.
std::int32_t CountListItems(std::string_view text);
// "{137, 80,78.71}": decimal numbers up to "}", "." counting as ",", spaces ignored, each taken
// modulo 256. "{}" is empty.
std::vector<std::uint8_t> ParseByteList(std::string_view text);
// The standard CRC-32 (zlib's) of the bytes, or of the first `count` of them.
std::uint32_t ComputeCrc32(std::span<const std::uint8_t> bytes,
                           std::optional<std::size_t> count = std::nullopt);
// Exactly four comma-separated integers: left, top, right, bottom.
std::optional<std::array<float, 4>> ParseGridRect(std::string_view text);

// The bytes of a byte-valued attribute: an inline list ("{...}"), or after a prefix word a
// resource ("RESID:name", through the toolkit's resource loader), a file ("FPATH:/a/b", its
// content when it exists) or a text ("TEXT:abc", the text's bytes); empty for anything else.
// Prefix words match without regard to case.
std::vector<std::uint8_t> DecodeLayoutBytes(std::string_view attribute);

// What the root element asks of the window (the window object itself applies them).
struct LayoutWindowAttributes {
    std::string className;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t sizebox = 1;
    std::int32_t popup = 0;
    std::string title;
    std::vector<std::uint8_t> theme;
    std::vector<std::uint8_t> themePassword;
    std::vector<std::uint8_t> background;
    std::int32_t backgroundColor = -1;
    std::int32_t captionParts = 1024;
    std::int32_t alpha = -1;
    std::int32_t fillType = 0;
    std::optional<std::array<float, 4>> grid;
    std::int32_t aero = 1;
    std::optional<std::int32_t> offsetX;
    std::optional<std::int32_t> offsetY;
    std::int32_t cornerRadius = -1;
};
LayoutWindowAttributes ReadLayoutWindowAttributes(const xml::Node& root);

// Creates the controls below `node` in the window, with `parent` as the parent of its direct
// children (none: on the window). Answers 1.
std::int32_t LoadLayoutElements(winsys::WindowId hwnd, UiWindow& window, const xml::Node& node,
                                ControlHandle parent = {});

// The layout's window, made with the window object bound to it; none when the text does not load.
winsys::WindowId CreateFromLayout(UiWindow& window, std::string_view layout, winsys::WindowId parent = {});
// The layout's controls in the window this object already hosts (the root's window attributes
// are ignored). False when the text does not load or the object hosts no window.
bool LoadControlsFromLayout(UiWindow& window, std::string_view layout);

}  // namespace orvane
