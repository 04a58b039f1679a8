#include "app/WorkerThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace orvane {
namespace {

// The main window holds its start-up threads while it is built: they are counted from their
// start (the exit waits for them) but run their work only once released, and threads started
// after the release are not held.
TEST(WorkerThreads, HeldThreadsRunOnlyOnceReleased) {
    std::mutex mutex;
    std::vector<std::string> ran;
    auto record = [&](std::string name) {
        return [&, name] {
            std::lock_guard lock(mutex);
            ran.push_back(name);
        };
    };
    HoldWorkerThreads();
    ASSERT_TRUE(StartWorkerThread(record("first")));
    ASSERT_TRUE(StartWorkerThread(record("second")));
    EXPECT_EQ(RunningWorkerThreads(), 2);
    EXPECT_FALSE(WaitForWorkerThreads(std::chrono::milliseconds(50)));
    {
        std::lock_guard lock(mutex);
        EXPECT_TRUE(ran.empty());
    }
    ReleaseWorkerThreads();
    ASSERT_TRUE(WaitForWorkerThreads(std::chrono::seconds(10)));
    EXPECT_EQ(ran.size(), 2u);

    std::atomic<bool> done{false};
    ASSERT_TRUE(StartWorkerThread([&] { done = true; }));
    ASSERT_TRUE(WaitForWorkerThreads(std::chrono::seconds(10)));
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace orvane
