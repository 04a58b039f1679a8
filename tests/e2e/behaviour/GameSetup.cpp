/*
 * Helpers shared by the e2e behaviour tests: some prepare state from inside the test process,
 * others drive the running program through dumps and clicks. StoreOfflineAccount, InstallCore and
 * CountMissing each hold an RAII guard for the whole call. ConfigHomeOf points XDG_CONFIG_HOME at
 * the program's config home, and WorldGame points the launcher's routines at the world and the
 * game folder. Each guard restores that process state when the call returns. Press is the basic UI
 * step (check that a control is shown in a fresh dump, click it, wait for a predicate), and
 * ChooseStoredAccount and ChooseInstalledVersion chain it with clicks on list rows.
 */
#include "GameSetup.h"

#include <cstdlib>

#include "launch/VersionChain.h"
#include "net/DownloadFile.h"
#include "net/DownloadSource.h"
#include "platform/config/Endpoints.h"
#include "platform/registry/Registry.h"

namespace orvane::e2e {
namespace {

// All four account values are written under this key of the current-user root.
constexpr std::string_view kSettingsKey = "Software\\Quorrel";

// The store is found through XDG_CONFIG_HOME, as the program finds it.
class ConfigHomeOf {
  public:
    // Records whether the variable was set at all; the optional tells unset apart from
    // set-to-empty, so the destructor can unset instead of writing an empty value.
    explicit ConfigHomeOf(const ProgramUnderTest& program) {
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) saved_ = old;
        setenv("XDG_CONFIG_HOME", program.ConfigHome().c_str(), 1);
    }
    ~ConfigHomeOf() {
        if (saved_)
            setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }
    // Not copyable, so only one object restores the variable.
    ConfigHomeOf(const ConfigHomeOf&) = delete;
    ConfigHomeOf& operator=(const ConfigHomeOf&) = delete;

  private:
    std::optional<std::string> saved_;
};

// The world's endpoints and this game folder for the launcher's own routines in this process.
class WorldGame {
  public:
    // The download service is installed first, then the world's endpoints applied, then the game
    // folder set; the destructor resets the folder and clears the endpoints.
    WorldGame(const testing::GameWorld& world, const std::string& gameFolder) {
        InstallDownloadService();
        world.ApplyEndpoints();
        SetGameDirectory(gameFolder);
    }
    ~WorldGame() {
        SetGameDirectory();
        config::ClearEndpoints();
    }
    WorldGame(const WorldGame&) = delete;
    WorldGame& operator=(const WorldGame&) = delete;
};

}  // namespace

bool StoreOfflineAccount(const ProgramUnderTest& program, std::string_view name) {
    ConfigHomeOf home(program);
    using registry::Root;
    // The writes are joined with &&, so the first failing write skips the rest and the result is
    // false.
    return registry::WriteDword(Root::CurrentUser, kSettingsKey, "zhs", 1) &&
           registry::WriteString(Root::CurrentUser, kSettingsKey, "dllx1", "离线登录") &&
           registry::WriteString(Root::CurrentUser, kSettingsKey, "lxyhm1", name) &&
           registry::WriteString(Root::CurrentUser, kSettingsKey, "nc", "1024");
}

std::string InstallCore(const testing::GameWorld& world, const std::string& gameFolder, std::string_view id) {
    WorldGame game(world, gameFolder);
    // Built while the guard holds the world's endpoints; for an id X the jar comes from
    // <root>/version/X/client and the json from <root>/version/X/json.
    const std::string root = BmclapiRoot() + "/version/" + std::string(id);
    // The version folder must exist before either download writes into it. The result is empty on
    // success and otherwise names the step that failed; the jar is fetched first, and a failed jar
    // skips the json.
    if (!files::CreateFolders(VersionFolder(id))) return "no folder " + VersionFolder(id);
    if (LauncherUtils::DownloadFile(root + "/client", ClientJarPath(id)) != kDownloadDone)
        return "no client jar from " + root;
    if (LauncherUtils::DownloadFile(root + "/json", VersionJsonPath(id)) != kDownloadDone)
        return "no json from " + root;
    return "";
}

MissingCounts CountMissing(const testing::GameWorld& world, const std::string& gameFolder,
                           std::string_view id) {
    WorldGame game(world, gameFolder);
    DownloadSource source;
    DownloadItemList assets, libraries, natives;
    // Each call fills its own list, and the sizes are returned in the order assets, libraries,
    // natives.
    source.MissingAssets(id, assets);
    source.MissingLibraries(id, libraries);
    source.MissingNatives(id, natives);
    return {assets.size(), libraries.size(), natives.size()};
}

StepResult Press(Player& player, std::string_view control, const std::function<bool(const Dump&)>& ready,
                 const std::string& why, std::chrono::milliseconds timeout) {
    // A fresh dump is taken so the check sees the current screen; a control that is absent or
    // hidden fails without a click.
    const auto now = player.program().TakeDump();
    const ControlView* view = now ? now->Control(control) : nullptr;
    if (!view || !view->shown) return StepResult::Missing(std::string(control) + " is not shown");
    Click(player.Server(), *view);
    // Waits until the predicate holds or the timeout passes; a timeout returns Missing with the
    // caller's reason.
    if (!player.program().WaitForDump(ready, timeout)) return StepResult::Missing(why);
    return StepResult::Done();
}

StepResult ChooseStoredAccount(Player& player) {
    if (auto step = player.OpenTile("userSettingsTile", "UserSettingsPage"); !step.done) return step;
    const ControlView* list = player.Last().Control("accountList");
    // Exactly one stored account must be listed; the click lands 200 pixels in and half a row
    // down, in the middle of the first row.
    if (!list || list->rows.size() != 1)
        return StepResult::Missing("accountList does not hold the stored account");
    Click(player.Server(), list->screen.x + 200, list->screen.y + kListRowHeight / 2);
    return Press(
        player, "userSettingsBackButton", [](const Dump& d) { return Shown(d, "HomePanel"); },
        "userSettingsBackButton did not return to the feature square");
}

StepResult ChooseInstalledVersion(Player& player, std::string_view id, const std::string& shotName) {
    const std::string wanted(id);
    int row = -1;
    // Stores in row, captured by reference, the index of the last row whose first cell equals the
    // wanted id; succeeds once the visible form lists it.
    auto listed = [&](const Dump& d) {
        const WindowView* form = d.Window("VersionManagerForm");
        const ControlView* list = form ? form->Control("图标列表框EX1") : nullptr;
        if (!form || !form->visible || !list) return false;
        for (std::size_t i = 0; i < list->rows.size(); ++i)
            if (!list->rows[i].empty() && list->rows[i][0] == wanted) row = static_cast<int>(i);
        return row >= 0;
    };
    if (auto step = Press(player, "versionManagementTile", listed,
                          "the 版本管理 tile did not show the form listing " + wanted);
        !step.done)
        return step;
    // The dump is taken again and listed rerun, so row matches the list as it stands at the click.
    const auto shown = player.program().TakeDump();
    const WindowView* form = shown ? shown->Window("VersionManagerForm") : nullptr;
    if (!form || !listed(*shown)) return StepResult::Missing("the form no longer lists " + wanted);
    const ControlView& list = *form->Control("图标列表框EX1");
    SaveScreenshot(player.Server(), std::string(ORVANE_SCREENSHOT_DIR) + "/" + shotName + "_list.png",
                   form->screen);
    // Clicks the row's centre; for example, with a row height of 20 and row 2, the click is
    // 2*20+10 = 50 pixels below the list top.
    Click(player.Server(), list.screen.x + 100, list.screen.y + row * kListRowHeight + kListRowHeight / 2);
    const std::string editing = "当前编辑：" + wanted;
    // Builds a predicate that is true when the selection panel's top equals the given value; it
    // sits at 0 once a version is picked and at 430 after returning.
    auto panelAt = [](int top) {
        return [top](const Dump& d) {
            const ControlView* panel = d.Control("分组框EX_版本管理选择");
            return panel && panel->rect.y == top;
        };
    };
    const auto picked = player.program().WaitForDump(
        [&](const Dump& d) { return TextOf(d, "标签_选择提示") == editing && panelAt(0)(d); });
    if (!picked) return StepResult::Missing("picking " + wanted + " did not show its actions panel");
    SaveScreenshot(player.Server(), std::string(ORVANE_SCREENSHOT_DIR) + "/" + shotName + "_picked.png",
                   picked->Window("VersionManagerForm")->screen);
    if (auto step = Press(player, "图片按钮EX2", panelAt(430), "返回 did not slide the panel away");
        !step.done)
        return step;
    // The final press waits for the form to be hidden, not destroyed.
    return Press(
        player, "图片按钮EX1",
        [](const Dump& d) {
            const WindowView* form = d.Window("VersionManagerForm");
            return form && !form->visible;
        },
        "关闭 did not hide the form");
}

}  // namespace orvane::e2e
