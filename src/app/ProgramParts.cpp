// The main window's parts as the program wires them: the one place where the pages, the
// settings, the start-up threads and the version-manager form join the start routine.
#include "app/Globals.h"
#include "app/Program.h"
#include "app/StartupTasks.h"
#include "app/WorkerThreads.h"
#include "app/behaviour/StartupThreads.h"
#include "app/notice/ProgramNotice.h"
#include "app/pages/ControlCatalogue.h"
#include "app/pages/MainControls.h"
#include "app/settings/Configuration.h"
#include "app/versions/VersionForm.h"
#include "app/versions/VersionFormDump.h"

namespace orvane {
namespace {

void LoadConfigurationThread() {
    LoadConfiguration();
    MarkSettingsLoaded();
}

// Every control of the catalogue under the name of the global that holds it.
std::vector<DumpedWindow> MainWindowDump() {
    AppGlobals& globals = Globals();
    DumpedWindow main{"mainWindow", &globals.mainWindow, {}};
    for (const ControlEntry& entry : MainControlCatalogue())
        if (entry.control) main.controls.push_back({std::string(entry.name), entry.control(globals)});
    std::vector<DumpedWindow> windows{std::move(main)};
    for (DumpedWindow& window : PersonalWindowsDump()) windows.push_back(std::move(window));
    return windows;
}

void CreateControls() {
    AppGlobals& globals = Globals();
    InstallProgramServices();
    CreateMainControls(globals, globals.mainWindowHandle, {.afterControl = &OnMainControlCreated});
}

void StartStartupThreads() {
    StartWorkerThread(&EnsureGameFoldersThread);
    StartWorkerThread(&StartDownloadPoolThread);
    StartWorkerThread(&CheckForUpdateThread);
    StartWorkerThread(&LoadConfigurationThread);
    StartWorkerThread(&FillVersionManifestListThread);
    StartWorkerThread(&FillVersionIconListThread);
    StartWorkerThread(&ShowStartupTitleThread);
}

}  // namespace

MainWindowParts ProgramMainWindowParts() {
    return {
        .loadVersionForm = [] { CreateVersionManagerForm(); },
        .startFirstThread = {},
        .saveSettings = &SaveSettingsOnClose,
        .createControls = &CreateControls,
        .startStartupThreads = &StartStartupThreads,
        .dumpSource = &MainWindowDump,
    };
}

}  // namespace orvane
