/*
 * Checks two start-up tasks. The first makes the game folders under a directory set with
 * SetGameDirectory, which the test resets afterwards. The second runs ShowStartupTitle on its own
 * thread with recording steps. That title thread must stop in waitForSettings, with the window
 * disabled, until MarkSettingsLoaded is called. The settings-loaded flag is reset before and after
 * the test, so nothing carries over between runs.
 */
#include "app/StartupTasks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "../../launch/ScopedEnv.h"
#include "launch/VersionChain.h"
#include "platform/fs/Files.h"

namespace orvane {
namespace {

TEST(StartupTasks, GameFoldersAreMadeGameFolderFirstAndAFileInTheWayIsLeftAlone) {
    struct Case {
        const char* name;
        bool gameFolder, versionsFolder, fileInTheWay;
    } cases[] = {
        {"both present", true, true, false},
        {"neither present", false, false, false},
        {"a file named like the game folder", false, false, true},
    };
    for (const Case& c : cases) {
        files::ScopedTempFolder temp("orvane-folders");
        const std::string game = temp.path() + "/data/orvane/.minecraft";
        if (c.gameFolder) {
            ASSERT_TRUE(files::CreateFolders(game + "/versions"));
        }
        // A regular file takes the game folder's path here. EnsureGameFolders must leave it in
        // place, and so no versions folder can appear.
        if (c.fileInTheWay) {
            ASSERT_TRUE(files::CreateFolders(temp.path() + "/data/orvane"));
            ASSERT_TRUE(files::WriteFileAtomic(game, "not a folder"));
        }
        SetGameDirectory(game);
        EnsureGameFolders();
        EXPECT_EQ(FolderExists(game + "/versions"), !c.fileInTheWay) << c.name;
        EXPECT_EQ(files::IsRegularFile(game), c.fileInTheWay) << c.name;
    }
    // With no argument, so no later test is left pointing at a removed temporary path.
    SetGameDirectory();
}

// The start-up title against a recorded window, with short waits.
struct TitleRecorder {
    // Add runs on the title thread while the test thread reads events, so both go through this
    // mutex.
    std::mutex mutex;
    std::vector<std::string> events;
    void Add(std::string event) {
        std::lock_guard lock(mutex);
        events.push_back(std::move(event));
    }
};

TEST(StartupTasks, TheTitleEnablesTheWindowOnlyAfterTheSettingsHaveLoaded) {
    ResetSettingsLoaded();
    TitleRecorder recorder;
    std::atomic<bool> waiting{false};
    StartupTitleSteps steps{
        .setTitle = [&](std::string_view title) { recorder.Add(std::string(title)); },
        .setDisabled = [&](bool disabled) { recorder.Add(disabled ? "disabled" : "enabled"); },
        .hideVersionForm = [&] { recorder.Add("form hidden"); },
        .clearVersionSelection = [&] { recorder.Add("no version"); },
        .waitForSettings =
            [&] {
                // Set just before the blocking wait. By then the first three events are recorded,
                // so the spin loop below ends at a point where the list can be checked.
                waiting = true;
                WaitForSettingsLoaded();
            },
        .firstWait = std::chrono::milliseconds(1),
        .readingWait = std::chrono::milliseconds(1),
    };
    std::thread title([&] { ShowStartupTitle(steps); });
    // The reading waits are over; the loader has not finished, so the window stays disabled.
    while (!waiting) std::this_thread::yield();
    {
        std::lock_guard lock(recorder.mutex);
        EXPECT_EQ(recorder.events,
                  (std::vector<std::string>{"form hidden", std::string(kReadingSettingsTitle), "disabled"}));
    }
    // Releases the title thread's wait. After join, the events are read without the lock because
    // no other thread is left to write them.
    MarkSettingsLoaded();
    title.join();
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"form hidden", std::string(kReadingSettingsTitle), "disabled",
                                        std::string(kWelcomeTitle), "no version", "enabled"}));
    ResetSettingsLoaded();
}

}  // namespace
}  // namespace orvane
