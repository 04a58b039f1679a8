// Values on one tree held and released from several threads: only the reference counts change,
// and they change atomically (the thread-sanitizer build checks this).
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "data/JsonValue.h"

namespace orvane {
namespace {

TEST(JsonRefCount, ThreadsShareAndReleaseValues) {
    JsonValue document;
    ASSERT_TRUE(document.Create(R"({"libraries":[{"name":"a"},{"name":"b"}],"id":"x"})"));
    JsonValue libraries = document.GetMember("", "libraries");
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([libraries] {
            for (int i = 0; i < 2000; ++i) {
                JsonValue copy = libraries;  // a new reference on the shared node
                JsonValue again = copy;
            }
        });
    }
    document.Clear();  // the tree lives on through the values the threads hold
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(libraries.GetNode()->RefCount(), 1);
    EXPECT_EQ(libraries.ToJson(), R"([{"name":"a"},{"name":"b"}])");
}

}  // namespace
}  // namespace orvane
