/*
 * Lists every control of the main window as one compile-time table of rows. Each row is written
 * out in full or built through a helper that fills in the look shared by one kind of control. Each
 * row is tied to its AppGlobals field through a member pointer, and a row names its parent by that
 * parent's field name. The table is split at the first top-level row that starts hidden: the rows
 * before it make the window's first frame and the rest come later. A static_assert checks that
 * none of the later rows can be seen. Lookups scan the table in order.
 */
#include "app/pages/ControlCatalogue.h"

#include <algorithm>
#include <array>

#include "app/Globals.h"

namespace orvane {

namespace {

using K = ControlKind;
using P = PictureSource;

// Field is instantiated once per member pointer and returns the address of that field in the given
// globals. ORVANE_GLOBAL expands to the designated initializers .name and .control, with the name
// stringized from the same token. The stored name therefore always matches the field it points to.
// Designated initializers must follow the order in which the members are declared, so in a row the
// macro goes after .kind and before .parent.
template <auto Member>
UiControl* Field(AppGlobals& globals) {
    return &(globals.*Member);
}

// The row's global: its name and the field that holds it, spelt once.
#define ORVANE_GLOBAL(field) .name = #field, .control = &Field<&AppGlobals::field>

// Builds a font choice from a face name, a size and a bold flag; bold defaults to false.
constexpr FontChoice YaHei(std::int32_t size, bool bold = false) {
    return {"微软雅黑", size, bold};
}
// Same as YaHei but with the other face; the about page and several edits use it.
constexpr FontChoice Minecraft(std::int32_t size, bool bold = false) {
    return {"Minecraft", size, bold};
}

// Named colours shared by the helpers and by many rows: changing one restyles every row that uses
// it.
constexpr gfx::Argb kBlue = 0xFF0088FF;
constexpr gfx::Argb kSoftBlue = 0xC80088FF;
constexpr gfx::Argb kClear = 0x00FFFFFF;

// A page: a group box over the window without a title.
constexpr ControlEntry Page(ControlEntry entry) {
    // Kind and visibility are forced, so a row built through Page always starts hidden whatever it
    // sets. Its rect, colours and line width are kept.
    entry.kind = K::kGroupBox;
    entry.visible = false;
    return entry;
}

// Every page's way back: a stone key with a left arrow, the word 返回 on hover.
constexpr ControlEntry BackButton(ControlEntry entry) {
    // Rect, colours, font and pictures are all overwritten, so only the row's name and parent have
    // any effect. Every back button therefore sits at the same spot, {25, 35, 50, 25}, of its
    // page. The colours are replaced as a whole, so any colour a row passes is lost.
    entry.kind = K::kImageButton;
    entry.rect = {25, 35, 50, 25};
    entry.colours = {.text = kBlue};
    entry.font = YaHei(20, true);
    entry.pictureSource = P::kEmbedded;
    entry.picture = "backKey";
    entry.hoverPicture = "backKeyHover";
    return entry;
}

// A picture on a tile or page.
constexpr ControlEntry Icon(ControlEntry entry) {
    // The colours are replaced by a set holding only the clear background. The row's rect, parent
    // and picture name are kept, and the picture always comes from the embedded source.
    entry.kind = K::kImageBox;
    entry.colours = {.back = kClear};
    entry.pictureSource = P::kEmbedded;
    return entry;
}

// A launch-settings caption: left-aligned, bold 15.
constexpr ControlEntry SettingLabel(ControlEntry entry) {
    // A text colour given by the row is kept: javaPathLabel passes kBlue. When the text colour
    // tests false, kSoftBlue is used. The font and alignment are always replaced.
    entry.kind = K::kLabel;
    if (!entry.colours.text) {
        entry.colours.text = kSoftBlue;
    }
    entry.font = YaHei(15, true);
    entry.align = 0;
    return entry;
}

// A launch-settings field: blue text centred on a clear ground in a blue border, bold 18.
constexpr ControlEntry SettingEdit(ControlEntry entry) {
    // The colours are always replaced. A font whose size is non-zero is kept (memoryEdit, the
    // height, width and server edits use the other face), and a zero size gets YaHei 18 bold. An
    // editStyle given by the row, such as memoryEdit's 8192, is kept. One that tests false is set
    // to 0.
    entry.kind = K::kBackdropEdit;
    entry.colours = {.text = kBlue, .back = kClear, .border = kBlue};
    if (entry.font.size == 0) {
        entry.font = YaHei(18, true);
    }
    entry.multiLine = false;
    entry.align = 1;
    if (!entry.editStyle) {
        entry.editStyle = 0;
    }
    return entry;
}

// An add-account field: shown only in its login mode.
constexpr ControlEntry AccountEdit(ControlEntry entry) {
    // The font is left to the row, so each add-account edit gives its own: the email and password
    // edits use one face, the offline-name and URL edits the other. Visibility is always forced
    // off, and passwordEdit keeps its editStyle of 32.
    entry.kind = K::kBackdropEdit;
    entry.colours = {.text = kSoftBlue, .back = 0xFFFFFFFF, .border = kBlue};
    entry.align = 1;
    if (!entry.editStyle) {
        entry.editStyle = 0;
    }
    entry.visible = false;
    return entry;
}

// A dependency-check line: hidden until a launch checks the files.
constexpr ControlEntry CheckLabel(ControlEntry entry) {
    // Colours, font, alignment and visibility are forced, so a check row gives only its name, rect
    // and optional text. The texts of the three checking rows repeat kCheckingAssets,
    // kCheckingLibraries and kCheckingNatives; a change to one of them belongs in both places.
    entry.kind = K::kLabel;
    entry.colours = {.text = kSoftBlue};
    entry.font = YaHei(18, true);
    entry.align = 0;
    entry.visible = false;
    return entry;
}

// The parent is forced to the personalise page, so theme rows give only their name, rect and
// caption. Any parent set by a row is overwritten.
constexpr ControlEntry ThemeRadio(ControlEntry entry) {
    entry.kind = K::kRadioButton;
    entry.parent = "PersonalisePage";
    entry.colours = {.text = kBlue};
    entry.font = YaHei(15, true);
    return entry;
}

// The parent is forced to the about page and the text colour to a single value. A font with a
// non-zero size is kept: the version line passes size 25. Otherwise the line gets Minecraft 15
// bold.
constexpr ControlEntry AboutLine(ControlEntry entry) {
    entry.kind = K::kLabel;
    entry.parent = "AboutPage";
    entry.colours = {.text = 0xFF000000};
    if (entry.font.size == 0) {
        entry.font = Minecraft(15, true);
    }
    entry.align = 1;
    return entry;
}

// Only the kind is set, so tilt rows give their own parent, colours, font and visibility. The two
// check-view buttons pass visible false themselves.
constexpr ControlEntry Tilt(ControlEntry entry) {
    entry.kind = K::kTiltButton;
    return entry;
}

// The program's three lists: no header, one row chosen at a time, icons from the image list.
constexpr ControlEntry List(ControlEntry entry) {
    // Only the kind and row images are set; each list row gives its own parent, rect, colours and
    // font.
    entry.kind = K::kListBox;
    entry.rowImages = true;
    return entry;
}

// The arguments come in the order normal, hover, pressed, text, while the text colour is named
// first in the initializer. Keep to this argument order when adding a tile.
constexpr ControlColours TileColours(gfx::Argb normal, gfx::Argb hover, gfx::Argb pressed, gfx::Argb text) {
    return {.text = text, .normal = normal, .hover = hover, .pressed = pressed};
}

// Shared by the background and music "点我选择" buttons on the personalise page.
constexpr ControlColours kChooseColours = TileColours(kClear, 0x96FFFFFF, 0xC8FFFFFF, kBlue);

// The closing pages' common look: clear ground, clear line of width 0.
constexpr ControlColours kClearPage = {.back = kClear, .line = kClear};

// clang-format off
constexpr std::array kCatalogue = {
    // The window's own controls and the welcome view.
    Icon({ORVANE_GLOBAL(logoImage), .rect = {0, 0, 32, 30}, .picture = "logo"}),
    ControlEntry{.kind = K::kLabel, ORVANE_GLOBAL(titleLabel), .rect = {30, 5, 250, 25}, .text = "Orvane I - WELCOME",
                .colours = {.text = kBlue}, .font = Minecraft(18, true), .align = 0},
    ControlEntry{.kind = K::kImageBox, ORVANE_GLOBAL(backgroundImage), .rect = {0, 30, 800, 400},
                .colours = {.back = kClear}, .pictureSource = P::kStoredBackground, .animate = true},
    ControlEntry{.kind = K::kRippleButton, ORVANE_GLOBAL(startGameButton), .rect = {660, 350, 100, 40}, .text = "启动游戏",
                .colours = {.text = 0xFFFFFFFF, .back = 0x960088FF, .ripple = 0x00FF8000}, .font = YaHei(18)},
    ControlEntry{.kind = K::kRippleButton, ORVANE_GLOBAL(openFeatureSquareButton), .rect = {620, 356, 32, 32}, .text = "▲",
                .colours = {.text = 0xFF000000, .back = kClear, .ripple = 0xFF808080}, .font = YaHei(18)},
    ControlEntry{.kind = K::kGroupBox, ORVANE_GLOBAL(HomePanel), .rect = {0, 400, 800, 400}, .colours = {.back = kClear},
                .lineWidth = 0},

    // The feature square.
    ControlEntry{.kind = K::kRippleButton, ORVANE_GLOBAL(closeFeatureSquareButton), .parent = "HomePanel",
                .rect = {700, 320, 32, 32}, .text = "▼",
                .colours = {.text = 0xFF000000, .back = kClear, .ripple = kClear}, .font = YaHei(18)},
    ControlEntry{.kind = K::kTileButton, ORVANE_GLOBAL(versionManagementTile), .parent = "HomePanel",
                .rect = {5, 35, 200, 100}, .text = "版本管理",
                .colours = TileColours(0x96FF0000, 0x96800080, 0x96FF8000, kSoftBlue), .font = YaHei(20)},
    Icon({ORVANE_GLOBAL(versionManagementIcon), .parent = "versionManagementTile", .rect = {20, 33, 40, 30},
          .picture = "book"}),
    ControlEntry{.kind = K::kTileButton, ORVANE_GLOBAL(launchSettingsTile), .parent = "HomePanel",
                .rect = {204, 35, 200, 100}, .text = "启动设置",
                .colours = TileColours(0x96FF5080, 0x96FFA8FF, 0x960088FF, kSoftBlue), .font = YaHei(20)},
    ControlEntry{.kind = K::kTileButton, ORVANE_GLOBAL(userSettingsTile), .parent = "HomePanel",
                .rect = {5, 134, 400, 100}, .text = "用户设置",
                .colours = TileColours(0x960088FF, 0x9600E080, 0x96FF5080, 0xC8FFFFFF), .font = YaHei(20)},
    Icon({ORVANE_GLOBAL(userSettingsIcon), .parent = "userSettingsTile", .rect = {134, 36, 25, 25},
          .picture = "playerFace"}),
    Icon({ORVANE_GLOBAL(launchSettingsIcon), .parent = "launchSettingsTile", .rect = {35, 36, 25, 25},
          .picture = "commandBlock"}),
    ControlEntry{.kind = K::kTileButton, ORVANE_GLOBAL(greetingTile), .parent = "HomePanel",
                .rect = {127, 270, 500, 100}, .text = "您好！游客-请前往用户设置登录",
                .colours = TileColours(0x96008080, 0x9600FFFF, 0x960000FF, 0xF0FFFFFF), .font = YaHei(25)},
    ControlEntry{.kind = K::kLabel, ORVANE_GLOBAL(loginStateLabel), .parent = "HomePanel", .rect = {127, 230, 100, 40},
                .text = "请先登录！", .colours = {.text = 0xFFC0C0C0}, .font = YaHei(18, true), .align = 1},
    ControlEntry{.kind = K::kImageBox, ORVANE_GLOBAL(skinHeadImage), .parent = "HomePanel", .rect = {0, 242, 128, 128},
                .colours = {.back = kClear}, .pictureSource = P::kEmbedded, .picture = "creeperFace",
                .animate = true},
    ControlEntry{.kind = K::kTileButton, ORVANE_GLOBAL(downloadTile), .parent = "HomePanel",
                .rect = {450, 35, 350, 100}, .text = "下载",
                .colours = TileColours(0x960060C0, 0x9680E000, 0x96FF8000, 0xC8FFFFFF), .font = YaHei(20)},
    Icon({ORVANE_GLOBAL(downloadIcon), .parent = "downloadTile", .rect = {125, 35, 30, 30},
          .picture = "downloadArrow"}),
    ControlEntry{.kind = K::kTileButton, ORVANE_GLOBAL(personaliseTile), .parent = "HomePanel",
                .rect = {450, 135, 175, 100}, .text = "个性化",
                .colours = TileColours(0x96FFA8FF, 0x96FF5080, 0x96FF0000, 0x960088FF), .font = YaHei(20)},
    Icon({ORVANE_GLOBAL(personaliseIcon), .parent = "personaliseTile", .rect = {30, 35, 25, 25},
          .picture = "leatherTunic"}),
    ControlEntry{.kind = K::kTileButton, ORVANE_GLOBAL(moreTile), .parent = "HomePanel",
                .rect = {625, 135, 175, 100}, .text = "更多",
                .colours = TileColours(0xFFFF8000, 0xFF00E080, 0xFF80E000, 0xFFFFFFFF), .font = YaHei(20)},
    Icon({ORVANE_GLOBAL(moreIcon), .parent = "moreTile", .rect = {20, 36, 40, 25}, .picture = "threeRings"}),

    // Launch settings.
    Page({ORVANE_GLOBAL(LaunchSettingsPage), .rect = {0, 0, 800, 430}, .colours = kClearPage, .lineWidth = 0}),
    BackButton({ORVANE_GLOBAL(launchSettingsBackButton), .parent = "LaunchSettingsPage"}),
    SettingLabel({ORVANE_GLOBAL(javaPathLabel), .parent = "LaunchSettingsPage", .rect = {25, 85, 100, 25},
                  .text = "JAVA路径：", .colours = {.text = kBlue}}),
    ControlEntry{.kind = K::kComboBox, ORVANE_GLOBAL(javaPathCombo), .parent = "LaunchSettingsPage",
                .rect = {125, 85, 200, 25}, .colours = {.text = kSoftBlue}},
    ControlEntry{.kind = K::kTileButton, ORVANE_GLOBAL(browseJavaButton), .parent = "LaunchSettingsPage",
                .rect = {325, 85, 40, 25}, .text = "···",
                .colours = TileColours(kClear, 0x64008080, 0x640000FF, kBlue), .font = YaHei(18)},
    SettingLabel({ORVANE_GLOBAL(memoryLabel), .parent = "LaunchSettingsPage", .rect = {25, 120, 100, 25},
                  .text = "内存大小："}),
    SettingEdit({ORVANE_GLOBAL(memoryEdit), .parent = "LaunchSettingsPage", .rect = {125, 120, 200, 25},
                 .font = Minecraft(18, true), .editStyle = 8192}),
    SettingLabel({ORVANE_GLOBAL(windowTitleLabel), .parent = "LaunchSettingsPage", .rect = {25, 155, 100, 25},
                  .text = "窗口标题"}),
    SettingEdit({ORVANE_GLOBAL(windowTitleEdit), .parent = "LaunchSettingsPage", .rect = {125, 155, 200, 25}}),
    SettingLabel({ORVANE_GLOBAL(jvmArgsLabel), .parent = "LaunchSettingsPage", .rect = {25, 190, 100, 25},
                  .text = "JVM参数"}),
    SettingEdit({ORVANE_GLOBAL(jvmArgsEdit), .parent = "LaunchSettingsPage", .rect = {125, 190, 200, 25}}),
    SettingLabel({ORVANE_GLOBAL(argsFirstLabel), .parent = "LaunchSettingsPage", .rect = {25, 225, 100, 25},
                  .text = "前置参数"}),
    SettingEdit({ORVANE_GLOBAL(argsFirstEdit), .parent = "LaunchSettingsPage", .rect = {125, 225, 200, 25}}),
    SettingLabel({ORVANE_GLOBAL(argsLastLabel), .parent = "LaunchSettingsPage", .rect = {25, 260, 100, 25},
                  .text = "后置参数"}),
    SettingEdit({ORVANE_GLOBAL(argsLastEdit), .parent = "LaunchSettingsPage", .rect = {125, 260, 200, 25}}),
    SettingLabel({ORVANE_GLOBAL(windowHeightLabel), .parent = "LaunchSettingsPage", .rect = {385, 85, 40, 25},
                  .text = "高"}),
    SettingEdit({ORVANE_GLOBAL(windowHeightEdit), .parent = "LaunchSettingsPage", .rect = {425, 85, 80, 25},
                 .font = Minecraft(18, true)}),
    SettingLabel({ORVANE_GLOBAL(windowWidthLabel), .parent = "LaunchSettingsPage", .rect = {385, 120, 40, 25},
                  .text = "宽"}),
    SettingEdit({ORVANE_GLOBAL(windowWidthEdit), .parent = "LaunchSettingsPage", .rect = {425, 120, 80, 25},
                 .font = Minecraft(18, true)}),
    ControlEntry{.kind = K::kCheckButton, ORVANE_GLOBAL(versionIsolationCheck), .parent = "LaunchSettingsPage",
                .rect = {385, 155, 150, 25}, .text = "版本隔离", .colours = {.text = kBlue}, .font = YaHei(15, true),
                .enableAfter = true},
    ControlEntry{.kind = K::kCheckButton, ORVANE_GLOBAL(ignoreIncompleteCheck), .parent = "LaunchSettingsPage",
                .rect = {550, 155, 150, 25}, .text = "忽略不完整", .colours = {.text = kBlue},
                .font = YaHei(15, true), .checked = true},
    SettingLabel({ORVANE_GLOBAL(serverLabel), .parent = "LaunchSettingsPage", .rect = {385, 190, 100, 25},
                  .text = "自动进入IP："}),
    SettingEdit({ORVANE_GLOBAL(serverEdit), .parent = "LaunchSettingsPage", .rect = {485, 190, 200, 25},
                 .font = Minecraft(18, true)}),

    // User settings.
    Page({ORVANE_GLOBAL(UserSettingsPage), .rect = {0, 0, 800, 430}, .colours = kClearPage, .lineWidth = 0}),
    BackButton({ORVANE_GLOBAL(userSettingsBackButton), .parent = "UserSettingsPage"}),
    List({ORVANE_GLOBAL(accountList), .parent = "UserSettingsPage", .rect = {0, 75, 770, 255},
          .colours = {.text = kBlue, .back = 0x96C0C0C0, .border = kClear}, .font = YaHei(18, true)}),
    ControlEntry{.kind = K::kTileButton, ORVANE_GLOBAL(addAccountTile), .parent = "UserSettingsPage",
                .rect = {0, 330, 200, 70}, .text = "添加账户++",
                .colours = TileColours(0x960088FF, 0x9600FFFF, 0x96FF8000, 0xFFFFFFFF), .font = YaHei(18)},
    Icon({ORVANE_GLOBAL(addAccountIcon), .parent = "addAccountTile", .rect = {20, 22, 30, 30},
          .picture = "addAccountFace"}),
    ControlEntry{.kind = K::kTileButton, ORVANE_GLOBAL(deleteAccountTile), .parent = "UserSettingsPage",
                .rect = {300, 330, 200, 70}, .text = "删除账户--",
                .colours = TileColours(0x96FF0000, 0x96FF5080, 0x96FFA8FF, 0xFFFFFFFF), .font = YaHei(18)},
    Icon({ORVANE_GLOBAL(deleteAccountIcon), .parent = "deleteAccountTile", .rect = {20, 22, 30, 30},
          .picture = "deleteAccountFace"}),
    ControlEntry{.kind = K::kTileButton, ORVANE_GLOBAL(selectAccountTile), .parent = "UserSettingsPage",
                .rect = {600, 330, 200, 70}, .text = "确定",
                .colours = TileColours(0x960088FF, 0x96FF5080, 0x96FF8000, 0xFFFFFFFF), .font = YaHei(18)},
    Icon({ORVANE_GLOBAL(selectAccountIcon), .parent = "selectAccountTile", .rect = {50, 22, 30, 25},
          .picture = "pixelTick"}),

    // Adding an account: the mode's fields stay hidden until a mode is chosen.
    Page({ORVANE_GLOBAL(AddAccountPage), .rect = {0, 0, 800, 400}, .colours = {.line = kClear}, .lineWidth = 0}),
    Tilt({ORVANE_GLOBAL(addAccountOkButton), .parent = "AddAccountPage", .rect = {200, 300, 150, 40}, .text = "确定",
          .colours = {.text = 0xFFFFFFFF}, .font = YaHei(20, true)}),
    Tilt({ORVANE_GLOBAL(addAccountCancelButton), .parent = "AddAccountPage", .rect = {550, 300, 150, 40},
          .text = "取消", .colours = {.text = 0xFFFFFFFF}, .font = YaHei(20, true)}),
    ControlEntry{.kind = K::kLabel, ORVANE_GLOBAL(loginModePromptLabel), .parent = "AddAccountPage",
                .rect = {10, 30, 200, 40}, .text = "请选择登陆方式：", .colours = {.text = kSoftBlue},
                .font = YaHei(18, true), .align = 1},
    ControlEntry{.kind = K::kComboBox, ORVANE_GLOBAL(loginModeCombo), .parent = "AddAccountPage", .rect = {300, 30, 100, 40},
                .text = "点我选择", .colours = {.text = kSoftBlue}},
    ControlEntry{.kind = K::kLabel, ORVANE_GLOBAL(emailLabel), .parent = "AddAccountPage", .rect = {100, 100, 200, 40},
                .text = "邮箱-Email：", .colours = {.text = kSoftBlue}, .font = YaHei(18, true), .align = 0,
                .visible = false},
    AccountEdit({ORVANE_GLOBAL(emailEdit), .parent = "AddAccountPage", .rect = {300, 100, 300, 40},
                 .font = Minecraft(18, true)}),
    ControlEntry{.kind = K::kLabel, ORVANE_GLOBAL(passwordLabel), .parent = "AddAccountPage",
                .rect = {100, 150, 200, 40}, .text = "密码-PassWord：", .colours = {.text = kSoftBlue},
                .font = YaHei(18, true), .align = 0, .visible = false},
    AccountEdit({ORVANE_GLOBAL(passwordEdit), .parent = "AddAccountPage", .rect = {300, 150, 300, 40},
                 .font = Minecraft(18, true), .editStyle = 32}),
    ControlEntry{.kind = K::kCheckButton, ORVANE_GLOBAL(showPasswordCheck), .parent = "AddAccountPage",
                .rect = {450, 200, 100, 40}, .text = "密码可视", .colours = {.text = kBlue}, .font = YaHei(18, true),
                .visible = false},
    ControlEntry{.kind = K::kLabel, ORVANE_GLOBAL(offlineNameLabel), .parent = "AddAccountPage",
                .rect = {130, 100, 200, 40}, .text = "用户名-UserName：", .colours = {.text = kSoftBlue},
                .font = YaHei(18, true), .align = 0, .visible = false},
    AccountEdit({ORVANE_GLOBAL(offlineNameEdit), .parent = "AddAccountPage", .rect = {300, 100, 300, 40},
                 .font = YaHei(18, true)}),
    ControlEntry{.kind = K::kLabel, ORVANE_GLOBAL(externalUrlLabel), .parent = "AddAccountPage",
                .rect = {150, 100, 200, 40}, .text = "外置登录-URL：", .colours = {.text = kSoftBlue},
                .font = YaHei(18, true), .align = 0, .visible = false},
    AccountEdit({ORVANE_GLOBAL(externalUrlEdit), .parent = "AddAccountPage", .rect = {300, 100, 300, 40},
                 .font = YaHei(18, true)}),
    ControlEntry{.kind = K::kComboBox, ORVANE_GLOBAL(externalKindCombo), .parent = "AddAccountPage",
                .rect = {540, 150, 100, 40}, .text = "皮肤站", .colours = {.text = kBlue}, .visible = false},

    // The dependency check: children of the window, shown over the welcome view by a launch.
    CheckLabel({ORVANE_GLOBAL(assetCheckLabel), .rect = {200, 40, 200, 40}, .text = "正在检查资源文件··"}),
    CheckLabel({ORVANE_GLOBAL(assetCheckResultLabel), .rect = {400, 40, 300, 40}}),
    CheckLabel({ORVANE_GLOBAL(libraryCheckLabel), .rect = {200, 90, 200, 40}, .text = "正在检查运行库文件··"}),
    CheckLabel({ORVANE_GLOBAL(libraryCheckResultLabel), .rect = {400, 90, 300, 40}}),
    CheckLabel({ORVANE_GLOBAL(nativesCheckLabel), .rect = {200, 140, 200, 40}, .text = "正在检查natives文件··"}),
    CheckLabel({ORVANE_GLOBAL(nativesCheckResultLabel), .rect = {400, 140, 300, 40}}),
    CheckLabel({ORVANE_GLOBAL(launchStatusLabel), .rect = {200, 190, 400, 40}}),
    Tilt({ORVANE_GLOBAL(downloadAndLaunchButton), .rect = {420, 240, 80, 40}, .text = "下载启动",
          .colours = {.text = 0xC8FFFFFF}, .font = YaHei(15, true), .visible = false}),
    Tilt({ORVANE_GLOBAL(launchCheckOkButton), .rect = {520, 240, 80, 40}, .text = "确定",
          .colours = {.text = 0xC8FFFFFF}, .font = YaHei(15, true), .visible = false}),

    // Downloads.
    Page({ORVANE_GLOBAL(DownloadPage), .rect = {0, 0, 800, 400}, .colours = {.line = kClear}, .lineWidth = 0}),
    BackButton({ORVANE_GLOBAL(downloadPageBackButton), .parent = "DownloadPage"}),
    ControlEntry{.kind = K::kLabel, ORVANE_GLOBAL(downloadMessageLabel), .parent = "DownloadPage",
                .rect = {210, 35, 500, 25}, .colours = {.text = kBlue}, .font = YaHei(15, true), .align = 1},
    List({ORVANE_GLOBAL(versionManifestList), .parent = "DownloadPage", .rect = {0, 75, 770, 340},
          .colours = {.text = kSoftBlue, .back = 0x96FFFFFF}, .font = Minecraft(18, true)}),
    Page({ORVANE_GLOBAL(VersionActionsPanel), .rect = {0, 0, 800, 430}, .colours = {.back = 0xC8FFFFFF, .line = kClear}}),
    ControlEntry{.kind = K::kLabel, ORVANE_GLOBAL(chosenVersionLabel), .parent = "VersionActionsPanel",
                .rect = {100, 50, 600, 40}, .colours = {.text = kSoftBlue}, .font = YaHei(20, true), .align = 1},
    ControlEntry{.kind = K::kImageButton, ORVANE_GLOBAL(downloadVersionButton), .parent = "VersionActionsPanel",
                .rect = {100, 150, 100, 40}, .pictureSource = P::kEmbedded, .picture = "downloadVersion",
                .hoverPicture = "downloadVersionHover"},
    ControlEntry{.kind = K::kImageButton, ORVANE_GLOBAL(testSourceButton), .parent = "VersionActionsPanel",
                .rect = {320, 150, 100, 40}, .pictureSource = P::kEmbedded, .picture = "testSource",
                .hoverPicture = "testSourceHover"},
    ControlEntry{.kind = K::kImageButton, ORVANE_GLOBAL(hideActionsButton), .parent = "VersionActionsPanel",
                .rect = {540, 146, 100, 40}, .pictureSource = P::kEmbedded, .picture = "hideActions",
                .hoverPicture = "hideActionsHover"},
    ControlEntry{.kind = K::kImageButton, ORVANE_GLOBAL(downloadStatusButton), .parent = "VersionActionsPanel",
                .rect = {80, 200, 200, 150}, .pictureSource = P::kEmbedded, .picture = "downloadStatus",
                .hoverPicture = "downloadStatusHover"},
    Page({ORVANE_GLOBAL(DownloadStatusPage), .rect = {0, 0, 800, 430}, .colours = kClearPage, .lineWidth = 0}),
    BackButton({ORVANE_GLOBAL(downloadStatusBackButton), .parent = "DownloadStatusPage"}),
    List({ORVANE_GLOBAL(downloadTaskList), .parent = "DownloadStatusPage", .rect = {0, 75, 800, 325},
          .colours = {.text = kSoftBlue, .back = 0x96FFFFFF, .border = kClear}, .font = Minecraft(18, true)}),

    // Personalisation.
    Page({ORVANE_GLOBAL(PersonalisePage), .rect = {0, 0, 800, 430}, .colours = kClearPage, .lineWidth = 0}),
    BackButton({ORVANE_GLOBAL(personaliseBackButton), .parent = "PersonalisePage"}),
    ControlEntry{.kind = K::kLabel, ORVANE_GLOBAL(customBackgroundLabel), .parent = "PersonalisePage",
                .rect = {25, 75, 200, 40}, .text = "自定义背景(支持动态/4K)", .colours = {.text = kBlue},
                .font = YaHei(15, true)},
    ControlEntry{.kind = K::kTileButton, ORVANE_GLOBAL(chooseBackgroundButton), .parent = "PersonalisePage",
                .rect = {225, 75, 100, 40}, .text = "点我选择", .colours = kChooseColours, .font = YaHei(15)},
    ControlEntry{.kind = K::kLabel, ORVANE_GLOBAL(customMusicLabel), .parent = "PersonalisePage",
                .rect = {25, 120, 100, 40}, .text = "自定义音乐", .colours = {.text = kBlue}, .font = YaHei(15, true)},
    ControlEntry{.kind = K::kTileButton, ORVANE_GLOBAL(chooseMusicButton), .parent = "PersonalisePage",
                .rect = {125, 120, 100, 40}, .text = "点我选择", .colours = kChooseColours, .font = YaHei(15)},
    ControlEntry{.kind = K::kLabel, ORVANE_GLOBAL(downloadSourceLabel), .parent = "PersonalisePage",
                .rect = {25, 165, 110, 40}, .text = "下载源设置：", .colours = {.text = kBlue}, .font = YaHei(18, true),
                .align = 1},
    ControlEntry{.kind = K::kComboBox, ORVANE_GLOBAL(downloadSourceCombo), .parent = "PersonalisePage",
                .rect = {135, 165, 200, 40}, .colours = {.text = kBlue}},
    ControlEntry{.kind = K::kLabel, ORVANE_GLOBAL(themeLabel), .parent = "PersonalisePage", .rect = {25, 210, 80, 40},
                .text = "主题：", .colours = {.text = kBlue}, .font = YaHei(18, true), .align = 0},
    ThemeRadio({ORVANE_GLOBAL(themeRadio1), .rect = {105, 210, 80, 40}, .text = "猪"}),
    ThemeRadio({ORVANE_GLOBAL(themeRadio2), .rect = {185, 210, 80, 40}, .text = "狐狸"}),
    ThemeRadio({ORVANE_GLOBAL(themeRadio3), .rect = {265, 210, 80, 40}, .text = "村民"}),
    ThemeRadio({ORVANE_GLOBAL(themeRadio4), .rect = {345, 210, 80, 40}, .text = "雪人"}),
    ThemeRadio({ORVANE_GLOBAL(themeRadio5), .rect = {425, 210, 80, 40}, .text = "熊猫"}),
    ThemeRadio({ORVANE_GLOBAL(themeRadio6), .rect = {505, 210, 80, 40}, .text = "鸡骑士"}),
    ThemeRadio({ORVANE_GLOBAL(themeRadio7), .rect = {585, 210, 80, 40}, .text = "劫掠兽"}),
    ThemeRadio({ORVANE_GLOBAL(themeRadio8), .rect = {665, 210, 80, 40}, .text = "流浪商人"}),

    // More and about.
    Page({ORVANE_GLOBAL(MorePage), .rect = {0, 0, 800, 430}, .colours = kClearPage, .lineWidth = 0}),
    BackButton({ORVANE_GLOBAL(morePageBackButton), .parent = "MorePage"}),
    ControlEntry{.kind = K::kTileButton, ORVANE_GLOBAL(aboutTile), .parent = "MorePage", .rect = {5, 65, 200, 100},
                .text = "关于", .colours = TileColours(0x960088FF, 0x96FF5080, 0x96FF0000, 0xC8FFFFFF),
                .font = YaHei(20)},
    ControlEntry{.kind = K::kImageBox, ORVANE_GLOBAL(aboutIcon), .parent = "aboutTile", .rect = {37, 23, 40, 50},
                .colours = {.back = kClear}, .pictureSource = P::kEmbedded, .picture = "redstoneTorch",
                .animate = true},
    ControlEntry{.kind = K::kLabel, ORVANE_GLOBAL(versionNoticeLabel), .parent = "MorePage", .rect = {5, 170, 300, 150},
                .colours = {.text = 0xFFFFFFFF, .gradient1 = 0x969000FF, .gradient2 = 0x960088FF},
                .font = YaHei(15, true), .align = 0, .gradientMode = 0, .multiLine = true},
    Page({ORVANE_GLOBAL(AboutPage), .rect = {0, 0, 800, 430}, .colours = kClearPage, .lineWidth = 0}),
    BackButton({ORVANE_GLOBAL(aboutPageBackButton), .parent = "AboutPage"}),
    Icon({ORVANE_GLOBAL(aboutLogoImage), .parent = "AboutPage", .rect = {300, 30, 200, 200}, .picture = "logo"}),
    AboutLine({ORVANE_GLOBAL(aboutVersionLabel), .rect = {200, 220, 400, 40}, .text = "Orvane I Beta v1.01",
               .font = Minecraft(25, true)}),
    AboutLine({ORVANE_GLOBAL(aboutBasisLabel), .rect = {200, 250, 400, 40},
               .text = "基于VXDUI 界面开发|引用Vantri Launcher模块"}),
    AboutLine({ORVANE_GLOBAL(aboutDevelopersLabel), .rect = {150, 280, 500, 40},
               .text = "开发者：qv8830571264(写代码)|Orvane()"}),
    AboutLine({ORVANE_GLOBAL(aboutThanksLabel), .rect = {200, 310, 400, 40},
               .text = "特别鸣谢：每一位试玩的玩家 以及各下载源"}),
    Tilt({ORVANE_GLOBAL(openSiteButton), .parent = "AboutPage", .rect = {300, 350, 90, 40}, .text = "打开官网",
          .colours = {.text = 0xFFFFFFFF}, .font = YaHei(15, true)}),
    Tilt({ORVANE_GLOBAL(openThreadButton), .parent = "AboutPage", .rect = {410, 350, 90, 40}, .text = "打开帖子",
          .colours = {.text = 0xFFFFFFFF}, .font = YaHei(15, true)}),

    // The update notice.
    Page({ORVANE_GLOBAL(UpdateNoticePanel), .rect = {0, 0, 800, 430}, .colours = kClearPage, .lineWidth = 0}),
    ControlEntry{.kind = K::kLabel, ORVANE_GLOBAL(updatePromptLabel), .parent = "UpdateNoticePanel",
                .rect = {200, 180, 400, 40}, .text = "检测到新版本，是否更新？", .colours = {.text = kSoftBlue},
                .font = YaHei(20, true), .align = 1},
    Tilt({ORVANE_GLOBAL(updateButton), .parent = "UpdateNoticePanel", .rect = {280, 225, 80, 40}, .text = "更新",
          .colours = {.text = 0xFFFFFFFF}, .font = YaHei(15, true)}),
    Tilt({ORVANE_GLOBAL(updateCancelButton), .parent = "UpdateNoticePanel", .rect = {420, 225, 80, 40},
          .text = "取消", .colours = {.text = 0xFFFFFFFF}, .font = YaHei(15, true)}),
};
// clang-format on

#undef ORVANE_GLOBAL

}  // namespace

// Gives the name for each of the twelve kinds. A value outside the enumerators, or a kind added
// without a case here, gives "".
std::string_view ControlKindName(ControlKind kind) {
    switch (kind) {
        case K::kImageBox:
            return "ImageBox";
        case K::kLabel:
            return "Label";
        case K::kRippleButton:
            return "RippleButton";
        case K::kGroupBox:
            return "GroupBox";
        case K::kTileButton:
            return "TileButton";
        case K::kImageButton:
            return "ImageButton";
        case K::kComboBox:
            return "ComboBox";
        case K::kBackdropEdit:
            return "BackdropEdit";
        case K::kCheckButton:
            return "CheckButton";
        case K::kListBox:
            return "ListBox";
        case K::kTiltButton:
            return "TiltButton";
        case K::kRadioButton:
            return "RadioButton";
    }
    return "";
}

namespace {

// Evaluated once at compile time: the index of the first row that is hidden and has no parent. In
// this table that row is LaunchSettingsPage, because Page forces visible off. The window's own
// controls, HomePanel and the feature square before it make the first frame. When no such row
// exists the index is the table's size, and every row is in the first frame.
constexpr std::size_t kFirstHiddenRow = [] {
    for (std::size_t i = 0; i < kCatalogue.size(); ++i)
        if (!kCatalogue[i].visible && kCatalogue[i].parent.empty()) return i;
    return kCatalogue.size();
}();

// Hidden itself or inside a hidden row.
constexpr bool Unseen(const ControlEntry& entry) {
    // A row is unseen when it is hidden itself or when any row up its parent chain is hidden. The
    // parent is looked up by name and only the first matching row is followed. A row whose parent
    // names no row counts as seen. For example, themeRadio1 is visible, but its parent
    // PersonalisePage is hidden, so it is unseen. Likewise aboutIcon is unseen through aboutTile
    // and MorePage. The static_assert below applies this to every row from kFirstHiddenRow on, so
    // moving a visible top-level row after that point stops the build.
    if (!entry.visible) return true;
    for (const ControlEntry& row : kCatalogue)
        if (row.name == entry.parent) return Unseen(row);
    return false;
}

// The window shows its first frame before the later rows are made: none of them may be in it.
static_assert(std::all_of(kCatalogue.begin() + kFirstHiddenRow, kCatalogue.end(), Unseen));

}  // namespace

// Rows from the first up to, but not including, kFirstHiddenRow, in table order.
std::span<const ControlEntry> FirstFrameControls() {
    return std::span(kCatalogue).first(kFirstHiddenRow);
}

// Rows from kFirstHiddenRow to the end; empty when no row is hidden at top level.
std::span<const ControlEntry> LaterControls() {
    return std::span(kCatalogue).subspan(kFirstHiddenRow);
}

// All rows, in table order.
std::span<const ControlEntry> MainControlCatalogue() {
    return kCatalogue;
}

// Scans the table in order and returns the first row whose name matches, or nullptr when none
// does. The name is the field name as written in ORVANE_GLOBAL, with case significant.
const ControlEntry* FindControlEntry(std::string_view name) {
    for (const ControlEntry& entry : kCatalogue) {
        if (entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace orvane
