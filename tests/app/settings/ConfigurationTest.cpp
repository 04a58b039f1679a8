// What the loader applies, in its order, and what the writer collects: the download-source
// table, the background and music choices, the launch-setting boxes, the accounts into the list.
#include <map>

#include "../personal/TestPictures.h"
#include "SettingsTestSupport.h"
#include "app/accounts/AccountListView.h"
#include "app/settings/Configuration.h"
#include "ui/controls/ListBox.h"
#include "ui/core/ControlTestSupport.h"

namespace orvane {
namespace {

using Configuration = testing::StoreFolder;

// Targets that record what reaches them.
struct Recorder {
    // Records the order in which the background, music, source and first launch-box steps arrive.
    std::vector<std::string> steps;
    std::vector<std::pair<int, int>> sources;
    std::optional<ByteArray> background;
    std::optional<ByteArray> music;
    std::map<int, std::string> launch;

    // The lambdas capture this, so the Recorder must outlive any targets copied from it.
    ConfigurationTargets Targets() {
        ConfigurationTargets t;
        t.setBackground = [this](const ByteArray& b) {
            steps.push_back("background");
            background = b;
        };
        // Uses readable text instead of a real picture so a case can expect the string "built-in".
        t.builtInBackground = [] { return ToBytes("built-in"); };
        // Only caption "主题二" has a file; any other caption counts as an unknown theme, and the
        // file may still be an empty path.
        t.themeBackgroundFile = [this](std::string_view caption) -> std::optional<std::string> {
            if (caption != "主题二") return std::nullopt;
            return themeFile;
        };
        t.setMusic = [this](const ByteArray& m) {
            steps.push_back("music");
            music = m;
        };
        t.selectDownloadSource = [this](int source, int item) {
            steps.push_back("source");
            sources.emplace_back(source, item);
        };
        t.setLaunchText = [this](int index, const std::string& text) {
            // Only box 0 logs a step, so filling all eight boxes adds a single "launch" to the
            // order.
            if (index == 0) steps.push_back("launch");
            launch[index] = text;
        };
        // Reads through operator[], so a box that was never set reads as "".
        t.launchText = [this](int index) { return launch[index]; };
        return t;
    }
    std::string themeFile;
};

// Each case gives a stored key and the (source, item) pairs selected: an empty key and "mcbbs"
// both give (2, 3). Matching is case-sensitive, so "BMCLAPI" and an unknown key select nothing.
TEST_F(Configuration, DownloadSourceTable) {
    struct Case {
        const char* stored;
        std::vector<std::pair<int, int>> selected;
    };
    const Case cases[] = {
        {"", {{2, 3}}},      {"官方", {{0, 1}}}, {"bmclapi", {{1, 2}}},
        {"mcbbs", {{2, 3}}}, {"BMCLAPI", {}},    {"other", {}},
    };
    for (const Case& c : cases) {
        Recorder recorder;
        StoredSettings settings;
        settings.downloadSource = c.stored;
        // Passes no read files, because only the source table is checked here.
        ApplyConfiguration(settings, {}, recorder.Targets());
        EXPECT_EQ(recorder.sources, c.selected) << c.stored;
    }
}

// A stored picture that cannot be shown, or a theme whose pack or picture is gone, gives the
// built-in picture: the window never starts blank.
TEST_F(Configuration, BackgroundAndMusic) {
    const std::string picture = files::JoinPath(folder, "背景.gif");
    const std::string themePicture = files::JoinPath(folder, "theme2.png");
    const std::string notAPicture = files::JoinPath(folder, "notes.gif");
    const std::string music = files::JoinPath(folder, "music.ogg");
    const std::string custom = testing::EncodedPicture(20, 10, gfx::ImageFormat::kGif, 2);
    const std::string theme = testing::EncodedPicture(40, 30, gfx::ImageFormat::kPng);
    ASSERT_TRUE(files::WriteFileAtomic(picture, custom));
    ASSERT_TRUE(files::WriteFileAtomic(themePicture, theme));
    // Starts with a GIF signature but has no picture data after it.
    ASSERT_TRUE(files::WriteFileAtomic(notAPicture, "GIF89a..."));
    ASSERT_TRUE(files::WriteFileAtomic(music, "OggS..."));
    struct Case {
        const char* what;
        std::string custom, theme, themeFile, music;
        std::optional<std::string> background, playedMusic;
    };
    // A custom picture wins over a theme; an unknown theme sets no background at all; every other
    // failure falls back to the built-in picture; unreadable music is still played, as empty
    // bytes.
    const Case cases[] = {
        {"nothing stored: the built-in picture", "", "", "", "", "built-in", std::nullopt},
        {"a custom picture", picture, "主题二", themePicture, "", custom, std::nullopt},
        {"a theme's picture", "", "主题二", themePicture, "", theme, std::nullopt},
        {"an unknown theme leaves the background", "", "主题九", themePicture, "", std::nullopt,
         std::nullopt},
        {"a custom picture that is gone", folder + "/gone.gif", "", "", "", "built-in", std::nullopt},
        {"a custom file that is no picture", notAPicture, "主题二", themePicture, "", "built-in",
         std::nullopt},
        {"a theme whose picture is gone", "", "主题二", folder + "/gone.png", "", "built-in", std::nullopt},
        {"a theme of a pack that is gone", "", "主题二", "", "", "built-in", std::nullopt},
        {"music", "", "", "", music, "built-in", "OggS..."},
        {"unreadable music gives empty bytes", "", "", "", folder + "/gone.mp3", "built-in", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recorder recorder;
        recorder.themeFile = c.themeFile;
        StoredSettings settings;
        settings.customBackground = c.custom;
        settings.theme = c.theme;
        settings.customMusic = c.music;
        const ConfigurationTargets targets = recorder.Targets();
        // Files are read first and applied afterwards, and apply gets both the settings and what
        // was read.
        ApplyConfiguration(settings, ReadConfiguredFiles(settings, targets), targets);
        auto text = [](const std::optional<ByteArray>& b) -> std::optional<std::string> {
            return b ? std::optional(ToText(*b)) : std::nullopt;
        };
        EXPECT_EQ(text(recorder.background), c.background);
        EXPECT_EQ(text(recorder.music), c.playedMusic);
    }
}

TEST_F(Configuration, StoreToPagesAndBack) {
    testing::HostWindow host;
    ListBox list;
    list.Create(host.hwnd, 0, 0, 300, 200);
    AccountList record;
    // The three numbers reappear below as cell values: 7 and 9 on the offline row, 8 on the
    // official row.
    AccountListView view(list, record, {7, 8, 9});

    // Eight launch texts are stored, with "标题" at index 5 and "800" at index 7, along with one
    // account of each kind.
    ASSERT_TRUE(WriteSettings({"1024", "-Da", "pre", "post", "host", "标题", "600", "800"},
                              {OfflineAccount("Steve"), ExternalAccount("https://x", "统一码"),
                               OfficialAccount("a@b.c", "pw", "Alex", "id", "tok")}));
    Recorder recorder;
    ConfigurationTargets targets = recorder.Targets();
    targets.accounts = view;
    const StoredSettings settings = ReadStoredSettings();
    ApplyConfiguration(settings, ReadConfiguredFiles(settings, targets), targets);

    // No "music" step appears because no music was stored, and the background comes before the
    // source and the launch boxes.
    EXPECT_EQ(recorder.steps, (std::vector<std::string>{"background", "source", "launch"}));
    EXPECT_EQ(recorder.launch[5], "标题");
    // The list gained its columns and three rows in stored order, drawn as loaded rows.
    ASSERT_EQ(list.ColumnCount(), 2);
    EXPECT_EQ(list.Column(1)->title, "账户");
    EXPECT_EQ(list.Column(2)->title, "登录模式");
    ASSERT_EQ(list.RowCount(), 3);
    EXPECT_EQ(list.CellTextA(1, 1), "Steve");
    EXPECT_EQ(list.CellTextA(2, 1), "统一码");
    EXPECT_EQ(list.CellTextA(3, 1), "Alex");
    EXPECT_EQ(list.CellTextA(3, 2), "正版登录");
    EXPECT_EQ(list.Row(1)->textColour, 0xC80088FFu);
    EXPECT_EQ(list.Row(1)->backgroundColour, 0x00FFFFFFu);
    EXPECT_EQ(list.CellValue(1, 1), 7);
    EXPECT_EQ(list.CellValue(1, 2), 9);
    // The external row gets 0 in this cell, where the offline row gets 7.
    EXPECT_EQ(list.CellValue(2, 1), 0);  // a loaded external row has no pictures
    EXPECT_EQ(list.CellValue(3, 2), 8);
    // The loaded record keeps the password, although the list shows only name and mode.
    EXPECT_EQ(record.At(3)->password, "pw");

    // The writer collects the boxes and a copy of the record.
    recorder.launch[0] = "4096";
    const CollectedSettings collected = CollectSettings(targets);
    EXPECT_EQ(collected.launch[0], "4096");
    EXPECT_EQ(collected.launch[7], "800");
    ASSERT_EQ(collected.accounts.size(), 3u);
    EXPECT_EQ(collected.accounts[2].email, "a@b.c");
}

}  // namespace
}  // namespace orvane
