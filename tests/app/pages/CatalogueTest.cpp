/*
 * Checks the main window's control catalogue as plain data, without creating the window. The
 * catalogue's rows name each control with its parent, kind, box, text, visibility and looks. The
 * tests check that names are unique and parents come first, and that the catalogue splits into
 * first-frame and later rows. They check the child counts of every parent, that each row's field
 * accessor yields a control of its kind, sampled rows of each page, and the pictures each row
 * needs. A fixture with its own config folder checks how the stored background picture is read
 * from the file that a registry value names.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <span>
#include <string>

#include "EntryNamed.h"
#include "ProgramPictures.h"
#include "app/Globals.h"
#include "app/pages/ControlCatalogue.h"
#include "app/pages/MainControls.h"
#include "platform/fs/Files.h"
#include "platform/registry/Registry.h"

namespace orvane {
namespace {

// seen holds only earlier rows. A parent listed after its child fails the contains check, and a
// repeated name fails insert. 126 is the catalogue's row count, the same total the other tests
// use.
TEST(Catalogue, NamesAreUniqueAndParentsComeFirst) {
    std::set<std::string_view> seen;
    for (const ControlEntry& entry : MainControlCatalogue()) {
        EXPECT_TRUE(seen.insert(entry.name).second) << "twice: " << entry.name;
        if (!entry.parent.empty()) {
            EXPECT_TRUE(seen.contains(entry.parent)) << entry.name << " before its parent " << entry.parent;
        }
    }
    EXPECT_EQ(seen.size(), 126u);
}

// The window shows its first frame before the later rows are made: the two parts are the whole
// catalogue in its order, the first ends with the feature square and nothing later is seen.
TEST(Catalogue, TheFirstFrameRowsAreTheWelcomeViewAndTheLaterOnesAreUnseen) {
    // The two parts must be adjacent slices of the one catalogue array. first starts at its start
    // and later starts where first ends, so no row is copied, skipped or reordered.
    const std::span<const ControlEntry> all = MainControlCatalogue();
    const std::span<const ControlEntry> first = FirstFrameControls();
    const std::span<const ControlEntry> later = LaterControls();
    ASSERT_EQ(first.size() + later.size(), all.size());
    EXPECT_EQ(first.data(), all.data());
    EXPECT_EQ(later.data(), all.data() + first.size());
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.back().name, "moreIcon");
    ASSERT_FALSE(later.empty());
    EXPECT_EQ(later.front().name, "LaunchSettingsPage");
    for (const ControlEntry& entry : first) EXPECT_TRUE(entry.visible) << entry.name;
    for (const ControlEntry& entry : later) {
        // The walk climbs from a later row through visible ancestors. It stops at the first hidden
        // row or at a visible root, and that row must be hidden. So every later row is hidden
        // itself or sits under a hidden ancestor.
        const ControlEntry* row = &entry;
        while (row->visible && !row->parent.empty()) row = FindControlEntry(row->parent);
        EXPECT_FALSE(row->visible) << entry.name << " would be seen before it is made";
    }
}

TEST(Catalogue, EachPageHoldsItsControls) {
    // Rows with no parent are counted under the empty key.
    std::map<std::string_view, int> children;
    for (const ControlEntry& entry : MainControlCatalogue()) {
        ++children[entry.parent];
    }
    // Comparing whole maps also fails if any other row gains children. The counts sum to 126: 25 +
    // 10 + 6 + 22 + 5 + 3 + 14 + 3 + 5 + 2 + 16 + 3 + 1 + 8 + 3.
    const std::map<std::string_view, int> expected = {
        {"", 25},  // welcome view 6, eleven pages and panels, dependency check 9 (counted with the window)
        {"HomePanel", 10},
        {"versionManagementTile", 1},
        {"launchSettingsTile", 1},
        {"userSettingsTile", 1},
        {"downloadTile", 1},
        {"personaliseTile", 1},
        {"moreTile", 1},
        {"LaunchSettingsPage", 22},
        {"UserSettingsPage", 5},
        {"addAccountTile", 1},
        {"deleteAccountTile", 1},
        {"selectAccountTile", 1},
        {"AddAccountPage", 14},
        {"DownloadPage", 3},
        {"VersionActionsPanel", 5},
        {"DownloadStatusPage", 2},
        {"PersonalisePage", 16},
        {"MorePage", 3},
        {"aboutTile", 1},
        {"AboutPage", 8},
        {"UpdateNoticePanel", 3},
    };
    EXPECT_EQ(children, expected);
}

TEST(Catalogue, EveryFieldHoldsItsKind) {
    // entry.control maps the globals to that row's control field. Globals are released at the end
    // so later tests start from fresh ones.
    AppGlobals& globals = Globals();
    int built = 0;
    for (const ControlEntry& entry : MainControlCatalogue()) {
        ASSERT_TRUE(entry.control) << entry.name << " has no field";
        ++built;
        UiControl* control = entry.control(globals);
        bool matches = false;
        // Each kind is checked with dynamic_cast against its control class, and kBackdropEdit rows
        // pass without a type check.
        switch (entry.kind) {
            case ControlKind::kImageBox:
                matches = dynamic_cast<ImageBox*>(control);
                break;
            case ControlKind::kLabel:
                matches = dynamic_cast<Label*>(control);
                break;
            case ControlKind::kRippleButton:
                matches = dynamic_cast<RippleButton*>(control);
                break;
            case ControlKind::kGroupBox:
                matches = dynamic_cast<GroupBox*>(control);
                break;
            case ControlKind::kTileButton:
                matches = dynamic_cast<TileButton*>(control);
                break;
            case ControlKind::kImageButton:
                matches = dynamic_cast<ImageButton*>(control);
                break;
            case ControlKind::kCheckButton:
                matches = dynamic_cast<CheckButton*>(control);
                break;
            case ControlKind::kListBox:
                matches = dynamic_cast<ListBox*>(control);
                break;
            case ControlKind::kTiltButton:
                matches = dynamic_cast<TiltButton*>(control);
                break;
            case ControlKind::kRadioButton:
                matches = dynamic_cast<RadioButton*>(control);
                break;
            case ControlKind::kComboBox:
                matches = dynamic_cast<ComboBox*>(control);
                break;
            case ControlKind::kBackdropEdit:
                matches = true;
                break;
        }
        EXPECT_TRUE(matches) << entry.name << " is no " << ControlKindName(entry.kind);
    }
    // The ASSERT stops at the first row without a field, so reaching 126 here means every row has
    // one.
    EXPECT_EQ(built, 126);
    ReleaseGlobals();
}

// Expected values for a few catalogue fields of one named row.
struct Sample {
    std::string_view name;
    ControlKind kind;
    std::string_view parent;
    gfx::Rect rect;
    std::string_view text;
    bool visible;
};

// Rows come from the welcome view, the feature square, the dependency check and each page. Texts
// are compared byte for byte, including the non-ASCII ones.
TEST(Catalogue, SamplesOfEveryPage) {
    using K = ControlKind;
    const Sample samples[] = {
        {"titleLabel", K::kLabel, "", {30, 5, 250, 25}, "Orvane I - WELCOME", true},
        {"openFeatureSquareButton", K::kRippleButton, "", {620, 356, 32, 32}, "▲", true},
        {"HomePanel", K::kGroupBox, "", {0, 400, 800, 400}, "", true},
        {"greetingTile",
         K::kTileButton,
         "HomePanel",
         {127, 270, 500, 100},
         "您好！游客-请前往用户设置登录",
         true},
        {"moreIcon", K::kImageBox, "moreTile", {20, 36, 40, 25}, "", true},
        {"browseJavaButton", K::kTileButton, "LaunchSettingsPage", {325, 85, 40, 25}, "···", true},
        {"serverEdit", K::kBackdropEdit, "LaunchSettingsPage", {485, 190, 200, 25}, "", true},
        {"accountList", K::kListBox, "UserSettingsPage", {0, 75, 770, 255}, "", true},
        {"loginModeCombo", K::kComboBox, "AddAccountPage", {300, 30, 100, 40}, "点我选择", true},
        {"externalKindCombo", K::kComboBox, "AddAccountPage", {540, 150, 100, 40}, "皮肤站", false},
        {"offlineNameLabel", K::kLabel, "AddAccountPage", {130, 100, 200, 40}, "用户名-UserName：", false},
        {"nativesCheckLabel", K::kLabel, "", {200, 140, 200, 40}, "正在检查natives文件··", false},
        {"downloadAndLaunchButton", K::kTiltButton, "", {420, 240, 80, 40}, "下载启动", false},
        {"versionManifestList", K::kListBox, "DownloadPage", {0, 75, 770, 340}, "", true},
        {"hideActionsButton", K::kImageButton, "VersionActionsPanel", {540, 146, 100, 40}, "", true},
        {"downloadTaskList", K::kListBox, "DownloadStatusPage", {0, 75, 800, 325}, "", true},
        {"themeRadio8", K::kRadioButton, "PersonalisePage", {665, 210, 80, 40}, "流浪商人", true},
        {"customBackgroundLabel",
         K::kLabel,
         "PersonalisePage",
         {25, 75, 200, 40},
         "自定义背景(支持动态/4K)",
         true},
        {"versionNoticeLabel", K::kLabel, "MorePage", {5, 170, 300, 150}, "", true},
        {"aboutBasisLabel",
         K::kLabel,
         "AboutPage",
         {200, 250, 400, 40},
         "基于VXDUI 界面开发|引用Vantri Launcher模块",
         true},
        {"openThreadButton", K::kTiltButton, "AboutPage", {410, 350, 90, 40}, "打开帖子", true},
        {"updatePromptLabel",
         K::kLabel,
         "UpdateNoticePanel",
         {200, 180, 400, 40},
         "检测到新版本，是否更新？",
         true},
    };
    // EntryNamed fails the test for an unknown name and returns an empty row, so the field checks
    // below still run and report against that row.
    for (const Sample& sample : samples) {
        const ControlEntry& entry = EntryNamed(sample.name);
        EXPECT_EQ(entry.kind, sample.kind) << sample.name;
        EXPECT_EQ(entry.parent, sample.parent) << sample.name;
        EXPECT_EQ(entry.rect, sample.rect) << sample.name;
        EXPECT_EQ(entry.text, sample.text) << sample.name;
        EXPECT_EQ(entry.visible, sample.visible) << sample.name;
    }
}

// All ten pages are hidden group boxes. AddAccountPage and DownloadPage are 400 high and the rest
// 430, and each sets the same line colour.
TEST(Catalogue, PagesStartHiddenWithTheirOwnLooks) {
    for (std::string_view page :
         {"LaunchSettingsPage", "UserSettingsPage", "AddAccountPage", "DownloadPage", "VersionActionsPanel",
          "DownloadStatusPage", "PersonalisePage", "MorePage", "AboutPage", "UpdateNoticePanel"}) {
        const ControlEntry& entry = EntryNamed(page);
        EXPECT_EQ(entry.kind, ControlKind::kGroupBox) << page;
        EXPECT_FALSE(entry.visible) << page;
        EXPECT_EQ(entry.rect.height, page == "AddAccountPage" || page == "DownloadPage" ? 400 : 430) << page;
        EXPECT_EQ(entry.colours.line, std::optional<gfx::Argb>(0x00FFFFFF)) << page;
    }
    // The remaining checks pin optional fields that only some rows set; nullopt means the row
    // leaves the field unset.
    EXPECT_EQ(EntryNamed("VersionActionsPanel").colours.back, std::optional<gfx::Argb>(0xC8FFFFFF));
    EXPECT_EQ(EntryNamed("VersionActionsPanel").lineWidth, std::nullopt);
    EXPECT_EQ(EntryNamed("DownloadPage").colours.back, std::nullopt);
    EXPECT_EQ(EntryNamed("versionManifestList").colours.border, std::nullopt);
    EXPECT_EQ(EntryNamed("accountList").colours.border, std::optional<gfx::Argb>(0x00FFFFFF));
    EXPECT_TRUE(EntryNamed("ignoreIncompleteCheck").checked);
    EXPECT_TRUE(EntryNamed("versionIsolationCheck").enableAfter);
    EXPECT_EQ(EntryNamed("memoryEdit").editStyle, std::optional<std::int32_t>(8192));
    EXPECT_EQ(EntryNamed("passwordEdit").editStyle, std::optional<std::int32_t>(32));
    EXPECT_EQ(EntryNamed("backgroundImage").pictureSource, PictureSource::kStoredBackground);
}

// Only embedded pictures are looked up by name. Every image button also needs a hover picture, and
// 7 of them use "backKey".
TEST(Catalogue, EveryPictureIsCarried) {
    int backButtons = 0;
    for (const ControlEntry& entry : MainControlCatalogue()) {
        if (entry.pictureSource == PictureSource::kEmbedded) {
            EXPECT_FALSE(pictures::PictureBytes(entry.picture).empty())
                << entry.name << ": " << entry.picture;
        }
        if (entry.kind == ControlKind::kImageButton) {
            EXPECT_FALSE(pictures::PictureBytes(entry.hoverPicture).empty()) << entry.name;
            backButtons += entry.picture == "backKey";
        }
    }
    EXPECT_EQ(backButtons, 7);
}

// Each test gets an empty temporary XDG_CONFIG_HOME that is removed again in TearDown, so the test
// starts with nothing stored, as its first checks expect.
class StoredBackground : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(home_.valid());
        setenv("XDG_CONFIG_HOME", home_.path().c_str(), 1);
    }
    void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }
    files::ScopedTempFolder home_;
};

// The page build shows the stored picture only when it is one (the built-in picture otherwise).
TEST_F(StoredBackground, ReadsTheChosenFileAndNothingWithoutOne) {
    // The steps run in order. With no stored value there are no bytes. A file of non-picture bytes
    // gives those bytes but no picture. The logo's bytes give a picture of the logo's size. A
    // value naming a missing file gives nothing again.
    EXPECT_TRUE(ReadStoredBackground().empty());
    EXPECT_FALSE(StoredBackgroundPicture());
    const std::string picture = home_.path() + "/sky.gif";
    ASSERT_TRUE(files::WriteFileAtomic(picture, "GIF89a-bytes"));
    ASSERT_TRUE(registry::WriteString(registry::Root::CurrentUser, "Software\\Quorrel", "zdybj", picture));
    EXPECT_EQ(ReadStoredBackground(), ToBytes("GIF89a-bytes"));
    EXPECT_FALSE(StoredBackgroundPicture());
    const std::span<const std::uint8_t> logo = pictures::PictureBytes("logo");
    // The same path is rewritten without touching the registry value. The second result therefore
    // follows the file's current contents, not anything kept from the earlier call.
    ASSERT_TRUE(files::WriteFileAtomic(picture, std::string(logo.begin(), logo.end())));
    ASSERT_TRUE(StoredBackgroundPicture());
    EXPECT_EQ(StoredBackgroundPicture()->Size(), Picture::FromBytes(logo)->Size());
    ASSERT_TRUE(
        registry::WriteString(registry::Root::CurrentUser, "Software\\Quorrel", "zdybj", picture + ".gone"));
    EXPECT_TRUE(ReadStoredBackground().empty());
    EXPECT_FALSE(StoredBackgroundPicture());
}

}  // namespace
}  // namespace orvane
