// The theme pack: how its code-page-936 INI is read and what each theme radio shows.
#include <gtest/gtest.h>

#include "PersonaliseFixture.h"
#include "app/personal/ThemePack.h"

namespace orvane {
namespace {

using testing::PersonaliseTest;
using testing::RecordingView;

// The parser skips a leading BOM and comment lines, drops keys that come before any section, lines
// without '=', and an unclosed "[broken", trims names and values, and strips the quotes around a
// value.
TEST(ProfileFile, ReadsSectionsAndKeysAsThePlatformDoes) {
    const ProfileFile file = ProfileFile::Parse(
        "\xEF\xBB\xBF; a comment\nstray=before any section\n[ 1 ]\n名称 = 猪 \nNAME=\"quoted\"\nname=second\n"
        "no equals sign\n[other]\nkey=v\n[1]\n名称=later section\n[broken\n");
    // A repeated section name is listed each time it appears, in file order.
    EXPECT_EQ(file.SectionNames(), (std::vector<std::string>{"1", "other", "1"}));
    // The first "[1]" section answers the lookup; "later section" in the second one is never
    // returned.
    EXPECT_EQ(file.Value("1", "名称"), "猪");
    // "NAME" and "name" are the same key, so "quoted" comes before "second" and is the one
    // returned, without its quotes.
    EXPECT_EQ(file.Value("1", "name"), "quoted");  // keys ignore case; the first one wins
    // Section names also match regardless of case.
    EXPECT_EQ(file.Value("OTHER", "KEY"), "v");
    EXPECT_EQ(file.Value("1", "missing"), std::nullopt);
    EXPECT_EQ(file.Value("2", "名称"), std::nullopt);
    EXPECT_EQ(ProfileFile::Parse("").SectionNames().size(), 0u);
}

// A section numbered 1 to 8 enables and binds its radio with its 名称 caption; a section name that
// is not a number is ignored; a radio without a section shows kNoThemeCaption and is disabled. A
// section without 名称 still works, with an empty caption.
TEST_F(PersonaliseTest, PackSectionsDecideWhichRadiosWork) {
    struct Case {
        const char* name;
        std::optional<std::string> pack;  // UTF-8; nullopt: no file at all
        std::vector<std::string> captions;
        bool builtInBackground;
    };
    const std::string none(kNoThemeCaption);
    const Case cases[] = {
        {"sections 1, 2, 5",
         "[1]\n名称=粉红猪\n文件名=a.gif\n[2]\n名称=赤狐\n[x]\n名称=ignored\n[5]\n名称=竹林\n",
         {"粉红猪", "赤狐", none, none, "竹林", none, none, none},
         false},
        {"no file", std::nullopt, {none, none, none, none, none, none, none, none}, true},
        {"no sections", "名称=猪\n", {none, none, none, none, none, none, none, none}, true},
        {"missing 名称", "[3]\n文件名=c.png\n", {none, none, "", none, none, none, none, none}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pack is removed first so that the "no file" case finds none left over from the case
        // before.
        files::RemoveTree(Path("program/OrvaneThemePack/OrvaneThemePack.ini"));
        if (c.pack) WritePack(*c.pack);
        RecordingView view;
        LoadThemePack(view);
        for (int n = 1; n <= kThemeCount; ++n) {
            const bool works = c.captions[std::size_t(n - 1)] != none;
            EXPECT_EQ(view.captions[n], c.captions[std::size_t(n - 1)]) << n;
            EXPECT_EQ(view.bound[n], works) << n;
            EXPECT_EQ(view.disabled[n], !works) << n;
        }
        // The built-in picture is set only when the pack has no usable section, either because
        // there is no file or because no section is numbered.
        EXPECT_EQ(view.backgrounds == std::vector<std::string>{"builtin"}, c.builtInBackground);
    }
}

// Bytes that are not valid GBK become U+FFFD, so captions stay valid UTF-8. A section cut short
// before any key still binds its radio with an empty caption, and a theme with no section stays
// disabled.
TEST_F(PersonaliseTest, AGarbledPackGivesReplacementCaptionsNotACrash) {
    // Bytes that are no GBK, and a pack cut in the middle of a two-byte character.
    WriteRaw("program/OrvaneThemePack/OrvaneThemePack.ini",
             std::string("[1]\n\xC3\xFB\xB3\xC6=\xFF\xFE\x81\n[2]\n\xC3"));
    RecordingView view;
    LoadThemePack(view);
    EXPECT_TRUE(view.bound[1]);
    EXPECT_TRUE(view.bound[2]);
    EXPECT_TRUE(text::IsValidUtf8(view.captions[1]));
    EXPECT_NE(view.captions[1].find("\xEF\xBF\xBD"), std::string::npos);
    EXPECT_EQ(view.captions[2], "");
    EXPECT_TRUE(view.disabled[3]);
}

TEST_F(PersonaliseTest, PicturePathsCountFromTheProgramFolder) {
    // Relative paths use the backslash separator and count from the program folder; an absolute
    // path is kept as it is.
    WritePack("[1]\n文件名=OrvaneThemePack\\pig.gif\n[2]\n文件名=/abs/fox.png\n[3]\n名称=村民\n");
    const std::optional<ProfileFile> pack = ReadThemePack();
    EXPECT_EQ(ThemePictureFile(pack, 1), Path("program/OrvaneThemePack/pig.gif"));
    EXPECT_EQ(ThemePictureFile(pack, 2), "/abs/fox.png");
    // Gives "" both for a section without 文件名 and for theme 9, which is past the eight radios.
    EXPECT_EQ(ThemePictureFile(pack, 3), "");
    EXPECT_EQ(ThemePictureFile(pack, 9), "");
    // Maps a radio's own built-in caption to its number; a caption that exists only in a pack
    // gives 0.
    EXPECT_EQ(ThemeNumberOfCaption("村民"), 3);
    EXPECT_EQ(ThemeNumberOfCaption("粉红猪"), 0);
}

// An installed program (<prefix>/bin/orvane) reads the pack installed under
// <prefix>/share/orvane, and its pictures count from there; a pack beside the program wins.
TEST_F(PersonaliseTest, AnInstalledProgramReadsThePackUnderShare) {
    for (const char* folder : {"prefix/bin", "prefix/share/orvane/OrvaneThemePack"})
        ASSERT_TRUE(files::CreateFolders(Path(folder)));
    // The program folder is <prefix>/bin, so the pack is looked for under ../share/orvane.
    setenv("ORVANE_PROGRAM_DIR", Path("prefix/bin").c_str(), 1);
    WriteRaw("prefix/share/orvane/OrvaneThemePack/OrvaneThemePack.ini",
             text::Utf8ToGbk("[1]\n名称=粉红猪\n文件名=OrvaneThemePack\\pig.gif\n"));
    std::optional<ProfileFile> pack = ReadThemePack();
    ASSERT_TRUE(pack);
    EXPECT_EQ(ThemeSlotsOf(pack)[0].caption, "粉红猪");
    // The picture path counts from the share folder where the pack was found, not from bin.
    EXPECT_EQ(ThemePictureFile(pack, 1), Path("prefix/share/orvane/OrvaneThemePack/pig.gif"));

    ASSERT_TRUE(files::CreateFolders(Path("prefix/bin/OrvaneThemePack")));
    // A pack beside the program is read in place of the one under share.
    WriteRaw("prefix/bin/OrvaneThemePack/OrvaneThemePack.ini", text::Utf8ToGbk("[1]\n名称=自己的\n"));
    pack = ReadThemePack();
    ASSERT_TRUE(pack);
    EXPECT_EQ(ThemeSlotsOf(pack)[0].caption, "自己的");
}

}  // namespace
}  // namespace orvane
