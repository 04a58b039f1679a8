// The main window's parts as the program wires them: the one place where the pages, the
// settings, the start-up threads and the version-manager form join the start routine.
#include "app/Globals.h"
#include "app/Program.h"
#include "app/StartupTasks.h"
#include "app/WorkerThreads.h"

namespace orvane {
namespace {

// Stand-in until the settings loader lands: nothing is read, so the title is not held back.
void LoadConfigurationStandIn() {}
// Stand-in until the settings writer lands.
void SaveSettingsOnCloseStandIn() {}

void LoadConfigurationThread() {
    LoadConfigurationStandIn();
    MarkSettingsLoaded();
}

std::vector<DumpedWindow> MainWindowDump() {
    AppGlobals& globals = Globals();
    DumpedWindow main{"mainWindow", &globals.mainWindow, {}};
    main.controls = {
        {"logoImage", &globals.logoImage},
        {"titleLabel", &globals.titleLabel},
        {"backgroundImage", &globals.backgroundImage},
        {"startGameButton", &globals.startGameButton},
        {"openFeatureSquareButton", &globals.openFeatureSquareButton},
        {"HomePanel", &globals.HomePanel},
    };
    return {std::move(main)};
}

// The welcome view until the page catalogue lands.
void CreateWelcomeViewStandIn() {
    AppGlobals& globals = Globals();
    globals.titleLabel.Create(globals.mainWindowHandle, 30, 5, 250, 25, "Orvane I - WELCOME",
                              {.textColor = 0xFF0088FF});
}

void StartStartupThreads() {
    StartWorkerThread(&EnsureGameFoldersThread);
    StartWorkerThread(&StartDownloadPoolThread);
    StartWorkerThread(&LoadConfigurationThread);
    StartWorkerThread(&ShowStartupTitleThread);
}

}  // namespace

MainWindowParts ProgramMainWindowParts() {
    return {
        .loadVersionForm = {},
        .startFirstThread = {},
        .saveSettings = &SaveSettingsOnCloseStandIn,
        .createControls = &CreateWelcomeViewStandIn,
        .startStartupThreads = &StartStartupThreads,
        .dumpSource = &MainWindowDump,
    };
}

}  // namespace orvane
