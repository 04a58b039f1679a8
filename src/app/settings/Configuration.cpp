#include "app/settings/Configuration.h"

#include "app/accounts/AccountListView.h"
#include "app/personal/MediaFiles.h"

namespace orvane {
namespace {

// What the background shows at start: the stored picture, else the stored theme's, else the
// built-in one. A file named that cannot be shown (gone, unreadable, no picture, a theme whose
// pack or picture is missing) gives the built-in picture too, never an empty window. nullopt:
// left as it is (a theme caption that no theme has, or no hook to tell).
std::optional<ByteArray> StoredBackground(const StoredSettings& settings,
                                          const ConfigurationTargets& targets) {
    std::optional<std::string> file;
    if (!settings.customBackground.empty()) {
        file = settings.customBackground;
    } else if (!settings.theme.empty()) {
        if (!targets.themeBackgroundFile) return std::nullopt;
        file = targets.themeBackgroundFile(settings.theme);
        if (!file) return std::nullopt;
    }
    if (file)
        if (std::optional<ByteArray> picture = ReadBackgroundPicture(*file)) return picture;
    if (!targets.builtInBackground) return std::nullopt;
    return targets.builtInBackground();
}

}  // namespace

LoadedFiles ReadConfiguredFiles(const StoredSettings& settings, const ConfigurationTargets& targets) {
    LoadedFiles loaded;
    loaded.background = StoredBackground(settings, targets);
    if (!settings.customMusic.empty()) {
        std::optional<std::string> music = ReadMediaFile(settings.customMusic);
        loaded.music = music ? ToBytes(*music) : ByteArray{};
    }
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
