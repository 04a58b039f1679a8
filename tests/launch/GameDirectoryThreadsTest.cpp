#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "launch/VersionChain.h"

namespace orvane {
namespace {

// Readers on many threads while the launch sets the folder again: every read is one whole value.
TEST(GameDirectoryThreads, ReadWhileSet) {
    const std::string a = "/games/first/.minecraft";
    const std::string b = "/games/a-much-longer-second-folder-name/.minecraft";
    SetGameDirectory(a);
    std::atomic<bool> torn{false};
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t) {
        readers.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) {
                const std::string value = gameDirectory();
                if (value != a && value != b) torn = true;
            }
        });
    }
    for (int i = 0; i < 20000; ++i) SetGameDirectory(i % 2 ? a : b);
    for (auto& reader : readers) reader.join();
    EXPECT_FALSE(torn);
    SetGameDirectory();
}

}  // namespace
}  // namespace orvane
