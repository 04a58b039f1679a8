#include "app/MainWindow.h"

#include <algorithm>
#include <utility>

#include "app/Globals.h"
#include "app/WorkerThreads.h"
#include "app/affordances/ControlDumpSignal.h"
#include "app/pages/MainImageList.h"
#include "platform/winsys/Termination.h"
#include "platform/winsys/Window.h"
#include "runtime/EmbeddedData.h"
#include "ui/controls/ControlKinds.h"
#include "ui/controls/MenuItem.h"
#include "ui/core/DirectUiWindow.h"
#include "ui/core/MemoryDll.h"
#include "ui/core/MessageLoop.h"
#include "ui/core/RuntimeBridge.h"
#include "ui/core/UiToolkitInit.h"

namespace orvane {
namespace {

constexpr int kWindowWidth = 800;
constexpr int kCreationHeight = 1200;
constexpr int kWindowTop = 350;
constexpr int kWindowHeight = 430;
constexpr std::int32_t kWindowAlpha = 200;
constexpr std::uint32_t kWhite = 0xFFFFFF;
// Title, Close and Minimise; no icon, no Maximise.
constexpr std::uint32_t kCaptionParts = kCaptionTitle | kCaptionClose | kCaptionMin;
constexpr WindowAnimation kOpenCloseAnimation{.effect = 3, .value4 = 3};
// Posted to the window ahead of its show: the controls the first frame does not show are made.
constexpr std::uint32_t kMakeLaterControls = winsys::WM_APP + 0x3D1;

void Run(const std::function<void()>& step) {
    if (step) step();
}

UiToolkitOptions ToolkitOptions(ModuleValue module) {
    UiToolkitOptions options;
    options.module = module;
    options.inMemory = true;
    options.themeBytes = DefaultTheme();
    options.fontName = "微软雅黑";
    options.fontSize = 15;
    options.textRenderingHint = 5;
    return options;
}

// The top of 350 puts the bottom of a 430-high window at 780, below a 768-high screen. Placed
// while still unmapped and before the toolkit takes the window over, so its buffers and
// background are made once, at the size that is shown.
void PlaceWindow(winsys::WindowId window) {
    WorkArea area;
    GetWorkArea(area);
    const int top =
        area.height > 0 ? ClampedWindowTop(kWindowTop, kWindowHeight, area.top, area.height) : kWindowTop;
    const winsys::Rect made = winsys::GetWindowRect(window);
    winsys::MoveWindow(window, made.left, top, made.Width(), kWindowHeight, true);
}

// The pages cover the whole window, caption included, and the hit test answers the latest of
// overlapping siblings: without this the close button of a shown page could not be clicked.
void RaiseCaptionButtons(UiWindow& window) {
    for (const std::uint32_t type : {kCaptionMin, kCaptionClose})
        if (UiControl* button = window.CaptionPart(type)) button->SetZOrder(2);
}

}  // namespace

int ClampedWindowTop(int top, int height, int areaTop, int areaHeight) {
    return std::max(areaTop, std::min(top, areaTop + areaHeight - height));
}

int RunMainWindow(const MainWindowParts& parts) {
    AppGlobals& globals = Globals();
    globals.mainWindowHandle = CreateDirectUiWindow({.title = "",
                                                     .width = kWindowWidth,
                                                     .height = kCreationHeight,
                                                     .resizable = false,
                                                     .showInTaskbar = true});
    const winsys::WindowId hwnd = globals.mainWindowHandle;
    globals.uiDllModule = LoadDllFromMemory(RuntimeImage());
    // The real kinds and menu items go to the runtime's factory before it announces them.
    InstallControlKinds();
    InstallMenuItems();
    InitUiToolkit(ToolkitOptions(globals.uiDllModule));

    PlaceWindow(hwnd);
    globals.mainWindow.Attach(hwnd, {.theme = DefaultTheme(),
                                     .backgroundColor = kWhite,
                                     .captionFlags = kCaptionParts,
                                     .alpha = kWindowAlpha,
                                     .backgroundFill = 1,
                                     .backgroundGrid = {},
                                     .glass = true,
                                     .cornerRadius = 0});
    // As a resize after the take-over would leave it: the caption laid out, the outline applied
    // (the frame held back for the show) and the window composing.
    globals.mainWindow.LayoutCaption();
    globals.mainWindow.ApplyRegion();
    // A signal or the window manager's close request goes through the close sequence, so the
    // settings are saved as on a click of the close button; a lost display saves them directly.
    winsys::CloseWindowOnTerminationSignals(hwnd);
    winsys::SetDisplayLostRoutine(parts.saveSettingsWithoutDisplay);
    SetWindowVisible(hwnd, false);

    HoldWorkerThreads();
    Run(parts.startFirstThread);
    if (parts.saveSettings)
        globals.mainWindow.OnDestroy([save = parts.saveSettings](std::intptr_t) -> std::intptr_t {
            save();
            return 0;
        });
    CreateMainImageList(globals);
    Run(parts.createControls);
    RaiseCaptionButtons(globals.mainWindow);

    // The hidden pages cost the first frame about a third of its controls' time, so they are made
    // right after it is composed. A fading show dispatches messages while it fades: the message
    // posted here comes before any it can meet (input, a dump request), so whatever it dispatches
    // finds every control made. The threads asked for among the later controls start before the
    // remaining start-up threads, as they always did.
    bool laterMade = false;
    const auto makeLater = [&] {
        if (std::exchange(laterMade, true)) return;
        globals.mainWindow.SetMessageHook(nullptr);
        Run(parts.createLaterControls);
        RaiseCaptionButtons(globals.mainWindow);
        Run(parts.startStartupThreads);
    };
    globals.mainWindow.SetMessageHook(
        [&](winsys::WindowId, std::uint32_t message, std::uintptr_t, std::intptr_t) -> std::intptr_t {
            if (message != kMakeLaterControls) return 0;
            makeLater();
            return 1;
        });
    winsys::PostMessage(hwnd, kMakeLaterControls, 0, 0);

    if (parts.dumpSource) ServeControlDumps(hwnd, parts.dumpSource);
    globals.mainWindow.Show(kOpenCloseAnimation);
    globals.mainWindow.SetCloseAnimation(kOpenCloseAnimation);
    makeLater();
    // Nothing reaches the hidden form, and no start-up thread's work shows, before the loop runs
    // (the threads reach controls only through this thread's queue): both wait until the first
    // frame is on the screen instead of holding it back; the threads start in the order asked.
    Run(parts.loadVersionForm);
    ReleaseWorkerThreads();
    RunMessageLoop(hwnd);

    StopServingControlDumps();
    winsys::CloseWindowOnTerminationSignals({});
    winsys::SetDisplayLostRoutine(nullptr);
    FreeMemoryDll(globals.uiDllModule);
    // The runtime's addresses the toolkit keeps are gone with it: what is released later finds
    // no runtime instead of calling into unmapped code.
    UiRuntime().toolkitLibraryModule = 0;
    PumpPendingInput();
    return 0;
}

}  // namespace orvane
