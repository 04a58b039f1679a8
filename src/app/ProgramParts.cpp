// The main window's parts as the program wires them: the one place where the pages, the
// settings, the start-up threads and the version-manager form join the start routine.
#include "app/Globals.h"
#include "app/Program.h"
#include "app/StartupTasks.h"
#include "app/WorkerThreads.h"
#include "app/accounts/ProgramAccountPage.h"
#include "app/behaviour/Bindings.h"
#include "app/behaviour/StartupThreads.h"
#include "app/notice/ProgramNotice.h"
#include "app/pages/ControlCatalogue.h"
#include "app/pages/FirstPictures.h"
#include "app/pages/MainControls.h"
#include "app/personal/PersonalStartup.h"
#include "app/settings/Configuration.h"
#include "app/versions/VersionForm.h"
#include "app/versions/VersionFormDump.h"

namespace orvane {
namespace {

// The bindings of each control as it is made, and the start-up threads that start after it.
void AfterControl(const ControlEntry& entry) {
    BindHandlersOf(entry.name);
    if (entry.name == "javaPathCombo") StartWorkerThread(&DetectJavaThread);
    StartPersonalThreadsAfter(entry.name);
    OnAccountControlCreated(entry.name);
}

void LoadConfigurationThread() {
    LoadConfiguration();
    MarkSettingsLoaded();
}

void LoadVersionForm() {
    if (!CreateVersionManagerForm()) return;
    VersionManagerForm& form = *TheVersionManagerForm();
    // The refresh button goes on at once: the list is refilled on a thread of its own.
    form.SetRefillRoutine([] { StartWorkerThread(&FillVersionIconListThread); });
    SetVersionFormTitleSteps(&HideVersionManagerForm, &ClearVersionSelection);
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
    CreateControlRows(globals, globals.mainWindowHandle, FirstFrameControls(),
                      {.afterControl = &AfterControl, .decodedPicture = &TakeFirstPicture});
}

void CreateLaterControls() {
    AppGlobals& globals = Globals();
    CreateControlRows(globals, globals.mainWindowHandle, LaterControls(), {.afterControl = &AfterControl});
}

// One after the other with nothing between them, once every control is made.
void StartStartupThreads() {
    StartWorkerThread(&EnsureGameFoldersThread);
    StartWorkerThread(&StartDownloadPoolThread);
    StartWorkerThread(&CheckForUpdateThread);
    // The start-up title opens the window only once the settings are loaded: a loader that
    // cannot start must not keep it closed.
    StartWorkerThread(&LoadConfigurationThread, &MarkSettingsLoaded);
    StartWorkerThread(&FillVersionManifestListThread);
    StartWorkerThread(&FillVersionIconListThread);
    StartWorkerThread(&ShowStartupTitleThread);
}

}  // namespace

MainWindowParts ProgramMainWindowParts() {
    return {
        .loadVersionForm = &LoadVersionForm,
        .startFirstThread = &StartAccountListThread,
        .saveSettings = &SaveSettingsOnClose,
        .saveSettingsWithoutDisplay = &SaveSettingsWithoutDisplay,
        .createControls = &CreateControls,
        .createLaterControls = &CreateLaterControls,
        .startStartupThreads = &StartStartupThreads,
        .dumpSource = &MainWindowDump,
    };
}

}  // namespace orvane
