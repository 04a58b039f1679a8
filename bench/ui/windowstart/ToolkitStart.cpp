// Starts the toolkit as the program does, attaches an 800 x 430 window as the main window is
// attached, shows it and ends once its first frame is on the X server.
#include <cstdlib>

#include "FrameSignal.h"

#include "platform/winsys/Loop.h"
#include "platform/winsys/Window.h"
#include "platform/winsys/WindowSystem.h"
#include "platform/winsys/x11/X11BackendImpl.h"
#include "runtime/EmbeddedData.h"
#include "ui/core/DirectUiWindow.h"
#include "ui/core/MemoryDll.h"
#include "ui/core/Toolkit.h"
#include "ui/core/UiToolkitInit.h"
#include "ui/core/UiWindow.h"

int main() {
    using namespace orvane;
    setenv("ORVANE_NO_ANIMATIONS", "1", 1);
    StartUiToolkit();
    UiToolkitOptions options;
    options.module = LoadDllFromMemory(RuntimeImage());
    options.inMemory = true;
    options.themeBytes = DefaultTheme();
    options.fontName = "微软雅黑";
    options.fontSize = 15;
    options.textRenderingHint = 5;
    InitUiToolkit(options);
    const winsys::WindowId hwnd = CreateDirectUiWindow({.title = "Orvane", .width = 800, .height = 430});
    UiWindow window;
    window.Attach(hwnd, {.backgroundColor = 0xFFFFFF,
                         .captionFlags = kCaptionTitle | kCaptionClose | kCaptionMin,
                         .alpha = 200,
                         .backgroundFill = 1,
                         .cornerRadius = 0});
    bool presented = false;
    window.SetMessageHook(
        [&](winsys::WindowId, std::uint32_t message, std::uintptr_t, std::intptr_t) -> std::intptr_t {
            if (message == winsys::WM_PAINT) presented = true;
            return 0;
        });
    window.Show();
    // The frame composed while the window was hidden goes out inside Show, which then asks for
    // no paint; one still held (the window did not show) goes out with the first paint, and a
    // last pump hands it to the server. The events the show brought (exposure, focus, the
    // pointer's entry) come after the frame and are left unread, as the bare program leaves
    // those that come after its paint: only the way to the frame is timed.
    if (window.Fields().presentPending != 0) {
        while (!presented) winsys::SleepPumping(std::chrono::microseconds(200));
        winsys::PumpPendingMessages();
    }
    // A round trip waits until the server has the frame, as the bare program waits.
    if (const auto x11 = std::dynamic_pointer_cast<winsys::x11::X11Backend>(winsys::GetBackend()))
        XSync(x11->display(), False);
    SignalFramePresented();
    std::_Exit(0);
}
