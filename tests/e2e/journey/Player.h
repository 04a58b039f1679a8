// A player at the screen of the real program, in the loopback game world: the steps of a journey
// (open a page, add an account, choose the download source, download a version, pick it, press
// "启动游戏"), each done with the pointer and the keyboard and checked through the control dump,
// with a screenshot of every view it reaches.
//
// A step answers a StepResult: done, or the reason the program did not get there. The journey
// test stops at the first step that is not done.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Desktop.h"
#include "ProgramUnderTest.h"
#include "e2e/world/GameWorld.h"

namespace orvane::e2e {

struct StepResult {
    bool done = true;
    std::string why;  // what the program did not do
    static StepResult Done() { return {}; }
    static StepResult Missing(std::string why) { return {false, std::move(why)}; }
};

class Player {
  public:
    // Starts nothing: Start() does.
    Player(testing::GameWorld& world, std::string shotPrefix);

    StepResult Start();  // (re)starts the program and waits for the welcome view
    ProgramUnderTest& program() { return program_; }
    const XServer& Server() const { return server_; }
    const std::string& GameFolder() const { return gameFolder_; }
    const Dump& Last() const { return *last_; }

    // Saves a screenshot of the main window as "<prefix>_<name>.png" under the build folder.
    void Shot(const std::string& name);
    void SetShotPrefix(std::string prefix) { shotPrefix_ = std::move(prefix); }
    // The same of the version-manager form.
    void FormShot(const std::string& name);

    // Clicks `control` and waits until `ready` holds; the step fails with `why` otherwise.
    StepResult ClickAndWait(std::string_view control, const std::function<bool(const Dump&)>& ready,
                            const std::string& why, std::chrono::milliseconds timeout = 15s);
    // Clicks a control and types text into it.
    StepResult TypeInto(std::string_view control, std::string_view text);
    // Picks the item of a combo box by its text (the drop-down list under the box).
    StepResult Choose(std::string_view combo, std::string_view item);
    // Clicks the row of a list that holds `text` in one of its cells, where the dump shows it.
    StepResult ClickRow(std::string_view list, std::string_view text);

    StepResult OpenFeatureSquare();
    StepResult OpenTile(std::string_view tile, std::string_view page);
    StepResult CloseFeatureSquare();
    StepResult AddOfflineAccount(std::string_view name);
    StepResult AddOfficialAccount();
    StepResult ChooseAccount(std::string_view shownName);
    StepResult ChooseDownloadSource(std::string_view source);
    StepResult DownloadVersion(std::string_view id);
    // Picks the installed version on the version-manager form, keeps it chosen and closes the form.
    StepResult PickVersion(std::string_view id);
    // Types the game's memory (MB) and sets "忽略不完整" on the launch-settings page, then goes
    // back to the feature square.
    StepResult SetLaunchSettings(std::string_view memory, bool ignoreIncomplete);
    // Presses "启动游戏", accepts the download of what is missing when asked, and waits for the
    // status line to say the game started.
    StepResult StartGame();

  private:
    StepResult ChooseManifestRow(std::string_view id);
    std::optional<Dump> Wait(const std::function<bool(const Dump&)>& ready,
                             std::chrono::milliseconds timeout);

    testing::GameWorld& world_;
    std::string shotPrefix_;
    XServer server_;
    ProgramUnderTest program_;
    std::string gameFolder_;
    std::optional<Dump> last_;
};

// Whether the control is there and shown.
bool Shown(const Dump& dump, std::string_view control);
// The text of a control ("" when it is not there).
std::string TextOf(const Dump& dump, std::string_view control);

}  // namespace orvane::e2e
