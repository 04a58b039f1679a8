/*
 * Tests ChooseFile against fake choosers: each is a shell script, alone on PATH, that writes its
 * arguments one per line in brackets to a shared args file, prints a fixed answer and exits with a
 * chosen code. The override variable, zenity before kdialog, exit-code handling, kdialog as
 * fallback and the no-chooser case are each checked.
 */
#include "platform/shell/FileChooser.h"

#include <gtest/gtest.h>

#include "platform/fs/Files.h"
#include "platform/shell/ScopedEnvironment.h"

namespace orvane::shell {
namespace {

using Kind = ChooseFileResult::Kind;

// A folder, alone on PATH, holding fake choosers.
class FileChooserTest : public testing::Test {
  protected:
    void SetUp() override {
        // Cleared so that only the tests that set it get the override answer.
        environment_.Set("ORVANE_FILE_DIALOG", std::nullopt);
        // Only the fakes: a real chooser installed on this machine must not answer.
        environment_.Set("PATH", temp_.path());
        // Nor the desktop portal of a session bus.
        environment_.Set("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
        environment_.Set("XDG_RUNTIME_DIR", std::nullopt);
    }

    // A chooser that records its arguments one a line, prints `output` and exits with `code`.
    void AddChooser(const std::string& name, const std::string& output, int code) {
        // The output sits in single quotes, so $(id) or ; in it is printed literally, and printf
        // adds no newline of its own.
        ASSERT_TRUE(files::WriteFileAtomic(temp_.path() + "/" + name,
                                           "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > \"" +
                                               ArgsFile() + "\"\nprintf '%s' '" + output + "'\nexit " +
                                               std::to_string(code) + "\n",
                                           0755));
    }
    std::string ArgsFile() const { return temp_.path() + "/args"; }
    std::string Args() const { return files::ReadFile(ArgsFile()).value_or(""); }

    files::ScopedTempFolder temp_{"orvane-chooser"};
    ScopedEnvironment environment_;
};

TEST_F(FileChooserTest, TheEnvironmentAnswersWithoutOpeningAnything) {
    AddChooser("zenity", "/never\n", 0);
    environment_.Set("ORVANE_FILE_DIALOG", "/home/player/music 1.ogg");
    auto chosen = ChooseFile({});
    EXPECT_EQ(chosen.kind, Kind::kChosen);
    EXPECT_EQ(chosen.path, "/home/player/music 1.ogg");

    environment_.Set("ORVANE_FILE_DIALOG", "cancel");
    EXPECT_EQ(ChooseFile({}).kind, Kind::kCancelled);
    // No args file means zenity never ran.
    EXPECT_FALSE(files::Exists(ArgsFile()));
}

TEST_F(FileChooserTest, ZenityGetsTitleAndFiltersAndItsAnswerIsRead) {
    AddChooser("zenity", "/tmp/a file;$(id).mp3\n", 0);
    AddChooser("kdialog", "/not/this\n", 0);
    // zenity is tried before kdialog and gets each filter as one --file-filter argument of the
    // form name | patterns.
    auto result = ChooseFile({"请选择JAVA路径", {{"Music", {"*.mp3", "*.ogg"}}, {"All", {"*"}}}});
    EXPECT_EQ(result.kind, Kind::kChosen);
    // The trailing newline is dropped and the shell characters come back as printed.
    EXPECT_EQ(result.path, "/tmp/a file;$(id).mp3");
    EXPECT_EQ(Args(),
              "[--file-selection]\n[--title=请选择JAVA路径]\n[--file-filter=Music | *.mp3 *.ogg]\n"
              "[--file-filter=All | *]\n");
}

TEST_F(FileChooserTest, ExitCodesAndEmptyAnswers) {
    struct Case {
        std::string output;
        int code;
        Kind kind;
    };
    // Exit 1, or exit 0 with no path, counts as cancelled; exit 5 is a failure.
    const Case cases[] = {
        {"", 1, Kind::kCancelled},
        {"", 0, Kind::kCancelled},
        {"", 5, Kind::kFailed},
    };
    for (const auto& c : cases) {
        AddChooser("zenity", c.output, c.code);
        EXPECT_EQ(ChooseFile({}).kind, c.kind) << c.code;
    }
}

TEST_F(FileChooserTest, KdialogServesWhenZenityIsMissing) {
    AddChooser("kdialog", "/home/player/bg.png\n", 0);
    auto result = ChooseFile({"Title", {{"Pictures", {"*.png", "*.gif"}}}});
    EXPECT_EQ(result.kind, Kind::kChosen);
    EXPECT_EQ(result.path, "/home/player/bg.png");
    // kdialog gets a start folder of ".", each filter as "patterns|name", and the title as two
    // separate arguments.
    EXPECT_EQ(Args(), "[--getopenfilename]\n[.]\n[*.png *.gif|Pictures]\n[--title]\n[Title]\n");
}

TEST_F(FileChooserTest, NoChooserInstalledIsSaid) {
    auto result = ChooseFile({});
    EXPECT_EQ(result.kind, Kind::kNoChooser);
    EXPECT_FALSE(result.message.empty());
}

}  // namespace
}  // namespace orvane::shell
