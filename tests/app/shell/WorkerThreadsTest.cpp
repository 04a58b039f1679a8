#include "app/WorkerThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace orvane {
namespace {

// The main window holds its start-up threads while it is built: none starts before the release,
// then each starts in the order asked for; threads asked for after the release start at once.
TEST(WorkerThreads, HeldThreadsStartOnlyOnceReleased) {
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
    EXPECT_EQ(RunningWorkerThreads(), 0);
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
