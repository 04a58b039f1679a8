#include "app/settings/Configuration.h"

#include <cstdio>

#include "app/accounts/AccountListView.h"
#include "platform/fs/Files.h"

namespace orvane {
namespace {

// Pictures and music larger than this are not read (the caller gets empty bytes, as for a file
// that cannot be read).
constexpr std::size_t kMediaFileCap = 64u << 20;

ByteArray ReadWholeFile(const std::string& path) {
    auto text = files::ReadFile(path, kMediaFileCap);
    return text ? ToBytes(*text) : ByteArray{};
}

}  // namespace

LoadedFiles ReadConfiguredFiles(const StoredSettings& settings, const ConfigurationTargets& targets) {
    LoadedFiles loaded;
    if (!settings.customBackground.empty()) {
        loaded.background = ReadWholeFile(settings.customBackground);
    } else if (settings.theme.empty()) {
        if (targets.builtInBackground) loaded.background = targets.builtInBackground();
    } else if (targets.themeBackgroundFile) {
        if (auto file = targets.themeBackgroundFile(settings.theme)) loaded.background = ReadWholeFile(*file);
    }
    if (!settings.customMusic.empty()) loaded.music = ReadWholeFile(settings.customMusic);
    return loaded;
}

void ApplyConfiguration(const StoredSettings& settings, const LoadedFiles& files,
                        const ConfigurationTargets& targets) {
    if (files.background && targets.setBackground) targets.setBackground(*files.background);
    if (files.music && targets.setMusic) targets.setMusic(*files.music);

    if (targets.selectDownloadSource) {
        const std::string& source = settings.downloadSource;
        if (source.empty()) targets.selectDownloadSource(2, 3);
        if (source == "官方") targets.selectDownloadSource(0, 1);
        if (source == "bmclapi") targets.selectDownloadSource(1, 2);
        if (source == "mcbbs") targets.selectDownloadSource(2, 3);
    }

    if (targets.setLaunchText)
        for (int i = 0; i < kLaunchSettingCount; ++i) targets.setLaunchText(i, settings.launch[i]);

    if (targets.accounts) targets.accounts->AppendAll(settings.accounts);
}

CollectedSettings CollectSettings(const ConfigurationTargets& targets) {
    CollectedSettings collected;
    if (targets.launchText)
        for (int i = 0; i < kLaunchSettingCount; ++i) collected.launch[i] = targets.launchText(i);
    if (targets.accounts) collected.accounts = targets.accounts->Record().Snapshot();
    return collected;
}

}  // namespace orvane
