// A small copy of the game's online world on 127.0.0.1, for tests that download, install and
// launch a version end to end: the official hosts (version manifest and version jsons, client
// jars, asset index and objects, libraries, the Forge and Fabric repositories), a BMCLAPI-style
// mirror serving the same files under its rewritten paths (with its "/version/<id>/client" and
// "/json" addresses), and a Yggdrasil server. Every file is made by the world: small real jars,
// native jars for Linux, and the stub game (StubGame.h) as each version's main class.
//
//   GameWorld world;
//   ASSERT_TRUE(world.ok()) << world.error();
//   world.ApplyEndpoints();             // in this process; or world.Environment() for a child
//   ... download GameWorld::kVersion through DownloadSource, launch it with world.JavaPath() ...
//   auto report = world.WaitForStubGame();
//
// The three versions: kVersion (the game itself), kForgeVersion and kFabricVersion (installed by
// InstallForge / InstallFabric, which write only the version json; their libraries are then
// missing and come from the Forge or Fabric repository, or the mirror).
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "accounts/YggdrasilTestServer.h"
#include "e2e/world/StubGame.h"
#include "platform/fs/Files.h"
#include "support/TestHttpServer.h"

namespace orvane::testing {

class WorldBuilder;

// The world's servers. The official client-jar host is the meta server: the official download
// source rewrites it to the meta host anyway.
enum class WorldServer { kMeta, kAssets, kLibraries, kForge, kFabricMeta, kFabricMaven, kMirror };

enum class WorldFault {
    kNone,
    kNotFound,    // 404
    kWrongBytes,  // 200 with the right length and one byte changed (the SHA-1 does not match)
};

// A file a version's complete installation holds, relative to the game folder.
struct WorldFile {
    std::string relative;
    std::string sha1;
    std::int64_t size = 0;
};

class GameWorld {
  public:
    static constexpr std::string_view kVersion = "1.20.1";
    static constexpr std::string_view kForgeVersion = "1.20.1-forge-47.1.0";
    static constexpr std::string_view kFabricVersion = "fabric-loader-0.15.0-1.20.1";
    static constexpr std::string_view kAssetIndex = "world-5";
    static constexpr std::string_view kMainClass = "net.minecraft.client.main.Main";
    static constexpr std::string_view kForgeMainClass = "net.minecraftforge.bootstrap.ForgeBootstrap";
    static constexpr std::string_view kFabricMainClass = "net.fabricmc.loader.impl.launch.knot.KnotClient";
    // Libraries the mirror serves badly while SetMirrorFaults(true): one answers 404, one has
    // wrong bytes. Relative to the game folder.
    static constexpr std::string_view kMissingOnMirror = "libraries/org/orvane/world/beta/1.0/beta-1.0.jar";
    static constexpr std::string_view kCorruptOnMirror = "libraries/org/orvane/world/gamma/1.0/gamma-1.0.jar";
    // Native libraries the natives folder holds after a launch.
    static constexpr std::string_view kNativeFiles[] = {"libworld-gl.so", "libworld-sound.so"};
    // The Yggdrasil account.
    static constexpr std::string_view kUserName = "alex@example.com";
    static constexpr std::string_view kPassword = "correct horse 电池 staple";
    static constexpr std::string_view kProfileName = "Alex";
    static constexpr std::string_view kProfileId = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
    static constexpr std::string_view kAccessToken = "access-token";

    GameWorld();
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& folder() const { return folder_.path(); }

    // Every endpoint setting of the program, pointed at this world (names as in
    // platform/config/Endpoints.h).
    std::vector<std::pair<std::string, std::string>> Endpoints() const;
    // Sets them in this process (config::SetEndpoint); ClearEndpoints undoes it.
    void ApplyEndpoints() const;
    // What a child process needs: ORVANE_ENDPOINT_<NAME>=value for each endpoint, ORVANE_CA_FILE
    // and the stub's report file. This process's own environment holds the last two already.
    std::vector<std::string> Environment() const;

    std::string Root(WorldServer server) const;  // "https://127.0.0.1:<port>" ("http" for assets)
    std::vector<std::string> RequestedPaths(WorldServer server) const;
    YggdrasilTestServer& yggdrasil() { return *yggdrasil_; }

    void SetMirrorFaults(bool on);
    void SetFault(WorldServer server, const std::string& path, WorldFault fault);

    // The files of a complete installation of kVersion, kForgeVersion or kFabricVersion (with
    // those of the version it inherits from), other than the installed json of the last two.
    std::vector<WorldFile> FilesOf(std::string_view version) const;

    // The installers' inputs, as files in the world's folder.
    const std::string& ForgeInstallerJar() const { return forgeInstaller_; }
    const std::string& FabricPack() const { return fabricPack_; }
    // Runs the program's installer into `gameFolder`: "" on success, else its message.
    std::string InstallForge(const std::string& gameFolder) const;
    std::string InstallFabric(const std::string& gameFolder) const;

    // The JDK's bin/java.
    std::string JavaPath() const;
    // The stub game's report file; WaitForStubGame polls for it, TakeStubGame also removes it,
    // which ends the stub game.
    const std::string& StubReportFile() const { return stubReport_; }
    std::optional<StubGameReport> WaitForStubGame(
        std::chrono::milliseconds limit = std::chrono::seconds(60)) const;
    void ReleaseStubGame() const;

  private:
    friend class WorldBuilder;

    testing::Reply Answer(WorldServer server, const CapturedRequest& request);
    std::string Host(WorldServer server) const;  // "127.0.0.1:<port>"
    // Publishes `bytes` at `path` on `server` and at its rewritten path on the mirror; answers
    // the official address.
    std::string Publish(WorldServer server, const std::string& path, std::string bytes);
    void PublishOnMirror(const std::string& path, std::string bytes);
    void Record(std::string_view version, std::string relative, const std::string& bytes);

    files::ScopedTempFolder folder_{"orvane-world"};
    std::string error_;
    std::string stubReport_;
    std::string forgeInstaller_;
    std::string fabricPack_;
    std::unique_ptr<YggdrasilTestServer> yggdrasil_;
    std::map<WorldServer, std::unique_ptr<TestHttpServer>> servers_;

    mutable std::mutex mutex_;
    std::map<WorldServer, std::map<std::string, std::string>> content_;  // server -> path -> bytes
    std::map<WorldServer, std::map<std::string, WorldFault>> faults_;
    std::map<std::string, std::vector<WorldFile>, std::less<>> files_;  // version -> files
};

}  // namespace orvane::testing
