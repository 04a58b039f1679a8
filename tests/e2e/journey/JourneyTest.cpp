// A player's whole journey with the real program in the loopback game world: accounts added (one
// offline, one official with its password typed), the mirror chosen, a version downloaded from
// the download page, picked, "忽略不完整" unticked, "启动游戏" pressed, the missing files
// downloaded by the dependency check, and the stub game started with the chosen account; then a
// restart that keeps the accounts and settings. Variants: versions made by the Forge and Fabric
// installers, and a mirror that serves one library as 404 and one with wrong bytes.
//
// A step that does not happen fails the test and names the step (a skip would let a journey broken halfway
// pass the suite); the screenshots taken so far are under the build folder.
#include <gtest/gtest.h>

#include <algorithm>

#include "Player.h"
#include "platform/crypto/Sha1.h"
#include "platform/fs/Files.h"

namespace orvane::e2e {
namespace {

using testing::GameWorld;

#define STEP(expression)                                           \
    do {                                                           \
        const StepResult step_ = (expression);                     \
        if (!step_.done) FAIL() << "step not done: " << step_.why; \
    } while (false)

constexpr std::string_view kMirror = "BMCLAPI(不稳定但速度快)";
constexpr std::string_view kOfficial = "官方(稳定但速度慢)";
constexpr std::string_view kOfflineName = "Steve";
constexpr std::string_view kMemory = "1024";

class Journey : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(world_.ok()) << world_.error(); }

    // Every file of the version is in the game folder with its SHA-1.
    void ExpectInstalled(const std::string& gameFolder, std::string_view version) {
        for (const auto& file : world_.FilesOf(version))
            EXPECT_EQ(crypto::Sha1OfFile(gameFolder + "/" + file.relative), file.sha1) << file.relative;
    }

    // Accounts, the mirror, and the version downloaded from the download page.
    StepResult PrepareGame(Player& player, std::string_view source = kMirror) {
        for (auto step : {player.Start(), player.OpenFeatureSquare(),
                          player.OpenTile("userSettingsTile", "UserSettingsPage")})
            if (!step.done) return step;
        if (auto step = player.AddOfflineAccount(kOfflineName); !step.done) return step;
        if (auto step = player.AddOfficialAccount(); !step.done) return step;
        if (auto step = player.ChooseAccount(GameWorld::kProfileName); !step.done) return step;
        if (auto step = player.ChooseDownloadSource(source); !step.done) return step;
        return player.DownloadVersion(GameWorld::kVersion);
    }

    GameWorld world_;
};

TEST_F(Journey, AccountsMirrorDownloadLaunchAndRestart) {
    Player player(world_, "journey");
    STEP(PrepareGame(player));
    STEP(player.SetLaunchSettings(kMemory, false));
    STEP(player.PickVersion(GameWorld::kVersion));
    STEP(player.CloseFeatureSquare());
    STEP(player.StartGame());

    const auto report = world_.WaitForStubGame();
    ASSERT_TRUE(report) << player.program().Failure();
    const std::string game = player.GameFolder();
    const std::string id(GameWorld::kVersion);
    EXPECT_EQ(report->mainClass, GameWorld::kMainClass);
    EXPECT_EQ(report->ArgumentAfter("--username"), GameWorld::kProfileName);
    EXPECT_EQ(report->ArgumentAfter("--uuid"), GameWorld::kProfileId);
    EXPECT_EQ(report->ArgumentAfter("--accessToken"), GameWorld::kAccessToken);
    EXPECT_EQ(report->ArgumentAfter("--gameDir"), game);
    EXPECT_EQ(report->ArgumentAfter("--assetsDir"), game + "/assets");
    EXPECT_EQ(report->ArgumentAfter("--assetIndex"), GameWorld::kAssetIndex);
    EXPECT_EQ(report->libraryPath, game + "/versions/" + id + "/" + id + "-natives");
    for (std::string_view native : GameWorld::kNativeFiles)
        EXPECT_NE(std::find(report->nativeFiles.begin(), report->nativeFiles.end(), native),
                  report->nativeFiles.end());
    EXPECT_NE(std::find(report->classPath.begin(), report->classPath.end(),
                        game + "/versions/" + id + "/" + id + ".jar"),
              report->classPath.end());
    ExpectInstalled(game, id);
    // The core download came from the mirror's own addresses.
    const auto mirror = world_.RequestedPaths(testing::WorldServer::kMirror);
    EXPECT_NE(std::find(mirror.begin(), mirror.end(), "/version/" + id + "/client"), mirror.end());
    world_.ReleaseStubGame();

    // Closing stores the accounts and the settings; the password is sealed, and no log holds it.
    ASSERT_TRUE(player.program().Terminate()) << player.program().Failure();
    ProgramUnderTest& program = player.program();
    EXPECT_EQ(program.StoredSetting("Software\\Quorrel", "xzy"), "bmclapi");
    EXPECT_EQ(program.StoredNumber("Software\\Quorrel", "zhs"), 2u);
    EXPECT_EQ(program.StoredSetting("Software\\Quorrel", "nc"), kMemory);
    const std::string sealed = program.StoredSetting("Software\\Quorrel", "mm2");
    EXPECT_FALSE(sealed.empty());
    EXPECT_EQ(sealed.find(GameWorld::kPassword), std::string::npos);
    EXPECT_EQ(program.Log().find(GameWorld::kPassword), std::string::npos);
    EXPECT_EQ(program.Log().find(GameWorld::kAccessToken), std::string::npos);

    // After a restart both accounts are there; the official one has no token until it logs in again.
    player.SetShotPrefix("journey_restart");
    STEP(player.Start());
    STEP(player.OpenFeatureSquare());
    STEP(player.OpenTile("userSettingsTile", "UserSettingsPage"));
    player.Shot("accounts_after_restart");
    const ControlView* accounts = player.Last().Control("accountList");
    ASSERT_TRUE(accounts);
    ASSERT_EQ(accounts->rows.size(), 2u);
    STEP(player.ChooseAccount(GameWorld::kProfileName));
    STEP(player.PickVersion(GameWorld::kVersion));
    STEP(player.CloseFeatureSquare());
    STEP(player.StartGame());
    const auto again = world_.WaitForStubGame();
    ASSERT_TRUE(again) << player.program().Failure();
    EXPECT_EQ(again->ArgumentAfter("--username"), GameWorld::kProfileName);
    EXPECT_NE(again->ArgumentAfter("--accessToken"), GameWorld::kAccessToken);
    world_.ReleaseStubGame();
}

TEST_F(Journey, ForgeAndFabricVersionsGetTheirLibrariesFromTheCheck) {
    Player player(world_, "journey_loaders");
    // No page reaches the installers: they write only the version json (before the program
    // lists the installed versions), and the dependency check fetches the libraries.
    ASSERT_EQ(world_.InstallForge(player.GameFolder()), "");
    ASSERT_EQ(world_.InstallFabric(player.GameFolder()), "");
    STEP(PrepareGame(player));
    STEP(player.SetLaunchSettings(kMemory, false));
    struct Case {
        std::string_view id, mainClass;
    } cases[] = {
        {GameWorld::kForgeVersion, GameWorld::kForgeMainClass},
        {GameWorld::kFabricVersion, GameWorld::kFabricMainClass},
    };
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        if (!first) STEP(player.OpenFeatureSquare());
        first = false;
        STEP(player.PickVersion(c.id));
        STEP(player.CloseFeatureSquare());
        STEP(player.StartGame());
        const auto report = world_.WaitForStubGame();
        ASSERT_TRUE(report) << player.program().Failure();
        EXPECT_EQ(report->mainClass, c.mainClass);
        EXPECT_EQ(report->ArgumentAfter("--username"), GameWorld::kProfileName);
        ExpectInstalled(player.GameFolder(), c.id);
        world_.ReleaseStubGame();
    }
}

TEST_F(Journey, MirrorFaultsAreShownAndTheOfficialSourceCompletes) {
    world_.SetMirrorFaults(true);
    Player player(world_, "journey_faults");
    STEP(PrepareGame(player));
    STEP(player.SetLaunchSettings(kMemory, false));
    STEP(player.PickVersion(GameWorld::kVersion));
    STEP(player.CloseFeatureSquare());
    const StepResult broken = player.StartGame();
    player.Shot("faults_shown");
    EXPECT_FALSE(broken.done) << "a launch with a library missing and one corrupt";
    // The check names the file it could not complete.
    EXPECT_NE(broken.why.find("补全文件失败："), std::string::npos) << broken.why;
    EXPECT_TRUE(broken.why.find(files::FileName(GameWorld::kMissingOnMirror)) != std::string::npos ||
                broken.why.find(files::FileName(GameWorld::kCorruptOnMirror)) != std::string::npos)
        << broken.why;
    const std::string game = player.GameFolder();
    for (std::string_view relative : {GameWorld::kMissingOnMirror, GameWorld::kCorruptOnMirror}) {
        const std::string path = game + "/" + std::string(relative);
        EXPECT_FALSE(files::Exists(path)) << path;
        EXPECT_FALSE(files::Exists(path + ".vlcc")) << path;
    }
    EXPECT_FALSE(world_.WaitForStubGame(std::chrono::milliseconds(0)));

    // The official source completes what the mirror could not.
    STEP(player.ClickAndWait(
        "launchCheckOkButton", [](const Dump& d) { return Shown(d, "startGameButton"); },
        "the check's 确定 button"));
    STEP(player.OpenFeatureSquare());
    STEP(player.ChooseDownloadSource(kOfficial));
    STEP(player.CloseFeatureSquare());
    STEP(player.StartGame());
    ASSERT_TRUE(world_.WaitForStubGame()) << player.program().Failure();
    ExpectInstalled(game, GameWorld::kVersion);
    world_.ReleaseStubGame();
}

}  // namespace
}  // namespace orvane::e2e
