/*
 * Drives the program under test through the X server the way a player would, in steps that each
 * click or type and then poll dumps of the program's controls until a predicate holds, returning a
 * StepResult that either is done or says why not. `last_` holds the latest dump; `Wait` refreshes
 * it, and `ClickAndWait`, `Shot` and `StartGame` read it, so a step sees the view the previous
 * step left. `ClickAndWait`, `TypeInto`, `Choose` and `ClickRow` are the building blocks. The page
 * steps chain them and expect to begin where an earlier step ended: `Start` first, then the
 * feature square for most of the rest.
 */
#include "Player.h"

#include <algorithm>

#include "platform/fs/Files.h"

namespace orvane::e2e {
namespace {

// Labels and task rows are compared with these texts whole (or, for the task list, cell by cell),
// so a status only counts when it reads exactly this.
constexpr std::string_view kWelcomeTitle = "Orvane I - WELCOME";
constexpr std::string_view kReadingTitle = "读取配置中....";
constexpr std::string_view kLaunched = "启动成功！请稍等片刻";
constexpr std::string_view kAskDownload = "缺失文件·是否补全并启动？";
constexpr std::string_view kDownloaded = "下载完毕！";
constexpr std::string_view kEditingPrefix = "当前编辑：";
// The version-manager form's parts, as its designer named them.
constexpr std::string_view kVersionList = "图标列表框EX1";
constexpr std::string_view kVersionPanel = "分组框EX_版本管理选择";
constexpr std::string_view kVersionEditingLabel = "标签_选择提示";
// The panel's back button slides it down and keeps the pick; the form's close button hides the
// whole form.
constexpr std::string_view kVersionPanelBack = "图片按钮EX2";
constexpr std::string_view kVersionFormClose = "图片按钮EX1";

// A control looked up by name in one dump; null when the dump has no such control.
const ControlView* Find(const Dump& dump, std::string_view name) {
    return dump.Control(name);
}

// True when some cell of some row equals `text` exactly; a cell that only contains it does not
// count.
bool AnyRowHolds(const ControlView& list, std::string_view text) {
    for (const auto& row : list.rows)
        if (std::find(row.begin(), row.end(), text) != row.end()) return true;
    return false;
}

}  // namespace

// False for a control the dump does not have, as well as for one that is hidden.
bool Shown(const Dump& dump, std::string_view control) {
    const ControlView* view = Find(dump, control);
    return view && view->shown;
}

// An empty string for a control the dump does not have.
std::string TextOf(const Dump& dump, std::string_view control) {
    const ControlView* view = Find(dump, control);
    return view ? view->text : std::string();
}

Player::Player(testing::GameWorld& world, std::string shotPrefix)
    : world_(world), shotPrefix_(std::move(shotPrefix)), program_(server_) {
    // Each of the world's environment lines is handed to the program before it is started, so it
    // reaches the game world's servers.
    for (const std::string& line : world_.Environment()) program_.SetEnvironment(line);
    // No portable .minecraft beside the program: the game folder is the user's data folder's.
    gameFolder_ = program_.DataHome() + "/orvane/.minecraft";
}

// Returns the dump only if `ready` held before the timeout. On a timeout it still records a fresh
// dump when it can get one, so a later screenshot or error reflects the current view. If that dump
// fails as well, `last_` keeps the older one.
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

// Saves a screenshot named `<prefix>_<name>.png`, cropped to the main window's box from `last_`
// when that dump shows the window; otherwise `area` stays empty.
void Player::Shot(const std::string& name) {
    // One more round trip through the program's queue, so that what the last dump told is painted.
    program_.TakeDump();
    std::optional<Box> area;
    if (last_)
        if (const WindowView* main = last_->Window("mainWindow")) area = main->screen;
    SaveScreenshot(server_, std::string(ORVANE_SCREENSHOT_DIR) + "/" + shotPrefix_ + "_" + name + ".png",
                   area);
}

// Unlike `Shot`, this takes its own dump and saves nothing at all when that dump does not show
// `VersionManagerForm`.
void Player::FormShot(const std::string& name) {
    const auto dump = program_.TakeDump();
    const WindowView* form = dump ? dump->Window("VersionManagerForm") : nullptr;
    if (form)
        SaveScreenshot(server_, std::string(ORVANE_SCREENSHOT_DIR) + "/" + shotPrefix_ + "_" + name + ".png",
                       form->screen);
}

// Must come before every other step. It fails at once without an X server or when the program does
// not start, and gives the program 30 s to settle.
StepResult Player::Start() {
    if (!server_.Ok()) return StepResult::Missing("no X server: " + server_.Failure());
    if (!program_.Start()) return StepResult::Missing("the program did not start: " + program_.Failure());
    // The first welcome title comes before the settings are read, while the window is about to take
    // no input: only the welcome after the reading title is the settled view.
    bool readSettings = false;
    // `readSettings` is captured by reference, so it latches across dumps. For example, welcome
    // title and enabled gives false; then the reading title sets the latch; then welcome and
    // enabled returns true. A window seen disabled also sets the latch.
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

// Works from `last_` rather than a fresh dump, so a control already shown and enabled there is
// clicked at once, at the box that dump recorded.
StepResult Player::ClickAndWait(std::string_view control, const std::function<bool(const Dump&)>& ready,
                                const std::string& why, std::chrono::milliseconds timeout) {
    // The player waits for the control to come up (a page still going back, a panel sliding).
    const ControlView* view = last_ ? Find(*last_, control) : nullptr;
    if (!view || !view->shown || !view->enabled) {
        // `Find` cannot be null here, because `Shown` has already found the control. When this
        // wait succeeds it has stored the dump in `last_`, which the next line relies on.
        auto shown = Wait([&](const Dump& d) { return Shown(d, control) && Find(d, control)->enabled; }, 10s);
        if (!shown) return StepResult::Missing(std::string(control) + " is not shown");
        view = Find(*last_, control);
    }
    // The click's own result is not checked; the step is judged only by whether `ready` follows.
    Click(server_, *view);
    if (!Wait(ready, timeout)) return StepResult::Missing(why);
    return StepResult::Done();
}

// The first click only focuses the field. Its predicate is always true, so the step fails only if
// the field never shows up and enables.
StepResult Player::TypeInto(std::string_view control, std::string_view text) {
    if (auto step = ClickAndWait(
            control, [](const Dump&) { return true; }, "");
        !step.done)
        return step;
    // xdotool types a character the keyboard lacks by mapping it to a spare key for a moment; on a
    // busy machine the program may read that key after the mapping is gone and the character is lost.
    // A player would see it and type again, so the test does too. Each such character is typed on
    // its own, held mapped for 200 ms, and awaited before the next: the program built with the
    // sanitizers read such keys typed 20 ms apart only after the mapping had moved on, every time.
    const std::string wanted(text);
    // Up to three tries. Each starts with ctrl+a so the text typed replaces the whole field, which
    // makes a retry start clean instead of appending.
    for (int attempt = 0; attempt < 3; ++attempt) {
        Key(server_, "ctrl+a");
        bool arrived = true;
        std::size_t typed = 0;
        // The text goes in chunks. A run of ASCII bytes is one chunk typed with 20 ms gaps; each
        // non-ASCII character is a chunk of its own. For "ab中", "ab" is two bytes and "中" is
        // three: a lead byte and two bytes whose top bits are 10.
        while (arrived && typed < wanted.size()) {
            std::size_t end = typed;
            if (static_cast<unsigned char>(wanted[end]) < 0x80) {
                while (end < wanted.size() && static_cast<unsigned char>(wanted[end]) < 0x80) ++end;
            } else {
                ++end;  // one character of UTF-8: its lead byte and the continuation bytes
                while (end < wanted.size() && (static_cast<unsigned char>(wanted[end]) & 0xC0) == 0x80) ++end;
            }
            // Testing the chunk's first byte is enough, because an ASCII chunk holds only ASCII
            // and a non-ASCII chunk is one character.
            const bool keyboardLacksIt = static_cast<unsigned char>(wanted[typed]) >= 0x80;
            Type(server_, std::string_view(wanted).substr(typed, end - typed),
                 keyboardLacksIt ? 400ms : 20ms);
            typed = end;
            const std::string sofar = wanted.substr(0, typed);
            // Only after a non-ASCII character does it wait for the field to show the text so far;
            // if that fails, `arrived` ends this try. ASCII chunks are checked only by the final
            // wait.
            if (keyboardLacksIt)
                arrived = Wait([&](const Dump& d) { return TextOf(d, control) == sofar; }, 10s).has_value();
        }
        if (arrived && Wait([&](const Dump& d) { return TextOf(d, control) == wanted; }, 10s))
            return StepResult::Done();
    }
    return StepResult::Missing(std::string(control) + " did not take the typed text");
}

// Reads a fresh dump for the item list; the item is matched exactly and located by index. For
// items {"A","B","C"} and "B", the index is 1.
StepResult Player::Choose(std::string_view combo, std::string_view item) {
    auto dump = program_.TakeDump();
    const ControlView* box = dump ? Find(*dump, combo) : nullptr;
    if (!box || !box->shown) return StepResult::Missing(std::string(combo) + " is not shown");
    const auto at = std::find(box->items.begin(), box->items.end(), item);
    if (at == box->items.end())
        return StepResult::Missing(std::string(combo) + " has no item \"" + std::string(item) + "\"");
    const std::size_t index = static_cast<std::size_t>(at - box->items.begin());
    Click(server_, *box);
    // The drop-down's rows, where the program drew them.
    auto open = Wait(
        [&](const Dump& d) {
            const ControlView* c = Find(d, combo);
            // The drop-down counts as open only once the program has drawn a row box at that index
            // with a nonzero width. With index 1, two rows must be listed.
            return c && c->dropDownRows.size() > index && c->dropDownRows[index].width > 0;
        },
        10s);
    if (!open) return StepResult::Missing(std::string(combo) + " did not drop down its item rows");
    Shot(std::string(combo) + "_open");
    Click(server_, Find(*open, combo)->dropDownRows[index]);
    const std::string wanted(item);
    // Done only when the combo reads the item and its drop-down has closed again (no rows).
    if (!Wait(
            [&](const Dump& d) { return TextOf(d, combo) == wanted && Find(d, combo)->dropDownRows.empty(); },
            10s))
        return StepResult::Missing(std::string(combo) + " did not take \"" + wanted + "\"");
    return StepResult::Done();
}

// Waits up to 20 s for the list to show a row holding `text` as a whole cell, with that row's box
// drawn.
StepResult Player::ClickRow(std::string_view list, std::string_view text) {
    const std::string wanted(text);
    std::size_t row = 0;
    auto dump = Wait(
        [&](const Dump& d) {
            const ControlView* view = Find(d, list);
            if (!view || !view->shown) return false;
            // `row` is set inside the predicate and then used for the click. The loop stops at the
            // first row that holds the text, so if that row's box is not drawn yet, the dump is
            // rejected even when a later row would match.
            for (row = 0; row < view->rows.size(); ++row)
                if (std::find(view->rows[row].begin(), view->rows[row].end(), wanted) !=
                    view->rows[row].end())
                    return row < view->rowBoxes.size() && view->rowBoxes[row].width > 0;
            return false;
        },
        20s);
    if (!dump) return StepResult::Missing(std::string(list) + " shows no row holding " + wanted);
    Click(server_, Find(*dump, list)->rowBoxes[row]);
    return StepResult::Done();
}

StepResult Player::OpenFeatureSquare() {
    // The square counts as open when `HomePanel`'s rectangle sits at y 30; `CloseFeatureSquare`
    // expects y 400.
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
    // The screenshot is named after the page, and only a step that reached the page takes one.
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

// Expects the user-settings page to be showing, since the add-account tile is reached from it, and
// comes back there. Done when the account list holds a cell equal to the name.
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

// Types the world's user name and password, then waits up to 30 s. The ready check looks for the
// profile name, not the email that was typed, in the account list.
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
    // Picks the row first; the tile then applies the choice. The greeting only has to contain the
    // name, not equal it.
    if (auto step = ClickRow("accountList", shownName); !step.done) return step;
    const std::string wanted(shownName);
    // Choosing greets the player on the feature square and goes back there.
    return ClickAndWait(
        "selectAccountTile",
        [&](const Dump& d) {
            return TextOf(d, "greetingTile").find(wanted) != std::string::npos && Shown(d, "HomePanel");
        },
        "choosing the account did not greet " + wanted + " (selectAccountTile)", 30s);
}

StepResult Player::ChooseDownloadSource(std::string_view source) {
    // Goes from the feature square to the personalise page and back, choosing the source in
    // between.
    if (auto step = OpenTile("personaliseTile", "PersonalisePage"); !step.done) return step;
    if (auto step = Choose("downloadSourceCombo", source); !step.done) return step;
    Shot("download_source");
    return ClickAndWait(
        "personaliseBackButton", [](const Dump& d) { return Shown(d, "HomePanel"); },
        "personaliseBackButton did not return to the feature square");
}

// Clicking a manifest row is only accepted once the actions panel appears.
StepResult Player::ChooseManifestRow(std::string_view id) {
    if (auto step = ClickRow("versionManifestList", id); !step.done) return step;
    if (!Wait([](const Dump& d) { return Shown(d, "VersionActionsPanel"); }, 10s))
        return StepResult::Missing("choosing a manifest row did not show VersionActionsPanel");
    return StepResult::Done();
}

// Runs from the feature square and ends back there. Along the way it queues the core download,
// opens the status page and waits up to 60 s for the download to finish.
StepResult Player::DownloadVersion(std::string_view id) {
    const std::string wanted(id);
    if (auto step = OpenTile("downloadTile", "DownloadPage"); !step.done) return step;
    if (auto step = ChooseManifestRow(id); !step.done) return step;
    Shot("version_actions");
    if (auto step = ClickAndWait(
            "downloadVersionButton", [](const Dump& d) { return !Shown(d, "VersionActionsPanel"); },
            "downloadVersionButton did not start the core download");
        !step.done)
        return step;
    // The panel goes once the task is queued: the status page is reached through it again.
    if (auto step = ChooseManifestRow(id); !step.done) return step;
    if (auto step = OpenTile("downloadStatusButton", "DownloadStatusPage"); !step.done) return step;
    // Both texts are looked for in any row of the task list, each on its own.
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

// Runs from the feature square. The form's window must become visible and list the version as a
// whole cell within 15 s before any row is clicked.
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
    if (!Wait(
            [&](const Dump& d) {
                const ControlView* list = d.Control(kVersionList);
                return list && list->shown && AnyRowHolds(*list, wanted);
            },
            15s))
        return StepResult::Missing("the version-manager form does not list " + wanted);
    FormShot("installed_versions");
    // Picking an installed version marks it and slides the action panel up.
    if (auto step = ClickRow(kVersionList, id); !step.done) return step;
    // For an id "abc", the label must read `kEditingPrefix` followed by "abc", with the panel's
    // rectangle at y 0 (slid up).
    const std::string editing = std::string(kEditingPrefix) + std::string(id);
    auto picked = Wait(
        [&](const Dump& d) {
            const ControlView* panel = d.Control(kVersionPanel);
            return panel && panel->rect.y == 0 && TextOf(d, kVersionEditingLabel) == editing;
        },
        10s);
    if (!picked) return StepResult::Missing("picking " + std::string(id) + " did not slide the panel up");
    FormShot("version_manager");
    // Back: the version stays chosen for the launch; then the form is closed.
    if (auto step = ClickAndWait(
            kVersionPanelBack,
            [](const Dump& d) {
                const ControlView* panel = d.Control(kVersionPanel);
                return panel && panel->rect.y == 430;
            },
            "the panel's back button did not slide it down");
        !step.done)
        return step;
    return ClickAndWait(
        kVersionFormClose,
        [](const Dump& d) {
            const WindowView* form = d.Window("VersionManagerForm");
            return form && !form->visible && Shown(d, "HomePanel");
        },
        "the form's close button did not hide it");
}

// Runs from the feature square: it types the memory value, sets the check box and goes back there.
StepResult Player::SetLaunchSettings(std::string_view memory, bool ignoreIncomplete) {
    if (auto step = OpenTile("launchSettingsTile", "LaunchSettingsPage"); !step.done) return step;
    if (auto step = TypeInto("memoryEdit", memory); !step.done) return step;
    auto dump = program_.TakeDump();
    // `checked` is optional. A box that reports no checked state fails the step rather than being
    // treated as unticked.
    const ControlView* check = dump ? dump->Control("ignoreIncompleteCheck") : nullptr;
    if (!check || !check->checked) return StepResult::Missing("ignoreIncompleteCheck has no checked state");
    if (*check->checked != ignoreIncomplete) {
        // Clicks the box only when its state differs from the wanted one. The ready comparison is
        // false for a missing state.
        if (auto step = ClickAndWait(
                "ignoreIncompleteCheck",
                [&](const Dump& d) {
                    const ControlView* c = d.Control("ignoreIncompleteCheck");
                    return c && c->checked == ignoreIncomplete;
                },
                "ignoreIncompleteCheck did not change");
            !step.done)
            return step;
    }
    // The pointer leaves the box, which shows its hover picture (ticked-looking) while under it.
    ClickAndWait(
        "memoryLabel", [](const Dump&) { return true; }, "");
    Shot("launch_settings");
    return ClickAndWait(
        "launchSettingsBackButton", [](const Dump& d) { return Shown(d, "HomePanel"); },
        "launchSettingsBackButton did not return to the feature square");
}

// Clicks the launch button and accepts one of four outcomes: a message box, the launched status,
// the missing-files question with its download button, or the OK button with any other status.
// Only the launched status makes it done.
StepResult Player::StartGame() {
    // The check ends in a question (files missing), the game started, or a result to acknowledge.
    const auto settled = [](const Dump& d) {
        const std::string status = TextOf(d, "launchStatusLabel");
        return d.Window("MessageBox") || status == kLaunched ||
               (status == kAskDownload && Shown(d, "downloadAndLaunchButton")) ||
               (Shown(d, "launchCheckOkButton") && status != kAskDownload);
    };
    // Judges from `last_`, which the preceding successful `ClickAndWait` has just filled with the
    // settled dump. A message box fails it first, then any status other than launched.
    const auto outcome = [this](std::string_view what) {
        if (last_->Window("MessageBox"))
            return StepResult::Missing(std::string(what) + " showed a message box");
        const std::string status = TextOf(*last_, "launchStatusLabel");
        if (status == kLaunched) return StepResult::Done();
        return StepResult::Missing(std::string(what) + " ended in \"" + status + "\"");
    };
    if (auto step = ClickAndWait("startGameButton", settled, "启动游戏 showed no dependency check", 60s);
        !step.done)
        return step;
    Shot("dependency_check");
    // The missing-files question leads to a second click that may run for up to 90 s while the
    // files download.
    if (TextOf(*last_, "launchStatusLabel") == kAskDownload) {
        // The question's own view shows the 确定 button too: only a status past the question ends it
        // (a slow program is still asking at the first dump after the click).
        const auto downloaded = [](const Dump& d) {
            const std::string status = TextOf(d, "launchStatusLabel");
            return status == kLaunched || (Shown(d, "launchCheckOkButton") && status != kAskDownload);
        };
        if (auto step = ClickAndWait("downloadAndLaunchButton", downloaded, "下载启动 never ended", 90s);
            !step.done)
            return step;
        if (auto step = outcome("下载启动"); !step.done) return step;
    } else if (auto step = outcome("启动游戏"); !step.done) {
        return step;
    }
    // A started game puts the launch button back for the next one.
    if (!Wait([](const Dump& d) { return Shown(d, "startGameButton"); }, 15s))
        return StepResult::Missing("the launch view did not go back after the game started");
    Shot("launched");
    return StepResult::Done();
}

}  // namespace orvane::e2e
