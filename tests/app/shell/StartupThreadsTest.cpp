// The start-up threads that need no network, started as the main window starts them, in the
// program's own window: the account list's columns and combo items, the game folders, the
// download pool, the settings loader and the start-up title. The title line changes only on the
// window's thread while that thread keeps composing it (the thread sanitizer runs this).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "../../runtime/RuntimeTestSupport.h"
#include "../settings/SettingsTestSupport.h"
#include "app/Globals.h"
#include "app/StartupTasks.h"
#include "app/WorkerThreads.h"
#include "app/accounts/ProgramAccountPage.h"
#include "app/pages/MainControls.h"
#include "app/settings/Configuration.h"
#include "app/settings/SettingsStore.h"
#include "app/settings/StartupGates.h"
#include "platform/registry/Registry.h"
#include "platform/winsys/Loop.h"
#include "platform/winsys/Queue.h"
#include "support/ThreadSanitizerLibraries.h"
#include "ui/controls/ControlKinds.h"
#include "ui/core/ControlMessage.h"
#include "ui/core/DirectUiWindow.h"
#include "ui/core/UiMessages.h"

namespace orvane {
namespace {

using StartupThreads = testing::StoreFolder;

TEST_F(StartupThreads, TheTitleChangesOnTheWindowsThreadAndTheWindowOpensOnTheStoredSettings) {
    files::ScopedTempFolder program("orvane-program");
    setenv("ORVANE_PROGRAM_DIR", program.path().c_str(), 1);
    testing::StartRuntime();
    InstallControlKinds();
    ResetStartupSteps();
    ResetSettingsLoaded();
    registry::WriteString(registry::Root::CurrentUser, kSettingsKeyPath, "nc", "2048");

    AppGlobals& g = Globals();
    const winsys::WindowId hwnd = CreateDirectUiWindow({.x = 0, .y = 0, .width = 800, .height = 430});
    g.mainWindowHandle = hwnd;
    g.mainWindow.Attach(hwnd, {.captionFlags = 0});
    g.mainImageList.Create(32, 32);
    // What the title line showed, and whether the window took input, each time a worker's call
    // on the title line arrived on the window's thread, before the call ran.
    std::vector<std::pair<std::string, bool>> beforeTitleCalls;
    g.mainWindow.SetMessageHook([&](winsys::WindowId, std::uint32_t message, std::uintptr_t control,
                                    std::intptr_t block) -> std::intptr_t {
        if (message == UIM_CONTROL_MESSAGE &&
            control == static_cast<std::uintptr_t>(g.titleLabel.GetHandle().ToParam()) &&
            reinterpret_cast<const ControlMessageBlock*>(block)->call)
            beforeTitleCalls.emplace_back(g.titleLabel.Text(), winsys::IsWindowEnabled(hwnd));
        return 0;
    });
    StartAccountListThread();
    CreateMainControls(
        g, hwnd, {.afterControl = [](const ControlEntry& entry) { OnAccountControlCreated(entry.name); }});
    g.mainWindow.Show();
    StartWorkerThread(&EnsureGameFoldersThread);
    StartWorkerThread(&StartDownloadPoolThread);
    StartWorkerThread(
        [] {
            LoadConfiguration();
            MarkSettingsLoaded();
        },
        &MarkSettingsLoaded);
    StartWorkerThread(&ShowStartupTitleThread);
    // The window's thread composes the title line all along, as the opening fade and the
    // panel's slide do.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (RunningWorkerThreads() > 0 && std::chrono::steady_clock::now() < deadline) {
        winsys::WaitMessage(std::chrono::milliseconds(5));
        winsys::PumpPendingMessages();
        g.titleLabel.Redraw();
    }
    ASSERT_EQ(RunningWorkerThreads(), 0);

    const std::vector<std::pair<std::string, bool>> expected = {
        {std::string(kWelcomeTitle), true},
        {std::string(kReadingSettingsTitle), false},
    };
    EXPECT_EQ(beforeTitleCalls, expected);
    EXPECT_EQ(g.titleLabel.Text(), kWelcomeTitle);
    EXPECT_TRUE(winsys::IsWindowEnabled(hwnd));
    EXPECT_EQ(g.memoryEdit.TextA(), "2048");
    EXPECT_EQ(g.accountList.ColumnCount(), 2);
    EXPECT_EQ(g.downloadPool.State(), 1);

    g.mainWindow.SetMessageHook(nullptr);
    winsys::DestroyWindow(hwnd);
    ReleaseGlobals();
    ResetStartupSteps();
    ResetSettingsLoaded();
    unsetenv("ORVANE_PROGRAM_DIR");
}

}  // namespace
}  // namespace orvane
