// The toolkit's start-up and the state it sets up for the whole run: the version code the
// toolkit branches on, the program icons, the window class every toolkit window is made of,
// the default cursor and the text-rendering hint of new control canvases.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/gdiplus/Handles.h"
#include "platform/winsys/Message.h"
#include "ui/core/Fonts.h"

namespace orvane {

// The class every toolkit window is made of.
inline constexpr char kDirectUiClassName[] = "Vx_DirectUI";

struct ToolkitState {
    // The version code the toolkit's version-dependent paths compare with (0 until detected).
    float windowsVersionCode = 0;
    // Every alpha-blended picture the toolkit draws goes through these attributes.
    gdiplus::Handle toolkitImageAttributes;
    // The program's icon at 16 and 32 pixels: every toolkit window's small and big icon.
    winsys::IconId smallProgramIcon;
    winsys::IconId largeProgramIcon;
    // The arrow after start-up; the runtime bridge may replace it.
    winsys::CursorId defaultCursor;
    // The text-rendering hint new control canvases get.
    std::int32_t textRenderingHint = 0;
    // The default font of every control; the runtime bridge may replace it. Made on first read
    // (toolkitFont.Get()), so a start that replaces it never makes it.
    LazyDefaultFont toolkitFont;
};

// Written during start-up on the UI thread before any other thread exists; read afterwards.
ToolkitState& Toolkit();

// The start-up sequence; runs once on the UI thread before any toolkit window exists. Installs
// a display backend for the window system when none is installed yet (the X display, else the
// display-less one), and the bridge through which the GDI stand-in reaches windows.
void StartUiToolkit();
// Does nothing; the module initialiser calls it right after StartUiToolkit.
void EmptyToolkitRoutine();

// Sets windowsVersionCode: the code of the current system, so that every version-dependent
// path takes its current-system branch.
void DetectWindowsVersion();
// The version code for a system version, as the toolkit's table gives it.
float WindowsVersionCodeFor(int major, int minor, bool workstation, bool is64Bit);
bool Is64BitWindows();
// Null when the attributes cannot be made.
gdiplus::Handle CreateImageAttributes();

// Fills the program icons from the icon the program carries at 16 and 32 pixels.
void LoadProgramIcons();

// Registers a toolkit window class: the given values, or CS_DBLCLKS, the current default
// cursor, DefaultWindowProc and kDirectUiClassName. True when the class exists afterwards as
// registered now.
bool RegisterDirectUiWindowClass(std::optional<std::string> className = std::nullopt,
                                 std::optional<std::uint32_t> style = std::nullopt,
                                 std::optional<winsys::CursorId> cursor = std::nullopt,
                                 std::optional<winsys::WindowProc> proc = std::nullopt);
// The procedure of a toolkit window before a UiWindow attaches to it: the default handling.
std::intptr_t DefaultWindowProc(winsys::WindowId window, std::uint32_t message, std::uintptr_t wParam,
                                std::intptr_t lParam);
std::intptr_t CallDefWindowProc(winsys::WindowId window, std::uint32_t message, std::uintptr_t wParam,
                                std::intptr_t lParam);

}  // namespace orvane
