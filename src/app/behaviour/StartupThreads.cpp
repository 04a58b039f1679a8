/*
 * Connects the behaviour layer to the program's windows. The thread entries hand off to Java
 * detection and to the list fills. The version-manager helpers carry their changes onto that
 * form's thread through its icon list. InstallProgramServices fills the shared BehaviourServices
 * table with callbacks that read the current selections and launch fields, show messages and start
 * counted workers. Until it runs, any handler that checks the table finds empty callbacks.
 */
#include "app/behaviour/StartupThreads.h"

#include "app/Globals.h"
#include "app/WorkerThreads.h"
#include "app/accounts/ProgramAccountPage.h"
#include "app/behaviour/ControlCalls.h"
#include "app/behaviour/JavaPath.h"
#include "app/behaviour/Services.h"
#include "app/dialogs/MessageBox.h"
#include "app/download/DownloadPage.h"
#include "app/settings/Configuration.h"
#include "app/settings/StartupGates.h"
#include "app/versions/VersionForm.h"
#include "app/versions/VersionManagerForm.h"

namespace orvane {
namespace {

// Gives the title of the version-manager form's selected item. Gives none when the form is absent,
// when the selection index is negative or when the title is empty.
std::optional<std::string> SelectedVersion() {
    VersionManagerForm* form = TheVersionManagerForm();
    if (!form) return std::nullopt;
    const int selected = form->Selection();
    if (selected < 0) return std::nullopt;
    std::string title = form->ItemTitle(selected);
    if (title.empty()) return std::nullopt;
    return title;
}

// The account of the account list's current row, with the data the account record holds for it;
// none when the row's first column is empty.
std::optional<LaunchAccount> SelectedAccount() {
    // The test runs through OnControl on the list's own thread. Rows below 1 count as no current
    // row, and column 1 must hold text.
    const bool named = OnControl(Globals().accountList, [](ListBox& list) {
        const std::int32_t row = list.CurrentRow();
        return row >= 1 && !list.CellTextA(row, 1).empty();
    });
    if (!named) return std::nullopt;
    // The list only decides whether there is an account; the data itself comes from the account
    // record, not from the list's cells.
    return ProgramLaunchAccount();
}

// Collects the launch settings as narrow text from the main window's controls. Only the Java path
// combo is read through OnControl; the edits are read directly on the calling thread.
LaunchFields ProgramLaunchFields() {
    AppGlobals& g = Globals();
    LaunchFields fields;
    fields.javaPath = OnControl(g.javaPathCombo, [](ComboBox& combo) { return combo.TextA(); });
    fields.memory = g.memoryEdit.TextA();
    fields.jvmArguments = g.jvmArgsEdit.TextA();
    fields.preArguments = g.argsFirstEdit.TextA();
    fields.postArguments = g.argsLastEdit.TextA();
    fields.windowHeight = g.windowHeightEdit.TextA();
    fields.windowWidth = g.windowWidthEdit.TextA();
    fields.server = g.serverEdit.TextA();
    fields.windowTitle = g.windowTitleEdit.TextA();
    return fields;
}

}  // namespace

void DetectJavaThread() {
    DetectJava();
}

void FillVersionManifestListThread() {
    FillVersionManifestList();
}

void FillVersionIconListThread() {
    // The installed versions replace the list's first item, so they are listed after it.
    WaitForStartupStep(StartupStep::kVersionListItem, kStartupStepWait);
    FillVersionIconList();
}

// Both run on the form's own thread, carried there by its list.
void HideVersionManagerForm() {
    if (VersionManagerForm* form = TheVersionManagerForm())
        OnControl(form->IconList(), [form](ListBox&) { form->Hide(); });
}

void ClearVersionSelection() {
    // Setting row 0 as current leaves no installed version selected. Without a form this does
    // nothing.
    if (VersionManagerForm* form = TheVersionManagerForm())
        OnControl(form->IconList(), [](ListBox& list) { list.CurrentRow(0); });
}

void InstallProgramServices() {
    BehaviourServices& services = Services();
    // Boxes are modal to the main window, whose handle is read at each call rather than when the
    // service is installed.
    services.showMessage = [](std::string_view text) { ShowMessageBox(text, Globals().mainWindowHandle); };
    services.showInstalledVersions = [](const std::vector<std::string>& names) {
        // The names reach the form only while it exists; FillVersionIconList still stores them in
        // the globals.
        if (VersionManagerForm* form = TheVersionManagerForm()) form->ReplaceItems(names);
    };
    services.selectedVersion = &SelectedVersion;
    services.selectedAccount = &SelectedAccount;
    services.keepExternalUrl = &KeepLaunchedExternalUrl;
    services.launchFields = &ProgramLaunchFields;
    // The routine is moved into a counted worker, and the returned value tells the caller whether
    // the thread began.
    services.startThread = [](std::function<void()> routine) {
        return StartWorkerThread(std::move(routine));
    };
}

}  // namespace orvane
