#include "launch/GameLaunch.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "GameFolderFixture.h"
#include "launch/FolderRoutines.h"
#include "platform/fs/Files.h"

namespace orvane {
namespace {

using namespace std::chrono_literals;
using testing::GameFolderTest;

using testing::SplitLines;
using testing::WaitUntil;

// A fake java: records its arguments and working folder beside itself, then runs `body`.
class GameLaunchTest : public GameFolderTest {
  protected:
    void SetUp() override {
        GameFolderTest::SetUp();
        request_.settings.version = "modern";
        request_.settings.playerName = "Steve";
        request_.settings.memory = "1024";
        request_.settings.accessToken = "T";
        request_.settings.uuid = "U";
        request_.settings.ignoreIncomplete = true;
        request_.earlyExitWindow = 100ms;  // a game that sleeps is still running after it
    }
    void TearDown() override {
        StopOutputReaders();
        // A launch keeps the callbacks it was given for later launches: they refer to this test.
        launchoutput::SetStdoutCallback({});
        launchoutput::SetStderrCallback({});
        for (int pid : started_) ::kill(pid, SIGKILL);
        launchoutput::GameLog()
            .Close();  // the log stays open for a program run; each test has its own folder
        GameFolderTest::TearDown();
    }
    void FakeJava(const std::string& body) {
        java_ = InGame("jdk/bin/java");
        WriteFile(
            "jdk/bin/java",
            "#!/bin/sh\npwd > \"$0.cwd\"\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n" +
                body);
        ASSERT_EQ(::chmod(java_.c_str(), 0755), 0);
        request_.settings.javaPath = java_;
    }
    int Launch() {
        const int result = LaunchGame(request_, errorText_, commandLine_);
        if (result > 0) started_.push_back(result);
        return result;
    }
    std::string java_, errorText_, commandLine_;
    GameLaunchRequest request_;
    std::vector<int> started_;
};

TEST_F(GameLaunchTest, PlainStartPassesArgvAndFolder) {
    FakeJava(": > \"$0.done\"\nexec sleep 30\n");
    request_.settings.jvmArguments = "-Dsay=\"two words\"";
    for (bool isolate : {false, true}) {
        files::RemoveTree(java_ + ".done");
        request_.settings.isolate = isolate;
        const int pid = Launch();
        ASSERT_GT(pid, 0) << errorText_;
        EXPECT_EQ(errorText_, "");
        EXPECT_EQ(launchedProcessId(), pid);
        EXPECT_NE(commandLine_.find("'-Dsay=two words'"), std::string::npos);
        ASSERT_TRUE(WaitUntil([&] { return files::Exists(java_ + ".done"); }));
        EXPECT_EQ(SplitLines(*files::ReadFile(java_ + ".args")),
                  BuildLaunchCommand(request_.settings).arguments);
        EXPECT_EQ(files::ReadFile(java_ + ".cwd"), (isolate ? game_ + "/versions/modern" : game_) + "\n");
        EXPECT_EQ(launchoutput::ChildOutputText().Text(), "");  // a plain start keeps no output
    }
}

TEST_F(GameLaunchTest, RefusalsKeepTheirCodes) {
    FakeJava("exec sleep 30\n");
    WriteFile("versions/bare/bare.json", R"({"id":"bare","mainClass":"M"})");
    struct Case {
        std::string version, player, java;
        bool ignoreIncomplete;
        int code;
        std::string_view message;
    } cases[] = {
        {"modern", "S", java_ + ".missing", true, kLaunchNoJava, kMessageNoJava},
        {"modern", "S", java_, false, kLaunchMissingLibraries, kMessageMissingLibraries},
        {"bare", "S", java_, true, kLaunchNoGameArguments, kMessageNoGameArguments},
        {"modern", "", java_, true, kLaunchRefused, kMessageNoPlayerName},
    };
    for (const auto& c : cases) {
        request_.settings.version = c.version;
        request_.settings.playerName = c.player;
        request_.settings.javaPath = c.java;
        request_.settings.ignoreIncomplete = c.ignoreIncomplete;
        EXPECT_EQ(Launch(), c.code) << c.message;
        EXPECT_EQ(errorText_, c.message);
        EXPECT_EQ(commandLine_, "");
    }
    // Natives are extracted even when the launch is then refused for missing libraries.
    EXPECT_TRUE(files::IsDirectory(InGame("versions/modern/modern-natives")));
}

TEST_F(GameLaunchTest, RefusedStartAndEarlyExitAreFailures) {
    request_.earlyExitWindow = 30s;  // generous: the fake java ends at once, and the wait ends with it
    for (bool captured : {false, true}) {
        request_.logName = captured ? "game" : "";
        FakeJava(
            "echo 'Unrecognized VM option' >&2\necho 'Error: Could not create the Java Virtual Machine.' "
            ">&2\nexit 1\n");
        EXPECT_EQ(Launch(), 0) << captured;
        EXPECT_EQ(errorText_.rfind(std::string(kMessageEarlyExit) + "1", 0), 0u) << errorText_;
        EXPECT_NE(errorText_.find("Error: Could not create the Java Virtual Machine."), std::string::npos);

        ASSERT_EQ(::chmod(java_.c_str(), 0644), 0);  // not executable: the system refuses the start
        EXPECT_EQ(Launch(), 0);
        EXPECT_EQ(errorText_.rfind(std::string(kMessageStartFailed), 0), 0u) << errorText_;
        EXPECT_GT(errorText_.size(), kMessageStartFailed.size());
    }
}

TEST_F(GameLaunchTest, CapturedOutputArrivesInOrderAndReadersStop) {
    FakeJava("i=0; while [ $i -lt 3000 ]; do echo out$i; echo err$i >&2; i=$((i+1)); done\nexec sleep 30\n");
    std::mutex lock;
    std::string out, err;
    request_.logName = "game";
    request_.stdoutCallback = [&](const std::string& chunk) {
        std::lock_guard<std::mutex> guard(lock);
        out += chunk;
    };
    request_.stderrCallback = [&](const std::string& chunk) {
        std::lock_guard<std::mutex> guard(lock);
        err += chunk;
    };
    const int pid = Launch();
    ASSERT_GT(pid, 0) << errorText_;
    EXPECT_EQ(GlobalChildProcess().ProcessId(), pid);
    EXPECT_EQ(launchedProcessId(), 0);  // only a plain start records it
    std::string expectedOut, expectedErr;
    for (int i = 0; i < 3000; ++i) {
        expectedOut += "out" + std::to_string(i) + "\n";
        expectedErr += "err" + std::to_string(i) + "\n";
    }
    ASSERT_TRUE(WaitUntil([&] {
        std::lock_guard<std::mutex> guard(lock);
        return out.size() >= expectedOut.size() && err.size() >= expectedErr.size();
    }));
    {
        std::lock_guard<std::mutex> guard(lock);
        EXPECT_EQ(out, expectedOut);
        EXPECT_EQ(err, expectedErr);
    }
    const std::string kept = launchoutput::ChildOutputText().Text();  // bounded: the last lines only
    EXPECT_EQ(std::count(kept.begin(), kept.end(), '\n'), static_cast<long>(OutputTail::kMaxLines));
    StopOutputReaders();  // returns although the game still runs and holds its pipes
    EXPECT_TRUE(GlobalChildProcess().IsRunning());
    TextArray logs;
    ASSERT_EQ(ListFiles(InGame("Log"), "game.*.log", logs, true), 1);
    const std::string logged = files::ReadFile(logs[0]).value_or("");
    EXPECT_NE(logged.find("信息(INFO) --------------------"), std::string::npos);
    EXPECT_NE(logged.find("out2999"), std::string::npos);
    EXPECT_NE(logged.find("err2999"), std::string::npos);
}

// With only an error callback the game's output is read too: a pipe nobody drains fills up
// and stops the game at its next write.
TEST_F(GameLaunchTest, CapturedOutputIsDrainedWithOnlyAnErrorCallback) {
    FakeJava(
        "i=0; while [ $i -lt 4000 ]; do echo 'a line of game output to fill the pipe'; i=$((i+1)); done\n"
        "echo done >&2\nexec sleep 30\n");
    std::mutex lock;
    std::string err;
    request_.stderrCallback = [&](const std::string& chunk) {
        std::lock_guard<std::mutex> guard(lock);
        err += chunk;
    };
    ASSERT_GT(Launch(), 0) << errorText_;
    EXPECT_TRUE(WaitUntil([&] {
        std::lock_guard<std::mutex> guard(lock);
        return err == "done\n";
    }));
}

// A plainly started game that ends after the launch is reaped: it does not stay a zombie.
TEST_F(GameLaunchTest, PlainGameIsReapedWhenItEnds) {
    FakeJava("while [ ! -e \"$0.stop\" ]; do sleep 0.05; done\n");
    const int pid = Launch();
    ASSERT_GT(pid, 0) << errorText_;
    WriteFile("jdk/bin/java.stop", "");
    // kill(pid, 0) still succeeds on a zombie; it fails only once the process has been reaped.
    EXPECT_TRUE(WaitUntil([&] { return ::kill(pid, 0) != 0; }));
}

TEST_F(GameLaunchTest, StartProcessWithoutFolderRunsInTheProgramsFolder) {
    FakeJava(": > \"$0.done\"\n");
    const int pid = StartProcess(java_, {"a b"});
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitUntil([&] { return files::Exists(java_ + ".done"); }));
    EXPECT_EQ(files::ReadFile(java_ + ".cwd"), game_ + "/jdk/bin\n");
    EXPECT_EQ(files::ReadFile(java_ + ".args"), "a b\n");
}

TEST(ChildProcess, OperationsBeforeDuringAndAfterAChild) {
    ChildProcess child;
    EXPECT_FALSE(child.IsRunning());
    EXPECT_EQ(child.ProcessId(), 0);
    EXPECT_EQ(child.MainWindow(), 0);  // no window system: no window
    EXPECT_FALSE(child.TypeText(7, "abc"));
    std::vector<std::string> typed;
    InstallChildWindowHooks({[](int) { return 0L; },
                             [&](long window, std::string_view text) {
                                 typed.emplace_back(text);
                                 return window == 7;
                             }});
    EXPECT_FALSE(child.TypeText(0, "abc"));
    EXPECT_TRUE(child.TypeText(7, "abc"));
    EXPECT_FALSE(child.TypeText(8, "abc"));  // the hook's answer
    EXPECT_EQ(typed, (std::vector<std::string>{"abc", "abc"}));
    InstallChildWindowHooks({});

    ASSERT_GT(child.Start({"/bin/sh", "-c", "read line; echo \"got:$line\""}, "", 1), 0);
    EXPECT_TRUE(child.IsRunning() || child.ExitCode().has_value());
    child.WriteLine("hi");
    std::string read;
    while (read.find('\n') == std::string::npos) {
        const std::string chunk = child.ReadStdout();
        if (chunk.empty()) break;
        read += chunk;
    }
    EXPECT_EQ(read, "got:hi\r\n");  // the line end written is CR LF; the shell keeps the CR
    EXPECT_TRUE(child.WaitForExit(std::chrono::seconds(30)));
    EXPECT_FALSE(child.IsRunning());
    child.Close();
    child.Close();  // nothing left to close
    EXPECT_EQ(child.ReadStdout(), "");
}

// A child whose readers have run to the end of its streams can be let go without Close.
TEST(ChildProcess, ReleasedAfterItsReadersEnded) {
    {
        ChildProcess child;
        ASSERT_GT(child.Start({"/bin/sh", "-c", "echo out; echo err >&2"}, "", 1), 0);
        child.StartReaders(true, true);
        ASSERT_TRUE(child.WaitForReaders(std::chrono::seconds(30)));
    }
    launchoutput::Reset();
}

// An output callback may ask the child about itself while the launch closes the readers.
TEST(ChildProcess, CloseWhileACallbackAsksTheChild) {
    ChildProcess child;
    std::atomic<bool> called{false};
    launchoutput::SetStdoutCallback([&](const std::string&) {
        called = true;
        for (int i = 0; i < 2000; ++i) child.IsRunning();
    });
    ASSERT_GT(child.Start({"/bin/sh", "-c", "while :; do echo line; done"}, "", 1), 0);
    child.StartReaders(true, false);
    ASSERT_TRUE(WaitUntil([&] { return called.load(); }));
    child.Close();  // returns: the readers are stopped although the callback keeps asking
    launchoutput::SetStdoutCallback({});
    launchoutput::Reset();
    const int pid = child.ProcessId();
    ::kill(pid, SIGKILL);
    EXPECT_TRUE(child.WaitForExit(std::chrono::seconds(30)));
}

TEST(OutputTail, KeepsOnlyTheLastLines) {
    OutputTail tail;
    for (int i = 0; i < 5000; ++i) tail.Append("line" + std::to_string(i) + "\n");
    const std::string text = tail.Text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), static_cast<long>(OutputTail::kMaxLines));
    EXPECT_EQ(text.rfind("line4999\n"), text.size() - 9);
    EXPECT_EQ(tail.LastLines(2), "line4998\nline4999\n");
    tail.Clear();
    tail.Append("par");
    tail.Append("tial\nnext");
    EXPECT_EQ(tail.LastLines(1), "next");
    EXPECT_EQ(tail.Text(), "partial\nnext");
    tail.Append(std::string(OutputTail::kMaxBytes * 2, 'x'));
    EXPECT_EQ(tail.Text().size(), OutputTail::kMaxBytes);
}

}  // namespace
}  // namespace orvane
