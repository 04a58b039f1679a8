/*
 * Tests mod listing and mcmod.info reading against a game directory under a temporary folder. The
 * fixture points the game directory at that folder's .minecraft in SetUp and resets it in
 * TearDown. The tests then create the mods folder and archives themselves. GameFolderEntries
 * snapshots the whole game tree, so a test can prove that reading an archive left it unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ZipMaker.h"
#include "launch/LauncherUtils.h"
#include "launch/Mods.h"
#include "launch/VersionChain.h"
#include "platform/fs/Files.h"

namespace orvane {
namespace {

class ModsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.valid());
        // Every path helper used below resolves under this folder, so the tests never touch a real
        // game install.
        SetGameDirectory(files::JoinPath(folder_.path(), ".minecraft"));
    }
    // Called with no argument, so the game directory goes back to its default and later tests are
    // unaffected.
    void TearDown() override { SetGameDirectory(); }

    // Recursive listing under gameDirectory(); the iteration order is unspecified, so the list is
    // sorted before two snapshots are compared.
    std::vector<std::string> GameFolderEntries() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(gameDirectory())) {
            names.push_back(entry.path().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    files::ScopedTempFolder folder_{"orvane-mods"};
};

TEST_F(ModsTest, ListModsTellsArchivesFromOtherFiles) {
    const std::string mods = ModsFolder(false, {});
    for (const char* name : {"a.jar", "b.zip", "c.JAR", "d.jar.disabled", "notes.txt"}) {
        ASSERT_TRUE(files::CreateFolders(mods));
        ASSERT_TRUE(files::WriteFileAtomic(files::JoinPath(mods, name), "x"));
    }
    // A directory named like an archive: the expectations below show it lands in neither list.
    ASSERT_TRUE(files::CreateFolders(files::JoinPath(mods, "sub.jar")));
    // Both outputs start non-empty to show that ListMods clears them rather than appending.
    std::vector<std::string> modFiles{"stale"}, otherFiles{"stale"};
    LauncherUtils::ListMods(false, {}, modFiles, otherFiles);
    std::sort(modFiles.begin(), modFiles.end());
    std::sort(otherFiles.begin(), otherFiles.end());
    // Only lowercase .jar and .zip count as mods; the uppercase extension, the .disabled suffix
    // and the text file go to otherFiles.
    EXPECT_EQ(modFiles, (std::vector<std::string>{"a.jar", "b.zip"}));
    EXPECT_EQ(otherFiles, (std::vector<std::string>{"c.JAR", "d.jar.disabled", "notes.txt"}));

    // With the trailing flag set, the entries are full paths under the mods folder instead of bare
    // names.
    LauncherUtils::ListMods(false, {}, modFiles, otherFiles, true);
    std::sort(modFiles.begin(), modFiles.end());
    EXPECT_EQ(modFiles[0], mods + "/a.jar");

    // When the requested mods folder does not exist, both lists come back empty, and the earlier
    // results are dropped.
    LauncherUtils::ListMods(true, "1.12.2", modFiles, otherFiles);  // no such folder
    EXPECT_TRUE(modFiles.empty());
    EXPECT_TRUE(otherFiles.empty());
}

TEST_F(ModsTest, ReadModInfoFromArchives) {
    const std::string jar = files::JoinPath(folder_.path(), "mod.jar");
    // The version is a JSON number, and the description holds an escaped quote; both exercise how
    // loosely the reader parses values.
    const std::string info =
        R"([{"ModID": "jei", "Name": "Just Enough Items", "version": 4.16, "mcversion": "1.12.2",
            "url": "https://example.org/jei", "description": "Item \"lookup\"", "authors": ["m"]}])";
    ASSERT_TRUE(testing::MakeZip(jar, {{"mcmod.info", info}, {"a/B.class", "x"}}));
    // A foreign folder in the game directory; the snapshot below shows ReadModInfo neither removes
    // it nor creates anything beside it.
    ASSERT_TRUE(files::CreateFolders(files::JoinPath(gameDirectory(), ".VL-ls")));  // someone's data
    ASSERT_TRUE(files::WriteFileAtomic(files::JoinPath(gameDirectory(), ".VL-ls/keep.txt"), "mine"));
    const std::vector<std::string> before = GameFolderEntries();

    ModInfo mod;
    // Starts non-empty to show that success clears the message.
    std::string message = "old";
    ASSERT_TRUE(LauncherUtils::ReadModInfo(jar, mod, message));
    EXPECT_EQ(message, "");
    EXPECT_EQ(mod.modid, "jei");
    EXPECT_EQ(mod.name, "Just Enough Items");
    // The reader takes the first quoted string after the key, so a numeric value yields the next
    // key's name.
    EXPECT_EQ(mod.version, "mcversion");  // not a string: the first string after the key
    EXPECT_EQ(mod.mcversion, "1.12.2");
    EXPECT_EQ(mod.url, "https://example.org/jei");
    EXPECT_EQ(mod.description, "Item \\");   // escapes are not decoded; the value ends at a quote
    EXPECT_EQ(GameFolderEntries(), before);  // nothing made, nothing removed

    const std::string nested = files::JoinPath(folder_.path(), "nested.jar");
    // mcmod.info is looked up only at the archive root; one under META-INF gives false with an
    // empty message, not an error.
    ASSERT_TRUE(testing::MakeZip(nested, {{"META-INF/mcmod.info", info}}));
    EXPECT_FALSE(LauncherUtils::ReadModInfo(nested, mod, message));
    EXPECT_EQ(message, "");

    const std::string broken = files::JoinPath(folder_.path(), "broken.jar");
    ASSERT_TRUE(files::WriteFileAtomic(broken, "not a zip"));
    // A file that is not a zip gives false and sets the open-failure message.
    EXPECT_FALSE(LauncherUtils::ReadModInfo(broken, mod, message));
    EXPECT_EQ(message, "打开MOD文件失败");
}

}  // namespace
}  // namespace orvane
