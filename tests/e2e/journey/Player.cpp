#include "Player.h"

#include <algorithm>

#include "platform/fs/Files.h"

namespace orvane::e2e {
namespace {

constexpr std::string_view kWelcomeTitle = "Orvane I - WELCOME";
constexpr std::string_view kReadingTitle = "读取配置中....";
constexpr std::string_view kLaunched = "启动成功！请稍等片刻";
constexpr std::string_view kAskDownload = "缺失文件·是否补全并启动？";
constexpr std::string_view kDownloaded = "下载完毕！";

const ControlView* Find(const Dump& dump, std::string_view name) {
    return dump.Control(name);
}

// The row of a list whose first cell is `text`, 0-based; -1 when there is none.
int RowOf(const ControlView& list, std::string_view text) {
    for (std::size_t i = 0; i < list.rows.size(); ++i)
        if (!list.rows[i].empty() && list.rows[i][0] == text) return static_cast<int>(i);
    return -1;
}

bool AnyRowHolds(const ControlView& list, std::string_view text) {
    for (const auto& row : list.rows)
        if (std::find(row.begin(), row.end(), text) != row.end()) return true;
    return false;
}

}  // namespace

bool Shown(const Dump& dump, std::string_view control) {
    const ControlView* view = Find(dump, control);
    return view && view->shown;
}

std::string TextOf(const Dump& dump, std::string_view control) {
    const ControlView* view = Find(dump, control);
    return view ? view->text : std::string();
}

Player::Player(testing::GameWorld& world, std::string shotPrefix)
    : world_(world), shotPrefix_(std::move(shotPrefix)), program_(server_) {
    for (const std::string& line : world_.Environment()) program_.SetEnvironment(line);
    // No portable .minecraft beside the program: the game folder is the user's data folder's.
    gameFolder_ = program_.DataHome() + "/orvane/.minecraft";
}

std::optional<Dump> Player::Wait(const std::function<bool(const Dump&)>& ready,
                                 std::chrono::milliseconds timeout) {
    auto dump = program_.WaitForDump(ready, timeout);
    if (dump) {
        last_ = dump;
    } else if (auto now = program_.TakeDump()) {
        last_ = now;
    }
    return dump;
}

void Player::Shot(const std::string& name) {
    std::optional<Box> area;
    if (last_)
        if (const WindowView* main = last_->Window("mainWindow")) area = main->screen;
    SaveScreenshot(server_, std::string(ORVANE_SCREENSHOT_DIR) + "/" + shotPrefix_ + "_" + name + ".png",
                   area);
}

StepResult Player::Start() {
    if (!server_.Ok()) return StepResult::Missing("no X server: " + server_.Failure());
    if (!program_.Start()) return StepResult::Missing("the program did not start: " + program_.Failure());
    // The first welcome title comes before the settings are read, while the window is about to take
    // no input: only the welcome after the reading title is the settled view.
    bool readSettings = false;
    if (!Wait(
            [&readSettings](const Dump& d) {
                const WindowView* main = d.Window("mainWindow");
                const std::string title = TextOf(d, "titleLabel");
                readSettings = readSettings || title == kReadingTitle || (main && !main->enabled);
                return readSettings && main && main->visible && main->enabled && title == kWelcomeTitle;
            },
            30s))
        return StepResult::Missing("the welcome view never came");
    Shot("welcome");
    return StepResult::Done();
}

StepResult Player::ClickAndWait(std::string_view control, const std::function<bool(const Dump&)>& ready,
                                const std::string& why, std::chrono::milliseconds timeout) {
    if (!last_ || !Find(*last_, control)) {
        if (auto now = program_.TakeDump()) last_ = now;
    }
    const ControlView* view = last_ ? Find(*last_, control) : nullptr;
    if (!view || !view->shown) return StepResult::Missing(std::string(control) + " is not shown");
    Click(server_, *view);
    if (!Wait(ready, timeout)) return StepResult::Missing(why);
    return StepResult::Done();
}

StepResult Player::TypeInto(std::string_view control, std::string_view text) {
    if (auto step = ClickAndWait(
            control, [](const Dump&) { return true; }, "");
        !step.done)
        return step;
    Key(server_, "ctrl+a");
    Type(server_, text);
    const std::string wanted(text);
    if (!Wait([&](const Dump& d) { return TextOf(d, control) == wanted || control == "passwordEdit"; }, 10s))
        return StepResult::Missing(std::string(control) + " did not take the typed text");
    return StepResult::Done();
}

StepResult Player::Choose(std::string_view combo, std::string_view item) {
    auto dump = program_.TakeDump();
    const ControlView* box = dump ? Find(*dump, combo) : nullptr;
    if (!box || !box->shown) return StepResult::Missing(std::string(combo) + " is not shown");
    const auto at = std::find(box->items.begin(), box->items.end(), item);
    if (at == box->items.end())
        return StepResult::Missing(std::string(combo) + " has no item \"" + std::string(item) + "\"");
    const int index = static_cast<int>(at - box->items.begin());
    const Box face = box->screen;
    Click(server_, *box);
    // The drop-down list opens under the box, one row of about the font's height per item.
    constexpr int kRowHeight = 20;
    Click(server_, face.x + face.width / 3, face.y + face.height + 3 + index * kRowHeight + kRowHeight / 2);
    const std::string wanted(item);
    if (!Wait([&](const Dump& d) { return TextOf(d, combo) == wanted; }, 10s))
        return StepResult::Missing(std::string(combo) + " did not take \"" + wanted + "\"");
    return StepResult::Done();
}

StepResult Player::OpenFeatureSquare() {
    auto step = ClickAndWait(
        "openFeatureSquareButton",
        [](const Dump& d) {
            const ControlView* panel = d.Control("HomePanel");
            return panel && panel->rect.y == 30;
        },
        "the feature square did not slide up (openFeatureSquareButton's handler)");
    if (step.done) Shot("feature_square");
    return step;
}

StepResult Player::OpenTile(std::string_view tile, std::string_view page) {
    const std::string name(page);
    auto step = ClickAndWait(
        tile, [&](const Dump& d) { return Shown(d, name); }, std::string(tile) + " did not open " + name);
    if (step.done) Shot(name);
    return step;
}

StepResult Player::CloseFeatureSquare() {
    return ClickAndWait(
        "closeFeatureSquareButton",
        [](const Dump& d) {
            const ControlView* panel = d.Control("HomePanel");
            return panel && panel->rect.y == 400 && Shown(d, "startGameButton");
        },
        "the feature square did not slide down (closeFeatureSquareButton)");
}

StepResult Player::AddOfflineAccount(std::string_view name) {
    if (auto step = OpenTile("addAccountTile", "AddAccountPage"); !step.done) return step;
    if (auto step = Choose("loginModeCombo", "离线登录"); !step.done) return step;
    if (auto step = TypeInto("offlineNameEdit", name); !step.done) return step;
    Shot("add_offline_account");
    const std::string wanted(name);
    return ClickAndWait(
        "addAccountOkButton",
        [&](const Dump& d) {
            const ControlView* list = d.Control("accountList");
            return Shown(d, "UserSettingsPage") && list && AnyRowHolds(*list, wanted);
        },
        "the offline account did not reach accountList");
}

StepResult Player::AddOfficialAccount() {
    if (auto step = OpenTile("addAccountTile", "AddAccountPage"); !step.done) return step;
    if (auto step = Choose("loginModeCombo", "正版登录"); !step.done) return step;
    if (auto step = TypeInto("emailEdit", testing::GameWorld::kUserName); !step.done) return step;
    if (auto step = TypeInto("passwordEdit", testing::GameWorld::kPassword); !step.done) return step;
    Shot("add_official_account");
    const std::string wanted(testing::GameWorld::kProfileName);
    auto step = ClickAndWait(
        "addAccountOkButton",
        [&](const Dump& d) {
            const ControlView* list = d.Control("accountList");
            return Shown(d, "UserSettingsPage") && list && AnyRowHolds(*list, wanted);
        },
        "the official login did not put " + wanted + " into accountList", 30s);
    if (step.done) Shot("accounts");
    return step;
}

StepResult Player::ChooseAccount(std::string_view shownName) {
    auto dump = program_.TakeDump();
    const ControlView* list = dump ? dump->Control("accountList") : nullptr;
    if (!list) return StepResult::Missing("no accountList");
    int row = -1;
    for (std::size_t i = 0; i < list->rows.size(); ++i)
        if (std::find(list->rows[i].begin(), list->rows[i].end(), shownName) != list->rows[i].end())
            row = static_cast<int>(i);
    if (row < 0) return StepResult::Missing("accountList has no row for " + std::string(shownName));
    // Rows are as high as the list's row icons (40 pixels) under no header.
    constexpr int kRowHeight = 40;
    Click(server_, list->screen.x + 200, list->screen.y + row * kRowHeight + kRowHeight / 2);
    const std::string wanted(shownName);
    return ClickAndWait(
        "selectAccountTile",
        [&](const Dump& d) { return TextOf(d, "greetingTile").find(wanted) != std::string::npos; },
        "choosing the account did not greet " + wanted + " (selectAccountTile)");
}

StepResult Player::ChooseDownloadSource(std::string_view source) {
    if (auto step = OpenTile("personaliseTile", "PersonalisePage"); !step.done) return step;
    if (auto step = Choose("downloadSourceCombo", source); !step.done) return step;
    Shot("download_source");
    return ClickAndWait(
        "personaliseBackButton", [](const Dump& d) { return Shown(d, "HomePanel"); },
        "personaliseBackButton did not return to the feature square");
}

StepResult Player::DownloadVersion(std::string_view id) {
    const std::string wanted(id);
    if (auto step = OpenTile("downloadTile", "DownloadPage"); !step.done) return step;
    auto listed = Wait(
        [&](const Dump& d) {
            const ControlView* list = d.Control("versionManifestList");
            return list && RowOf(*list, wanted) >= 0;
        },
        20s);
    if (!listed) return StepResult::Missing("versionManifestList never listed " + wanted);
    Shot("download_page");
    const ControlView& list = *listed->Control("versionManifestList");
    const int row = RowOf(list, wanted);
    constexpr int kRowHeight = 40;
    Click(server_, list.screen.x + 100, list.screen.y + row * kRowHeight + kRowHeight / 2);
    if (!Wait([](const Dump& d) { return Shown(d, "VersionActionsPanel"); }, 10s))
        return StepResult::Missing("choosing a manifest row did not show VersionActionsPanel");
    Shot("version_actions");
    if (auto step = ClickAndWait(
            "downloadVersionButton", [](const Dump& d) { return !Shown(d, "VersionActionsPanel"); },
            "downloadVersionButton did not start the core download");
        !step.done)
        return step;
    if (auto step = OpenTile("downloadStatusButton", "DownloadStatusPage"); !step.done) {
        // The panel is hidden once the task is queued: open it again to reach the status page.
        Click(server_, list.screen.x + 100, list.screen.y + row * kRowHeight + kRowHeight / 2);
        if (auto again = OpenTile("downloadStatusButton", "DownloadStatusPage"); !again.done) return again;
    }
    auto done = Wait(
        [&](const Dump& d) {
            const ControlView* tasks = d.Control("downloadTaskList");
            return tasks && AnyRowHolds(*tasks, wanted) && AnyRowHolds(*tasks, kDownloaded);
        },
        60s);
    if (!done) return StepResult::Missing("downloadTaskList never said \"下载完毕！\" for " + wanted);
    Shot("download_done");
    if (auto step = ClickAndWait(
            "downloadStatusBackButton", [](const Dump& d) { return Shown(d, "DownloadPage"); },
            "downloadStatusBackButton did not return");
        !step.done)
        return step;
    return ClickAndWait(
        "downloadPageBackButton", [](const Dump& d) { return Shown(d, "HomePanel"); },
        "downloadPageBackButton did not return to the feature square");
}

StepResult Player::PickVersion(std::string_view id) {
    if (auto step = ClickAndWait(
            "versionManagementTile",
            [](const Dump& d) {
                const WindowView* form = d.Window("VersionManagerForm");
                return form && form->visible;
            },
            "the 版本管理 tile did not show VersionManagerForm");
        !step.done)
        return step;
    const std::string wanted(id);
    auto dump = Wait(
        [&](const Dump& d) {
            const WindowView* form = d.Window("VersionManagerForm");
            if (!form) return false;
            for (const auto& control : form->controls)
                if (control.text == wanted || AnyRowHolds(control, wanted) ||
                    std::find(control.items.begin(), control.items.end(), wanted) != control.items.end())
                    return true;
            return false;
        },
        15s);
    if (!dump) return StepResult::Missing("VersionManagerForm does not list " + wanted);
    SaveScreenshot(server_, std::string(ORVANE_SCREENSHOT_DIR) + "/" + shotPrefix_ + "_version_manager.png",
                   dump->Window("VersionManagerForm")->screen);
    for (const auto& control : dump->Window("VersionManagerForm")->controls) {
        if (control.text == wanted) {
            Click(server_, control);
            break;
        }
        if (AnyRowHolds(control, wanted)) {
            Click(server_, control.screen.x + 60, control.screen.y + 40);  // the first item
            break;
        }
    }
    return StepResult::Done();
}

StepResult Player::SetIgnoreIncomplete(bool ticked) {
    if (auto step = OpenTile("launchSettingsTile", "LaunchSettingsPage"); !step.done) return step;
    auto dump = program_.TakeDump();
    const ControlView* check = dump ? dump->Control("ignoreIncompleteCheck") : nullptr;
    if (!check || !check->checked) return StepResult::Missing("ignoreIncompleteCheck has no checked state");
    if (*check->checked != ticked) {
        if (auto step = ClickAndWait(
                "ignoreIncompleteCheck",
                [&](const Dump& d) {
                    const ControlView* c = d.Control("ignoreIncompleteCheck");
                    return c && c->checked == ticked;
                },
                "ignoreIncompleteCheck did not change");
            !step.done)
            return step;
    }
    Shot("launch_settings");
    return ClickAndWait(
        "launchSettingsBackButton", [](const Dump& d) { return Shown(d, "HomePanel"); },
        "launchSettingsBackButton did not return to the feature square");
}

StepResult Player::StartGame() {
    if (auto step = ClickAndWait(
            "startGameButton",
            [](const Dump& d) {
                const std::string status = TextOf(d, "launchStatusLabel");
                return Shown(d, "launchStatusLabel") && (status == kAskDownload || status == kLaunched);
            },
            "启动游戏 showed no dependency check", 60s);
        !step.done)
        return step;
    Shot("dependency_check");
    if (TextOf(*last_, "launchStatusLabel") == kAskDownload) {
        if (auto step = ClickAndWait(
                "downloadAndLaunchButton",
                [](const Dump& d) { return TextOf(d, "launchStatusLabel") == kLaunched; },
                "下载启动 did not end in \"" + std::string(kLaunched) +
                    "\": " + TextOf(*last_, "launchStatusLabel"),
                90s);
            !step.done)
            return step;
    }
    Shot("launched");
    return StepResult::Done();
}

}  // namespace orvane::e2e
