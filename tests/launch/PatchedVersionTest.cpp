/*
 * Tests the conversion of a patched version json, a root entry with a list of patches, into
 * separate ordinary versions. Install copies a fixture json and a stub jar into a version folder.
 * ConvertPatchedVersionJson then writes the base game and, when there are modifications, one
 * merged version that inherits from it, and reports the ids it wrote. Written reads a result back,
 * checks it with nlohmann as strict JSON and parses it with JsonValue. The delete flag decides
 * whether the patched version's folder may be removed after a full conversion.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/JsonValue.h"
#include "launch/PatchedVersion.h"
#include "launch/VersionChain.h"
#include "platform/fs/Files.h"

namespace orvane {
namespace {

class PatchedVersionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.valid());
        SetGameDirectory(files::JoinPath(folder_.path(), ".minecraft"));
    }
    void TearDown() override { SetGameDirectory(); }

    // Installs tests/fixtures/patched/<name>.json as the version <name>, with a jar.
    void Install(const std::string& name) {
        // ORVANE_FIXTURES_DIR is a build-time macro naming the fixture tree.
        auto text = files::ReadFile(std::string(ORVANE_FIXTURES_DIR) + "/patched/" + name + ".json");
        ASSERT_TRUE(text);
        ASSERT_TRUE(files::CreateFolders(VersionFolder(name)));
        ASSERT_TRUE(files::WriteFileAtomic(VersionJsonPath(name), *text));
        // The jar content names its source, so a test can tell which version a copied jar came
        // from.
        ASSERT_TRUE(files::WriteFileAtomic(ClientJarPath(name), "JAR of " + name));
    }

    // The written json of a version: strict JSON (checked by another reader) and parsed here.
    JsonValue Written(const std::string& id) {
        auto text = files::ReadFile(VersionJsonPath(id));
        EXPECT_TRUE(text) << id;
        if (!text) return {};
        // accept only validates the text, so escaping mistakes in the writer fail here even if
        // JsonValue would tolerate them.
        EXPECT_TRUE(nlohmann::json::accept(*text)) << *text;
        JsonValue json;
        EXPECT_TRUE(json.Create(*text, true));
        return json;
    }

    files::ScopedTempFolder folder_{"orvane-patched"};
};

TEST_F(PatchedVersionTest, OnePatchGivesTheBaseGame) {
    Install("one-patch");
    // Pre-filled to show that a conversion which writes something replaces the list's contents.
    std::vector<std::string> names{"old"};
    ConvertPatchedVersionJson("one-patch", &names, true);
    EXPECT_EQ(names, std::vector<std::string>{"1.12.2"});
    JsonValue json = Written("1.12.2");
    EXPECT_EQ(json.GetString("mainClass"), "net.minecraft.client.main.Main");
    EXPECT_EQ(json.GetString("libraries[0].name"), "com.mojang:patchy:1.1");
    // The base game's jar is the patched version's jar copied under the base id.
    EXPECT_EQ(files::ReadFile(ClientJarPath("1.12.2")), "JAR of one-patch");
}

TEST_F(PatchedVersionTest, BaseAndForge) {
    Install("forge");
    std::vector<std::string> names;
    ConvertPatchedVersionJson("forge", &names);
    // Expected merged id, taken as it stands from what the converter builds out of the forge
    // fixture.
    const std::string merged = "1.12.2-forge1.12.214.23.5.2854";
    EXPECT_EQ(names, (std::vector<std::string>{"1.12.2", merged}));
    // The number's original text "1.50" survives instead of being reformatted to 1.5.
    EXPECT_EQ(Written("1.12.2").GetValueText("assetIndex.size"), "1.50");  // the literal is kept
    JsonValue json = Written(merged);
    EXPECT_EQ(json.GetString("inheritsFrom"), "1.12.2");
    EXPECT_EQ(json.GetString("mainClass"), "net.minecraft.launchwrapper.Launch");
    EXPECT_EQ(json.GetCount("libraries"), 2);
    // The merged version gets no jar of its own and relies on inheritsFrom for the game jar.
    EXPECT_FALSE(files::Exists(ClientJarPath(merged)));
    EXPECT_TRUE(files::Exists(VersionFolder("forge")));  // kept without the delete flag
}

TEST_F(PatchedVersionTest, TwoModificationsMergeInPatchOrder) {
    Install("two-mods");
    std::vector<std::string> names;
    ConvertPatchedVersionJson("two-mods", &names, true);
    // Two patches on one base still produce a single merged version, named after the last
    // modification.
    const std::string merged = "1.20.1-optifine1.20.1HD_U_I5";
    ASSERT_EQ(names, (std::vector<std::string>{"1.20.1", merged}));
    JsonValue json = Written(merged);
    EXPECT_EQ(json.GetString("mainClass"), "optifine.Launcher");
    // Libraries are concatenated in patch order: both fabric entries first, then the optifine one.
    EXPECT_EQ(json.ToJson("libraries"),
              R"([{"name":"net.fabricmc:fabric-loader:0.14.22"},{"name":"net.fabricmc:intermediary:1.20.1"},)"
              R"({"name":"optifine:OptiFine:1.20.1_HD_U_I5"}])");
    EXPECT_EQ(json.GetString("arguments.jvm[0]"), "-DFabricMcEmu= net.minecraft.client.main.Main ");
    EXPECT_EQ(json.GetString("arguments.game[1]"), "optifine.OptiFineTweaker");
    // With the delete flag and every write succeeding, the patched version's folder is removed.
    EXPECT_FALSE(files::Exists(VersionFolder("two-mods")));
}

TEST_F(PatchedVersionTest, DeleteFlagKeepsTheVersionWhenAWriteFailed) {
    Install("forge");
    // A file where the base game's folder should go: its json and jar cannot be written.
    ASSERT_TRUE(files::WriteFileAtomic(VersionFolder("1.12.2"), "in the way"));
    // The ids are reported even though the base game could not be written.
    std::vector<std::string> names;
    ConvertPatchedVersionJson("forge", &names, true);
    EXPECT_EQ(names, (std::vector<std::string>{"1.12.2", "1.12.2-forge1.12.214.23.5.2854"}));
    // The patched version holds the only copy of the game's jar: it stays.
    EXPECT_EQ(files::ReadFile(ClientJarPath("forge")), "JAR of forge");

    // A modification that could not be converted (its folder name is unusable) is not lost either.
    ASSERT_TRUE(files::CreateFolders(VersionFolder("half")));
    // The second patch names its parent with a path that leaves the versions folder, so that patch
    // is not converted.
    ASSERT_TRUE(files::WriteFileAtomic(VersionJsonPath("half"),
                                       R"({"root":true,"patches":[{"id":"game","version":"1.16.5"},)"
                                       R"({"id":"mod","version":"1","inheritsFrom":"../x"}]})"));
    ConvertPatchedVersionJson("half", &names, true);
    // Only the base game is reported, and the source json survives despite the delete flag.
    EXPECT_EQ(names, std::vector<std::string>{"1.16.5"});
    EXPECT_TRUE(files::Exists(VersionJsonPath("half")));
}

TEST_F(PatchedVersionTest, StringsAreEscaped) {
    Install("quoted");
    std::vector<std::string> names;
    ConvertPatchedVersionJson("quoted", &names);
    ASSERT_EQ(names, std::vector<std::string>{"1.16.5"});
    JsonValue json = Written("1.16.5");
    // The quote and backslash must be escaped on output or Written's strict check fails.
    EXPECT_EQ(json.GetString("note"), "a \"quoted\" word and a back\\slash, 中文");
    EXPECT_EQ(json.GetString("arguments.jvm[2].rules[0].os.version"), "^10\\.");
    EXPECT_EQ(json.GetString("arguments.jvm[2].value"), "-Dx=y");
    auto text = files::ReadFile(VersionJsonPath("1.16.5"));
    EXPECT_NE(text->find("中文"), std::string::npos);  // non-ASCII is written as it is
}

TEST_F(PatchedVersionTest, NamesFromTheJsonStayInsideTheVersionsFolder) {
    Install("escape");
    std::vector<std::string> names;
    ConvertPatchedVersionJson("escape", &names, true);
    // The escape fixture names a target outside the versions folder; nothing is converted and no
    // folder appears beside the versions.
    EXPECT_TRUE(names.empty());
    EXPECT_FALSE(files::Exists(files::JoinPath(folder_.path(), ".minecraft/escaped")));
    EXPECT_TRUE(files::Exists(VersionFolder("escape")));  // nothing was converted, nothing deleted
}

TEST_F(PatchedVersionTest, OrdinaryVersionsAreLeftAlone) {
    ASSERT_TRUE(files::CreateFolders(VersionFolder("plain")));
    ASSERT_TRUE(
        files::WriteFileAtomic(VersionJsonPath("plain"), R"({"id":"plain","root":false,"patches":[]})"));
    std::vector<std::string> names{"untouched"};
    ConvertPatchedVersionJson("plain", &names, true);
    ConvertPatchedVersionJson("missing", &names, true);
    // Unlike a successful conversion, an ordinary or missing version leaves names untouched
    // instead of clearing it.
    EXPECT_EQ(names, std::vector<std::string>{"untouched"});
    EXPECT_TRUE(files::Exists(VersionJsonPath("plain")));
}

}  // namespace
}  // namespace orvane
