// The download page on the main window: a loopback manifest listed, a chosen version downloaded
// on the pool into the game folder with its status row, a jar that does not match its json
// shown as failed, and the page's messages.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "MainWindowHost.h"
#include "app/download/CoreDownload.h"
#include "app/download/DownloadPage.h"
#include "launch/VersionChain.h"
#include "net/DownloadFile.h"
#include "platform/config/Endpoints.h"
#include "platform/crypto/Sha1.h"
#include "platform/fs/Files.h"
#include "support/TestHttpServer.h"

namespace orvane {
namespace {

using testing::CapturedRequest;
using testing::MainWindowHost;
using testing::Reply;
using testing::TestHttpServer;

// The version json below advertises this string's SHA-1 and size, so the download is checked
// against these exact bytes.
const std::string kJar = "client jar of 1.20.1";

// Three entries, but "../escape" cannot be a folder name, so only "1.20.1" and "23w31a" become
// rows; Open waits for exactly two rows and the first test reads them as rows 1 and 2.
std::string Manifest() {
    return R"({"latest":{},"versions":[)"
           R"({"id":"1.20.1","type":"release","url":"u1","releaseTime":"2023-06-12T13:25:51+00:00"},)"
           R"({"id":"../escape","type":"release","url":"u2","releaseTime":"t"},)"
           R"({"id":"23w31a","type":"snapshot","url":"u3","releaseTime":"2023-08-01T11:25:51+00:00"}]})";
}

class DownloadPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.valid());
        // With animations off, views and the home panel switch at once, so each check can run
        // straight after a click.
        setenv("ORVANE_NO_ANIMATIONS", "1", 1);
        InstallDownloadService();
        SetGameDirectory(files::JoinPath(folder_.path(), ".minecraft"));
        // Points the mirror root at the loopback server, so the manifest, json and jar requests
        // below are answered by Answer.
        config::SetEndpoint("bmclapiRoot", mirror_.Url(""));
    }
    void TearDown() override {
        // Called with no argument to undo the temporary game folder set in SetUp.
        SetGameDirectory();
        config::ClearEndpoints();
        unsetenv("ORVANE_NO_ANIMATIONS");
    }
    // Runs on the server's thread; mutex_ guards manifestDelay_ and jarAnswer_, which the test
    // body may set.
    Reply Answer(const CapturedRequest& r) {
        std::lock_guard lock(mutex_);
        if (r.target == "/mc/game/version_manifest.json") {
            if (manifestDelay_.count() > 0) {
                // The lock is released while the manifest reply is held back so other requests are
                // not blocked. It is taken again before returning because lock_guard unlocks once
                // more when it goes out of scope.
                mutex_.unlock();
                std::this_thread::sleep_for(manifestDelay_);
                mutex_.lock();
            }
            return Reply::Ok(Manifest());
        }
        // Advertises the SHA-1 and size of kJar. A jarAnswer_ of other bytes at the same length
        // can therefore fail only on the hash.
        if (r.target == "/version/1.20.1/json")
            return Reply::Ok(R"({"id":"1.20.1","downloads":{"client":{"sha1":")" + crypto::Sha1Hex(kJar) +
                             R"(","size":)" + std::to_string(kJar.size()) + "}}}");
        if (r.target == "/version/1.20.1/client") return Reply::Ok(jarAnswer_);
        // Any other path, including the manifest entries' own "u1"/"u2"/"u3" urls, gets 404.
        return Reply::Status(404);
    }
    // The page as the program starts it: the pool running, the source chosen, the rows filled.
    void Open(MainWindowHost& host) {
        AppGlobals& g = Globals();
        // Starting the pool with 20 is expected to return 1; the task list only fills if the pool
        // runs.
        ASSERT_EQ(g.downloadPool.Start(20), 1);
        g.downloadSource.SelectSource(1);
        // The manifest is filled on a host thread, and the pump lets its results reach the list
        // through the window's messages.
        host.threads.Start(&FillVersionManifestList);
        ASSERT_TRUE(MainWindowHost::PumpUntil([&] { return g.versionManifestList.RowCount() == 2; }));
        // Sets the home panel to top 30, where NavigationTest shows the feature square leaves it,
        // before the download tile is clicked.
        g.HomePanel.Top(30);
        host.Click(g.downloadTile);
    }
    // Column 2 of a task row holds its status text, compared with kTaskDone or kTaskFailed.
    std::string TaskStatus(int row) { return Globals().downloadTaskList.CellTextA(row, 2); }

    // The fixture's members are built in declaration order. mirror_ comes last, so its handler
    // never runs before mutex_ and jarAnswer_ exist, and it is destroyed first.
    files::ScopedTempFolder folder_{"orvane-download-page"};
    std::mutex mutex_;
    std::chrono::milliseconds manifestDelay_{0};
    std::string jarAnswer_ = kJar;
    TestHttpServer mirror_{[this](const CapturedRequest& r) { return Answer(r); }};
};

TEST_F(DownloadPageTest, ChosenVersionLandsCheckedWithItsStatusRow) {
    MainWindowHost host;
    std::vector<std::string> installed;
    // Records the names the page reports as installed once the task ends; that report arrives
    // later, so the test pumps for it.
    Services().showInstalledVersions = [&](const std::vector<std::string>& names) { installed = names; };
    Open(host);
    AppGlobals& g = Globals();
    ListBox& list = g.versionManifestList;
    // Only ids that can be folder names are offered.
    EXPECT_EQ(list.CellTextA(1, 1), "1.20.1");
    EXPECT_EQ(list.CellTextA(1, 2), "正式版");
    EXPECT_EQ(list.CellTextA(1, 3), "2023-06-12T13:25:51+00:00");
    EXPECT_EQ(list.CellTextA(2, 1), "23w31a");
    // manifestVersions holds only the two accepted ids, matching the list's rows.
    EXPECT_EQ(g.manifestVersions.size(), 2u);

    host.ClickRow(list, 1);
    EXPECT_TRUE(g.VersionActionsPanel.Visible());
    EXPECT_EQ(g.chosenVersionLabel.Text(), "您选中了 1.20.1 请选择您需要的操作");
    host.Click(g.downloadVersionButton);
    EXPECT_FALSE(g.VersionActionsPanel.Visible());
    // Another row chosen meanwhile does not change what the task downloads.
    list.CurrentRow(2);
    // The task runs on the pool, so the test pumps until its single row reports done.
    ASSERT_TRUE(MainWindowHost::PumpUntil(
        [&] { return g.downloadTaskList.RowCount() == 1 && TaskStatus(1) == kTaskDone; }));
    EXPECT_EQ(g.downloadTaskList.CellTextA(1, 1), "1.20.1");
    // The counter counts started tasks: one click, one task.
    EXPECT_EQ(g.downloadTaskCounter, 1);
    EXPECT_EQ(files::ReadFile(ClientJarPath("1.20.1")), kJar);
    EXPECT_TRUE(files::IsRegularFile(VersionJsonPath("1.20.1")));
    ASSERT_TRUE(MainWindowHost::PumpUntil([&] { return !installed.empty(); }));
    EXPECT_EQ(installed, std::vector<std::string>{"1.20.1"});

    // Clicking download hid the actions panel, and the status button sits on it, so the panel is
    // shown again first.
    g.VersionActionsPanel.Visible(true);
    host.Click(g.downloadStatusButton);
    EXPECT_TRUE(g.DownloadStatusPage.Visible());
    EXPECT_FALSE(g.DownloadPage.Visible());
    EXPECT_FALSE(g.VersionActionsPanel.Visible());
    EXPECT_EQ(g.titleLabel.Text(), "Orvane-下载状态");
    // The back button restores both the download page and its own title.
    host.Click(g.downloadStatusBackButton);
    EXPECT_TRUE(g.DownloadPage.Visible());
    EXPECT_EQ(g.titleLabel.Text(), "Orvane-下载");
}

TEST_F(DownloadPageTest, WrongJarShowsTheFailureAndLeavesNoFiles) {
    // Same length as kJar but different bytes, so only the SHA-1 check can reject it.
    jarAnswer_ = std::string(kJar.size(), '?');
    MainWindowHost host;
    Open(host);
    AppGlobals& g = Globals();
    host.ClickRow(g.versionManifestList, 1);
    host.Click(g.downloadVersionButton);
    ASSERT_TRUE(MainWindowHost::PumpUntil(
        [&] { return g.downloadTaskList.RowCount() == 1 && TaskStatus(1) == kTaskFailed; }));
    // After the failure neither the jar nor the json exists under its final name.
    EXPECT_FALSE(files::Exists(ClientJarPath("1.20.1")));
    EXPECT_FALSE(files::Exists(VersionJsonPath("1.20.1")));
}

// No manifest row is chosen and no task exists, so each button only shows a message, in click
// order, and no task row appears.
TEST_F(DownloadPageTest, MessagesWithoutARowOrATask) {
    MainWindowHost host;
    AppGlobals& g = Globals();
    g.DownloadPage.Visible(true);
    g.VersionActionsPanel.Visible(true);
    host.Click(g.downloadVersionButton);
    host.Click(g.downloadStatusButton);
    EXPECT_EQ(host.messages, (std::vector<std::string>{"请选择一个核心进行下载！", "暂无下载任务！"}));
    EXPECT_EQ(g.downloadTaskList.RowCount(), 0);
    EXPECT_TRUE(g.DownloadPage.Visible());
    host.Click(g.hideActionsButton);
    EXPECT_FALSE(g.VersionActionsPanel.Visible());
}

// A source that has not answered within two seconds: the first text after a second, the second
// after two.
TEST_F(DownloadPageTest, SourceTestReportsASilentSource) {
    // 2600 ms is longer than the two seconds the source test waits, so it sees a silent source.
    manifestDelay_ = std::chrono::milliseconds(2600);
    MainWindowHost host;
    AppGlobals& g = Globals();
    g.downloadSource.SelectSource(1);
    g.DownloadPage.Visible(true);
    g.VersionActionsPanel.Visible(true);
    // Cleared so the check below sees only what the click writes.
    g.downloadMessageLabel.Text("");
    const auto start = std::chrono::steady_clock::now();
    // The click handler itself waits while pumping, so the elapsed time is measured around this
    // single call.
    host.Click(g.testSourceButton);
    // 1900 rather than 2000 leaves slack for timer granularity.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1900));
    EXPECT_EQ(g.downloadMessageLabel.Text(), "这个下载源已经被玩坏了，建议您更换下载源！");
    EXPECT_FALSE(g.VersionActionsPanel.Visible());
    // The late rows still arrive; the label keeps its text.
    ASSERT_TRUE(MainWindowHost::PumpUntil([&] { return g.versionManifestList.RowCount() == 2; }));
    EXPECT_EQ(g.downloadMessageLabel.Text(), "这个下载源已经被玩坏了，建议您更换下载源！");
}

// DelayPumping returns 1 and waits at least the requested time. The test bounds only from below:
// at least 50 ms for (50, 0) and at least 14 ms for (2, 7).
TEST(DelayPumping, UnitsOfTheWait) {
    const auto timed = [](int amount, int unit) {
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(DelayPumping(amount, unit), 1);
        return std::chrono::steady_clock::now() - start;
    };
    EXPECT_GE(timed(50, 0), std::chrono::milliseconds(50));
    EXPECT_GE(timed(2, 7), std::chrono::milliseconds(14));
}

}  // namespace
}  // namespace orvane
