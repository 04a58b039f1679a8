#include "launch/FolderRoutines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "ScopedEnv.h"
#include "launch/LauncherUtils.h"
#include "platform/fs/Files.h"

namespace orvane {
namespace {

TEST(FolderRoutines, ProgramDataFolderIsThePortableFolderOnlyWhenItsGameFolderExists) {
    files::ScopedTempFolder temp("orvane-data");
    const std::string program = temp.path() + "/program";
    const std::string data = temp.path() + "/data";
    ASSERT_TRUE(files::CreateFolders(program));
    testing::ScopedEnv programDir("ORVANE_PROGRAM_DIR", program);
    testing::ScopedEnv dataHome("XDG_DATA_HOME", data);

    // Nothing beside the program: the user's data folder, and nothing is made beside the program.
    EXPECT_EQ(ProgramDataFolder(), data + "/orvane");
    EXPECT_FALSE(files::Exists(program + "/.minecraft"));
    // A file of that name is no game folder.
    ASSERT_TRUE(files::WriteFileAtomic(program + "/.minecraft", "x"));
    EXPECT_EQ(ProgramDataFolder(), data + "/orvane");
    DeleteFilePath(program + "/.minecraft");
    // A game folder beside the program makes it a portable copy.
    ASSERT_TRUE(files::CreateFolders(program + "/.minecraft"));
    EXPECT_EQ(ProgramDataFolder(), program);
}

// A portable copy (the theme pack or the game folder beside the program) keeps what ships with it
// and the installers' work beside the program; an installed one (<prefix>/bin/orvane) reads from
// <prefix>/share/orvane and works in the user's data folder, never in bin/.
TEST(FolderRoutines, ThePortableAndTheInstalledLayout) {
    files::ScopedTempFolder temp("orvane-layout");
    const std::string prefix = temp.path() + "/prefix";
    const std::string program = prefix + "/bin";
    const std::string data = temp.path() + "/data";
    ASSERT_TRUE(files::CreateFolders(program));
    testing::ScopedEnv programDir("ORVANE_PROGRAM_DIR", program);
    testing::ScopedEnv dataHome("XDG_DATA_HOME", data);
    struct Case {
        const char* what;
        const char* besideProgram;  // a folder made beside the program, or ""
        std::string share, work;
    };
    const Case cases[] = {
        {"installed", "", prefix + "/share/orvane", data + "/orvane"},
        {"the pack beside the program", "OrvaneThemePack", program, program},
        {"the game folder beside the program", ".minecraft", prefix + "/share/orvane", program},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (*c.besideProgram) {
            ASSERT_TRUE(files::CreateFolders(program + "/" + c.besideProgram));
        }
        EXPECT_EQ(ProgramShareFolder(), c.share);
        EXPECT_EQ(InstallerWorkParent(), c.work);
        EXPECT_TRUE(files::IsDirectory(c.work));
        if (*c.besideProgram) {
            ASSERT_TRUE(files::RemoveTree(program + "/" + c.besideProgram));
        }
    }
}

TEST(FolderRoutines, ListingFolders) {
    files::ScopedTempFolder temp("orvane-list");
    const std::string root = temp.path();
    for (const char* folder : {".minecraft", "versions", "mods"})
        ASSERT_TRUE(files::CreateFolders(root + "/" + folder));
    for (const char* file : {"a.jar", "B.JAR", "notes.txt", "noext"})
        ASSERT_TRUE(files::WriteFileAtomic(root + "/" + file, "x"));

    TextArray names{"kept"};
    EXPECT_EQ(ListSubfolders(root, names, false, true), 3);
    EXPECT_EQ(names, (TextArray{"kept", "mods", "versions"}));
    EXPECT_EQ(ListSubfolders(root + "/", names), 5);  // appended again
    TextArray withPath;
    ListSubfolders(root, withPath, true, true);
    EXPECT_EQ(withPath, (TextArray{root + "/mods", root + "/versions"}));
    EXPECT_EQ(ListSubfolders(root + "/missing", withPath), 2);

    TextArray files{"stale"};
    EXPECT_EQ(ListFiles(root, "*.*", files, false, true), 4);
    EXPECT_EQ(files, (TextArray{"B.JAR", "a.jar", "noext", "notes.txt"}));
    EXPECT_EQ(ListFiles(root, "*.jar", files, true, true), 2);
    EXPECT_EQ(files, (TextArray{root + "/B.JAR", root + "/a.jar"}));
    EXPECT_EQ(ListFiles(root + "/missing", "*.*", files), 0);
    EXPECT_TRUE(files.empty());

    const std::string target = root + "/copy/deeper";
    EXPECT_EQ(LauncherUtils::CopyFolderFiles(root, target), 4);
    EXPECT_TRUE(files::IsRegularFile(target + "/notes.txt"));
    EXPECT_FALSE(files::Exists(target + "/mods"));
    DeleteFilePath(target + "/notes.txt");
    DeleteFilePath(root + "/mods");
    EXPECT_FALSE(files::Exists(target + "/notes.txt"));
    EXPECT_TRUE(files::IsDirectory(root + "/mods"));
}

TEST(FolderRoutines, SortingAndPaths) {
    struct Case {
        TextArray items;
        bool descending, caseSensitive;
        TextArray sorted;
    } cases[] = {
        {{"b", "a", "c"}, false, true, {"a", "b", "c"}},
        {{"b", "a", "c"}, true, true, {"c", "b", "a"}},
        {{}, false, true, {}},
        {{"only"}, false, true, {"only"}},
        {{"abc", "ABC", "b"}, false, false, {"abc", "ABC", "b"}},
        {{"b", "ABC", "abc"}, false, false, {"abc", "ABC", "b"}},  // an equal item goes ahead of the first
        {{"b", "a", "B"}, false, true, {"B", "a", "b"}},
        {{"m", "a", "z", "m", "c", "x", "m"}, false, true, {"a", "c", "m", "m", "m", "x", "z"}},
    };
    for (auto c : cases) {
        SortTextArray(c.items, c.descending, c.caseSensitive);
        EXPECT_EQ(c.items, c.sorted);
    }
    std::mt19937 random(7);
    TextArray many;
    for (int i = 0; i < 300; ++i) many.push_back(std::to_string(random() % 100));
    TextArray expected = many;
    std::stable_sort(expected.begin(), expected.end());
    SortTextArray(many);
    EXPECT_EQ(many, expected);

    TextArray five{"1", "2", "3", "4", "5"};
    ReverseTextArray(five);
    EXPECT_EQ(five, (TextArray{"5", "4", "3", "2", "1"}));
    EXPECT_EQ(FolderOfPath("/usr/lib/jvm/java-17/bin/java"), "/usr/lib/jvm/java-17/bin/");
    EXPECT_EQ(FolderOfPath("java"), "");
    EXPECT_EQ(FolderOfPath("/"), "/");
}

TEST(FolderRoutines, HiddenCommandsAndWaits) {
    EXPECT_EQ(RunHiddenCommand("echo out; echo err >&2"), "out\nerr\n");
    EXPECT_EQ(RunHiddenCommand("true"), "");
    EXPECT_EQ(RunHiddenCommand("printf '%s' \"$0\""), "/bin/sh");
    const std::string big = RunHiddenCommand("i=0; while [ $i -lt 5000 ]; do echo line$i; i=$((i+1)); done");
    EXPECT_EQ(std::count(big.begin(), big.end(), '\n'), 5000);
    // Something left running in the background with the output open does not hold the caller.
    EXPECT_EQ(RunHiddenCommand("echo started; sleep 30 &"), "started\n");
    EXPECT_TRUE(WaitPumpingMessages(0));
    EXPECT_TRUE(WaitPumpingMessages(0, 1));
    EXPECT_TRUE(WaitPumpingMessages(std::nullopt, 2));  // no amount with another unit: nothing to wait
}

}  // namespace
}  // namespace orvane
