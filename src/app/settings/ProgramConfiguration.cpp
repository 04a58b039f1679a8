// LoadConfiguration and SaveSettings on the program's own pages.
#include <cstdio>

#include "app/settings/Configuration.h"
#include "app/settings/StartupGates.h"

namespace orvane {
namespace {

// The program's pages as configuration targets.
ConfigurationTargets ProgramTargets() {
    return {};
}

// Runs `work` on the UI thread and waits for it.
void OnUiThread(const std::function<void()>& work) {
    work();
}

}  // namespace

void LoadConfiguration() {
    StoredSettings settings = ReadStoredSettings();
    const ConfigurationTargets targets = ProgramTargets();
    for (StartupStep step :
         {StartupStep::kAccountColumns, StartupStep::kDownloadSources, StartupStep::kThemeCaptions})
        WaitForStartupStep(step, kStartupStepWait);
    const LoadedFiles files = ReadConfiguredFiles(settings, targets);
    OnUiThread([&] { ApplyConfiguration(settings, files, targets); });
}

void LoadConfigurationThread() {
    LoadConfiguration();
}

bool SaveSettings() {
    const ConfigurationTargets targets = ProgramTargets();
    // Pages that are not there yet would be written as empty settings over the stored ones.
    if (!targets.accounts || !targets.launchText) return false;
    const CollectedSettings collected = CollectSettings(targets);
    const bool written = WriteSettings(collected.launch, collected.accounts);
    if (!written)
        std::fprintf(stderr, "orvane: the settings could not be written; the stored ones are kept\n");
    return written;
}

void SaveSettingsOnClose() {
    SaveSettings();
}

}  // namespace orvane
