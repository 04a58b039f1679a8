// LoadConfiguration and SaveSettings on the program's own pages.
#include <array>
#include <cstdio>
#include <optional>

#include "app/Globals.h"
#include "app/accounts/ProgramAccountPage.h"
#include "app/personal/MediaFiles.h"
#include "app/personal/ThemePack.h"
#include "app/settings/Configuration.h"
#include "app/settings/StartupGates.h"
#include "app/versions/VersionForm.h"
#include "platform/pump/MessagePump.h"

namespace orvane {
namespace {

// The launch-setting boxes by LaunchSettingIndex.
std::array<Edit*, kLaunchSettingCount> LaunchEdits(AppGlobals& g) {
    return {&g.memoryEdit, &g.jvmArgsEdit,     &g.argsFirstEdit,    &g.argsLastEdit,
            &g.serverEdit, &g.windowTitleEdit, &g.windowHeightEdit, &g.windowWidthEdit};
}

// The program's pages as configuration targets.
ConfigurationTargets ProgramTargets() {
    ConfigurationTargets targets;
    targets.setBackground = [](const ByteArray& picture) { Globals().backgroundImage.ImageBytes(picture); };
    targets.builtInBackground = [] {
        const std::span<const std::uint8_t> bytes = BuiltInBackground();
        return ByteArray(bytes.begin(), bytes.end());
    };
    targets.themeBackgroundFile = [](std::string_view caption) -> std::optional<std::string> {
        const int theme = ThemeNumberOfCaption(caption);
        if (theme == 0) return std::nullopt;
        return ThemePictureFile(ReadThemePack(), theme);
    };
    targets.setMusic = [](const ByteArray& music) {
        if (VersionManagerForm* form = TheVersionManagerForm()) form->SetBackgroundMusic(ToText(music));
    };
    targets.selectDownloadSource = [](int source, int comboItem) {
        Globals().downloadSource.SelectSource(source);
        Globals().downloadSourceCombo.CurrentIndex(comboItem);
    };
    targets.setLaunchText = [](int index, const std::string& text) {
        LaunchEdits(Globals())[index]->TextA(text);
    };
    targets.launchText = [](int index) { return LaunchEdits(Globals())[index]->TextA(); };
    targets.accounts = ProgramAccountListView();
    return targets;
}

// Runs `work` on the UI thread and waits for it; nothing when the window is gone.
void OnUiThread(const std::function<void()>& work) {
    CallOnControl(Globals().accountList.GetHandle(), [&](UiControl&) -> std::intptr_t {
        work();
        return 1;
    });
}

// Stops the pools and writes the pages' settings: the part of a save that needs no display.
// Nothing (nullopt) when the pages were never made; else whether the store was written.
std::optional<bool> WritePagesSettings() {
    AppGlobals& g = Globals();
    const ConfigurationTargets targets = ProgramTargets();
    // Pages that were never made would be written as empty settings over the stored ones.
    if (!g.accountList.IsCreated() || !g.memoryEdit.IsCreated()) return std::nullopt;
    // Queued downloads are dropped; running ones are not waited for.
    for (ThreadPool* pool : {&g.downloadPool, &g.secondPool})
        if (pool->State() == 1) pool->Stop(2);
    const CollectedSettings collected = CollectSettings(targets);
    const bool written = WriteSettings(collected.launch, collected.accounts);
    if (!written)
        std::fprintf(stderr, "orvane: the settings could not be written; the stored ones are kept\n");
    return written;
}

}  // namespace

void LoadConfiguration() {
    StoredSettings settings = ReadStoredSettings();
    const ConfigurationTargets targets = ProgramTargets();
    // Stored values are the last applied: after the list's columns, the source items and the
    // theme captions. (The rows would make missing columns themselves, in the same order.)
    for (StartupStep step :
         {StartupStep::kAccountColumns, StartupStep::kDownloadSources, StartupStep::kThemeCaptions})
        WaitForStartupStep(step, kStartupStepWait);
    const LoadedFiles files = ReadConfiguredFiles(settings, targets);
    OnUiThread([&] { ApplyConfiguration(settings, files, targets); });
}

bool SaveSettings() {
    const std::optional<bool> written = WritePagesSettings();
    if (!written) return false;
    DestroyVersionManagerForm();
    pump::PumpIfPendingInput();
    return *written;
}

void SaveSettingsOnClose() {
    SaveSettings();
}

bool SaveSettingsWithoutDisplay() {
    return WritePagesSettings().value_or(false);
}

}  // namespace orvane
