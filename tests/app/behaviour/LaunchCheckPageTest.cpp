// The start-game road on the main window: the account and version messages, the dependency
// check's counts, "下载启动" fetching the missing library from a loopback server, and the
// launch's result in the check view with the way back to the welcome view.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include "MainWindowHost.h"
#include "app/launchcheck/LaunchCheckPage.h"
#include "app/launchcheck/VersionLaunch.h"
#include "launch/GameLaunch.h"
#include "launch/LaunchCommand.h"
#include "launch/VersionChain.h"
#include "net/DownloadFile.h"
#include "platform/crypto/Sha1.h"
#include "platform/fs/Files.h"
#include "support/TestHttpServer.h"

namespace orvane {
namespace {

using testing::CapturedRequest;
using testing::MainWindowHost;
using testing::Reply;
using testing::TestHttpServer;

// Its SHA-1 and size go into the fixture json, so a fetched copy is checked against these bytes.
const std::string kLibrary = "tiny library bytes";
const std::string kIndex = R"({"objects":{}})";
// The test checks that this value reaches the Java process as one whole argument line.
const std::string kToken = "tok-page-5ecret";

// Each search restarts after the inserted value, so a value that itself holds the marker is not
// replaced again. For example, "@A@" with value "x@A@" in "@A@" gives "x@A@" and then stops.
std::string Replaced(std::string text, const std::string& marker, const std::string& value) {
    for (std::size_t at = text.find(marker); at != std::string::npos;
         at = text.find(marker, at + value.size()))
        text.replace(at, marker.size(), value);
    return text;
}

class LaunchCheckPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.valid());
        setenv("ORVANE_NO_ANIMATIONS", "1", 1);
        InstallDownloadService();
        game_ = files::JoinPath(folder_.path(), ".minecraft");
        SetGameDirectory(game_);
        // The fixture json carries markers for the server url and the library and index hashes and
        // sizes. They are filled here because the loopback port and the hashes are known only at
        // run time.
        std::string json = *files::ReadFile(std::string(ORVANE_FIXTURES_DIR) + "/launchcheck/stubgame.json");
        json = Replaced(json, "@SERVER@", server_.Url(""));
        json = Replaced(json, "@LIB_SHA1@", crypto::Sha1Hex(kLibrary));
        json = Replaced(json, "@LIB_SIZE@", std::to_string(kLibrary.size()));
        json = Replaced(json, "@INDEX_SHA1@", crypto::Sha1Hex(kIndex));
        json = Replaced(json, "@INDEX_SIZE@", std::to_string(kIndex.size()));
        Write("versions/stubgame/stubgame.json", json);
        Write("versions/stubgame/stubgame.jar", "jar");
        // A Java that notes its arguments and stays up like a game.
        Write("java/bin/java", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\nexec sleep 20\n");
        ::chmod(InGame("java/bin/java").c_str(), 0755);
    }
    void TearDown() override {
        // The stub Java sleeps for 20 seconds, so a launched one is killed here so it does not
        // outlive the test.
        if (launchedProcessId() > 0) ::kill(launchedProcessId(), SIGKILL);
        SetGameDirectory();
        unsetenv("ORVANE_NO_ANIMATIONS");
    }
    // Creates the parent folders first; both steps must succeed or the current test fails.
    void Write(const std::string& relative, const std::string& data) {
        const std::string path = InGame(relative);
        ASSERT_TRUE(files::CreateFolders(files::ParentFolder(path)));
        ASSERT_TRUE(files::WriteFileAtomic(path, data));
    }
    std::string InGame(const std::string& relative) const { return files::JoinPath(game_, relative); }
    std::string LibraryPath() const { return InGame("libraries/org/example/tiny/1.0/tiny-1.0.jar"); }

    // The launchFields lambda captures this and reads javaPath_ only when called, so a test may
    // set javaPath_ before or after Choose, as long as it does so before the click.
    void Choose(std::optional<LaunchAccount> account, std::optional<std::string> version) {
        Services().selectedAccount = [account] { return account; };
        Services().selectedVersion = [version] { return version; };
        Services().launchFields = [this] { return LaunchFields{.javaPath = javaPath_, .memory = "1024"}; };
    }
    static LaunchAccount Official() {
        return {
            .mode = std::string(kLoginOfficial), .userName = "Alex", .accessToken = kToken, .uuid = "u-1"};
    }

    files::ScopedTempFolder folder_{"orvane-check-page"};
    std::string game_;
    std::string javaPath_;
    // The replies do not depend on test state, so this handler captures nothing.
    TestHttpServer server_{[](const CapturedRequest& r) {
        if (r.target == "/libs/tiny-1.0.jar") return Reply::Ok(kLibrary);
        if (r.target == "/indexes/stub.json") return Reply::Ok(kIndex);
        return Reply::Status(404);
    }};
};

// A missing account and a missing version each show one message and leave the welcome view and
// title in place.
TEST_F(LaunchCheckPageTest, NoAccountOrNoVersionKeepsTheWelcomeView) {
    MainWindowHost host;
    AppGlobals& g = Globals();
    Choose(std::nullopt, "stubgame");
    host.Click(g.startGameButton);
    Choose(Official(), std::nullopt);
    host.Click(g.startGameButton);
    EXPECT_EQ(host.messages, (std::vector<std::string>{"请添加或选择一个账户！", "请选择一个版本！"}));
    EXPECT_TRUE(g.startGameButton.Visible());
    EXPECT_FALSE(g.assetCheckLabel.Visible());
    EXPECT_EQ(g.titleLabel.Text(), "Orvane I - WELCOME");
}

TEST_F(LaunchCheckPageTest, MissingLibraryFetchedThenTheGameStartsAndTheViewReturns) {
    javaPath_ = InGame("java/bin/java");
    MainWindowHost host;
    AppGlobals& g = Globals();
    Choose(Official(), "stubgame");
    host.Click(g.startGameButton);
    EXPECT_FALSE(g.startGameButton.Visible());
    EXPECT_FALSE(g.openFeatureSquareButton.Visible());
    EXPECT_EQ(g.titleLabel.Text(), "Orvane I-检查依赖文件");
    EXPECT_EQ(g.assetCheckLabel.Text(), "检查完毕：");
    EXPECT_EQ(g.assetCheckResultLabel.Text(), "资源文件无缺失");
    // The fixture index has no objects and the library file is not written in SetUp, so only the
    // library counts as missing.
    EXPECT_EQ(g.libraryCheckResultLabel.Text(), "当前缺失1个运行库文件");
    EXPECT_EQ(g.nativesCheckResultLabel.Text(), "natives文件无缺失");
    EXPECT_EQ(g.launchStatusLabel.Text(), "缺失文件·是否补全并启动？");
    ASSERT_TRUE(g.downloadAndLaunchButton.Visible());
    ASSERT_TRUE(g.launchCheckOkButton.Visible());

    host.Click(g.downloadAndLaunchButton);
    EXPECT_FALSE(g.downloadAndLaunchButton.Visible());
    // Waits for either outcome, the launched status or the OK button that a failure shows, so a
    // failure ends the wait early; the next line then requires success.
    ASSERT_TRUE(MainWindowHost::PumpUntil(
        [&] { return g.launchStatusLabel.Text() == kStatusLaunched || g.launchCheckOkButton.Visible(); }));
    EXPECT_EQ(g.launchStatusLabel.Text(), kStatusLaunched);
    EXPECT_EQ(files::ReadFile(LibraryPath()), kLibrary);
    const std::string args = *files::ReadFile(javaPath_ + ".args");
    // Checked as a whole line of the args file, so the token reached Java unmasked and as a
    // separate argument.
    EXPECT_NE(args.find("\n" + kToken + "\n"), std::string::npos);
    EXPECT_NE(args.find(InGame("versions/stubgame/stubgame.jar")), std::string::npos);

    // The view returns by itself; the title keeps the check's text.
    ASSERT_TRUE(MainWindowHost::PumpUntil([&] { return g.startGameButton.Visible(); }));
    EXPECT_TRUE(g.openFeatureSquareButton.Visible());
    EXPECT_FALSE(g.launchStatusLabel.Visible());
    EXPECT_FALSE(g.libraryCheckResultLabel.Visible());
    EXPECT_EQ(g.titleLabel.Text(), "Orvane I-检查依赖文件");
}

TEST_F(LaunchCheckPageTest, NothingMissingLaunchesAtOnceAndAFailureIsShown) {
    // A Java path that does not exist, so the launch that follows the empty check fails.
    javaPath_ = InGame("no/java");
    // With the library already present, the check finds nothing missing and the launch starts
    // without the download button.
    Write("libraries/org/example/tiny/1.0/tiny-1.0.jar", kLibrary);
    MainWindowHost host;
    AppGlobals& g = Globals();
    Choose(Official(), "stubgame");
    host.Click(g.startGameButton);
    EXPECT_EQ(g.libraryCheckResultLabel.Text(), "运行库文件无缺失");
    EXPECT_FALSE(g.downloadAndLaunchButton.Visible());
    ASSERT_TRUE(MainWindowHost::PumpUntil([&] { return g.launchCheckOkButton.Visible(); }));
    EXPECT_EQ(g.launchStatusLabel.Text(), "Java虚拟机不存在，请检查路径是否正常");
    EXPECT_FALSE(g.downloadAndLaunchButton.Visible());

    // The OK button after a failure returns to the welcome view and hides the check rows.
    host.Click(g.launchCheckOkButton);
    EXPECT_TRUE(g.startGameButton.Visible());
    EXPECT_FALSE(g.launchCheckOkButton.Visible());
    EXPECT_FALSE(g.assetCheckLabel.Visible());
}

}  // namespace
}  // namespace orvane
