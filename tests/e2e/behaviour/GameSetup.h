// What a player's folders hold before the program starts (an offline account in the settings
// store, a version's core in the game folder, what the dependency check will find missing there),
// and the two choices the launch reads: the account and the installed version.
#pragma once

#include <string>
#include <string_view>

#include "Player.h"
#include "ProgramUnderTest.h"
#include "e2e/world/GameWorld.h"

// In a test with a `player`: the step must be done, or the test stops with why it was not and the
// program's output.
#define STEP(expression)                                                            \
    do {                                                                            \
        const StepResult step_ = (expression);                                      \
        ASSERT_TRUE(step_.done) << step_.why << "\n" << player.program().Failure(); \
    } while (false)

namespace orvane::e2e {

// The settings store the program reads holds one offline account of that name and the game's
// memory (the launch refuses an empty one).
bool StoreOfflineAccount(const ProgramUnderTest& program, std::string_view name);

// The version's json and client jar from the world's mirror, as the download page fetches them;
// "" on success, else what failed.
std::string InstallCore(const testing::GameWorld& world, const std::string& gameFolder, std::string_view id);

struct MissingCounts {
    std::size_t assets = 0;
    std::size_t libraries = 0;
    std::size_t natives = 0;
};
// What the launcher's download source finds missing for the version in the game folder.
MissingCounts CountMissing(const testing::GameWorld& world, const std::string& gameFolder,
                           std::string_view id);

// Rows of the program's lists with 32-pixel row pictures and no header.
inline constexpr int kListRowHeight = 38;

// Clicks the control where a fresh dump shows it and waits until `ready` holds.
StepResult Press(Player& player, std::string_view control, const std::function<bool(const Dump&)>& ready,
                 const std::string& why, std::chrono::milliseconds timeout = 15s);

// The stored account is the account list's only row: a click on it makes it the current one,
// then back to the feature square.
StepResult ChooseStoredAccount(Player& player);
// From the feature square: the "版本管理" tile, the version picked in the form's list, the form's
// panel left with "返回" (the version stays chosen) and the form closed. The form is saved as
// "<shotName>_list.png" and, with its panel up, as "<shotName>_picked.png".
StepResult ChooseInstalledVersion(Player& player, std::string_view id, const std::string& shotName);

}  // namespace orvane::e2e
