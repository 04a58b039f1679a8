// The main window's start routine: the native window, the runtime, the toolkit, the attached
// window at its place, the image list, the pages, the start-up threads, the opening animation and
// the message loop until the window is gone.
#pragma once

#include <functional>

#include "app/affordances/ControlDump.h"

namespace orvane {

// What the rest of the program does while the main window is built, each at its place in the
// start routine. Any may be left empty.
struct MainWindowParts {
    // Once the window's first frame is on screen, before the message loop: the version-manager
    // form (hidden until asked for).
    std::function<void()> loadVersionForm;
    // After the window is attached and sized: the first start-up thread (the account list's
    // columns). The start-up threads run their work only after the form is made.
    std::function<void()> startFirstThread;
    // Bound to the window's destroy event.
    std::function<void()> saveSettings;
    // Run when the display is lost, on the thread that noticed, inside the window system's call
    // that met the loss: the settings saved with nothing that reaches the display.
    std::function<void()> saveSettingsWithoutDisplay;
    // After the image list: the controls of the first frame with their handlers and the start-up
    // threads started among them.
    std::function<void()> createControls;
    // As soon as the first frame is composed, before anything can reach them: the controls it
    // does not show (the hidden pages), in the same way.
    std::function<void()> createLaterControls;
    // After all the controls, before the version-manager form: the remaining start-up threads in
    // order.
    std::function<void()> startStartupThreads;
    // The windows and control names of the control dump (test affordance).
    DumpSource dumpSource;
};

// Called once on the main thread after the toolkit has started; returns 0 after the window has
// been destroyed and the runtime unloaded.
int RunMainWindow(const MainWindowParts& parts);

// The window's top edge: `top` moved up as far as needed (not above the work area's top) so that
// a window of `height` stays inside a work area of `areaTop` and `areaHeight`.
int ClampedWindowTop(int top, int height, int areaTop, int areaHeight);

}  // namespace orvane
