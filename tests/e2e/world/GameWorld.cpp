/*
 * Starts local HTTP servers for each WorldServer, including a mirror, plus a Yggdrasil test server
 * with one account. It answers every request from content held in memory. Publish stores bytes
 * under a server and under the matching mirror path, Record keeps each version's files with SHA-1
 * and size, and SetFault makes chosen paths answer 404 or altered bytes. These share content_,
 * faults_ and files_ under mutex_ with Answer, which the servers call for each request. Endpoints,
 * ApplyEndpoints and Environment point the program at these servers, either in-process or through
 * ORVANE_ENDPOINT_ variables.
 */
#include "e2e/world/GameWorld.h"

#include <cstdlib>
#include <thread>

#include "accounts/PlayerSkin.h"
#include "accounts/Yggdrasil.h"
#include "e2e/world/WorldBuilder.h"
#include "launch/LauncherUtils.h"
#include "launch/VersionChain.h"
#include "platform/config/Endpoints.h"
#include "platform/crypto/Sha1.h"
#include "support/TestCertificates.h"

namespace orvane::testing {
namespace {

// Lists every server the world starts: the constructor makes one per entry, and Endpoints refers
// to each.
constexpr WorldServer kAllServers[] = {
    WorldServer::kMeta,       WorldServer::kAssets,      WorldServer::kLibraries, WorldServer::kForge,
    WorldServer::kFabricMeta, WorldServer::kFabricMaven, WorldServer::kMirror};

// Where the mirror serves what an official server serves at `path` (the download source's
// rewriting: the hosts become the mirror's root, "/assets", "/maven" or "/fabric-meta").
std::string MirrorPath(WorldServer server, const std::string& path) {
    // Example: Publish(kAssets, "/ab/cd", ...) also stores the bytes at "/assets/ab/cd" on the
    // mirror, and a library path gains "/maven" in front the same way.
    switch (server) {
        case WorldServer::kAssets:
            return "/assets" + path;
        case WorldServer::kLibraries:
        case WorldServer::kFabricMaven:
            return "/maven" + path;
        case WorldServer::kFabricMeta:
            return "/fabric-meta" + path;
        default:  // the meta server, and Forge's repository whose official paths start with /maven
            return path;
    }
}

// Changes only ASCII a to z; every other byte stays as it is.
std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Switches the game folder for one installer call.
class GameFolderFor {
  public:
    // Saves the current game folder before switching; the destructor puts it back, also when the
    // installer call leaves by exception.
    explicit GameFolderFor(const std::string& folder) : old_(gameDirectory()) { SetGameDirectory(folder); }
    ~GameFolderFor() { SetGameDirectory(old_); }
    GameFolderFor(const GameFolderFor&) = delete;
    GameFolderFor& operator=(const GameFolderFor&) = delete;

  private:
    std::string old_;
};

}  // namespace

// Each setup step that fails writes error_, so after several failures only the last message
// remains. WorldBuilder fills the world only when every server came up.
GameWorld::GameWorld() {
    if (!folder_.valid()) {
        error_ = "no temporary folder";
        return;
    }
    const TestCertificates& certificates = SharedTestCertificates();
    if (!certificates.ok()) {
        error_ = "no test certificates (openssl)";
        return;
    }
    yggdrasil_ = std::make_unique<YggdrasilTestServer>();  // sets ORVANE_CA_FILE while it lives
    for (WorldServer server : kAllServers) {
        // The handler captures this, so the servers must stop before the maps Answer reads are
        // destroyed.
        Handler handler = [this, server](const CapturedRequest& r) { return Answer(server, r); };
        servers_[server] =
            server == WorldServer::kAssets
                ? std::make_unique<TestHttpServer>(std::move(handler))
                : std::make_unique<TestHttpServer>(std::move(handler),
                                                   TlsSetup{certificates.serverCert, certificates.serverKey});
        if (!servers_[server]->ok()) error_ = "a server did not start";
    }
    if (!yggdrasil_->ok()) error_ = "the Yggdrasil server did not start";
    if (!error_.empty()) return;

    stubReport_ = files::JoinPath(folder(), "stub-game.txt");
    // Setting this in this process's own environment lets a stub game started from it find the
    // report path.
    setenv(kStubReportVariable, stubReport_.c_str(), 1);
    const YggdrasilTestServer::Profile profile{std::string(kProfileName), std::string(kProfileId)};
    yggdrasil_->AddAccount(std::string(kUserName), std::string(kPassword), {profile});
    WorldBuilder(*this).Build(error_);
}

GameWorld::~GameWorld() {
    ReleaseStubGame();
    // Clearing the servers first means no handler can still reach Answer while the rest of the
    // world is destroyed.
    servers_.clear();
    if (!stubReport_.empty()) unsetenv(kStubReportVariable);
}

std::string GameWorld::Host(WorldServer server) const {
    // at throws for a server that is not in the map, as when construction stopped before the
    // servers were made.
    return "127.0.0.1:" + std::to_string(servers_.at(server)->port());
}

std::string GameWorld::Root(WorldServer server) const {
    return servers_.at(server)->Url("");
}

std::vector<std::pair<std::string, std::string>> GameWorld::Endpoints() const {
    const std::string mirror = Root(WorldServer::kMirror);
    // The objects host shares the meta server, and both mirror roots point at the one mirror
    // server. Only the libraries base URL ends in '/'.
    return {
        {"officialMetaHost", Host(WorldServer::kMeta)},
        {"officialObjectsHost", Host(WorldServer::kMeta)},
        {"officialAssetHost", Host(WorldServer::kAssets)},
        {"officialLibrariesBaseUrl", Root(WorldServer::kLibraries) + "/"},
        {"forgeMavenHost", Host(WorldServer::kForge)},
        {"fabricMetaHost", Host(WorldServer::kFabricMeta)},
        {"fabricMavenHost", Host(WorldServer::kFabricMaven)},
        {"bmclapiRoot", mirror},
        {"mcbbsRoot", mirror},
        {"bmclapiOldHost", Host(WorldServer::kMirror)},
        {std::string(kAuthServerSetting), yggdrasil_->Root()},
        {std::string(kProfileServerSetting), yggdrasil_->Root()},
    };
}

void GameWorld::ApplyEndpoints() const {
    for (const auto& [name, value] : Endpoints()) config::SetEndpoint(name, value);
}

std::vector<std::string> GameWorld::Environment() const {
    std::vector<std::string> environment;
    for (const auto& [name, value] : Endpoints())
        environment.push_back("ORVANE_ENDPOINT_" + Upper(name) + "=" + value);
    environment.push_back("ORVANE_CA_FILE=" + SharedTestCertificates().caFile);
    environment.push_back(std::string(kStubReportVariable) + "=" + stubReport_);
    return environment;
}

std::vector<std::string> GameWorld::RequestedPaths(WorldServer server) const {
    std::vector<std::string> paths;
    for (const auto& request : servers_.at(server)->Requests()) paths.push_back(request.target);
    return paths;
}

void GameWorld::SetFault(WorldServer server, const std::string& path, WorldFault fault) {
    std::lock_guard lock(mutex_);
    // operator[] creates the server's map on first use. Setting kNone keeps an entry, and that
    // path then answers normally.
    faults_[server][path] = fault;
}

void GameWorld::SetMirrorFaults(bool on) {
    constexpr std::string_view kLibraries = "libraries";
    const auto mirrorPath = [&](std::string_view relative) {
        // substr drops the leading "libraries" but keeps its '/', so "libraries/org/x.jar" becomes
        // "/maven/org/x.jar".
        return "/maven" + std::string(relative.substr(kLibraries.size()));
    };
    SetFault(WorldServer::kMirror, mirrorPath(kMissingOnMirror),
             on ? WorldFault::kNotFound : WorldFault::kNone);
    SetFault(WorldServer::kMirror, mirrorPath(kCorruptOnMirror),
             on ? WorldFault::kWrongBytes : WorldFault::kNone);
}

Reply GameWorld::Answer(WorldServer server, const CapturedRequest& request) {
    std::lock_guard lock(mutex_);
    // Drops the query string before lookup, so "/a.json?x=1" is served as "/a.json"; faults match
    // on the same stripped path.
    const std::string path = request.target.substr(0, request.target.find('?'));
    const auto& content = content_[server];
    const auto found = content.find(path);
    // Any method other than GET, and any path never published on this server, gets 404.
    if (request.method != "GET" || found == content.end()) return Reply::Status(404, "Not Found");
    const HeaderPairList headers = {{"Content-Type", "application/octet-stream"}};
    // For a path never faulted, faults_[server][path] inserts kNone, under the same lock.
    switch (faults_[server][path]) {
        case WorldFault::kNotFound:
            return Reply::Status(404, "Not Found");
        case WorldFault::kWrongBytes: {
            std::string bytes = found->second;
            // Flips bits of the middle byte, so the length stays the same but the SHA-1 no longer
            // matches. For 10 bytes, index 5 changes; an empty body goes out unchanged.
            if (!bytes.empty()) bytes[bytes.size() / 2] ^= 0x5a;
            return Reply::Ok(bytes, headers);
        }
        case WorldFault::kNone:
            break;
    }
    return Reply::Ok(found->second, headers);
}

std::string GameWorld::Publish(WorldServer server, const std::string& path, std::string bytes) {
    {
        std::lock_guard lock(mutex_);
        // Copied to the mirror before the move below. Publishing on kMirror itself falls to the
        // default case and stores the same path twice.
        content_[WorldServer::kMirror][MirrorPath(server, path)] = bytes;
        content_[server][path] = std::move(bytes);
    }
    // The returned URL is the named server's, not the mirror's.
    return Root(server) + path;
}

void GameWorld::PublishOnMirror(const std::string& path, std::string bytes) {
    std::lock_guard lock(mutex_);
    // Stored on the mirror only, at the path as given, with no rewriting.
    content_[WorldServer::kMirror][path] = std::move(bytes);
}

void GameWorld::Record(std::string_view version, std::string relative, const std::string& bytes) {
    std::lock_guard lock(mutex_);
    // The SHA-1 and size are taken of the bytes as recorded here; what the servers serve is not
    // touched.
    files_[std::string(version)].push_back(
        {std::move(relative), crypto::Sha1Hex(bytes), static_cast<std::int64_t>(bytes.size())});
}

std::vector<WorldFile> GameWorld::FilesOf(std::string_view version) const {
    std::lock_guard lock(mutex_);
    std::vector<WorldFile> result;
    // Another version's list is its own files followed by kVersion's. An unknown version gives an
    // empty list, and kVersion itself gives just its own files.
    if (version != kVersion) {
        const auto own = files_.find(version);
        if (own == files_.end()) return {};
        result = own->second;
    }
    const auto base = files_.find(kVersion);
    if (base != files_.end()) result.insert(result.end(), base->second.begin(), base->second.end());
    return result;
}

std::string GameWorld::InstallForge(const std::string& gameFolder) const {
    GameFolderFor game(gameFolder);
    std::string temp = files::JoinPath(folder(), "forge-install");
    // The installer's scratch folder lies under the world's folder, while the game folder switch
    // lasts only for this call.
    return LauncherUtils::InstallForgeFromJar(forgeInstaller_, &temp);
}

std::string GameWorld::InstallFabric(const std::string& gameFolder) const {
    GameFolderFor game(gameFolder);
    std::string temp = files::JoinPath(folder(), "fabric-install");
    return LauncherUtils::InstallFabricFromPack(fabricPack_, &temp);
}

std::string GameWorld::JavaPath() const {
    return JdkHome() + "/bin/java";
}

std::optional<StubGameReport> GameWorld::WaitForStubGame(std::chrono::milliseconds limit) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Reads once before the deadline is checked, so even a zero limit looks at the report
        // once; after that it polls every 20 ms.
        if (auto report = ReadStubGameReport(stubReport_)) return report;
        if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void GameWorld::ReleaseStubGame() const {
    // Removing the report lets a later wait see only a report from a new run.
    if (!stubReport_.empty()) files::RemoveTree(stubReport_);
}

}  // namespace orvane::testing
