// The launch check on a game folder of its own: the missing files counted, the missing library
// fetched from a loopback server and checked, then the real Java started with a stub game.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/launchcheck/MissingFiles.h"
#include "app/launchcheck/VersionLaunch.h"
#include "launch/GameLaunch.h"
#include "launch/LaunchCommand.h"
#include "launch/VersionChain.h"
#include "net/DownloadFile.h"
#include "platform/config/Endpoints.h"
#include "platform/crypto/Sha1.h"
#include "platform/fs/Files.h"
#include "platform/process/Process.h"
#include "support/TestHttpServer.h"

namespace orvane {
namespace {

using namespace std::chrono_literals;
using testing::CapturedRequest;
using testing::Reply;
using testing::TestHttpServer;

const std::string kLibrary = "tiny library bytes";
const std::string kIndex = R"({"objects":{}})";
const std::string kToken = "tok-5ecret-a11ce";

// Each search restarts after the inserted value, so a value holding the marker is not replaced
// again; "@A@" with value "x@A@" in "@A@" gives "x@A@".
std::string Replaced(std::string text, const std::string& marker, const std::string& value) {
    for (std::size_t at = text.find(marker); at != std::string::npos;
         at = text.find(marker, at + value.size()))
        text.replace(at, marker.size(), value);
    return text;
}

// Polls every 5 ms without pumping window messages, which is enough here because no window is
// involved.
template <typename Condition>
bool WaitUntil(Condition done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// Only text ended by a newline becomes a line: "a\nb\n" gives {"a","b"}, while "a\nb" gives {"a"}.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// True only if the process started, ended within 120 seconds and exited with 0.
bool RunToEnd(const std::vector<std::string>& argv) {
    process::StartOptions options;
    options.argv = argv;
    auto started = process::Process::Start(options);
    return started && started->WaitFor(120s) && started->ExitCode() == 0;
}

class LaunchCheckTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.valid());
        InstallDownloadService();
        game_ = files::JoinPath(folder_.path(), ".minecraft");
        SetGameDirectory(game_);
        std::string json = *files::ReadFile(std::string(ORVANE_FIXTURES_DIR) + "/launchcheck/stubgame.json");
        json = Replaced(json, "@SERVER@", server_.Url(""));
        json = Replaced(json, "@LIB_SHA1@", crypto::Sha1Hex(kLibrary));
        json = Replaced(json, "@LIB_SIZE@", std::to_string(kLibrary.size()));
        json = Replaced(json, "@INDEX_SHA1@", crypto::Sha1Hex(kIndex));
        json = Replaced(json, "@INDEX_SIZE@", std::to_string(kIndex.size()));
        Write("versions/stubgame/stubgame.json", json);
        Write("versions/stubgame/stubgame.jar", "not yet");
    }
    void TearDown() override {
        SetGameDirectory();
        config::ClearEndpoints();
    }
    void Write(const std::string& relative, const std::string& data) {
        const std::string path = files::JoinPath(game_, relative);
        ASSERT_TRUE(files::CreateFolders(files::ParentFolder(path)));
        ASSERT_TRUE(files::WriteFileAtomic(path, data));
    }
    std::string InGame(const std::string& relative) const { return files::JoinPath(game_, relative); }
    std::string LibraryPath() const { return InGame("libraries/org/example/tiny/1.0/tiny-1.0.jar"); }

    // The library reply is whatever libraryAnswer_ holds when the request arrives, so a test sets
    // it before downloading.
    Reply Answer(const CapturedRequest& r) {
        if (r.target == "/libs/tiny-1.0.jar") return Reply::Ok(libraryAnswer_);
        if (r.target == "/indexes/stub.json") return Reply::Ok(kIndex);
        return Reply::Status(404);
    }

    files::ScopedTempFolder folder_{"orvane-launchcheck"};
    std::string game_;
    std::string libraryAnswer_ = kLibrary;
    // Declared last so its handler never runs before libraryAnswer_ exists, and it is destroyed
    // first.
    TestHttpServer server_{[this](const CapturedRequest& r) { return Answer(r); }};
};

TEST(LaunchCheckTexts, ResultLineOfEachRow) {
    struct Case {
        CheckRow row;
        std::size_t missing;
        const char* text;
    };
    const Case cases[] = {
        {CheckRow::kAssets, 0, "资源文件无缺失"},      {CheckRow::kAssets, 12, "当前缺失12个资源文件"},
        {CheckRow::kLibraries, 0, "运行库文件无缺失"}, {CheckRow::kLibraries, 2, "当前缺失2个运行库文件"},
        {CheckRow::kNatives, 0, "natives文件无缺失"},  {CheckRow::kNatives, 1, "当前缺失1个natives文件"},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckResultText(c.row, c.missing), c.text);
}

TEST(LaunchCheckTexts, KindsAndMasking) {
    // Only that one text gives kind 2; any other text, including an empty one, gives 1.
    EXPECT_EQ(ExternalLoginKind("皮肤站"), 2);
    EXPECT_EQ(ExternalLoginKind("统一码"), 1);
    EXPECT_EQ(ExternalLoginKind(""), 1);
    // Each occurrence of the secret becomes eight asterisks, whatever its length; an empty secret
    // leaves the text as it is.
    EXPECT_EQ(MaskSecret("a --accessToken abc x abc", "abc"), "a --accessToken ******** x ********");
    EXPECT_EQ(MaskSecret("nothing", ""), "nothing");
}

TEST_F(LaunchCheckTest, MissingLibraryDownloadedThenTheRealJavaGetsVersionPathsAndToken) {
    // The test needs java, javac and jar at these fixed paths and is skipped when any of them is
    // absent.
    if (!files::IsRegularFile("/usr/bin/java") || !files::IsRegularFile("/usr/bin/javac") ||
        !files::IsRegularFile("/usr/bin/jar"))
        GTEST_SKIP() << "no JDK";
    const std::string stubSource = std::string(ORVANE_FIXTURES_DIR) + "/launchcheck/StubGame.java";
    ASSERT_TRUE(RunToEnd({"/usr/bin/javac", "-d", InGame("stub"), stubSource}));
    ASSERT_TRUE(RunToEnd(
        {"/usr/bin/jar", "cf", InGame("versions/stubgame/stubgame.jar"), "-C", InGame("stub"), "."}));

    DownloadSource source;
    MissingFiles missing = FindMissingFiles(source, "stubgame");
    EXPECT_EQ(missing.assets.size(), 0u);
    EXPECT_EQ(missing.natives.size(), 0u);
    ASSERT_EQ(missing.libraries.size(), 1u);
    EXPECT_EQ(missing.libraries[0].localPath, LibraryPath());
    // A second check without changes counts the same.
    EXPECT_EQ(FindMissingFiles(source, "stubgame").libraries.size(), 1u);

    std::vector<std::size_t> heard;
    // The progress callback receives the count done so far; one missing file gives one call with
    // 1, and success returns nullopt.
    EXPECT_EQ(DownloadMissingFiles(missing, [&](std::size_t done, std::size_t) { heard.push_back(done); }),
              std::nullopt);
    EXPECT_EQ(heard, std::vector<std::size_t>{1});
    EXPECT_EQ(files::ReadFile(LibraryPath()), kLibrary);
    EXPECT_TRUE(FindMissingFiles(source, "stubgame").Empty());

    LaunchAccount account{.mode = std::string(kLoginOfficial),
                          .userName = "Alex",
                          .accessToken = kToken,
                          .uuid = "0123456789abcdef0123456789abcdef"};
    LaunchFields fields{.javaPath = "/usr/bin/java", .memory = "1024"};
    LaunchOutcome outcome = LaunchVersion("stubgame", account, fields, game_);
    const int pid = launchedProcessId();
    // Waits up to 60 seconds for the stub game to write stub.out, and only when the launch
    // reported success.
    const bool wrote = outcome.launched && WaitUntil([&] { return files::Exists(InGame("stub.out")); }, 60s);
    // The quit file and SIGTERM come before the assertion, so the game does not keep running when
    // the assertion fails.
    Write("quit", "");
    if (pid > 0) ::kill(pid, SIGTERM);
    ASSERT_TRUE(wrote) << outcome.statusText;
    EXPECT_TRUE(outcome.launched);
    EXPECT_EQ(outcome.statusText, kStatusLaunched);
    EXPECT_EQ(outcome.version, "stubgame");

    const auto args = Lines(*files::ReadFile(InGame("stub.out")));
    auto after = [&](const std::string& option) {
        auto it = std::find(args.begin(), args.end(), option);
        return it == args.end() || it + 1 == args.end() ? std::string("<none>") : *(it + 1);
    };
    EXPECT_EQ(after("--username"), "Alex");
    // The version's own jar and its library are what the game runs from.
    ASSERT_FALSE(args.empty());
    // The stub's first output line is its classpath: the library first, then the version's jar,
    // joined by ':'.
    EXPECT_EQ(args[0], "classpath=" + LibraryPath() + ":" + InGame("versions/stubgame/stubgame.jar"));
    EXPECT_EQ(after("--version"), kLauncherVersionText);
    EXPECT_EQ(after("--gameDir"), game_);
    EXPECT_EQ(after("--assetsDir"), InGame("assets"));
    EXPECT_EQ(after("--accessToken"), kToken) << "the game gets the real token";
    EXPECT_EQ(after("--uuid"), account.uuid);
    // What is shown or logged never holds it.
    EXPECT_EQ(outcome.commandLine.find(kToken), std::string::npos);
    EXPECT_NE(outcome.commandLine.find("********"), std::string::npos);
}

TEST_F(LaunchCheckTest, WrongSha1LeavesNoFileAndIsReported) {
    // "other bytes, same size!" is 23 characters; resize trims it to the library's 18, so the size
    // matches and only the SHA-1 differs.
    libraryAnswer_ = "other bytes, same size!";
    libraryAnswer_.resize(kLibrary.size(), '!');
    DownloadSource source;
    MissingFiles missing = FindMissingFiles(source, "stubgame");
    ASSERT_EQ(missing.libraries.size(), 1u);
    auto failure = DownloadMissingFiles(missing);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->item.localPath, LibraryPath());
    // A hash mismatch is reported with the read-failed code, and the library stays missing.
    EXPECT_EQ(failure->code, kDownloadReadFailed);
    EXPECT_FALSE(files::Exists(LibraryPath()));
    EXPECT_EQ(FindMissingFiles(source, "stubgame").libraries.size(), 1u);
}

TEST_F(LaunchCheckTest, RecordOutsideTheGameFolderIsNotFetched) {
    MissingFiles missing;
    // The local path climbs out of the game folder while the url points at the real library; the
    // size is -1.
    missing.libraries.push_back({InGame("../outside.jar"), server_.Url("/libs/tiny-1.0.jar"), {}, {}, -1});
    auto failure = DownloadMissingFiles(missing);
    ASSERT_TRUE(failure.has_value());
    // No request reached the server, so the path was refused before any fetch.
    EXPECT_EQ(server_.RequestCount(), 0u);
    EXPECT_FALSE(files::Exists(files::JoinPath(folder_.path(), "outside.jar")));
}

// Refusals and failures of the launch are shown as they are (the token masked), never as success.
TEST_F(LaunchCheckTest, FailuresAreShownAndModesChooseTheAccountData) {
    LaunchFields fields{.javaPath = InGame("no/java")};
    // An unknown mode is refused before any launch is attempted.
    LaunchAccount unknown{.mode = "abc"};
    EXPECT_FALSE(LaunchVersion("stubgame", unknown, fields, game_).attempted);

    LaunchAccount offline{.mode = std::string(kLoginOffline), .accessToken = kToken, .offlineName = "Steve"};
    LaunchOutcome outcome = LaunchVersion("stubgame", offline, fields, game_);
    EXPECT_TRUE(outcome.attempted);
    EXPECT_FALSE(outcome.launched);
    EXPECT_EQ(outcome.statusText, kMessageNoJava);

    // A Java that ends at once, printing its arguments: the early end is the message, masked.
    Write("fakejava/bin/java", "#!/bin/sh\necho \"$@\" >&2\nexit 3\n");
    ASSERT_EQ(::chmod(InGame("fakejava/bin/java").c_str(), 0755), 0);
    fields.javaPath = InGame("fakejava/bin/java");
    fields.memory = "1024";
    // The library is written so the launch gets as far as starting Java.
    Write("libraries/org/example/tiny/1.0/tiny-1.0.jar", kLibrary);
    LaunchAccount official{.mode = std::string(kLoginOfficial), .userName = "Alex", .accessToken = kToken};
    outcome = LaunchVersion("stubgame", official, fields, game_);
    EXPECT_FALSE(outcome.launched);
    EXPECT_NE(outcome.statusText, kStatusLaunched);
    // The early-exit status starts with its message and holds the printed arguments with the token
    // masked out.
    EXPECT_TRUE(outcome.statusText.starts_with(kMessageEarlyExit)) << outcome.statusText;
    EXPECT_EQ(outcome.statusText.find(kToken), std::string::npos) << outcome.statusText;

    // Offline: the offline name, and not the token of another mode at the same row.
    outcome = LaunchVersion("stubgame", offline, fields, game_);
    EXPECT_NE(outcome.statusText.find("--username Steve"), std::string::npos) << outcome.statusText;
    EXPECT_EQ(outcome.statusText.find(kToken), std::string::npos);
    EXPECT_EQ(outcome.statusText.find("********"), std::string::npos);
}

}  // namespace
}  // namespace orvane
