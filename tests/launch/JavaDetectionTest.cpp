/*
 * Tests how Java runtimes are found and described, and the registry helpers read along the way.
 * The JavaTree fixture builds a tree of fake runtimes, each a bin/java shell script with an
 * optional release file. The tests aim XDG_CONFIG_HOME, PATH and JAVA_HOME at it through ScopedEnv
 * for their own length. Other tests cover version comparison, registry path splitting and reads,
 * and, when a real java is on PATH, the system's own runtime.
 */
#include "launch/JavaDetection.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "launch/RegistryReads.h"
#include "launch/ScopedEnv.h"
#include "platform/fs/Files.h"
#include "platform/registry/Registry.h"

namespace orvane {

// Equality and PrintTo let EXPECT_EQ compare JavaInstallation values and print them when a check
// fails.
bool operator==(const JavaInstallation& a, const JavaInstallation& b) {
    return a.version == b.version && a.javawPath == b.javawPath && a.bits == b.bits;
}
void PrintTo(const JavaInstallation& java, std::ostream* out) {
    *out << "{" << java.version << ", " << java.javawPath << ", " << java.bits << "}";
}

namespace {

namespace stdfs = std::filesystem;
using namespace std::string_literals;

using testing::ScopedEnv;

// A tree of runtimes: jvm/ holds four good ones, a link to one of them, a hidden one, an empty
// folder, one whose java cannot run and one without java; opt/ holds one more; bin/java links
// through jvm/current into jdk-21.
class JavaTree : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.valid());
        // canonical resolves any link in the temporary path, so every path built from root_ is in
        // resolved form.
        root_ = stdfs::canonical(temp_.path()).string();
        Runtime("jvm/jdk-21", "JAVA_VERSION=\"21.0.2\"\nOS_ARCH=\"x86_64\"\n");
        Runtime("jvm/jre-8", "IMPLEMENTOR=\"x\"\nJAVA_VERSION=\"1.8.0_392\"\nOS_ARCH=\"amd64\"\n");
        // Only the text before a zero byte counts.
        Runtime("jvm/jre-8-x86", "JAVA_VERSION=\"1.8.0_51\"\nOS_ARCH=\"i586\"\n\0OS_ARCH=\"amd64\""s);
        Runtime("jvm/zulu-norelease", std::nullopt);
        Runtime("jvm/.hidden", "JAVA_VERSION=\"9\"\nOS_ARCH=\"amd64\"\n");
        Runtime("opt/graal", "JAVA_VERSION=\"23\"\nOS_ARCH=\"aarch64\"\n");
        Runtime("jvm/noexec", "JAVA_VERSION=\"1\"\n", 0644);
        ASSERT_TRUE(files::CreateFolders(Path("jvm/empty")));
        ASSERT_TRUE(files::CreateFolders(Path("jvm/nojava")));
        ASSERT_TRUE(files::WriteFileAtomic(Path("jvm/nojava/release"), "OS_ARCH=\"amd64\"\n"));
        // jvm/current is a second way into jdk-21, and the list shows that runtime only once.
        stdfs::create_directory_symlink("jdk-21", Path("jvm/current"));
        ASSERT_TRUE(files::CreateFolders(Path("bin")));
        stdfs::create_symlink("../jvm/current/bin/java", Path("bin/java"));
        ASSERT_TRUE(files::CreateFolders(Path("other")));
        // A java on PATH that cannot run and is not a program.
        ASSERT_TRUE(files::WriteFileAtomic(Path("other/java"), "not a program", 0644));
        ASSERT_TRUE(files::CreateFolders(Path("config")));
    }

    std::string Path(const std::string& relative) const { return root_ + "/" + relative; }
    std::string Java(const std::string& runtime) const { return Path(runtime) + "/bin/java"; }

    // mode sets the script's permission bits, so 0644 makes a java that cannot run. release, when
    // given, is written beside bin/ as the runtime's release file.
    void Runtime(const std::string& relative, std::optional<std::string> release, unsigned mode = 0755) {
        ASSERT_TRUE(files::CreateFolders(Path(relative + "/bin")));
        ASSERT_TRUE(files::WriteFileAtomic(Java(relative), "#!/bin/sh\nexit 0\n", mode));
        if (release) {
            ASSERT_TRUE(files::WriteFileAtomic(Path(relative + "/release"), *release));
        }
    }

    files::ScopedTempFolder temp_;
    std::string root_;
};

TEST_F(JavaTree, ListsEveryRuntimeBesideTheHomesOnceAndSorted) {
    ScopedEnv config("XDG_CONFIG_HOME", Path("config"));
    // other comes first on PATH, and an empty element sits between it and bin.
    ScopedEnv path("PATH", Path("other") + "::" + Path("bin"));
    // The trailing slash on JAVA_HOME still finds opt/graal.
    ScopedEnv home("JAVA_HOME", Path("opt/graal") + "/");

    std::vector<JavaInstallation> list{{"kept", "kept", ""}};
    // Entries are appended after kept, and 0 is the success answer. Bits come from OS_ARCH:
    // x86_64, amd64 and aarch64 give 64, while i586 gives 32. .hidden, noexec, empty, nojava and
    // current are all left out.
    EXPECT_EQ(LauncherUtils::FindJava(list), 0);
    std::vector<JavaInstallation> expected{
        {"kept", "kept", ""},
        {"21.0.2", Java("jvm/jdk-21"), "64"},
        {"1.8.0_392", Java("jvm/jre-8"), "64"},
        {"1.8.0_51", Java("jvm/jre-8-x86"), "32"},
        // No release file: the bits of the runtime before it are kept.
        {"", Java("jvm/zulu-norelease"), "32"},
        {"23", Java("opt/graal"), "64"},
    };
    EXPECT_EQ(list, expected);

    std::vector<std::string> onPath{"old"};
    // Unlike FindJava, this replaces the old entry. other/java is passed over as not runnable, and
    // bin/java is reported as it appears on PATH, not resolved.
    EXPECT_EQ(LauncherUtils::FindJavaOnPath(onPath), 1);
    EXPECT_EQ(onPath, std::vector<std::string>{Path("bin/java")});
}

TEST_F(JavaTree, NoHomeAnswersMinusOneAndTheRegisteredHomeCounts) {
    ScopedEnv config("XDG_CONFIG_HOME", Path("config"));
    ScopedEnv path("PATH", Path("other"));
    ScopedEnv home("JAVA_HOME", "  ");
    std::vector<JavaInstallation> list;
    // A JAVA_HOME of only blanks counts as no home at all, so the answer is -1 and nothing is
    // added.
    EXPECT_EQ(LauncherUtils::FindJava(list), -1);
    EXPECT_TRUE(list.empty());

    const std::string key = "SOFTWARE\\JavaSoft\\Java Runtime Environment";
    ASSERT_TRUE(registry::WriteString(registry::Root::LocalMachine, key, "CurrentVersion", "1.8"));
    ASSERT_TRUE(registry::WriteString(registry::Root::LocalMachine, key + "\\1.8", "JavaHome", Path("gone")));
    EXPECT_EQ(LauncherUtils::FindJava(list), 0);  // registered, but not a folder
    EXPECT_TRUE(list.empty());

    // Once the registered home is a runtime folder, it is listed, with 0 as the answer.
    ASSERT_TRUE(
        registry::WriteString(registry::Root::LocalMachine, key + "\\1.8", "JavaHome", Path("opt/graal")));
    EXPECT_EQ(LauncherUtils::FindJava(list), 0);
    EXPECT_EQ(list, (std::vector<JavaInstallation>{{"23", Java("opt/graal"), "64"}}));
}

TEST_F(JavaTree, BitsOfOneRuntime) {
    EXPECT_EQ(LauncherUtils::JavaBits(Java("jvm/jdk-21")), "64");
    EXPECT_EQ(LauncherUtils::JavaBits(Java("jvm/jre-8-x86")), "32");
    // Bits come back as text, and as -1 when there is no release file or no runtime.
    EXPECT_EQ(LauncherUtils::JavaBits(Java("jvm/zulu-norelease")), "-1");
    EXPECT_EQ(LauncherUtils::JavaBits(Java("jvm/missing")), "-1");
}

TEST(JavaDetection, FindsTheSystemJava) {
    ScopedEnv home("JAVA_HOME", std::nullopt);
    std::vector<std::string> onPath;
    if (LauncherUtils::FindJavaOnPath(onPath) == 0) GTEST_SKIP() << "no java on PATH";
    // The list holds the runtime's resolved path, so the PATH entry is resolved before the search.
    std::string real = stdfs::canonical(onPath.front()).string();
    std::vector<JavaInstallation> list;
    ASSERT_EQ(LauncherUtils::FindJava(list), 0);
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& java) { return java.javawPath == real; });
    ASSERT_NE(it, list.end()) << real;
    EXPECT_FALSE(it->version.empty());
    // Bits are only checked in a 64-bit build.
    if (sizeof(void*) == 8) {
        EXPECT_EQ(it->bits, "64");
    }
}

TEST(JavaDetection, IsNewerVersion) {
    // Parts compare as numbers, so 1.10 beats 1.8 and 10.0 beats 2.0. When no part is smaller, any
    // other difference counts as newer: 1.2 and 1.2.1 are each newer than the other, as are 1.02
    // and 1.2. Text that is not a number loses to 1, and a leading blank makes no difference.
    struct Case {
        const char* current;
        const char* candidate;
        bool newer;
    } cases[] = {
        {"1.8", "1.8", false},     {"1.8", "1.10", true}, {"1.10", "1.8", false}, {"1.2.1", "1.2", true},
        {"1.2", "1.2.1", true},    {"1.02", "1.2", true}, {"1.2", "1.02", true},  {"2.0", "10.0", true},
        {"1.0.9", "1.0.10", true}, {"abc", "1", true},    {"1", "abc", false},    {"3.5", " 3.6", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LauncherUtils::IsNewerVersion(c.current, c.candidate), c.newer)
            << c.current << " / " << c.candidate;
    }
}

TEST(RegistryReads, SplitPathAndRootCodes) {
    // The value name after the last backslash is returned and cut from key. A trailing backslash
    // leaves key whole, gives an empty value and sets keyOnly to 1. With no backslash, nothing is
    // returned and keyOnly stays 0. keyOnly of 1 going in keeps the whole path as key.
    struct Case {
        const char* path;
        int keyOnlyIn;
        const char* key;
        const char* value;
        int keyOnlyOut;
    } cases[] = {
        {"SOFTWARE\\JavaSoft\\CurrentVersion", 0, "SOFTWARE\\JavaSoft", "CurrentVersion", 0},
        {"SOFTWARE\\JavaSoft\\", 0, "SOFTWARE\\JavaSoft\\", "", 1},
        {"Software", 0, "Software", "", 0},
        {"SOFTWARE\\JavaSoft\\x", 1, "SOFTWARE\\JavaSoft\\x", "", 1},
    };
    for (const auto& c : cases) {
        std::string key = c.path;
        int keyOnly = c.keyOnlyIn;
        EXPECT_EQ(SplitRegistryPath(key, keyOnly), c.value) << c.path;
        EXPECT_EQ(key, c.key);
        EXPECT_EQ(keyOnly, c.keyOnlyOut);
    }
    EXPECT_EQ(RegistryRootHandle(4), registry::Root::LocalMachine);
    EXPECT_EQ(RegistryRootHandle(1), registry::Root::ClassesRoot);
    EXPECT_EQ(RegistryRootHandle(0), std::nullopt);
    EXPECT_EQ(RegistryRootHandle(6), std::nullopt);
}

TEST(RegistryReads, ReadsTextAndBytes) {
    files::ScopedTempFolder config;
    ScopedEnv env("XDG_CONFIG_HOME", config.path());
    ASSERT_TRUE(registry::WriteString(registry::Root::CurrentUser, "Software\\Quorrel", "nc", "2048"));
    ASSERT_TRUE(registry::WriteString(registry::Root::CurrentUser, "Software\\Quorrel", "", "default"));
    ASSERT_TRUE(registry::WriteDword(registry::Root::CurrentUser, "Software\\Quorrel", "zhs", 0x41));
    // Root code 3 reads what was written under CurrentUser. Text bytes keep their ending zero. The
    // DWORD 0x41 reads as the text A and as four little-endian bytes. A trailing backslash reads
    // the unnamed value.
    EXPECT_EQ(ReadRegistryText64(3, "Software\\Quorrel\\nc"), "2048");
    EXPECT_EQ(ReadRegistryBytes64(3, "Software\\Quorrel\\nc"), (ByteArray{'2', '0', '4', '8', 0}));
    EXPECT_EQ(ReadRegistryText64(3, "Software\\Quorrel\\"), "default");
    EXPECT_EQ(ReadRegistryText64(3, "Software\\Quorrel\\zhs"), "A");
    EXPECT_EQ(ReadRegistryBytes64(3, "Software\\Quorrel\\zhs"), (ByteArray{0x41, 0, 0, 0}));
    EXPECT_EQ(ReadRegistryText64(3, "Software\\Quorrel\\missing"), "");
    // Another root code, an unknown code and a missing value all give empty text.
    EXPECT_EQ(ReadRegistryText64(4, "Software\\Quorrel\\nc"), "");
    EXPECT_EQ(ReadRegistryText64(9, "Software\\Quorrel\\nc"), "");
}

}  // namespace
}  // namespace orvane
