/*
 * Tests the two installers, InstallForgeFromJar and InstallFabricFromPack, which read a zip
 * archive and write a version json into the game folder. They answer an empty string on success or
 * a fixed message on failure. The Installers fixture gives each test its own game, program and
 * data folders, the last two set through environment variables, and builds numbered archives with
 * MakeZip. Most tests also check that no temporary folder is left behind, and FabricGameVersion
 * and FabricInstallTime are tested directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>

#include "ScopedEnv.h"
#include "ZipMaker.h"
#include "data/JsonValue.h"
#include "launch/FabricInstall.h"
#include "launch/LauncherUtils.h"
#include "launch/VersionChain.h"
#include "platform/fs/Files.h"

namespace orvane {
namespace {

using testing::MakeZip;
using testing::ScopedEnv;
using testing::ZipItem;

// Reads an input file under the folder named by the ORVANE_FIXTURES_DIR macro. A missing file
// fails the test through EXPECT but returns empty text, so the caller carries on.
std::string Fixture(const std::string& relative) {
    auto text = files::ReadFile(std::string(ORVANE_FIXTURES_DIR) + "/" + relative);
    EXPECT_TRUE(text) << relative;
    return text.value_or("");
}

// The error_code overload keeps a folder that does not exist from throwing; it just yields an
// empty list. Sorting makes the result comparable whatever order the folder gives.
std::vector<std::string> FolderNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A game folder, a program folder and a user's data folder (where the default temporary folders
// go) of their own.
class Installers : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root_.valid());
        ASSERT_TRUE(files::CreateFolders(Path("program")));
        SetGameDirectory(Path(".minecraft"));
    }
    void TearDown() override { SetGameDirectory(); }

    std::string Path(const std::string& relative) const { return root_.path() + "/" + relative; }
    bool Write(const std::string& relative, const std::string& data) {
        return files::CreateFolders(files::ParentFolder(Path(relative))) &&
               files::WriteFileAtomic(Path(relative), data);
    }
    std::string Archive(const std::vector<ZipItem>& items) {
        // The counter gives each archive in a test its own name, so none overwrites another. The
        // path is returned even when MakeZip fails.
        std::string path = Path("in/archive" + std::to_string(++archives_) + ".zip");
        EXPECT_TRUE(MakeZip(path, items));
        return path;
    }
    // The installed json, checked to be strict UTF-8 JSON.
    nlohmann::ordered_json Installed(const std::string& id) {
        // Reads from VersionJsonPath under the current game directory. When the file is absent,
        // parsing null gives a null value, so the field checks fail rather than the parse
        // throwing.
        auto text = files::ReadFile(VersionJsonPath(id));
        EXPECT_TRUE(text) << id;
        return nlohmann::ordered_json::parse(text.value_or("null"));
    }
    std::vector<std::string> InstalledIds() const { return FolderNames(Path(".minecraft/versions")); }

    files::ScopedTempFolder root_{"orvane-install"};
    // Declared after root_, so the temporary folder exists when these are set. The program folder
    // and the user's data folder move into the temporary tree for the fixture's life, so default
    // temporary folders land where the tests can look.
    ScopedEnv program_{"ORVANE_PROGRAM_DIR", root_.path() + "/program"};
    ScopedEnv dataHome_{"XDG_DATA_HOME", root_.path() + "/data"};
    int archives_ = 0;
};

TEST_F(Installers, ForgeVersionJsonWinsInEitherOrder) {
    const ZipItem profile{"install_profile.json", Fixture("installers/forge-old-install_profile.json")};
    const ZipItem version{"version.json", Fixture("installers/forge-version.json")};
    // The archive holds the old install profile and version.json in both orders. version.json wins
    // each time, and the second install over the first leaves a single version folder.
    for (const auto& items :
         {std::vector<ZipItem>{profile, version}, std::vector<ZipItem>{version, profile}}) {
        EXPECT_EQ(LauncherUtils::InstallForgeFromJar(Archive(items)), "");
        auto json = Installed("1.20.1-forge-47.3.7");
        EXPECT_EQ(json["mainClass"], "cpw.mods.bootstraplauncher.BootstrapLauncher");
        // The note round-trips a quote, a backslash, a tab and non-ASCII text, so the writer must
        // escape them for the strict parse to pass.
        EXPECT_EQ(json["note"], "quote \" backslash \\ tab \t and 中文");
        EXPECT_EQ(json["libraries"].size(), 2u);
    }
    EXPECT_EQ(InstalledIds(), std::vector<std::string>{"1.20.1-forge-47.3.7"});
    EXPECT_TRUE(FolderNames(Path("program")).empty());  // no temporary folder left
}

TEST_F(Installers, ForgeInstallProfileAloneGivesItsVersionInfo) {
    // With no version.json, the profile's versionInfo becomes the version json. The upper-case
    // entry name still matches, and the profile's install part is not copied.
    std::string jar =
        Archive({{"META-INF/MANIFEST.MF", "x"},
                 {"INSTALL_PROFILE.JSON", Fixture("installers/forge-old-install_profile.json")}});
    EXPECT_EQ(LauncherUtils::InstallForgeFromJar(jar), "");
    auto json = Installed("1.7.10-Forge10.13.4.1614-1.7.10");
    EXPECT_EQ(json["inheritsFrom"], "1.7.10");
    EXPECT_FALSE(json.contains("install"));
    EXPECT_EQ(json["libraries"][1]["name"], "net.minecraft:launchwrapper:1.12");
}

TEST_F(Installers, ForgeRefusalsAndFailures) {
    ASSERT_TRUE(Write("in/not-a-jar.jar", "plain text"));
    // The first archive holds a real version json, which is refused with a message of its own. Ids
    // that would climb out of versions/, hold a backslash, are only dots, or are absent or empty
    // all get the same message. version.json must sit at the archive's root to be found.
    struct Case {
        std::string jar;
        const char* message;
    } cases[] = {
        {Archive({{"version.json", Fixture("real/versions/1.20.1-forge-47.3.7.json")}}),
         "本项目未获得此版本Forge构建许可"},
        {Path("in/not-a-jar.jar"), "打开Jar失败"},
        {Path("in/missing.jar"), "打开Jar失败"},
        {Archive({{"META-INF/MANIFEST.MF", "x"}, {"data/version.json", "{\"id\":\"x\"}"}}),
         "Jar中没有Forge配置"},
        {Archive({{"version.json", "{\"id\": "}}), "解析Forge结构失败"},
        {Archive({{"version.json", "{\"id\":\"../../escaped\"}"}}), "获取Forge ID失败"},
        {Archive({{"version.json", "{\"id\":\"a\\\\b\"}"}}), "获取Forge ID失败"},
        {Archive({{"version.json", "{\"id\":\"...\"}"}}), "获取Forge ID失败"},
        {Archive({{"version.json", "{}"}}), "获取Forge ID失败"},
        {Archive({{"install_profile.json", "{\"versionInfo\":{\"id\":\"\"}}"}}), "获取Forge ID失败"},
        // A link entry named version.json is never followed or extracted.
        {Archive({{"version.json", "/etc/passwd", true}}), "Jar中没有Forge配置"},
    };
    for (const auto& c : cases) EXPECT_EQ(LauncherUtils::InstallForgeFromJar(c.jar), c.message) << c.message;
    // No case leaves a version folder, a file outside the game folder, or a temporary folder.
    EXPECT_TRUE(InstalledIds().empty());
    EXPECT_FALSE(files::Exists(Path("escaped")));
    EXPECT_TRUE(FolderNames(Path("program")).empty());
}

TEST_F(Installers, TemporaryFoldersAreOnlyEverTheInstallersOwn) {
    const std::string jar = Archive({{"version.json", Fixture("installers/forge-version.json")}});

    std::string named = Path("work/tmp/");  // missing: made, used and removed
    EXPECT_EQ(LauncherUtils::InstallForgeFromJar(jar, &named), "");
    // A named folder that did not exist is used as it is. The string is unchanged, the folder is
    // removed, and its parent work/ is kept.
    EXPECT_EQ(named, Path("work/tmp/"));
    EXPECT_FALSE(files::Exists(Path("work/tmp")));
    EXPECT_TRUE(files::IsDirectory(Path("work")));

    ASSERT_TRUE(Write("mine/keep.txt", "mine"));
    std::string existing = Path("mine");  // there already: a new folder inside it is used
    // A Forge jar is not a Fabric pack, so this fails. Even so, the string is updated to the VL-
    // folder made inside mine/, which is gone afterwards while keep.txt stays.
    EXPECT_EQ(LauncherUtils::InstallFabricFromPack(jar, &existing), "获取Fabricmc版本失败");
    EXPECT_TRUE(existing.starts_with(Path("mine/VL-")) && existing.ends_with("/")) << existing;
    EXPECT_EQ(FolderNames(Path("mine")), std::vector<std::string>{"keep.txt"});

    std::string chosen;  // left out: a new folder in the user's data folder, never in bin/
    EXPECT_EQ(LauncherUtils::InstallForgeFromJar(jar, &chosen), "");
    // The folder made in data/orvane/ is removed after a successful install too.
    EXPECT_TRUE(chosen.starts_with(Path("data/orvane/VL-"))) << chosen;
    EXPECT_TRUE(FolderNames(Path("data/orvane")).empty());
    EXPECT_TRUE(FolderNames(Path("program")).empty());

    // A portable copy, its theme pack beside it: beside the program.
    ASSERT_TRUE(files::CreateFolders(Path("program/OrvaneThemePack")));
    // The string is cleared so that a default is chosen again. With OrvaneThemePack present, the
    // folder lands in program/ and is removed afterwards.
    chosen.clear();
    EXPECT_EQ(LauncherUtils::InstallForgeFromJar(jar, &chosen), "");
    EXPECT_TRUE(chosen.starts_with(Path("program/VL-"))) << chosen;
    EXPECT_EQ(FolderNames(Path("program")), std::vector<std::string>{"OrvaneThemePack"});
}

TEST_F(Installers, AnEntryThatFailsToExtract) {
    // Random bytes stay stored verbatim in the deflate stream; spoiling some breaks the checksum.
    std::mt19937 random(7);
    // The fixed seed makes the bytes the same on every run. The marker at byte 1000 lets the test
    // find the stored data inside the archive file.
    std::string data(4096, '\0');
    for (char& c : data) c = static_cast<char>(random());
    data.replace(1000, 16, "SPOILTHISMARKER!");
    std::string pack = Archive({{"mmc-pack.json", "{}"}, {"patches/net.fabricmc.json", data}});
    std::string bytes = files::ReadFile(pack).value();
    std::size_t at = bytes.find("SPOILTHISMARKER!");
    ASSERT_NE(at, std::string::npos);
    // Changing one byte keeps the archive openable but makes that entry fail when extracted. This
    // gives the extraction message and leaves no temporary folder.
    bytes[at] ^= 0x55;
    ASSERT_TRUE(files::WriteFileAtomic(pack, bytes));
    EXPECT_EQ(LauncherUtils::InstallFabricFromPack(pack), "提取Fabricmc配置失败");
    EXPECT_TRUE(FolderNames(Path("program")).empty());
}

TEST_F(Installers, FabricPackRestsOnTheGameComponent) {
    // The real pack lists LWJGL first; the game is the net.minecraft component.
    std::string pack = Archive({{"mmc-pack.json", Fixture("real/multimc/mmc-pack.json")},
                                {"PATCHES/NET.FABRICMC.JSON", Fixture("installers/net.fabricmc.json")}});
    EXPECT_EQ(LauncherUtils::InstallFabricFromPack(pack), "");
    // A second install over the first replaces it without failing.
    EXPECT_EQ(LauncherUtils::InstallFabricFromPack(pack), "");  // again: replaced
    auto json = Installed("fabric-loader-0.18.4-1.21.1");
    std::vector<std::string> keys;
    // ordered_json keeps the file's key order, so this pins the order in which the installer
    // writes the keys.
    for (const auto& item : json.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "inheritsFrom", "releaseTime", "time", "type",
                                              "mainClass", "arguments", "libraries"}));
    EXPECT_EQ(json["inheritsFrom"], "1.21.1");
    EXPECT_EQ(json["type"], "release");
    EXPECT_EQ(json["mainClass"], "net.fabricmc.loader.impl.launch.knot.KnotClient");
    EXPECT_EQ(json["arguments"], nlohmann::ordered_json::parse("{\"game\":[]}"));
    // The libraries are the patch's +libraries list, unchanged.
    EXPECT_EQ(json["libraries"],
              nlohmann::ordered_json::parse(Fixture("installers/net.fabricmc.json"))["+libraries"]);
    EXPECT_EQ(json["time"], json["releaseTime"]);
    // Both times are equal and end with +0800, the same form that FabricInstallTime gives.
    EXPECT_TRUE(json["time"].get<std::string>().ends_with("+0800"));
    EXPECT_TRUE(FolderNames(Path("program")).empty());
}

TEST_F(Installers, FabricFailures) {
    const std::string patch = Fixture("installers/net.fabricmc.json");
    ASSERT_TRUE(Write("in/not-a-pack.zip", "plain text"));
    // A pack without mmc-pack.json, a pack without the patch, and a patch whose version climbs out
    // all give the version message. Only a truncated mmc-pack.json gives the parse message.
    struct Case {
        std::string pack;
        const char* message;
    } cases[] = {
        {Path("in/not-a-pack.zip"), "打开包失败"},
        {Archive({{"patches/net.fabricmc.json", patch}}), "获取Fabricmc版本失败"},
        {Archive({{"mmc-pack.json", "{\"components\":[{\"version\":\"1.16.5\"}]}"}}), "获取Fabricmc版本失败"},
        {Archive({{"mmc-pack.json", "{\"components\":"}, {"patches/net.fabricmc.json", patch}}),
         "解析Fabricmc结构失败"},
        {Archive({{"mmc-pack.json", "{\"components\":[{\"version\":\"1.16.5\"}]}"},
                  {"patches/net.fabricmc.json", "{\"version\":\"../x\"}"}}),
         "获取Fabricmc版本失败"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LauncherUtils::InstallFabricFromPack(c.pack), c.message) << c.message;
    EXPECT_TRUE(InstalledIds().empty());
}

TEST(FabricPack, GameVersionAndInstallTime) {
    // A component with uid net.minecraft gives the game version, and one with another uid is
    // passed over. A component without a uid counts if its version is not empty, and the first
    // such one wins, so 3.2.2 beats the 1.16.5 after it.
    struct Case {
        const char* pack;
        const char* game;
    } cases[] = {
        {R"({"components":[{"version":""},{"version":"1.16.5"}]})", "1.16.5"},
        {R"({"components":[{"cachedName":"x"},{"version":"1.16.5"}]})", "1.16.5"},
        {R"({"components":[{"version":"3.2.2"},{"version":"1.16.5"}]})", "3.2.2"},
        {R"({"components":[{"uid":"org.lwjgl3","version":"3.3.3"},{"uid":"net.minecraft","version":"1.21.1"}]})",
         "1.21.1"},
        {R"({"components":[{"uid":"org.lwjgl3","version":"3.3.3"}]})", ""},
        {R"({"components":[]})", ""},
        {R"({})", ""},
    };
    for (const auto& c : cases) {
        JsonValue pack;
        ASSERT_TRUE(pack.Create(c.pack));
        EXPECT_EQ(FabricGameVersion(pack), c.game) << c.pack;
    }
    // Fields run from year to second with no padding, so 3 stays 3 and 0 stays 0. The offset is
    // +0800 in both cases.
    EXPECT_EQ(FabricInstallTime({2021, 3, 7, 9, 5, 3}), "2021-3-7T9:5:3+0800");
    EXPECT_EQ(FabricInstallTime({2021, 12, 31, 23, 59, 0}), "2021-12-31T23:59:0+0800");
}

}  // namespace
}  // namespace orvane
