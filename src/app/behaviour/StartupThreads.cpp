#include "app/behaviour/StartupThreads.h"

#include "app/Globals.h"
#include "app/WorkerThreads.h"
#include "app/behaviour/Bindings.h"
#include "app/behaviour/ControlCalls.h"
#include "app/behaviour/JavaPath.h"
#include "app/behaviour/Services.h"
#include "app/dialogs/MessageBox.h"
#include "app/download/DownloadPage.h"
#include "app/pages/ControlCatalogue.h"
#include "app/personal/PersonalStartup.h"
#include "app/versions/VersionForm.h"
#include "app/versions/VersionManagerForm.h"

namespace orvane {
namespace {

std::optional<std::string> SelectedVersion() {
    VersionManagerForm* form = TheVersionManagerForm();
    if (!form) return std::nullopt;
    const int selected = form->Selection();
    if (selected < 0) return std::nullopt;
    std::string title = form->ItemTitle(selected);
    if (title.empty()) return std::nullopt;
    return title;
}

// The account list's current row as the list shows it: the row's mode (column 2) and, for an
// offline account, its name (column 1).
std::optional<LaunchAccount> SelectedAccount() {
    return OnControl(Globals().accountList, [](ListBox& list) -> std::optional<LaunchAccount> {
        const std::int32_t row = list.CurrentRow();
        if (row < 1 || list.CellTextA(row, 1).empty()) return std::nullopt;
        LaunchAccount account;
        account.mode = list.CellTextA(row, 2);
        account.userName = list.CellTextA(row, 1);
        account.offlineName = account.userName;
        return account;
    });
}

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

void OnMainControlCreated(const ControlEntry& entry) {
    BindHandlersOf(entry.name);
    if (entry.name == "javaPathCombo") StartWorkerThread(&DetectJavaThread);
    StartPersonalThreadsAfter(entry.name);
}

void DetectJavaThread() {
    DetectJava();
}

void FillVersionManifestListThread() {
    FillVersionManifestList();
}

void FillVersionIconListThread() {
    FillVersionIconList();
}

void InstallProgramServices() {
    BehaviourServices& services = Services();
    services.showMessage = [](std::string_view text) { ShowMessageBox(text, Globals().mainWindowHandle); };
    services.showInstalledVersions = [](const std::vector<std::string>& names) {
        if (VersionManagerForm* form = TheVersionManagerForm()) form->ReplaceItems(names);
    };
    services.selectedVersion = &SelectedVersion;
    services.selectedAccount = &SelectedAccount;
    services.launchFields = &ProgramLaunchFields;
    services.startThread = [](std::function<void()> routine) {
        return StartWorkerThread(std::move(routine));
    };
}

}  // namespace orvane
