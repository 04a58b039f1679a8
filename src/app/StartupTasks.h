// Three small pieces of start-up work, each run once on a worker thread of its own: the game
// folder and its versions folder, the download pool, and the start-up title that keeps the user
// out of the window while the settings load. Plus the signal by which the settings loader tells
// the title that it has finished.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "platform/winsys/Ids.h"

namespace orvane {

inline constexpr std::string_view kWelcomeTitle = "Orvane I - WELCOME";
inline constexpr std::string_view kReadingSettingsTitle = "读取配置中....";

// True when the path names an existing folder (a file of that name is none).
bool FolderExists(const std::string& path);
// Creates every missing folder along the path; true when the folder exists afterwards.
bool MakeFolderPath(std::string path);
// Enables the window when `disabled` is false, disables it when true.
void SetWindowDisabled(winsys::WindowId window, bool disabled);

// The game folder (gameDirectory) and its versions folder, made when missing, the game folder
// first. A file in the way is left alone.
void EnsureGameFolders();
// Starts the download pool with 20 workers.
void StartDownloadPool();

// What the start-up title changes, so the sequence can run against any window.
struct StartupTitleSteps {
    std::function<void(std::string_view)> setTitle;
    std::function<void(bool disabled)> setDisabled;
    // Either may be empty.
    std::function<void()> hideVersionForm;
    std::function<void()> clearVersionSelection;
    // Returns once the settings have been loaded.
    std::function<void()> waitForSettings;
    std::chrono::milliseconds firstWait{500};
    std::chrono::milliseconds readingWait{3000};
};
// Hides the version form, then after the first wait shows the reading title with the window
// disabled; after the reading wait, and never before the settings have loaded, the welcome
// title, no version selected and the window enabled again.
void ShowStartupTitle(const StartupTitleSteps& steps);
// The sequence on the main window.
void ShowStartupTitle();
// The version-manager form's part in it: hiding the form and selecting no installed version
// (index -2). Named by the form when it is loaded, before the title's thread starts.
void SetVersionFormTitleSteps(std::function<void()> hide, std::function<void()> clearSelection);

// The settings loader's end, as the start-up title waits for it.
void MarkSettingsLoaded();
// Waits (processing the calling thread's messages) until MarkSettingsLoaded has been called.
void WaitForSettingsLoaded();
// Forgets the mark (tests).
void ResetSettingsLoaded();

// The thread entries: each only runs its task.
void EnsureGameFoldersThread();
void StartDownloadPoolThread();
void ShowStartupTitleThread();

}  // namespace orvane
