/*
 * Checks how the launcher reads the versions folder: listing installed versions, following
 * inheritsFrom to a root, judging whether a version and its parent can be launched, and writing
 * the module log. For each test, the GameFolder fixture points the global game directory at a
 * .minecraft folder inside a fresh temporary folder. Every test then lays out only the files it
 * needs through Write and Version. ModuleLogTimeText is tested without a folder.
 */
#include <gtest/gtest.h>

#include "launch/LauncherUtils.h"
#include "launch/ModuleLog.h"
#include "launch/VersionChain.h"
#include "platform/fs/Files.h"

namespace orvane {
namespace {

class GameFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.valid());
        SetGameDirectory(Game(""));
    }
    void TearDown() override { SetGameDirectory(); }
    std::string Game(const std::string& relative) const {
        return files::JoinPath(temp_.path(), ".minecraft", relative);
    }
    // An ASSERT that fails inside this void helper only returns from the helper, so the test goes
    // on and reports later mismatches too.
    void Write(const std::string& relative, const std::string& data) {
        ASSERT_TRUE(files::CreateFolders(files::ParentFolder(Game(relative))));
        ASSERT_TRUE(files::WriteFileAtomic(Game(relative), data));
    }
    // Lays out versions/<id>/<id>.json and, unless withJar is false, an <id>.jar beside it that
    // holds only the text PK.
    void Version(const std::string& id, const std::string& json, bool withJar = true) {
        Write("versions/" + id + "/" + id + ".json", json);
        if (withJar) Write("versions/" + id + "/" + id + ".jar", "PK");
    }

    files::ScopedTempFolder temp_{"orvane-game"};
};

TEST_F(GameFolder, ListsInstalledVersionsSorted) {
    std::vector<std::string> names{"kept"};
    EXPECT_EQ(LauncherUtils::ListInstalledVersions(names), 0);  // no versions folder

    Version("zeta", "{}");
    Version("1.12.2", "{}");
    Write("versions/alpha/whatever.txt", "");  // listed whatever it holds
    Write("versions/.fabric/x.json", "{}");
    Write("versions/notes.txt", "a file, not a version");
    ASSERT_TRUE(files::CreateFolders(Game("versions/test")));

    // Only folders count, and .fabric is passed over for its leading dot. Without the second
    // argument the empty folder test is left out too, so three names follow kept, in byte order:
    // 1.12.2 sorts before alpha.
    EXPECT_EQ(LauncherUtils::ListInstalledVersions(names), 3);
    EXPECT_EQ(names, (std::vector<std::string>{"kept", "1.12.2", "alpha", "zeta"}));
    names.clear();
    // The list is not cleared between calls: two calls add the same four names twice, and each
    // call answers only the four it added.
    EXPECT_EQ(LauncherUtils::ListInstalledVersions(names, true), 4);
    EXPECT_EQ(LauncherUtils::ListInstalledVersions(names, true), 4);
    EXPECT_EQ(names, (std::vector<std::string>{"1.12.2", "alpha", "test", "zeta", "1.12.2", "alpha", "test",
                                               "zeta"}));
}

TEST_F(GameFolder, RootVersion) {
    Version("grand", "{\"id\":\"grand\"}");
    Version("parent", "{\"inheritsFrom\":\"grand\"}");
    Version("child", "{\"inheritsFrom\":\"parent\"}");
    // Follows child to parent to grand. A version with no inheritsFrom, or with no json at all, is
    // its own root.
    EXPECT_EQ(LauncherUtils::RootVersion("child"), "grand");
    EXPECT_EQ(LauncherUtils::RootVersion("grand"), "grand");
    EXPECT_EQ(LauncherUtils::RootVersion("missing"), "missing");
}

TEST_F(GameFolder, VersionInfo) {
    Version("1.20.1", "{\"id\":\"1.20.1\"}");
    Version("fabric", "{\"inheritsFrom\":\"1.20.1\"}");
    Version("broken", "{\"inheritsFrom\":");
    struct Case {
        const char* version;
        bool standsAlone;
        const char* root;
    } cases[] = {
        {"1.20.1", true, "1.20.1"},
        {"fabric", false, "1.20.1"},
        {"broken", true, "broken"},
        {"none", true, "none"},
    };
    for (const auto& c : cases) {
        // Both outputs start at values the call must change, so each case shows they are written.
        // This holds even for the truncated broken json and the absent none, which both stand
        // alone with themselves as root.
        bool standsAlone = !c.standsAlone;
        std::string root = "old";
        LauncherUtils::VersionInfo(c.version, standsAlone, root);
        EXPECT_EQ(standsAlone, c.standsAlone) << c.version;
        EXPECT_EQ(root, c.root) << c.version;
    }
}

TEST_F(GameFolder, DependencyMessages) {
    Version("base", "{\"id\":\"base\"}");
    Version("jarless", "{}", false);
    Version("patched", "{\"root\":true}");
    Version("rootText", "{\"root\":\"true\",\"inheritsFrom\":\"base\"}");
    Version("inheriting", "{\"inheritsFrom\":\"base\"}");
    Version("unparsable", "{\"id\":");
    Version("blank", " \n");
    Version("ok", "{\"inheritsFrom\":\"base\"}");
    Version("noParent", "{\"inheritsFrom\":\"1.7.10\"}");
    Version("parentNoJar", "{\"inheritsFrom\":\"jarless\"}");
    Version("parentPatched", "{\"inheritsFrom\":\"patched\"}");
    Version("grandchild", "{\"inheritsFrom\":\"inheriting\"}");
    Version("parentUnparsable", "{\"inheritsFrom\":\"unparsable\"}");
    // A parent id that climbs out of versions/ gets the not-installed message, like 1.7.10, with
    // the id written into it.
    Version("escape", "{\"inheritsFrom\":\"../../x\"}");
    ASSERT_TRUE(files::CreateFolders(Game("versions/empty")));
    Write("versions/nojson/readme.txt", "x");
    // Each case starts message at untouched. Usable versions leave it as it is, and every refusal
    // writes its own text, so the table pins which check fires for each layout.
    struct Case {
        const char* version;
        bool usable;
        const char* message;
    } cases[] = {
        {"base", true, "untouched"},
        {"ok", true, "untouched"},
        {"rootText", true, "untouched"},  // only the boolean true marks the patched form
        {"parentUnparsable", true, "untouched"},
        {"empty", false, "版本为空"},
        {"nojson", false, "Json不存在"},
        {"missing", false, "Json不存在"},
        {"unparsable", false, "Json解析错误"},
        {"blank", false, "Json解析错误"},
        {"patched", false, "Json错误"},
        {"parentPatched", false, "Json错误"},
        {"noParent", false, "Forge依赖版本1.7.10不存在"},
        {"escape", false, "Forge依赖版本../../x不存在"},
        {"parentNoJar", false, "Forge依赖缺失"},
        {"grandchild", false, "Forge依赖逻辑错误"},
    };
    for (const auto& c : cases) {
        std::string message = "untouched";
        EXPECT_EQ(LauncherUtils::CheckVersionDependencies(c.version, message), c.usable) << c.version;
        EXPECT_EQ(message, c.message) << c.version;
    }
}

TEST_F(GameFolder, ModuleLogPutsTheNewestLineFirst) {
    std::string log = Game("logs/module.log");
    ASSERT_TRUE(files::CreateFolders(files::ParentFolder(log)));
    // Each new line goes before the existing text and ends with CRLF, so b comes out above a.
    LauncherUtils::AppendModuleLog("a", log);
    LauncherUtils::AppendModuleLog("b", log);
    EXPECT_EQ(files::ReadFile(log), "b\r\na\r\n");
    // Blanks at both ends, the escaped bytes among them, are trimmed and the inner CRLFs dropped,
    // so this call adds oneline. The next call holds only blanks and adds an empty line on top.
    LauncherUtils::AppendModuleLog(" \xE3\x80\x80one\r\nline\r\n  ", log);
    LauncherUtils::AppendModuleLog("  \xE3\x80\x80 ", log);
    EXPECT_EQ(files::ReadFile(log), "\r\noneline\r\nb\r\na\r\n");

    ASSERT_TRUE(files::CreateFolders(Game("")));
    // An empty path with true writes to Vantri.log in the game folder, behind a bracketed time
    // stamp. Because the time varies, only the opening bracket, the 日 of the date and the closing
    // "] stamped" with CRLF are checked.
    LauncherUtils::AppendModuleLog("stamped", "", true);
    std::string text = files::ReadFile(Game("Vantri.log")).value_or("");
    EXPECT_TRUE(text.starts_with("[")) << text;
    EXPECT_NE(text.find("日"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("] stamped\r\n")) << text;
}

// Fields run year, month, day, hour, minute, second. Zero parts are dropped from the end, but a
// zero before a written part stays, as in 0时0分3秒, and no number is padded.
TEST(ModuleLog, TimeText) {
    struct Case {
        sysinfo::CalendarTime time;
        const char* text;
    } cases[] = {
        {{2020, 8, 17, 9, 5, 7}, "2020年8月17日9时5分7秒"}, {{2020, 8, 17, 9, 5, 0}, "2020年8月17日9时5分"},
        {{2020, 8, 17, 9, 0, 0}, "2020年8月17日9时"},       {{2020, 8, 17, 0, 0, 0}, "2020年8月17日"},
        {{2021, 12, 1, 0, 0, 3}, "2021年12月1日0时0分3秒"},
    };
    for (const auto& c : cases) EXPECT_EQ(ModuleLogTimeText(c.time), c.text);
}

}  // namespace
}  // namespace orvane
