// Loading the stored settings into the pages at start-up, and writing them back when the main
// window closes.
//
// The program calls LoadConfiguration from its start-up tasks (a worker thread) and binds
// SaveSettingsOnClose to the main window's destroy event. Both work on the program's globals;
// ApplyConfiguration and CollectSettings do the same on the targets given, for tests and for the
// wiring itself.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/accounts/AccountListView.h"
#include "app/settings/SettingsStore.h"
#include "platform/text/Bytes.h"

namespace orvane {

// Where the stored values go and where the saved ones come from. Every hook is optional: one
// left out skips its step. All run on the UI thread.
struct ConfigurationTargets {
    // The background picture (no fade) and the built-in one.
    std::function<void(const ByteArray& picture)> setBackground;
    std::function<ByteArray()> builtInBackground;
    // The picture file of the theme whose built-in caption is `caption`; nullopt when no theme has
    // that caption.
    std::function<std::optional<std::string>(std::string_view caption)> themeBackgroundFile;
    // The version manager's background music.
    std::function<void(const ByteArray& music)> setMusic;
    // Selects download source `source` (0 official, 1 bmclapi, 2 mcbbs) and makes item
    // `comboItem` of the source combo box current.
    std::function<void(int source, int comboItem)> selectDownloadSource;
    // The launch-setting boxes, by LaunchSettingIndex.
    std::function<void(int index, const std::string& text)> setLaunchText;
    std::function<std::string(int index)> launchText;
    std::optional<AccountListView> accounts;
};

// The picture and music bytes the stored paths name, read before the values are applied (file
// reading stays off the UI thread). A stored background or theme picture that cannot be shown
// gives the built-in picture; music that cannot be read gives empty bytes.
struct LoadedFiles {
    std::optional<ByteArray> background;  // nullopt: the background is left as it is
    std::optional<ByteArray> music;       // nullopt: no music
};
LoadedFiles ReadConfiguredFiles(const StoredSettings& settings, const ConfigurationTargets& targets);

// Applies the stored values in the loader's order: background, music, download source, the
// eight launch settings, the accounts (appended in stored order).
void ApplyConfiguration(const StoredSettings& settings, const LoadedFiles& files,
                        const ConfigurationTargets& targets);

// The eight launch-setting texts and a copy of the accounts, to be written.
struct CollectedSettings {
    LaunchSettingTexts launch;
    std::vector<Account> accounts;
};
CollectedSettings CollectSettings(const ConfigurationTargets& targets);

// How long the loader waits for each start-up step it applies after.
inline constexpr std::chrono::seconds kStartupStepWait{20};

// Reads the store and applies it to the program's pages. Worker thread; controls are changed on
// the UI thread.
void LoadConfiguration();

// Stops the download pools, writes the launch settings and the accounts in one write, destroys
// the version-manager form. UI thread, while the main window is destroyed. False when the store
// could not be written (it then keeps what it held).
bool SaveSettings();
// The main window's destroy handler.
void SaveSettingsOnClose();
// When the display is lost: the pools stopped and the settings written as SaveSettings does,
// with nothing that reaches the display (the version-manager form is left to the process's
// end). Runs on the thread that noticed the loss; from another thread than the main window's,
// the pages are read through the window's thread as usual.
bool SaveSettingsWithoutDisplay();

}  // namespace orvane
