// A temporary game folder holding the fixture versions, set as the game folder for one test.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "launch/VersionChain.h"
#include "platform/fs/Files.h"

namespace orvane::testing {

// Waits, generously, until `done` holds; false when it never did.
template <typename Condition>
bool WaitUntil(Condition done, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The lines of a text, each without its line end (a last line without one is left out).
inline std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    return lines;
}

class GameFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.valid());
        game_ = files::JoinPath(folder_.path(), ".minecraft");
        SetGameDirectory(game_);
        for (const char* id : {"legacy", "modern", "child", "cycA", "cycB", "self", "escape"})
            InstallVersion(id);
    }
    void TearDown() override { SetGameDirectory(); }

    // Copies tests/fixtures/launch/versions/<id>.json into the game folder's layout.
    void InstallVersion(const std::string& id) {
        const std::string source = std::string(ORVANE_FIXTURES_DIR) + "/launch/versions/" + id + ".json";
        auto text = files::ReadFile(source);
        ASSERT_TRUE(text) << source;
        WriteFile("versions/" + id + "/" + id + ".json", *text);
    }
    void WriteFile(const std::string& relative, const std::string& data) {
        const std::string path = files::JoinPath(game_, relative);
        ASSERT_TRUE(files::CreateFolders(files::ParentFolder(path)));
        ASSERT_TRUE(files::WriteFileAtomic(path, data));
    }
    std::string InGame(const std::string& relative) const { return files::JoinPath(game_, relative); }

    files::ScopedTempFolder folder_{"orvane-game"};
    std::string game_;
};

}  // namespace orvane::testing
