#include "app/StartupTasks.h"

#include <condition_variable>
#include <mutex>

#include "app/Globals.h"
#include "app/behaviour/ControlCalls.h"
#include "launch/VersionChain.h"
#include "platform/fs/Files.h"
#include "platform/pump/MessagePump.h"
#include "platform/winsys/Window.h"
#include "ui/core/MessageLoop.h"

namespace orvane {
namespace {

constexpr int kDownloadWorkers = 20;

struct SettingsLoaded {
    std::mutex mutex;
    std::condition_variable done;
    bool loaded = false;
};

SettingsLoaded& Loaded() {
    static SettingsLoaded state;
    return state;
}

struct VersionFormSteps {
    std::function<void()> hide;
    std::function<void()> clearSelection;
};

VersionFormSteps& FormSteps() {
    static VersionFormSteps steps;
    return steps;
}

void WaitPumping(std::chrono::milliseconds duration) {
    pump::WaitPumping(static_cast<int>(duration.count()));
}

}  // namespace

bool FolderExists(const std::string& path) {
    return files::IsDirectory(path);
}

bool MakeFolderPath(std::string path) {
    return files::CreateFolders(path);
}

void SetWindowDisabled(winsys::WindowId window, bool disabled) {
    winsys::EnableWindow(window, !disabled);
}

void EnsureGameFolders() {
    // gameDirectory already follows the folder rule (portable or the user's data folder); a
    // game folder made here beside the program would switch the next start to portable use.
    const std::string game = gameDirectory();
    if (!FolderExists(game) && !files::Exists(game)) MakeFolderPath(game);
    const std::string versions = files::JoinPath(game, "versions");
    if (FolderExists(game) && !FolderExists(versions)) MakeFolderPath(versions);
    PumpPendingInput();
}

void StartDownloadPool() {
    Globals().downloadPool.Start(kDownloadWorkers, 1);
    PumpPendingInput();
}

void ShowStartupTitle(const StartupTitleSteps& steps) {
    if (steps.hideVersionForm) steps.hideVersionForm();
    WaitPumping(steps.firstWait);
    steps.setTitle(kReadingSettingsTitle);
    steps.setDisabled(true);
    WaitPumping(steps.readingWait);
    // The window opens only on the stored settings: a slow load keeps the reading title.
    if (steps.waitForSettings) steps.waitForSettings();
    steps.setTitle(kWelcomeTitle);
    if (steps.clearVersionSelection) steps.clearVersionSelection();
    steps.setDisabled(false);
    PumpPendingInput();
}

void ShowStartupTitle() {
    AppGlobals& globals = Globals();
    ShowStartupTitle({
        // The window may be composing the title line (the opening fade, a ripple, the panel's
        // slide): the text changes on the window's thread.
        .setTitle = [&](std::string_view title) { SetTextOf(globals.titleLabel, title); },
        .setDisabled = [&](bool disabled) { SetWindowDisabled(globals.mainWindowHandle, disabled); },
        .hideVersionForm = FormSteps().hide,
        .clearVersionSelection = FormSteps().clearSelection,
        .waitForSettings = &WaitForSettingsLoaded,
    });
}

void SetVersionFormTitleSteps(std::function<void()> hide, std::function<void()> clearSelection) {
    FormSteps() = {std::move(hide), std::move(clearSelection)};
}

void MarkSettingsLoaded() {
    SettingsLoaded& state = Loaded();
    std::lock_guard lock(state.mutex);
    state.loaded = true;
    state.done.notify_all();
}

void WaitForSettingsLoaded() {
    SettingsLoaded& state = Loaded();
    std::unique_lock lock(state.mutex);
    while (!state.done.wait_for(lock, std::chrono::milliseconds(50), [&] { return state.loaded; })) {
        lock.unlock();
        pump::PumpPending();
        lock.lock();
    }
}

void ResetSettingsLoaded() {
    SettingsLoaded& state = Loaded();
    std::lock_guard lock(state.mutex);
    state.loaded = false;
}

void EnsureGameFoldersThread() {
    EnsureGameFolders();
}

void StartDownloadPoolThread() {
    StartDownloadPool();
}

void ShowStartupTitleThread() {
    ShowStartupTitle();
}

}  // namespace orvane
