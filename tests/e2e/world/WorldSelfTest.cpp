// The loopback world against the launcher's own libraries, without the program: the core
// download's mirror addresses, the missing-file lists downloaded from the mirror or the official
// hosts, the installers, and the launch of the stub game with the real Java.
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e/world/GameWorld.h"
#include "launch/GameLaunch.h"
#include "launch/VersionChain.h"
#include "net/DownloadFile.h"
#include "net/DownloadSource.h"
#include "platform/config/Endpoints.h"
#include "platform/crypto/Sha1.h"

namespace orvane {
namespace {

using testing::GameWorld;
using testing::WorldServer;

class WorldTest : public ::testing::Test {
  protected:
    // One GameWorld and its servers serve every test in the suite. The download service is
    // installed before the world is made, and TearDownTestSuite deletes the world only after all
    // tests have run.
    static void SetUpTestSuite() {
        InstallDownloadService();
        world_ = new GameWorld();
    }
    static void TearDownTestSuite() {
        delete world_;
        world_ = nullptr;
    }
    // Because the world is shared, each test re-applies its endpoints and turns mirror faults off,
    // so a test that switched faults on cannot affect the next one. The launcher's game directory
    // is pointed at this test's own temporary folder.
    void SetUp() override {
        ASSERT_TRUE(world_->ok()) << world_->error();
        ASSERT_TRUE(game_.valid());
        world_->ApplyEndpoints();
        world_->SetMirrorFaults(false);
        SetGameDirectory(game_.path());
    }
    // Undoes SetUp: the stub game is released, the game directory is reset and the endpoints are
    // cleared, so nothing from this test reaches the launcher's defaults.
    void TearDown() override {
        world_->ReleaseStubGame();
        SetGameDirectory();
        config::ClearEndpoints();
    }

    // What the download page's core download does: the mirror's client and json addresses.
    void DownloadCore(std::string_view id) {
        // For example, id 1.20.1 gives <mirror root>/version/1.20.1/client and .../json. The
        // version folder must exist before either file can be written into it.
        const std::string root = BmclapiRoot() + "/version/" + std::string(id);
        ASSERT_TRUE(files::CreateFolders(VersionFolder(id)));
        EXPECT_EQ(LauncherUtils::DownloadFile(root + "/client", ClientJarPath(id)), kDownloadDone);
        EXPECT_EQ(LauncherUtils::DownloadFile(root + "/json", VersionJsonPath(id)), kDownloadDone);
    }
    // Downloads what the dependency check lists, each checked against its metadata; answers
    // the local paths that failed with their result codes.
    std::vector<std::pair<std::string, int>> CompleteFiles(std::string_view id, int source) {
        DownloadSource downloads;
        // The source decides which hosts the missing-file list points at, the mirror or the
        // official servers.
        downloads.SelectSource(source);
        DownloadItemList missing;
        downloads.MissingFiles(id, missing);
        std::vector<std::pair<std::string, int>> failed;
        for (const auto& item : missing) {
            files::CreateFolders(files::ParentFolder(item.localPath));
            // Each item's SHA-1 and size go with its download, so bytes that do not match count as
            // a failure rather than as a finished file.
            const int result = LauncherUtils::DownloadFile(item.url, item.localPath, {}, std::nullopt,
                                                           std::nullopt, {item.sha1, item.size});
            if (result != kDownloadDone) failed.emplace_back(item.localPath, result);
        }
        return failed;
    }
    void ExpectComplete(std::string_view id) {
        const auto expected = world_->FilesOf(id);
        // Without this assert, a version the world knows no files for would pass with nothing
        // checked.
        ASSERT_FALSE(expected.empty());
        for (const auto& file : expected) {
            EXPECT_EQ(crypto::Sha1OfFile(files::JoinPath(game_.path(), file.relative)), file.sha1)
                << file.relative;
        }
    }
    testing::StubGameReport Launch(std::string_view id) {
        GameLaunchRequest request;
        request.settings.version = id;
        request.settings.javaPath = world_->JavaPath();
        request.settings.playerName = "Steve";
        request.settings.accessToken = "token-of-steve";
        request.settings.uuid = "0123456789abcdef0123456789abcdef";
        request.settings.memory = "600";
        request.earlyExitWindow = std::chrono::milliseconds(300);
        std::string errorText, commandLine;
        // A result of zero or less is a failed launch. The error text is recorded and an empty
        // report is returned, so the caller's field checks fail instead of reading garbage.
        if (LaunchGame(request, errorText, commandLine) <= 0) {
            ADD_FAILURE() << errorText;
            return {};
        }
        auto report = world_->WaitForStubGame();
        // The command line is printed when no report arrives, to show what was started.
        EXPECT_TRUE(report) << commandLine;
        return report.value_or(testing::StubGameReport{});
    }
    bool OnClassPath(const testing::StubGameReport& report, const std::string& relative) const {
        // Class-path entries are compared as whole absolute paths under the game folder, so only
        // an exact join of folder and relative path matches.
        const std::string path = files::JoinPath(game_.path(), relative);
        return std::find(report.classPath.begin(), report.classPath.end(), path) != report.classPath.end();
    }

    static GameWorld* world_;
    files::ScopedTempFolder game_{"orvane-world-game"};
};

GameWorld* WorldTest::world_ = nullptr;

TEST_F(WorldTest, MirrorDownloadThenLaunch) {
    const std::string id(GameWorld::kVersion);
    // Requests to the official library and asset servers are counted before the mirror run. The
    // same count afterwards shows the mirror source took no file from an official host.
    const std::size_t official = world_->RequestedPaths(WorldServer::kLibraries).size() +
                                 world_->RequestedPaths(WorldServer::kAssets).size();
    DownloadCore(id);
    EXPECT_TRUE(CompleteFiles(id, kSourceBmclapi).empty());
    ExpectComplete(id);
    EXPECT_EQ(world_->RequestedPaths(WorldServer::kLibraries).size() +
                  world_->RequestedPaths(WorldServer::kAssets).size(),
              official);

    const auto report = Launch(id);
    EXPECT_EQ(report.mainClass, GameWorld::kMainClass);
    EXPECT_EQ(report.ArgumentAfter("--username"), "Steve");
    EXPECT_EQ(report.ArgumentAfter("--uuid"), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(report.ArgumentAfter("--accessToken"), "token-of-steve");
    EXPECT_EQ(report.ArgumentAfter("--version"), kLauncherVersionText);  // the launcher's text, not the id
    EXPECT_EQ(report.ArgumentAfter("--gameDir"), game_.path());
    EXPECT_EQ(report.ArgumentAfter("--assetsDir"), game_.path() + "/assets");
    EXPECT_EQ(report.ArgumentAfter("--assetIndex"), GameWorld::kAssetIndex);
    EXPECT_EQ(std::count(report.arguments.begin(), report.arguments.end(), "--demo"), 0);
    EXPECT_EQ(report.libraryPath, NativesFolder(id));
    for (std::string_view native : GameWorld::kNativeFiles)
        EXPECT_NE(std::find(report.nativeFiles.begin(), report.nativeFiles.end(), native),
                  report.nativeFiles.end())
            << native;
    for (const char* jar :
         {"libraries/org/orvane/world/alpha/1.0/alpha-1.0.jar", "versions/1.20.1/1.20.1.jar"})
        EXPECT_TRUE(OnClassPath(report, jar)) << jar;
}

TEST_F(WorldTest, MirrorFaultsKeepNothingAndTheOfficialSourceCompletes) {
    const std::string id(GameWorld::kVersion);
    DownloadCore(id);
    // Faults are switched on only after the core download, so the client jar and json still come
    // from a working mirror.
    world_->SetMirrorFaults(true);
    auto failed = CompleteFiles(id, kSourceBmclapi);
    // Sorting puts the failures in a fixed order so they can be compared with the expected list.
    std::sort(failed.begin(), failed.end());
    const std::string missing = files::JoinPath(game_.path(), std::string(GameWorld::kMissingOnMirror));
    const std::string corrupt = files::JoinPath(game_.path(), std::string(GameWorld::kCorruptOnMirror));
    // The mirror does not answer for one file at all, giving an open failure, and serves bad bytes
    // for the other, giving a read failure.
    EXPECT_EQ(failed, (std::vector<std::pair<std::string, int>>{{missing, kDownloadOpenFailed},
                                                                {corrupt, kDownloadReadFailed}}));
    // Neither the file nor its ".vlcc" companion may remain, so a failed download leaves nothing
    // that a later check could take for a complete file.
    for (const std::string& path : {missing, corrupt}) {
        EXPECT_FALSE(files::Exists(path)) << path;
        EXPECT_FALSE(files::Exists(path + ".vlcc")) << path;
    }
    const std::size_t before = world_->RequestedPaths(WorldServer::kLibraries).size();
    EXPECT_TRUE(CompleteFiles(id, kSourceOfficial).empty());
    ExpectComplete(id);
    // Exactly two more library requests: the official pass fetches only the two files the mirror
    // failed on, because everything else is already present and valid.
    EXPECT_EQ(world_->RequestedPaths(WorldServer::kLibraries).size(), before + 2);
}

TEST_F(WorldTest, InstalledLoadersDownloadTheirLibrariesAndLaunch) {
    struct Case {
        std::string_view id, mainClass, library;
        // Pointer to the GameWorld member that writes the loader's files into the given game
        // folder and returns an error text, which is empty on success.
        std::string (GameWorld::*install)(const std::string&) const;
        int source;
        WorldServer server;  // the official server of its libraries
    } cases[] = {
        {GameWorld::kForgeVersion, GameWorld::kForgeMainClass,
         "libraries/net/minecraftforge/bootstrap/47.1.0/bootstrap-47.1.0.jar", &GameWorld::InstallForge,
         kSourceBmclapi, WorldServer::kForge},
        {GameWorld::kFabricVersion, GameWorld::kFabricMainClass,
         "libraries/net/fabricmc/fabric-loader/0.15.0/fabric-loader-0.15.0.jar", &GameWorld::InstallFabric,
         kSourceOfficial, WorldServer::kFabricMaven},
    };
    // Both loaders are built on the same core version, so it is downloaded once for both cases.
    DownloadCore(GameWorld::kVersion);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const std::size_t officialBefore = world_->RequestedPaths(c.server).size();
        ASSERT_EQ((world_->*c.install)(game_.path()), "");
        EXPECT_TRUE(CompleteFiles(c.id, c.source).empty());
        ExpectComplete(c.id);
        // The loader's official server must see new requests exactly when the official source is
        // chosen. Forge through the mirror adds none, while Fabric through the official source
        // adds some.
        EXPECT_EQ(world_->RequestedPaths(c.server).size() > officialBefore, c.source == kSourceOfficial);

        const auto report = Launch(c.id);
        EXPECT_EQ(report.mainClass, c.mainClass);
        EXPECT_EQ(report.ArgumentAfter("--username"), "Steve");
        EXPECT_EQ(report.libraryPath, NativesFolder(c.id));
        EXPECT_TRUE(OnClassPath(report, std::string(c.library)));
        EXPECT_TRUE(OnClassPath(report, "versions/1.20.1/1.20.1.jar"));
        // The game is released inside the loop so that the next case's Launch waits for its own
        // stub game report.
        world_->ReleaseStubGame();
    }
}

}  // namespace
}  // namespace orvane
