// The dependency check in the running program: an installed version whose libraries, assets and
// native libraries are missing; "启动游戏" shows each count, "下载启动" fetches them from the
// loopback world and the stub game starts with the chosen account and the game folder.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameSetup.h"
#include "Player.h"
#include "platform/crypto/Sha1.h"

namespace orvane::e2e {
namespace {

using testing::GameWorld;

// Stored as the account before start and expected after --username in the stub game's arguments.
constexpr std::string_view kPlayerName = "Steve";
constexpr std::string_view kAskDownload = "缺失文件·是否补全并启动？";
constexpr std::string_view kLaunched = "启动成功！请稍等片刻";

// Builds the expected result-label text from a count and a kind suffix; for example, 3 and "个资源文件"
// give "当前缺失3个资源文件".
std::string Missing(std::size_t count, std::string_view kind) {
    return "当前缺失" + std::to_string(count) + std::string(kind);
}

TEST(DependencyCheck, CountsWhatIsMissingDownloadsItAndStartsTheGame) {
    GameWorld world;
    ASSERT_TRUE(world.ok()) << world.error();
    Player player(world, "dependency_check");
    const std::string game = player.GameFolder();
    const std::string id(GameWorld::kVersion);
    ASSERT_EQ(InstallCore(world, game, id), "");
    // The expected counts come from the launcher's own routines, run in this process against the
    // same folder, so the labels are compared with derived values rather than fixed numbers.
    const MissingCounts missing = CountMissing(world, game, id);
    // Each kind must be missing at least once, or the download step would have nothing of that
    // kind to fetch.
    ASSERT_GT(missing.assets, 0u);
    ASSERT_GT(missing.libraries, 0u);
    ASSERT_GT(missing.natives, 0u);
    // Written before Start so that the account is already stored when the program starts.
    ASSERT_TRUE(StoreOfflineAccount(player.program(), kPlayerName));

    STEP(player.Start());
    STEP(player.OpenFeatureSquare());
    STEP(ChooseStoredAccount(player));
    STEP(ChooseInstalledVersion(player, id, "dependency_check_version_manager"));
    STEP(player.CloseFeatureSquare());

    // The step only completes once both the download button and the OK button are shown.
    STEP(Press(
        player, "startGameButton",
        [](const Dump& d) { return Shown(d, "downloadAndLaunchButton") && Shown(d, "launchCheckOkButton"); },
        "启动游戏 did not ask to download the missing files", 60s));
    player.Shot("asked");
    const auto view = player.program().TakeDump();
    ASSERT_TRUE(view) << player.program().Failure();
    const Dump& asked = *view;
    EXPECT_EQ(TextOf(asked, "titleLabel"), "Orvane I-检查依赖文件");
    EXPECT_EQ(TextOf(asked, "launchStatusLabel"), kAskDownload);
    for (std::string_view caption : {"assetCheckLabel", "libraryCheckLabel", "nativesCheckLabel"})
        EXPECT_EQ(TextOf(asked, caption), "检查完毕：") << caption;
    EXPECT_EQ(TextOf(asked, "assetCheckResultLabel"), Missing(missing.assets, "个资源文件"));
    EXPECT_EQ(TextOf(asked, "libraryCheckResultLabel"), Missing(missing.libraries, "个运行库文件"));
    EXPECT_EQ(TextOf(asked, "nativesCheckResultLabel"), Missing(missing.natives, "个natives文件"));
    // The start button stays hidden while the check asks.
    EXPECT_FALSE(Shown(asked, "startGameButton"));

    STEP(Press(
        player, "downloadAndLaunchButton",
        [](const Dump& d) {
            // Also stops on the OK button, so a failed download ends the wait early; the assertion
            // below tells success from failure by the status text.
            return TextOf(d, "launchStatusLabel") == kLaunched || Shown(d, "launchCheckOkButton");
        },
        "下载启动 showed no result", 90s));
    const auto result = player.program().TakeDump();
    ASSERT_TRUE(result) << player.program().Failure();
    ASSERT_EQ(TextOf(*result, "launchStatusLabel"), kLaunched) << player.program().Failure();
    player.Shot("launched");
    const auto report = world.WaitForStubGame();
    ASSERT_TRUE(report) << player.program().Failure();
    EXPECT_EQ(report->mainClass, GameWorld::kMainClass);
    EXPECT_EQ(report->ArgumentAfter("--username"), kPlayerName);
    const std::string jar = game + "/versions/" + id + "/" + id + ".jar";
    // The version's own jar must appear in the stub's class path.
    EXPECT_NE(std::find(report->classPath.begin(), report->classPath.end(), jar), report->classPath.end());
    EXPECT_EQ(report->ArgumentAfter("--gameDir"), game);
    EXPECT_EQ(report->ArgumentAfter("--assetsDir"), game + "/assets");
    // Every file the world serves for this version must now be on disk with the world's SHA-1.
    for (const auto& file : world.FilesOf(id))
        EXPECT_EQ(crypto::Sha1OfFile(game + "/" + file.relative), file.sha1) << file.relative;
    world.ReleaseStubGame();

    // The view goes back to the welcome view by itself; the title keeps the check's text.
    const auto back = player.program().WaitForDump(
        [](const Dump& d) { return Shown(d, "startGameButton") && !Shown(d, "launchStatusLabel"); });
    ASSERT_TRUE(back) << player.program().Failure();
    EXPECT_EQ(TextOf(*back, "titleLabel"), "Orvane I-检查依赖文件");
}

}  // namespace
}  // namespace orvane::e2e
