// The personalise page's choices: what shows, what is stored, and what a cancel or a bad file
// leaves alone.
#include <gtest/gtest.h>

#include "PersonaliseFixture.h"
#include "TestPictures.h"
#include "app/personal/ThemePack.h"

namespace orvane {
namespace {

using testing::Cancelled;
using testing::Chosen;
using testing::PersonaliseTest;
using testing::RecordingView;

// A chosen picture is shown, its path is stored under "zdybj", "zt" is cleared, every theme radio
// is unchecked, and no message appears.
TEST_F(PersonaliseTest, AChosenPictureBecomesTheBackgroundAndUnchecksTheThemes) {
    const std::string picture = WriteRaw("sky.png", testing::EncodedPicture(64, 32, gfx::ImageFormat::kPng));
    Store("zt", "猪");
    RecordingView view;
    view.answers = {Chosen(picture)};
    ChooseBackground(view);
    EXPECT_EQ(view.dialogs, std::vector<FormDialog>{FormDialog::kBackground});
    ASSERT_EQ(view.backgrounds.size(), 1u);
    // A byte count rather than "builtin" shows that the file's own bytes reached the window.
    EXPECT_NE(view.backgrounds[0], "builtin");
    EXPECT_EQ(Setting("zdybj"), picture);
    EXPECT_EQ(Setting("zt"), "");
    // Each unchecked entry is read through operator[], so a radio that was never unchecked reads
    // false and fails.
    for (int n = 1; n <= kThemeCount; ++n) EXPECT_TRUE(view.unchecked[n]) << n;
    EXPECT_TRUE(view.messages.empty());
}

// What the user did in the chooser, or what the file holds, and the message and setting after.
TEST_F(PersonaliseTest, ACancelOrABadBackgroundKeepsWhatWasStored) {
    const std::string notPicture = WriteRaw("notes.png", "this is text, not a picture");
    // 4100 pixels wide is over the width cap; BackgroundPictureTest accepts 4096 and refuses 4097.
    const std::string huge = WriteRaw("huge.png", testing::EncodedPicture(4100, 8, gfx::ImageFormat::kPng));
    struct Case {
        const char* name;
        shell::ChooseFileResult answer;
        std::string_view message;
    };
    // An empty chosen path is handled like a cancel, and a failed chooser's own error text becomes
    // the message unchanged.
    const Case cases[] = {
        {"cancelled", Cancelled(), kChooseBackgroundMessage},
        {"chosen empty", Chosen(""), kChooseBackgroundMessage},
        {"no chooser", {shell::ChooseFileResult::Kind::kNoChooser, {}, {}}, kNoChooserMessage},
        {"chooser failed",
         {shell::ChooseFileResult::Kind::kFailed, {}, "zenity ended with 5"},
         "zenity ended with 5"},
        {"missing file", Chosen(Path("gone.gif")), kNotAPictureMessage},
        {"not a picture", Chosen(notPicture), kNotAPictureMessage},
        {"beyond the caps", Chosen(huge), kNotAPictureMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both settings are reset each round, so every case starts from the same stored state and
        // must leave "zdybj" as it was.
        Store("zdybj", "/stored/before.gif");
        Store("zt", "");
        RecordingView view;
        view.answers = {c.answer};
        ChooseBackground(view);
        // Exactly one message per case; a second message or none would fail.
        EXPECT_EQ(view.messages, std::vector<std::string>{std::string(c.message)});
        EXPECT_TRUE(view.backgrounds.empty());
        EXPECT_TRUE(view.unchecked.empty());
        EXPECT_EQ(Setting("zdybj"), "/stored/before.gif");
    }
}

// The path is stored when the player plays or finds no sound device; a refusal by the player, an
// unreadable file or a cancel keeps the old "/old.mp3".
TEST_F(PersonaliseTest, MusicIsPlayedAndStoredUnlessRefused) {
    // The contents are arbitrary because musicAnswer, not the bytes, decides how the player
    // answers.
    const std::string song = WriteRaw("song.ogg", "bytes the player judges");
    struct Case {
        const char* name;
        shell::ChooseFileResult answer;
        audio::MusicResult player;
        std::vector<std::string> messages;
        std::string stored;
    };
    const Case cases[] = {
        {"playing", Chosen(song), audio::MusicResult::kPlaying, {}, song},
        {"no sound device", Chosen(song), audio::MusicResult::kNoDevice, {}, song},
        {"not music",
         Chosen(song),
         audio::MusicResult::kNotAudio,
         {std::string(kNotMusicMessage)},
         "/old.mp3"},
        {"missing",
         Chosen(Path("gone.mp3")),
         audio::MusicResult::kPlaying,
         {std::string(kUnreadableMusicMessage)},
         "/old.mp3"},
        {"cancelled",
         Cancelled(),
         audio::MusicResult::kPlaying,
         {std::string(kChooseMusicMessage)},
         "/old.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store("zdyyy", "/old.mp3");
        RecordingView view;
        view.answers = {c.answer};
        view.musicAnswer = c.player;
        ChooseMusic(view);
        // The music chooser opens exactly once, even in the cancelled case.
        EXPECT_EQ(view.dialogs, std::vector<FormDialog>{FormDialog::kMusic});
        EXPECT_EQ(view.messages, c.messages);
        EXPECT_EQ(Setting("zdyyy"), c.stored);
    }
}

TEST_F(PersonaliseTest, AThemeShowsItsPictureAndStoresItsBuiltInCaption) {
    WriteRaw("program/OrvaneThemePack/villager.gif",
             testing::EncodedPicture(40, 30, gfx::ImageFormat::kGif, 3));
    WritePack(
        "[3]\n名称=绿袍村民\n文件名=OrvaneThemePack/villager.gif\n[4]\n名称=雪人\n文件名=missing.png\n");
    Store("zdybj", "/custom.png");
    RecordingView view;
    // Theme 3 shows the three-frame picture, stores the radio's built-in caption "村民" instead of
    // the pack's "绿袍村民", and clears the custom background.
    ApplyTheme(view, 3);
    ASSERT_EQ(view.backgrounds.size(), 1u);
    EXPECT_NE(view.backgrounds[0], "builtin");
    EXPECT_EQ(Setting("zt"), "村民");  // the radio's own caption, not the pack's
    EXPECT_EQ(Setting("zdybj"), "");

    // A theme whose picture is missing still becomes the chosen theme, over the built-in picture.
    ApplyTheme(view, 4);
    // Theme 4's picture file is missing, so the built-in picture is shown, yet "雪人" is still
    // stored as the theme.
    EXPECT_EQ(view.backgrounds.back(), "builtin");
    EXPECT_EQ(Setting("zt"), "雪人");
}

TEST_F(PersonaliseTest, DownloadSourcesAreListedAndTheCurrentOneStored) {
    RecordingView view;
    FillDownloadSources(view);
    // The three items are inserted at positions 1 to 3 in this display order.
    EXPECT_EQ(view.sourceItems, (std::vector<std::string>{"官方(稳定但速度慢)", "BMCLAPI(不稳定但速度快)",
                                                          "MCBBS(稳定良好且速度良好)"}));
    // Item n selects source n-1 and stores the matching key; the official source is stored under
    // its Chinese name.
    const std::pair<int, std::string> chosen[] = {{1, "官方"}, {2, "bmclapi"}, {3, "mcbbs"}};
    for (const auto& [item, stored] : chosen) {
        view.currentSource = item;
        ChooseDownloadSource(view);
        EXPECT_EQ(view.selectedSources.back(), item - 1);
        EXPECT_EQ(Setting("xzy"), stored);
    }
    Store("xzy", "mcbbs");
    // With no current item, no source is selected (the count stays at 3) and the stored "mcbbs" is
    // kept.
    view.currentSource = 0;
    ChooseDownloadSource(view);
    EXPECT_EQ(view.selectedSources.size(), 3u);
    EXPECT_EQ(Setting("xzy"), "mcbbs");
}

}  // namespace
}  // namespace orvane
