/*
 * Tests how LauncherUtils reads and writes the game's options text, and the small parsing helpers
 * it relies on. The fixture points the game folder at a fresh temporary .minecraft for each test
 * and resets it afterwards. Shared and SetShared work on the shared options file at
 * OptionsFilePath(false, {}). The tests check that reading and then writing reproduces the file
 * byte for byte, and that a blanked record changes nothing. They also check that set fields
 * rewrite only their own existing lines, keeping each line's end, and how odd numbers, a missing
 * file and isolated version folders are handled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launch/GameOptions.h"
#include "launch/LauncherUtils.h"
#include "launch/VersionChain.h"
#include "platform/fs/Files.h"

namespace orvane {
namespace {

class GameOptionsTest : public ::testing::Test {
  protected:
    // The folder is created from gameDirectory() after it is set, so the options path and this
    // folder name the same place.
    void SetUp() override {
        ASSERT_TRUE(folder_.valid());
        SetGameDirectory(files::JoinPath(folder_.path(), ".minecraft"));
        ASSERT_TRUE(files::CreateFolders(gameDirectory()));
    }
    // Resetting the game folder keeps later tests from seeing this test's temporary folder once it
    // is removed.
    void TearDown() override { SetGameDirectory(); }

    // A missing fixture reads as an empty text, which the test rejects before using it.
    std::string Fixture(const char* name) {
        return files::ReadFile(std::string(ORVANE_FIXTURES_DIR) + "/options/" + name).value_or("");
    }
    std::string Shared() { return files::ReadFile(OptionsFilePath(false, {})).value_or("<none>"); }
    void SetShared(const std::string& text) {
        ASSERT_TRUE(files::WriteFileAtomic(OptionsFilePath(false, {}), text));
    }

    files::ScopedTempFolder folder_{"orvane-options"};
};

TEST_F(GameOptionsTest, ReadAndWriteBackKeepEveryLineAndFraction) {
    for (const char* name : {"options-lf.txt", "options-crlf.txt"}) {
        const std::string original = Fixture(name);
        ASSERT_FALSE(original.empty());
        SetShared(original);
        OptionsRecord record;
        ASSERT_TRUE(LauncherUtils::ReadOptions(record));
        EXPECT_EQ(record.mouseSensitivity, 0.4366197183098592);
        EXPECT_EQ(record.gamma, 0.5);
        EXPECT_EQ(record.renderDistance, 12);
        EXPECT_EQ(record.lastServer, "mc.example.org:25565");
        EXPECT_EQ(record.resourcePacks, (std::vector<std::string>{"vanilla", "file/Faithful 32x.zip"}));
        EXPECT_TRUE(record.incompatibleResourcePacks.empty());
        ASSERT_TRUE(LauncherUtils::WriteOptions(record));
        EXPECT_EQ(Shared(), original) << name;  // read and written back: byte for byte

        OptionsRecord blank;
        LauncherUtils::BlankOptions(blank);
        ASSERT_TRUE(LauncherUtils::WriteOptions(blank));
        // A blanked record counts as nothing set, so not one line of the file is rewritten.
        EXPECT_EQ(Shared(), original) << name;  // nothing set: nothing changes

        blank.fov = 90;
        blank.gamma = 0.25;
        blank.chatLinks = "false";
        blank.resourcePacks = {"a\"b\\c", "x/y.zip"};
        ASSERT_TRUE(LauncherUtils::WriteOptions(blank));
        std::string expected = original;
        // The line end is part of the search, so "gamma:0.5" matches only a whole line. Replacing
        // just from.size() characters keeps that end: "fov:0.0\r\n" becomes "fov:90\r\n".
        const std::string eol = std::string(name) == "options-crlf.txt" ? "\r\n" : "\n";
        auto replace = [&](const std::string& from, const std::string& to) {
            std::size_t at = expected.find(from + eol);
            ASSERT_NE(at, std::string::npos) << from;
            expected.replace(at, from.size(), to);
        };
        replace("fov:0.0", "fov:90");
        replace("gamma:0.5", "gamma:0.25");
        replace("chatLinks:true", "chatLinks:false");
        replace(R"(resourcePacks:["vanilla","file/Faithful 32x.zip"])",
                R"(resourcePacks:["a\"b\\c","x/y.zip"])");
        EXPECT_EQ(Shared(), expected) << name;
    }
}

TEST_F(GameOptionsTest, EdgeCases) {
    // The keys are matched without regard to case (FOV). A line with an empty key or no colon is
    // kept, and malformed numbers test how values are converted.
    SetShared(
        "FOV:70\nmouseSensitivity:0.5\ngamma:1.0\nlastServer:a:b\nrenderDistance:-2.7\nguiScale:"
        "\xEF\xBC\x93\n"
        "chatLinksPrompt:true\nfullscreenResolution:x\n:skipped\nno colon\n"
        "chatScale:1e-400\nchatWidth:--5\n");
    OptionsRecord record;
    ASSERT_TRUE(LauncherUtils::ReadOptions(record));
    EXPECT_EQ(record.fov, 70.0);
    EXPECT_EQ(record.lastServer, "a:b");
    // The fraction is cut toward zero: -2.7 reads as -2.
    EXPECT_EQ(record.renderDistance, -2);
    EXPECT_EQ(record.guiScale, 3);     // a full-width digit reads as its ASCII form
    EXPECT_EQ(record.chatScale, 0.0);  // too small for a double: 0, as atof reads it
    EXPECT_EQ(record.chatWidth, 0.0);  // no number
    EXPECT_TRUE(record.resourcePacks.empty());

    OptionsRecord write;
    LauncherUtils::BlankOptions(write);
    write.fov = 90;
    write.chatLinks = "true";
    write.fullscreen = "true";
    write.resourcePacks = {};
    write.saturation = 0;  // 0.0 is set, -1.0 is not
    ASSERT_TRUE(LauncherUtils::WriteOptions(write));
    // Only fov appears because only it has a line in the file; it is written with the record's key
    // spelling. chatLinks, fullscreen, saturation and the empty resourcePacks are set but have no
    // line, so nothing is added for them.
    EXPECT_EQ(Shared(),
              "fov:90\nmouseSensitivity:0.5\ngamma:1.0\nlastServer:a:b\nrenderDistance:-2.7\n"
              "guiScale:\xEF\xBC\x93\nchatLinksPrompt:true\nfullscreenResolution:x\n:skipped\nno colon\n"
              "chatScale:1e-400\nchatWidth:--5\n");

    // No file: reading leaves the record alone; writing creates an empty file; isolation needs
    // the version folder and a usable id.
    ASSERT_TRUE(files::RemoveTree(OptionsFilePath(false, {})));
    record.lang = "kept";
    EXPECT_FALSE(LauncherUtils::ReadOptions(record));
    EXPECT_EQ(record.lang, "kept");
    EXPECT_TRUE(LauncherUtils::WriteOptions(write));
    EXPECT_EQ(Shared(), "");
    // Isolated writing refuses an id with no version folder and one that climbs out with "..".
    EXPECT_FALSE(LauncherUtils::WriteOptions(write, true, "no-such-version"));
    EXPECT_FALSE(LauncherUtils::WriteOptions(write, true, "../escape"));
    ASSERT_TRUE(files::CreateFolders(VersionFolder("v1")));
    ASSERT_TRUE(files::WriteFileAtomic(OptionsFilePath(true, "v1"), "resourcePacks:[\"old\"]\n"));
    EXPECT_TRUE(LauncherUtils::WriteOptions(write, true, "v1"));
    // The existing resourcePacks line is rewritten with the empty array.
    EXPECT_EQ(files::ReadFile(OptionsFilePath(true, "v1")), "resourcePacks:[]\n");
}

// Writing back what was read changes nothing, however often: a repeated key and a last line
// ended by a bare CR included.
TEST_F(GameOptionsTest, WritingWhatWasReadIsStable) {
    // Each text ends in a bare CR or mixes line ends, which must not leak into values or grow with
    // each round.
    for (const char* text : {"lang:x\nlang:y\r", "lang:x\r\nfov:70\r", "fov:1\rlang:a\r\n", "lang:\r"}) {
        SetShared(text);
        OptionsRecord record;
        ASSERT_TRUE(LauncherUtils::ReadOptions(record));
        ASSERT_TRUE(LauncherUtils::WriteOptions(record));
        const std::string once = Shared();
        EXPECT_EQ(record.lang.find('\r'), std::string::npos) << text;
        ASSERT_TRUE(LauncherUtils::ReadOptions(record));
        ASSERT_TRUE(LauncherUtils::WriteOptions(record));
        EXPECT_EQ(Shared(), once) << text;
    }
    SetShared("lang:x\nlang:y\r");
    OptionsRecord record;
    ASSERT_TRUE(LauncherUtils::ReadOptions(record));
    ASSERT_TRUE(LauncherUtils::WriteOptions(record));
    // With a repeated key, the last value read (y) is written to both lines, and the final bare CR
    // stays.
    EXPECT_EQ(Shared(), "lang:y\nlang:y\r");
}

TEST(GameOptionsHelpers, SplitPrefixAndArrays) {
    std::vector<std::string> pieces;
    SplitKeyValue("abc", ":", pieces);
    // Without a separator the key is empty and the whole text is the value.
    EXPECT_EQ(pieces, (std::vector<std::string>{"", "abc"}));
    SplitKeyValue(":x", ":", pieces);
    EXPECT_EQ(pieces, (std::vector<std::string>{"", "x"}));
    SplitKeyValue("k:v:w", ":", pieces);
    // Only the first separator splits, so the value keeps any later colons.
    EXPECT_EQ(pieces, (std::vector<std::string>{"k", "v:w"}));
    EXPECT_TRUE(StartsWithNoCase("FOV:70", "fov:"));
    EXPECT_TRUE(StartsWithNoCase("x", ""));
    EXPECT_FALSE(StartsWithNoCase("fo", "fov"));

    EXPECT_EQ(TextArrayToJson({"vanilla", "file/x.zip"}), R"(["vanilla","file/x.zip"])");
    std::vector<std::string> texts;
    ParseJsonTextArray(R"(["vanilla","file/x.zip"])", texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"vanilla", "file/x.zip"}));
    ParseJsonTextArray(R"(["it\u0027s",1])", texts);
    EXPECT_EQ(texts, (std::vector<std::string>{"it's", ""}));
    ParseJsonTextArray("[]", texts);
    EXPECT_TRUE(texts.empty());
    ParseJsonTextArray("[1,", texts);
    // An unfinished array leaves the output empty.
    EXPECT_TRUE(texts.empty());
}

}  // namespace
}  // namespace orvane
