/*
 * Starts real child processes through Process::Start and checks that arguments and the working
 * folder arrive verbatim, that refused starts report an error, that PipeReader drains stdout and
 * stderr concurrently and can be stopped early, that no zombie outlives a dropped or waited child,
 * and that ReadAvailable works together with a writable stdin. WaitUntil and IsGone poll for
 * outcomes that come asynchronously.
 */
#include "platform/process/Process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/fs/Files.h"

namespace orvane::process {
namespace {

using namespace std::chrono_literals;

// Waits (generously) until `done` holds.
template <typename Condition>
bool WaitUntil(Condition done, std::chrono::milliseconds limit = 20s) {
    // Polls every 5 ms and returns false once the deadline passes, so callers assert on the result
    // instead of hanging.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

bool IsGone(pid_t pid) {
    // A process's /proc entry disappears only once it is reaped, so a zombie still counts as
    // present.
    return !files::Exists("/proc/" + std::to_string(pid));
}

TEST(Process, ArgvAndWorkingFolderReachTheChild) {
    files::ScopedTempFolder temp("orvane-proc");
    const std::string script = temp.path() + "/fake-java";
    // The script writes its working folder and each argument, bracketed one per line, to files
    // named after itself.
    ASSERT_TRUE(files::WriteFileAtomic(
        script, "#!/bin/sh\npwd > \"$0.cwd\"\nfor a in \"$@\"; do echo \"[$a]\"; done > \"$0.args\"\n",
        0755));
    const std::string folder = temp.path() + "/game dir";
    ASSERT_TRUE(files::CreateFolders(folder));
    char before[4096];
    ASSERT_NE(getcwd(before, sizeof before), nullptr);
    // Spaces, quotes, "$HOME" and an empty argument must all reach the child unchanged, so no
    // shell interprets them.
    auto child = Process::Start({{script, "-Xmx1G", "two words", "'quoted'", "$HOME", ""}, folder});
    ASSERT_TRUE(child);
    ASSERT_TRUE(child->WaitFor(20s));
    EXPECT_EQ(child->ExitCode(), 0);
    EXPECT_FALSE(child->IsRunning());
    EXPECT_EQ(files::ReadFile(script + ".cwd"), folder + "\n");
    EXPECT_EQ(files::ReadFile(script + ".args"), "[-Xmx1G]\n[two words]\n['quoted']\n[$HOME]\n[]\n");
    char after[4096];
    ASSERT_NE(getcwd(after, sizeof after), nullptr);
    EXPECT_STREQ(before, after);  // the launcher's own folder never changes
}

TEST(Process, RefusedStartSaysWhy) {
    std::string error;
    // A missing program, an empty argv and a missing working folder each make Start return
    // nothing.
    EXPECT_FALSE(Process::Start({{"/nonexistent/java"}}, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Process::Start({{}}, &error));
    files::ScopedTempFolder temp("orvane-proc");
    EXPECT_FALSE(Process::Start({{"/bin/true"}, temp.path() + "/missing-folder"}, &error));
}

TEST(Process, OutputOfBothStreamsArrivesInOrder) {
    // Each stream gets far more than one pipe buffer, numbered lines interleaved between them.
    const std::string script = "i=0; while [ $i -lt 20000 ]; do echo out$i; echo err$i >&2; i=$((i+1)); done";
    // 20000 lines on each stream overflow a pipe buffer, so the child blocks unless both pipes are
    // drained at the same time.
    auto child = Process::Start({{"/bin/sh", "-c", script}, "", Stream::kNull, Stream::kPipe, Stream::kPipe});
    ASSERT_TRUE(child);
    std::mutex lock;
    std::condition_variable ended;
    int endCount = 0;
    std::string out, err;
    auto onEnd = [&] {
        std::lock_guard<std::mutex> guard(lock);
        ++endCount;
        ended.notify_all();
    };
    {
        // Each reader calls onEnd once when its stream ends; both readers are destroyed at the end
        // of this block, after both have ended.
        PipeReader outReader(
            std::move(child->Output()), [&](std::string_view c) { out += c; }, onEnd, 256);
        PipeReader errReader(
            std::move(child->Error()), [&](std::string_view c) { err += c; }, onEnd, 256);
        std::unique_lock<std::mutex> guard(lock);
        ASSERT_TRUE(ended.wait_for(guard, 60s, [&] { return endCount == 2; }));
    }
    std::string expectedOut, expectedErr;
    for (int i = 0; i < 20000; ++i) {
        expectedOut += "out" + std::to_string(i) + "\n";
        expectedErr += "err" + std::to_string(i) + "\n";
    }
    // The concatenated chunks must reproduce every line in order, so no chunk may be lost or
    // reordered.
    EXPECT_EQ(out, expectedOut);
    EXPECT_EQ(err, expectedErr);
    EXPECT_TRUE(child->WaitFor(20s));
}

TEST(Process, StoppingAReaderReturnsWhileTheChildRuns) {
    auto child =
        Process::Start({{"/bin/sh", "-c", "echo hello; exec sleep 60"}, "", Stream::kNull, Stream::kPipe});
    ASSERT_TRUE(child);
    std::atomic<bool> gotHello{false};
    auto reader = std::make_unique<PipeReader>(
        std::move(child->Output()), [&](std::string_view c) { gotHello = c.find("hello") != c.npos; });
    ASSERT_TRUE(WaitUntil([&] { return gotHello.load(); }));
    reader->Stop();  // returns although the child keeps its end open
    EXPECT_TRUE(reader->Finished());
    EXPECT_TRUE(child->IsRunning());
    EXPECT_TRUE(child->Signal(SIGTERM));
    EXPECT_TRUE(child->WaitFor(20s));
    // A child killed by a signal reports 128 plus the signal number.
    EXPECT_EQ(child->ExitCode(), 128 + SIGTERM);
}

TEST(Process, NoZombieRemains) {
    pid_t quick = 0, slow = 0;
    {
        auto child = Process::Start({{"/bin/true"}});
        ASSERT_TRUE(child);
        quick = child->Pid();
    }  // dropped without waiting: reaped in the background
    EXPECT_TRUE(WaitUntil([&] { return IsGone(quick); }));
    {
        // This child is still sleeping when it is dropped, so reaping must happen after its later
        // exit.
        auto child = Process::Start({{"/bin/sleep", "0.2"}});
        ASSERT_TRUE(child);
        slow = child->Pid();
    }
    EXPECT_TRUE(WaitUntil([&] { return IsGone(slow); }));
    auto waited = Process::Start({{"/bin/sh", "-c", "exit 3"}});
    ASSERT_TRUE(waited);
    EXPECT_TRUE(waited->WaitFor(20s));
    EXPECT_EQ(waited->ExitCode(), 3);
    // WaitFor itself reaps the child, so no /proc entry remains.
    EXPECT_TRUE(IsGone(waited->Pid()));
}

TEST(Process, ReadAvailableAndStdin) {
    // cat gets a stdin pipe, and its stderr shares the stdout pipe.
    auto child = Process::Start({{"/bin/cat"}, "", Stream::kPipe, Stream::kPipe, Stream::kStdoutPipe});
    ASSERT_TRUE(child);
    ASSERT_EQ(::write(child->Input().get(), "line\n", 5), 5);
    bool ended = false;
    std::string got;
    ASSERT_TRUE(WaitUntil([&] {
        // Each call returns what arrives within 100 ms and sets ended at end of file, so the loop
        // accumulates until the echoed line is complete.
        got += ReadAvailable(child->Output().get(), 100ms, ended);
        return got == "line\n";
    }));
    // Closing stdin makes cat exit, which brings its output to end of file.
    child->Input().Reset();
    ASSERT_TRUE(WaitUntil([&] {
        ReadAvailable(child->Output().get(), 100ms, ended);
        return ended;
    }));
    EXPECT_TRUE(child->WaitFor(20s));
}

}  // namespace
}  // namespace orvane::process
