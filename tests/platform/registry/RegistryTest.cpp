/*
 * Tests the settings store kept in files: each Root is its own hive file under XDG_CONFIG_HOME,
 * which the fixture points at a fresh temporary folder, so each test starts with no hives. Covered
 * are typed reads and writes with defaults for missing values, case-blind names and paths, the
 * exact text a write leaves, byte-exact round trips, keys and deletion, damaged lines, a hive that
 * cannot be read, and cleanup of save temporaries on open.
 */
#include "platform/registry/Registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <cstdlib>

#include "platform/fs/Files.h"

namespace orvane::registry {
namespace {

constexpr std::string_view kKey = "Software\\Quorrel";

class RegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(home_.valid());
        // The last argument 1 overrides any inherited value; TearDown unsets it so later suites do
        // not write into this test's folder.
        setenv("XDG_CONFIG_HOME", home_.path().c_str(), 1);
    }
    void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }
    std::string HiveText(Root root) { return files::ReadFile(HiveFilePath(root)).value_or(""); }

    files::ScopedTempFolder home_;
};

TEST_F(RegistryTest, WritesAndReadsTextsAndNumbers) {
    // Before any write a missing value reads as nullopt, an empty string or 0, depending on the
    // reader.
    EXPECT_EQ(ReadValue(Root::CurrentUser, kKey, "nc"), std::nullopt);
    EXPECT_EQ(ReadString(Root::CurrentUser, kKey, "nc"), "");
    EXPECT_EQ(ReadDword(Root::CurrentUser, kKey, "zhs"), 0u);

    ASSERT_TRUE(WriteString(Root::CurrentUser, kKey, "nc", "2048"));
    ASSERT_TRUE(WriteDword(Root::CurrentUser, kKey, "zhs", 3));
    // An empty name addresses the key's default value, saved as @ in the hive.
    ASSERT_TRUE(WriteString(Root::CurrentUser, kKey, "", "默认"));
    EXPECT_EQ(ReadString(Root::CurrentUser, kKey, "nc"), "2048");
    EXPECT_EQ(ReadDword(Root::CurrentUser, kKey, "zhs"), 3u);
    EXPECT_EQ(ReadString(Root::CurrentUser, kKey, ""), "默认");
    // Names and key paths compare without regard to case; a type mismatch reads as missing.
    EXPECT_EQ(ReadString(Root::CurrentUser, "software\\QUORREL\\", "NC"), "2048");
    EXPECT_EQ(ReadDword(Root::CurrentUser, kKey, "nc"), 0u);
    EXPECT_EQ(ReadString(Root::CurrentUser, kKey, "zhs"), "");
    // Another hive is another file.
    EXPECT_EQ(ReadValue(Root::LocalMachine, kKey, "nc"), std::nullopt);

    // Replacing a value keeps its first spelling and its place.
    ASSERT_TRUE(WriteDword(Root::CurrentUser, kKey, "NC", 4096));
    // The text opens with a comment line and a blank line; 4096 is 0x1000, saved as the eight hex
    // digits 00001000.
    EXPECT_EQ(HiveText(Root::CurrentUser),
              "# Orvane settings store\n\n[Software\\Quorrel]\n\"nc\"=dword:00001000\n"
              "\"zhs\"=dword:00000003\n@=\"默认\"\n");

    struct stat st;
    ASSERT_EQ(::stat(HiveFilePath(Root::CurrentUser).c_str(), &st), 0);
    // Only the owner may read or write the hive.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(HiveFilePath(Root::CurrentUser), home_.path() + "/orvane/registry/HKEY_CURRENT_USER.reg");
}

TEST_F(RegistryTest, TextsRoundTripEveryByte) {
    // Quotes, backslashes, CR LF, a tab, an embedded NUL (hence the explicit length 6), control
    // bytes, text shaped like a section or a dword line, and the empty string must each come back
    // unchanged.
    const std::string texts[] = {"a\"b\\c",  "line1\r\nline2\ttab", std::string("nul\0in", 6),
                                 "\x01\x7f", "皮肤站 [x] =dword:1", ""};
    for (const auto& text : texts) {
        ASSERT_TRUE(WriteString(Root::CurrentUser, kKey, "v", text));
        EXPECT_EQ(ReadString(Root::CurrentUser, kKey, "v"), text);
    }
    ASSERT_TRUE(WriteString(Root::CurrentUser, kKey, "name with \"quote\"", "x"));
    EXPECT_EQ(ReadString(Root::CurrentUser, kKey, "name with \"quote\""), "x");
}

TEST_F(RegistryTest, DataBytesAsTheRegistryGivesThem) {
    // A string's data ends with a zero byte and a dword's is little-endian, so 0x01020304 gives 04
    // 03 02 01.
    EXPECT_EQ((Value{ValueType::String, "ab", 0}.Data()), (ByteArray{'a', 'b', 0}));
    EXPECT_EQ((Value{ValueType::Dword, "", 0x01020304}.Data()), (ByteArray{4, 3, 2, 1}));
}

TEST_F(RegistryTest, KeysAndDeletion) {
    // Writing a value creates each missing key on its path, which is why the parent keys below
    // exist.
    ASSERT_TRUE(WriteString(Root::ClassesRoot, "orvane\\shell\\open\\command", "", "cmd"));
    ASSERT_TRUE(CreateKey(Root::ClassesRoot, "orvane\\DefaultIcon"));
    EXPECT_TRUE(KeyExists(Root::ClassesRoot, "orvane"));
    EXPECT_TRUE(KeyExists(Root::ClassesRoot, "orvane\\shell"));
    EXPECT_TRUE(KeyExists(Root::ClassesRoot, "Orvane\\DefaultIcon"));
    // Paths match whole parts: "orv" only begins "orvane", and a path below an existing key does
    // not exist.
    EXPECT_FALSE(KeyExists(Root::ClassesRoot, "orv"));
    EXPECT_FALSE(KeyExists(Root::ClassesRoot, "orvane\\shell\\open\\command\\x"));

    EXPECT_TRUE(DeleteValue(Root::ClassesRoot, "orvane\\shell\\open\\command", ""));
    // Deleting a value that isn't there still succeeds, and removing the default value keeps its
    // key.
    EXPECT_TRUE(DeleteValue(Root::ClassesRoot, "orvane\\shell\\open\\command", "missing"));
    EXPECT_EQ(ReadValue(Root::ClassesRoot, "orvane\\shell\\open\\command", ""), std::nullopt);
    EXPECT_TRUE(KeyExists(Root::ClassesRoot, "orvane\\shell\\open\\command"));

    ASSERT_TRUE(WriteString(Root::ClassesRoot, "orvanex", "keep", "1"));
    // The key's subkeys go with it, but "orvanex", which only starts the same way, stays.
    EXPECT_TRUE(DeleteKey(Root::ClassesRoot, "orvane"));
    EXPECT_FALSE(KeyExists(Root::ClassesRoot, "orvane"));
    EXPECT_FALSE(KeyExists(Root::ClassesRoot, "orvane\\DefaultIcon"));
    EXPECT_EQ(ReadString(Root::ClassesRoot, "orvanex", "keep"), "1");
    EXPECT_FALSE(WriteString(Root::ClassesRoot, "", "v", "no key"));
    // A line break in a key's path is refused: it would move the value under "orvanex".
    EXPECT_FALSE(WriteString(Root::ClassesRoot, "orvanex\nx", "other", "2"));
    EXPECT_FALSE(CreateKey(Root::ClassesRoot, "orvanex\rx"));
    EXPECT_EQ(ReadValue(Root::ClassesRoot, "orvanex", "other"), std::nullopt);
}

TEST_F(RegistryTest, DamagedLinesSurviveAWrite) {
    std::string path = HiveFilePath(Root::CurrentUser);
    ASSERT_TRUE(files::CreateFolders(files::ParentFolder(path)));
    // The seeded hive has CR LF endings, a line outside any section, an unterminated string and a
    // comment; the good value still reads and the broken one reads as missing.
    ASSERT_TRUE(files::WriteFileAtomic(path,
                                       "stray line\r\n[Software\\Quorrel]\r\n\"nc\"=\"1024\"\r\n"
                                       "\"bad\"=\"unterminated\r\n# a note\r\n\"hz\"=dword:12\r\n"));
    EXPECT_EQ(ReadString(Root::CurrentUser, kKey, "nc"), "1024");
    EXPECT_EQ(ReadValue(Root::CurrentUser, kKey, "bad"), std::nullopt);
    ASSERT_TRUE(WriteString(Root::CurrentUser, kKey, "jvm", "-Xss1M"));
    // The rewrite uses LF endings, adds the header comment and a blank line before the section,
    // keeps every other line in its order and puts the new value right after "nc".
    EXPECT_EQ(
        HiveText(Root::CurrentUser),
        "# Orvane settings store\nstray line\n\n[Software\\Quorrel]\n\"nc\"=\"1024\"\n\"jvm\"=\"-Xss1M\"\n"
        "\"bad\"=\"unterminated\n# a note\n\"hz\"=dword:12\n");
}

TEST_F(RegistryTest, UnreadableHiveIsNeverReplaced) {
    std::string path = HiveFilePath(Root::CurrentUser);
    // With a folder at the hive's path the write fails and the folder is left in place.
    ASSERT_TRUE(files::CreateFolders(path));  // a folder where the file should be
    EXPECT_FALSE(WriteString(Root::CurrentUser, kKey, "nc", "1"));
    EXPECT_TRUE(files::IsDirectory(path));
    EXPECT_EQ(ReadValue(Root::CurrentUser, kKey, "nc"), std::nullopt);
}

// A save that died before its rename left full copies of the settings beside the hive: the
// store removes them when it opens, but not one young enough to be a save under way, nor
// files that only look alike.
TEST_F(RegistryTest, OpeningRemovesTemporariesAnInterruptedSaveLeft) {
    const std::string hive = HiveFilePath(Root::CurrentUser);
    ASSERT_TRUE(files::CreateFolders(files::ParentFolder(hive)));
    // The stale copy's suffix is twelve hex digits and its time is set an hour back; the young one
    // keeps a fresh time; the other's suffix has another form.
    const std::string stale = hive + ".tmp-0a1b2c3d4e5f";
    const std::string young = hive + ".tmp-zzzzzzzzzzzz";
    const std::string other = hive + ".tmp-keep";
    for (const auto& path : {stale, young, other}) ASSERT_TRUE(files::WriteFileAtomic(path, "[Software]\n"));
    const timeval anHourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
    ASSERT_EQ(utimes(stale.c_str(), anHourAgo), 0);
    ASSERT_EQ(utimes(other.c_str(), anHourAgo), 0);

    // Any read opens the store and so runs the cleanup.
    EXPECT_EQ(ReadString(Root::CurrentUser, kKey, "nc"), "");
    EXPECT_FALSE(files::Exists(stale));
    EXPECT_TRUE(files::Exists(young));
    EXPECT_TRUE(files::Exists(other));
}

}  // namespace
}  // namespace orvane::registry
