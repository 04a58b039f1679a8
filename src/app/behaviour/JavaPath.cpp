/*
 * Sets the launch-settings Java path and opens the version-manager form; every routine ends by
 * pumping pending input.
 */
#include "app/behaviour/JavaPath.h"

#include <vector>

#include "app/Globals.h"
#include "app/behaviour/ControlCalls.h"
#include "app/versions/VersionForm.h"
#include "app/versions/VersionManagerForm.h"
#include "launch/JavaDetection.h"
#include "ui/core/MessageLoop.h"

namespace orvane {

void DetectJava() {
    AppGlobals& g = Globals();
    std::vector<JavaInstallation> found;
    LauncherUtils::FindJava(found);
    // The first installation found gives its javawPath; none found gives kNoJavaInstalled.
    const std::string path = found.empty() ? std::string(kNoJavaInstalled) : found.front().javawPath;
    // This runs on the start-up thread, so the combo is changed through OnControl on its window's
    // thread.
    OnControl(g.javaPathCombo, [&](ComboBox& combo) { combo.TextA(path); });
    g.javaInstallations = std::move(found);
    PumpPendingInput();
}

void BrowseJavaPath() {
    if (VersionManagerForm* form = TheVersionManagerForm()) {
        const shell::ChooseFileResult chosen = form->OpenDialog(FormDialog::kJavaPath);
        // A cancelled dialog gives an empty path and the combo keeps its text.
        if (!chosen.path.empty()) Globals().javaPathCombo.TextA(chosen.path);
    }
    PumpPendingInput();
}

void ShowVersionManager() {
    if (VersionManagerForm* form = TheVersionManagerForm()) form->Show(1);
    PumpPendingInput();
}

}  // namespace orvane
