#include "app/Program.h"

#include <cfenv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

#include "app/Globals.h"
#include "app/ProgramHooks.h"
#include "app/WorkerThreads.h"
#include "app/affordances/ControlDumpSignal.h"
#include "app/pages/FirstPictures.h"
#include "launch/VersionChain.h"
#include "net/DownloadFile.h"
#include "net/ManifestCache.h"
#include "platform/gfx/TextConfiguration.h"
#include "platform/winsys/WindowSystem.h"
#include "platform/winsys/x11/X11Backend.h"
#include "ui/core/Toolkit.h"

namespace orvane {
namespace {

// How long the exit waits for a worker that is still in a task (a download answering its stop).
constexpr std::chrono::seconds kWorkerGrace{5};

// The pool's workers leave after their current task; true once every one has left in time.
bool StopPool(ThreadPool& pool, std::chrono::steady_clock::time_point deadline) {
    if (pool.State() == 1) pool.Stop(2);
    while (pool.State() != 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// The program is a window: without a display it would run unseen, waiting for input that
// never comes. A display installed already (a test's) is kept.
bool ConnectDisplay() {
    if (winsys::HasBackend()) return true;
    auto backend = winsys::OpenX11Backend();
    if (!backend) {
        const char* name = std::getenv("DISPLAY");
        std::fprintf(stderr,
                     "orvane: cannot open the X display \"%s\"; start Orvane from a graphical session "
                     "(DISPLAY must name a running X server)\n",
                     name ? name : "");
        return false;
    }
    winsys::InstallBackend(std::move(backend));
    return true;
}

}  // namespace

void BuildGlobalObjects() {
    Globals();
}

bool ReleaseGlobalObjects() {
    if (!GlobalsExist()) return true;
    AppGlobals& globals = Globals();
    const auto deadline = std::chrono::steady_clock::now() + kWorkerGrace;
    const bool poolsStopped =
        StopPool(globals.downloadPool, deadline) && StopPool(globals.secondPool, deadline);
    const bool workersEnded = WaitForWorkerThreads(std::chrono::duration_cast<std::chrono::milliseconds>(
        std::max(deadline - std::chrono::steady_clock::now(), std::chrono::steady_clock::duration::zero())));
    if (!poolsStopped || !workersEnded) return false;
    ReleaseGlobals();
    return true;
}

void ProgramExit() {
    const bool released = ReleaseGlobalObjects();
    ReleaseManifestCache();
    if (!released) {
        // A worker still holds shared objects: end without freeing them under it. The settings
        // were saved when the window closed.
        std::fflush(nullptr);
        std::_Exit(0);
    }
}

int InitToolkitModule() {
    StartUiToolkit();
    EmptyToolkitRoutine();
    return 0;
}

int InitProgram() {
    SetGameDirectory();
    // The drawing layer needs no second start, and the socket and zip libraries are linked
    // rather than written beside the program.
    InstallDownloadService();
    InstallProgramHooks();
    return 0;
}

int ProgramStart(const MainWindowParts& parts) {
    // Before anything else, so a test's first request never meets SIGUSR1's default action.
    InstallControlDumpSignal();
    // Read beside the display's connection and the runtime's load; the first text waits for it.
    gfx::StartFontConfiguration();
    if (!ConnectDisplay()) return 1;
    std::fesetenv(FE_DFL_ENV);
    BuildGlobalObjects();
    InitToolkitModule();
    InitProgram();
    // Beside the runtime's load and the window's take-over, which take longer; started earlier
    // it would take a processor from the fonts' configuration, which the first text waits for.
    const FirstPictureDecoding firstPictures;
    RunMainWindow(parts);
    ProgramExit();
    return 0;
}

int ProgramStart() {
    return ProgramStart(ProgramMainWindowParts());
}

}  // namespace orvane
