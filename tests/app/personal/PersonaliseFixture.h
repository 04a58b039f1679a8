// A temporary program folder and settings store, and a view that records what the routines do
// to the window.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/personal/Personalise.h"
#include "platform/fs/Files.h"
#include "platform/registry/Registry.h"
#include "platform/text/Encoding.h"

namespace orvane::testing {

// Stands in for the window: each call is written into a public field that the test reads
// afterwards, and ChooseFile hands back the answers the test queued. The maps are read with
// operator[], so a theme the code never touched reads as false or an empty caption instead of
// failing the lookup.
class RecordingView : public PersonaliseView {
  public:
    // Used front first, one per ChooseFile call; once the list is empty, each further call gets a
    // value-initialised result.
    std::vector<shell::ChooseFileResult> answers;  // the next chooser answers, in order
    std::vector<FormDialog> dialogs;
    std::vector<std::string> messages;
    // A 1200-byte picture is recorded as "1200", so a test can tell shown file bytes from the
    // built-in picture without keeping the bytes.
    std::vector<std::string> backgrounds;  // "builtin" or the bytes' size
    std::map<int, std::string> captions;
    std::map<int, bool> disabled, bound, unchecked;
    std::vector<std::string> sourceItems;
    int currentSource = 0;
    std::vector<int> selectedSources;
    // Returned by every SetMusic call, so one test case can make the player accept or refuse any
    // bytes.
    audio::MusicResult musicAnswer = audio::MusicResult::kNoDevice;
    std::vector<std::size_t> music;

    // The dialog is recorded before the queue is checked, so a test can count chooser openings
    // even when nothing was queued.
    shell::ChooseFileResult ChooseFile(FormDialog dialog) override {
        dialogs.push_back(dialog);
        if (answers.empty()) return {};
        shell::ChooseFileResult next = answers.front();
        answers.erase(answers.begin());
        return next;
    }
    void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
    void SetBackground(std::span<const std::uint8_t> bytes) override {
        backgrounds.push_back(std::to_string(bytes.size()));
    }
    void SetBuiltInBackground() override { backgrounds.push_back("builtin"); }
    audio::MusicResult SetMusic(std::string bytes) override {
        music.push_back(bytes.size());
        return musicAnswer;
    }
    void SetThemeCaption(int theme, std::string_view caption) override { captions[theme] = caption; }
    void DisableTheme(int theme) override { disabled[theme] = true; }
    void UncheckTheme(int theme) override { unchecked[theme] = true; }
    void BindTheme(int theme) override { bound[theme] = true; }
    // Positions count from 1: position 1 inserts at the front and position size+1 appends, so
    // callers must stay within 1 to size+1.
    void InsertSourceItem(int position, std::string_view text) override {
        sourceItems.insert(sourceItems.begin() + (position - 1), std::string(text));
    }
    // 0 stands for no item chosen; ChooseDownloadSource is expected to leave the stored source
    // alone then.
    int CurrentSourceItem() override { return currentSource; }
    void SelectSource(int source) override { selectedSources.push_back(source); }
    // Does nothing because no window queue exists here to drain.
    void PumpPending() override {}
};

// Builds a chosen answer whose third field, the chooser's error text, is empty.
inline shell::ChooseFileResult Chosen(const std::string& path) {
    return {shell::ChooseFileResult::Kind::kChosen, path, {}};
}
inline shell::ChooseFileResult Cancelled() {
    return {shell::ChooseFileResult::Kind::kCancelled, {}, {}};
}

// Each test gets its own program folder (ORVANE_PROGRAM_DIR) and settings store (XDG_CONFIG_HOME).
class PersonaliseTest : public ::testing::Test {
  protected:
    files::ScopedTempFolder folder{"orvane-personal"};

    // The folders are created before the variables point at them, so WritePack and the config
    // store land in folders that already exist.
    void SetUp() override {
        ASSERT_TRUE(folder.valid());
        files::CreateFolders(Path("program/OrvaneThemePack"));
        files::CreateFolders(Path("config"));
        setenv("ORVANE_PROGRAM_DIR", Path("program").c_str(), 1);
        setenv("XDG_CONFIG_HOME", Path("config").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("ORVANE_PROGRAM_DIR");
        unsetenv("XDG_CONFIG_HOME");
    }
    std::string Path(std::string_view name) const { return files::JoinPath(folder.path(), name); }
    // Writes the pack from UTF-8 text, stored in code page 936 as packs are.
    void WritePack(std::string_view utf8) {
        WriteRaw("program/OrvaneThemePack/OrvaneThemePack.ini", text::Utf8ToGbk(utf8));
    }
    // Uses EXPECT rather than ASSERT because gtest's ASSERT needs a void function; the path is
    // returned even if the write failed.
    std::string WriteRaw(std::string_view name, std::string_view bytes) {
        const std::string path = Path(name);
        EXPECT_TRUE(files::WriteFileAtomic(path, bytes));
        return path;
    }
    // Reads the same store and key that the page code writes, so tests check what would survive a
    // restart.
    static std::string Setting(std::string_view name) {
        return registry::ReadString(registry::Root::CurrentUser, kSettingsKey, name);
    }
    static void Store(std::string_view name, std::string_view value) {
        registry::WriteString(registry::Root::CurrentUser, kSettingsKey, name, value);
    }
};

}  // namespace orvane::testing
