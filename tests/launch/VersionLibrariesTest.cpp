/*
 * Exercises the version and library layer on a game folder fixture. It covers following a
 * version's parent chain, the folder path helpers, turning maven coordinates into paths, and
 * library lists built from version jsons with their rules, URLs, checksums and sizes. It also
 * covers the zip reader, unpacking whole archives and a chain's natives, and creating folder
 * paths. Versions used without being written here come from GameFolderTest, which also supplies
 * game_, WriteFile and InGame for placing files under the game folder. Archives are built with
 * MakeZip, and outcomes are read back through the files helpers.
 */
#include <gtest/gtest.h>

#include "GameFolderFixture.h"
#include "ZipMaker.h"
#include "launch/FolderRoutines.h"
#include "launch/LibraryLists.h"
#include "launch/NativeExtraction.h"
#include "launch/VersionChain.h"
#include "launch/ZipReader.h"
#include "platform/config/Endpoints.h"
#include "platform/fs/Files.h"
#include "platform/sysinfo/Arch.h"

namespace orvane {
namespace {

using testing::GameFolderTest;
using testing::MakeZip;

class VersionChainTest : public GameFolderTest {};

// A chain lists the version, then each parent in turn, and stops before a name it already holds.
// cycA and cycB name each other and appear once each. A version naming itself appears alone, and
// so does one with no json.
TEST_F(VersionChainTest, Chains) {
    struct Case {
        std::string version;
        VersionChain chain;
    } cases[] = {
        {"legacy", {"legacy"}},
        {"child", {"child", "modern"}},
        {"cycA", {"cycA", "cycB"}},
        {"self", {"self"}},
        // The escaping parent is named, but nothing is read from outside.
        {"escape", {"escape", "../../outside"}},
        {"absent", {"absent"}},
    };
    for (const auto& c : cases) {
        VersionChain chain;
        // The chain is filled through its out parameter, so each case starts from an empty one.
        GetVersionChain(c.version, chain);
        EXPECT_EQ(chain, c.chain) << c.version;
    }
    // A name that leads out of the versions folder gets no path. Ordinary names give
    // versions/<id>/<id> followed by .json, -natives or .jar.
    EXPECT_EQ(VersionJsonPath("../../outside"), "");
    EXPECT_EQ(VersionJsonPath("modern"), game_ + "/versions/modern/modern.json");
    EXPECT_EQ(NativesFolder("modern"), game_ + "/versions/modern/modern-natives");
    EXPECT_EQ(ClientJarPath("modern"), game_ + "/versions/modern/modern.jar");
}

// The game folder is process-wide state. An empty name falls back to .minecraft under
// ProgramDataFolder(), which also leaves the default in place for later tests.
TEST(GameDirectory, SetAndDefault) {
    SetGameDirectory("/srv/mc");
    EXPECT_EQ(gameDirectory(), "/srv/mc");
    SetGameDirectory("");
    EXPECT_EQ(gameDirectory(), ProgramDataFolder() + "/.minecraft");
}

// Group dots become slashes, followed by artifact and version folders, with artifact-version as
// the file name. With separator 1 a fourth colon part is added after a dash, and a classifier
// argument comes before it. The part after @ becomes the extension, with each further @ turned
// into a dot. A fifth part and an empty fourth are dropped, and missing parts stay empty, as in
// solo.
TEST(MavenNameToPath, Table) {
    struct Case {
        std::string name;
        int separator;
        std::string classifier, path;
    } cases[] = {
        {"org.lwjgl.lwjgl:lwjgl:2.9.4", 0, "", "org/lwjgl/lwjgl/lwjgl/2.9.4/lwjgl-2.9.4.jar"},
        {"org.lwjgl.lwjgl:lwjgl:2.9.4", 0, "natives-linux-64",
         "org/lwjgl/lwjgl/lwjgl/2.9.4/lwjgl-2.9.4-natives-linux-64.jar"},
        {"org.lwjgl:lwjgl:3.3.1:natives-linux", 1, "", "org/lwjgl/lwjgl/3.3.1/lwjgl-3.3.1-natives-linux.jar"},
        {"a.b:c:1.0@zip", 1, "", "a/b/c/1.0/c-1.0.zip"},
        {"a.b:c:1.0:x@tar@gz", 1, "k", "a/b/c/1.0/c-1.0-k-x.tar.gz"},
        {"a.b:c:1.0:", 1, "", "a/b/c/1.0/c-1.0.jar"},
        {"a:b:c:d:e", 1, "", "a/b/c/b-c-d.jar"},
        {"", 0, "", ""},
        {"solo", 1, "", "solo///-.jar"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MavenNameToPath(c.name, c.separator, c.classifier), c.path) << c.name;
}

class LibraryListTest : public GameFolderTest {};

// Maven names in list order, so whole lists compare at once.
std::vector<std::string> Names(const LibraryList& list) {
    std::vector<std::string> names;
    for (const auto& entry : list) names.push_back(entry.mavenName);
    return names;
}

TEST_F(LibraryListTest, LegacyListOnLinux) {
    // The endpoint override is cleared straight after listing, so later tests see the default base
    // again.
    config::SetEndpoint("officialLibrariesBaseUrl", "https://official.example/");
    LibraryList list;
    ListAllLibraries("legacy", list, kListWithClientJar);
    config::ClearEndpoint("officialLibrariesBaseUrl");
    const bool is64 = sysinfo::IsSystem64Bit();
    const std::string arch = is64 ? "64" : "32";
    // The natives entry depends on word size: the path suffix, the checksum's ending and the size
    // (600 against 500) all follow IsSystem64Bit().
    const std::string natives =
        "org/lwjgl/lwjgl/lwjgl-platform/2.9.4/lwjgl-platform-2.9.4-natives-linux-" + arch + ".jar";
    // Expected entries in list order, with the client jar last because kListWithClientJar adds it.
    // An empty sha1 and a size of -1 mean unknown.
    struct Expected {
        std::string name, path, url, sha1;
        std::int64_t size;
    } expected[] = {
        {"org.lwjgl.lwjgl:lwjgl-platform:2.9.4", game_ + "/libraries/" + natives,
         "https://official.example/" + natives, "bbbb0000000000000000000000000000000000" + arch,
         is64 ? 600 : 500},
        {"com.example:plain:1.0", game_ + "/libraries/com/example/plain/1.0/plain-1.0.jar",
         "https://libs.example/com/example/plain/1.0/plain-1.0.jar",
         "aaaa000000000000000000000000000000000001", 1234},
        {"com.example:repo:2.0", game_ + "/libraries/com/example/repo/2.0/repo-2.0.jar",
         "https://repo.example/maven/com/example/repo/2.0/repo-2.0.jar", "", -1},
        {"com.example:nourl:3.0@zip", game_ + "/libraries/com/example/nourl/3.0/nourl-3.0.zip",
         "https://official.example/com/example/nourl/3.0/nourl-3.0.zip", "", -1},
        {"com.example:old-x86:1.0", game_ + "/libraries/com/example/old-x86/1.0/old-x86-1.0.jar",
         "https://official.example/com/example/old-x86/1.0/old-x86-1.0.jar", "", -1},
        {"legacy", game_ + "/versions/legacy/legacy.jar", "https://launcher.example/v1/objects/client.jar",
         "0f275bc1547d01fa5f56ba34bdc87d981ee12daf", 10180113},
    };
    // The x86-only library is listed only on a 32-bit x86 machine.
    const bool x86 = sysinfo::MachineName().size() == 4 && sysinfo::MachineName()[0] == 'i';
    // at walks the list and skips the x86-only entry off x86; ASSERT_LT stops the test before it
    // indexes past a short list.
    std::size_t at = 0;
    for (const auto& e : expected) {
        if (e.name == "com.example:old-x86:1.0" && !x86) continue;
        ASSERT_LT(at, list.size());
        const LibraryEntry& entry = list[at++];
        EXPECT_EQ(entry.mavenName, e.name);
        EXPECT_EQ(entry.localPath, e.path);
        EXPECT_EQ(entry.url, e.url);
        EXPECT_EQ(entry.sha1, e.sha1) << e.name;
        EXPECT_EQ(entry.size, e.size) << e.name;
    }
    // Every listed entry was matched, so the list holds nothing beyond the expected ones.
    EXPECT_EQ(at, list.size());
}

TEST_F(LibraryListTest, ModernAndChildOnLinux) {
    LibraryList list;
    // The list covers the chain child, modern; without kListWithClientJar no jar is added.
    ListAllLibraries("child", list);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"com.example:loader:0.1", "org.lwjgl:lwjgl:3.3.1",
                                                     "org.lwjgl:lwjgl:3.3.1:natives-linux"}));
    EXPECT_EQ(list[0].url, "https://maven.example/com/example/loader/0.1/loader-0.1.jar");
    EXPECT_EQ(list[2].localPath, game_ + "/libraries/org/lwjgl/lwjgl/3.3.1/lwjgl-3.3.1-natives-linux.jar");
    EXPECT_EQ(list[2].sha1, "eeee000000000000000000000000000000000000");
    EXPECT_EQ(list[2].size, 800);

    LibraryList withClient;
    ListAllLibraries("child", withClient, kListWithClientJar);
    ASSERT_EQ(withClient.size(), 4u);
    // child has no jar of its own, so the appended client jar is the root version's.
    EXPECT_EQ(withClient.back().localPath, game_ + "/versions/modern/modern.jar");  // the root's jar

    // With one library's file present, the existing and missing lists split the three entries 1
    // and 2, and each call returns its count.
    WriteFile("libraries/org/lwjgl/lwjgl/3.3.1/lwjgl-3.3.1.jar", "jar");
    LibraryList existing, missing;
    EXPECT_EQ(ListExistingLibraries("child", existing), 1);
    EXPECT_EQ(existing[0].mavenName, "org.lwjgl:lwjgl:3.3.1");
    EXPECT_EQ(ListMissingLibraries("child", missing), 2);
    EXPECT_EQ(Names(missing),
              (std::vector<std::string>{"com.example:loader:0.1", "org.lwjgl:lwjgl:3.3.1:natives-linux"}));
}

// Sizes from a downloaded json that no file can have read as unknown.
TEST_F(LibraryListTest, SizesNoFileCanHave) {
    // Only a whole number from 0 within the int64 range counts. 9.3e18 is just past
    // 9,223,372,036,854,775,807, and a quoted number is a string, not a size.
    struct Case {
        std::string size;
        std::int64_t read;
    } cases[] = {{"1234", 1234}, {"0", 0},   {"1e30", -1},   {"1e999", -1},
                 {"-1e999", -1}, {"-4", -1}, {"9.3e18", -1}, {"\"77\"", -1}};
    for (const auto& c : cases) {
        WriteFile("versions/sized/sized.json",
                  R"({"libraries":[{"name":"a:b:1","downloads":{"artifact":{"size":)" + c.size + "}}}]}");
        LibraryList list;
        ListLibraries("sized", list);
        ASSERT_EQ(list.size(), 1u) << c.size;
        EXPECT_EQ(list[0].size, c.read) << c.size;
    }
}

// A kernel-release pattern from a downloaded json is matched with limits: one the matcher
// cannot take (too deep, or one that would backtrack without end) matches nothing.
TEST_F(LibraryListTest, KernelReleasePatterns) {
    // Once the json escape is read, the first pattern is ^\d, which is expected to match this
    // machine's kernel release.
    struct Case {
        std::string pattern;
        bool listed;
    } cases[] = {
        {R"(^\\d)", true},
        {"^nomatch$", false},
        {std::string(100000, '(') + "a" + std::string(100000, ')'), false},
        {"(.*)*(.*)*(.*)*(.*)*(.*)*(.*)*(.*)*$x", false},
    };
    for (const auto& c : cases) {
        WriteFile(
            "versions/ruled/ruled.json",
            R"({"libraries":[{"name":"a:b:1","rules":[{"action":"allow","os":{"name":"linux","version":")" +
                c.pattern + R"("}}]}]})");
        LibraryList list;
        ListLibraries("ruled", list);
        // Failure messages show only the first 40 characters of the huge patterns.
        EXPECT_EQ(list.size(), c.listed ? 1u : 0u) << c.pattern.substr(0, 40);
    }
}

class ZipTest : public GameFolderTest {};

// Close succeeds on a reader that never opened, and a missing archive fails to open. After Open
// the first entry is current. ReadEntry reads 8192 bytes by default, then the remaining 20000 -
// 8192 = 11808 with a cap of 100000, then 0 at the end. NextEntry past the last entry fails and
// leaves that entry current, which the copy still shows.
TEST_F(ZipTest, ReaderOperations) {
    const std::string archive = InGame("a.zip");
    ASSERT_TRUE(MakeZip(archive, {{"one.txt", "first"}, {"dir/two.txt", std::string(20000, 'x')}}));
    ZipReader zip;
    EXPECT_TRUE(zip.Close());
    EXPECT_FALSE(zip.Open(InGame("missing.zip")));
    ASSERT_TRUE(zip.Open(archive));
    int count = 0;
    EXPECT_TRUE(zip.EntryCount(count));
    EXPECT_EQ(count, 2);
    std::string name;
    EXPECT_TRUE(zip.EntryName(name));
    EXPECT_EQ(name, "one.txt");
    ASSERT_TRUE(zip.NextEntry());
    ASSERT_TRUE(zip.OpenEntry());
    ByteArray bytes;
    EXPECT_EQ(zip.ReadEntry(bytes), 8192);
    EXPECT_EQ(zip.ReadEntry(bytes, 100000), 20000 - 8192);
    EXPECT_EQ(zip.ReadEntry(bytes), 0);
    EXPECT_TRUE(zip.CloseEntry());
    EXPECT_FALSE(zip.NextEntry());
    // CopyInstance gives a reader that stays usable after the original is closed, and it extracts
    // into folders that do not exist yet.
    ZipReader copy = zip.CopyInstance();
    EXPECT_TRUE(zip.Close());
    EXPECT_TRUE(copy.EntryName(name));  // the copy keeps the archive open
    EXPECT_EQ(name, "dir/two.txt");
    EXPECT_TRUE(copy.ExtractEntry(InGame("out/deep/two.txt")));
    EXPECT_EQ(files::FileSize(InGame("out/deep/two.txt")), 20000u);
    EXPECT_TRUE(copy.Close());
}

// An entry whose bytes don't match its declared size or CRC is never written: the file that
// was there stays. (A short entry ends before the library reaches its CRC check.)
TEST_F(ZipTest, ADamagedEntryReplacesNoFile) {
    // Each round writes a fresh archive and restores the old target, so every check rests on that
    // round alone. The last archive is sound, and its entry does replace the file.
    const std::string archive = InGame("damaged.zip");
    const std::string data = "the entry's real bytes";
    struct Case {
        std::optional<uLong> crc;
        std::optional<ZPOS64_T> size;
    } cases[] = {
        {0x12345678, std::nullopt},  // wrong CRC
        {std::nullopt, 100},         // declares more than it holds
        {0x12345678, 100},           // both
        {std::nullopt, 5},           // declares less
    };
    const std::string target = InGame("out/kept.txt");
    for (const auto& c : cases) {
        // false keeps the entry a regular file; the optional CRC and size are what the directory
        // will declare.
        ASSERT_TRUE(MakeZip(archive, {{"kept.txt", data, false, c.crc, c.size}}));
        ASSERT_TRUE(files::CreateFolders(InGame("out")));
        ASSERT_TRUE(files::WriteFileAtomic(target, "old"));
        ZipReader zip;
        ASSERT_TRUE(zip.Open(archive));
        EXPECT_FALSE(zip.ExtractEntry(target)) << c.size.value_or(0);
        EXPECT_EQ(files::ReadFile(target), "old") << c.size.value_or(0);
    }
    ASSERT_TRUE(MakeZip(archive, {{"kept.txt", data}}));
    ZipReader zip;
    ASSERT_TRUE(zip.Open(archive));
    EXPECT_TRUE(zip.ExtractEntry(target));
    EXPECT_EQ(files::ReadFile(target), data);
}

// The archive mixes normal entries with names that lead outside the target (../, an absolute path,
// a/../.., backslash steps). It also holds a symlink entry and entries under through, which is a
// link to a folder outside.
TEST_F(ZipTest, UnzipAllRefusesEscapes) {
    const std::string archive = InGame("natives.jar");
    ASSERT_TRUE(MakeZip(archive, {{"liblwjgl.so", "elf"},
                                  {"META-INF/MANIFEST.MF", "m"},
                                  {"empty/", ""},
                                  {"../escape.so", "bad"},
                                  {"/tmp/orvane-absolute.so", "bad"},
                                  {"a/../../escape2.so", "bad"},
                                  {"win\\..\\..\\escape3.so", "bad"},
                                  {"link.so", "/etc/passwd", true},
                                  {"through/evil.so", "bad"},
                                  {"through/deep/evil.so", "bad"}}));
    const std::string target = InGame("target");
    ASSERT_TRUE(files::CreateFolders(target));
    ASSERT_TRUE(files::CreateFolders(InGame("elsewhere")));
    // target/through links to elsewhere, so following through/evil.so would land outside target.
    ASSERT_EQ(::symlink(InGame("elsewhere").c_str(), (target + "/through").c_str()), 0);
    UnzipAll(archive, target);
    EXPECT_TRUE(files::IsRegularFile(target + "/liblwjgl.so"));
    EXPECT_TRUE(files::IsRegularFile(target + "/META-INF/MANIFEST.MF"));
    EXPECT_TRUE(files::IsDirectory(target + "/empty"));
    EXPECT_FALSE(files::Exists(InGame("escape.so")));
    EXPECT_FALSE(files::Exists(InGame("escape2.so")));
    EXPECT_FALSE(files::Exists(game_ + "/../escape3.so"));
    EXPECT_FALSE(files::Exists("/tmp/orvane-absolute.so"));
    // The symlink entry is not written at all, neither as a link nor as a file holding its target.
    EXPECT_FALSE(files::Exists(target + "/link.so"));
    EXPECT_FALSE(files::Exists(InGame("elsewhere/evil.so")));
    EXPECT_FALSE(files::Exists(InGame("elsewhere/deep")));  // not even a folder is made through the link
    EXPECT_FALSE(files::Exists(target + "/tmp/orvane-absolute.so"));

    // Without a folder the archive's own folder is used; an identical file is left as it is.
    struct stat before {};
    // The inode number is compared because a file put in place by rename would carry a new one.
    ASSERT_EQ(::stat((target + "/liblwjgl.so").c_str(), &before), 0);
    UnzipAll(archive, target);
    struct stat after {};
    ASSERT_EQ(::stat((target + "/liblwjgl.so").c_str(), &after), 0);
    EXPECT_EQ(before.st_ino, after.st_ino);
    // With no folder given, the files land beside the archive, in the game folder.
    UnzipAll(archive);
    EXPECT_TRUE(files::IsRegularFile(InGame("liblwjgl.so")));
    UnzipAll(archive, InGame("new/target"));  // a folder not there yet is made
    EXPECT_TRUE(files::IsRegularFile(InGame("new/target/META-INF/MANIFEST.MF")));
}

// kid inherits from legacy and adds a Linux natives jar and a Windows-only one. The natives of
// every chain member go into kid's own natives folder and keep the folder paths from inside the
// jar. The rule keeps the Windows jar out.
TEST_F(ZipTest, ExtractNativesOfChain) {
    const std::string arch = sysinfo::IsSystem64Bit() ? "64" : "32";
    WriteFile(
        "versions/kid/kid.json",
        R"({"id":"kid","inheritsFrom":"legacy","libraries":[)"
        R"({"name":"org.lwjgl:lwjgl:3.3.1:natives-linux"},)"
        R"({"name":"org.lwjgl:lwjgl:3.3.1:natives-windows","rules":[{"action":"allow","os":{"name":"windows"}}]}]})");
    ASSERT_TRUE(
        MakeZip(InGame("libraries/org/lwjgl/lwjgl/lwjgl-platform/2.9.4/lwjgl-platform-2.9.4-natives-linux-" +
                       arch + ".jar"),
                {{"liblwjgl.so", "lwjgl2"}}));
    ASSERT_TRUE(MakeZip(InGame("libraries/org/lwjgl/lwjgl/3.3.1/lwjgl-3.3.1-natives-linux.jar"),
                        {{"linux/x64/org/lwjgl/liblwjgl3.so", "lwjgl3"}}));
    ASSERT_TRUE(MakeZip(InGame("libraries/org/lwjgl/lwjgl/3.3.1/lwjgl-3.3.1-natives-windows.jar"),
                        {{"lwjgl.dll", "w"}}));
    ExtractNatives("kid");
    const std::string natives = InGame("versions/kid/kid-natives");
    EXPECT_EQ(files::ReadFile(natives + "/liblwjgl.so"),
              "lwjgl2");  // the parent's natives land in the child's folder
    EXPECT_EQ(files::ReadFile(natives + "/linux/x64/org/lwjgl/liblwjgl3.so"), "lwjgl3");
    EXPECT_FALSE(files::Exists(natives + "/lwjgl.dll"));
}

// ParentFolder keeps the trailing slash, goes one level up for a path ending in a slash, and gives
// "" for a bare name.
TEST(FolderPaths, ParentFolderAndCreateFolderPath) {
    EXPECT_EQ(ParentFolder("/a/b/c.jar"), "/a/b/");
    EXPECT_EQ(ParentFolder("/a/b/"), "/a/");
    EXPECT_EQ(ParentFolder("name"), "");

    files::ScopedTempFolder temp("orvane-folders");
    std::string existing = temp.path();
    // CreateFolderPath returns 0 when the folder was there, 1 when it made it and -1 on failure,
    // and rewrites its argument to end in a slash.
    EXPECT_EQ(CreateFolderPath(existing), 0);
    EXPECT_EQ(existing, temp.path() + "/");
    std::string fresh = temp.path() + "/x/y/z/";
    EXPECT_EQ(CreateFolderPath(fresh), 1);
    EXPECT_EQ(fresh, temp.path() + "/x/y/z/");
    EXPECT_TRUE(files::IsDirectory(temp.path() + "/x/y/z"));
    std::string root = "/";  // the root exists: it was not made here (a caller may remove what was)
    EXPECT_EQ(CreateFolderPath(root), 0);
    EXPECT_EQ(root, "/");
    std::string blank = "   ";
    EXPECT_EQ(CreateFolderPath(blank), -1);
    // A folder that cannot be made: the folders this call made are removed again, and nothing
    // that was there before (here a file in the way) is touched.
    std::string tooLong = temp.path() + "/made/" + std::string(300, 'n');
    // The 300-character last name is beyond the usual 255-byte limit for one name, so this step
    // fails.
    EXPECT_EQ(CreateFolderPath(tooLong), -1);
    EXPECT_FALSE(files::Exists(temp.path() + "/made"));
    ASSERT_TRUE(files::WriteFileAtomic(temp.path() + "/file", "f"));
    std::string underFile = temp.path() + "/file/sub";
    EXPECT_EQ(CreateFolderPath(underFile), -1);
    EXPECT_TRUE(files::IsRegularFile(temp.path() + "/file"));

    const std::string program = files::JoinPath(temp.path(), "prog");
    ASSERT_TRUE(files::CreateFolders(program));
    // A bare name is resolved under the folder in ORVANE_PROGRAM_DIR; the variable is removed
    // afterwards so later tests do not see it.
    setenv("ORVANE_PROGRAM_DIR", program.c_str(), 1);
    std::string bare = "LogFolder";
    EXPECT_EQ(CreateFolderPath(bare), 1);
    EXPECT_EQ(bare, program + "/LogFolder/");
    unsetenv("ORVANE_PROGRAM_DIR");
}

}  // namespace
}  // namespace orvane
