/*
 * Tests DownloadSource against a local HTTP server that stands in for the manifest hosts. The
 * first test lists versions from a mirror chosen by index, including how a body that can't be
 * parsed is handled. The second fetches the manifest from the official metadata host over HTTPS
 * using test certificates. The third resolves a client jar address through a version's
 * inheritsFrom link. Endpoints, the CA file variable and the game directory are process-wide
 * settings, so each test clears or restores them before it ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "launch/VersionChain.h"
#include "net/DownloadSource.h"
#include "net/ManifestCache.h"
#include "platform/config/Endpoints.h"
#include "platform/fs/Files.h"
#include "support/TestCertificates.h"
#include "support/TestHttpServer.h"

namespace orvane {
namespace {

using testing::CapturedRequest;
using testing::Reply;
using testing::TestHttpServer;

// Five entries cover the cases the listing must handle. There is a release and a snapshot with
// full URLs on two different hosts, an old beta and an old alpha, one entry with no releaseTime,
// and a type "Release" that differs only in case.
const std::string kManifest =
    R"({"latest":{},"versions":[{"id":"1.21","type":"release","url":"https://launchermeta.mojang.com/v1/1.21.json","releaseTime":"2024-06-13"},)"
    R"({"id":"24w14a","type":"snapshot","url":"https://piston-meta.mojang.com/v1/24w14a.json","releaseTime":"t2"},)"
    R"({"id":"b1.7","type":"old_beta","url":"u3","releaseTime":"t3"},{"id":"rd-1","type":"old_alpha","url":"u4"},)"
    R"({"id":"x","type":"Release","url":"u5","releaseTime":"t5"}]})";

TEST(VersionManifest, ListedThroughTheChosenSource) {
    // Clearing first means an endpoint left set by an earlier test can't send the request
    // elsewhere.
    config::ClearEndpoints();
    // Only the manifest path gets an answer; any other target returns 404, so a wrong path shows
    // up as an empty list.
    TestHttpServer mirror([](const CapturedRequest& r) {
        return r.target == "/mc/game/version_manifest.json" ? Reply::Ok(kManifest) : Reply::Status(404);
    });
    config::SetEndpoint("mcbbsRoot", mirror.Url("").substr(0, mirror.Url("").size()));
    DownloadSource source;
    // Index 2 selects the source that reads the "mcbbsRoot" endpoint set just above.
    source.SelectSource(2);
    std::vector<ManifestVersion> versions;
    source.ListManifestVersions(versions);
    // No entry is dropped: the one with no releaseTime and the one with an unknown type are both
    // kept.
    ASSERT_EQ(versions.size(), 5u);
    EXPECT_EQ(versions[0].id, "1.21");
    EXPECT_EQ(versions[0].releaseTime, "2024-06-13");
    EXPECT_EQ(versions[0].typeLabel, "正式版");
    // The first entry's host is replaced with the mirror, while the second entry's host is left as
    // written (checked below), so the rewrite depends on which host the URL names.
    EXPECT_EQ(versions[0].url, mirror.Url("/v1/1.21.json"));
    EXPECT_EQ(versions[1].typeLabel, "快照版");
    EXPECT_EQ(versions[1].url, "https://piston-meta.mojang.com/v1/24w14a.json");
    EXPECT_EQ(versions[2].typeLabel, "测试版");
    EXPECT_EQ(versions[3].typeLabel, "远古版");
    // A missing releaseTime comes back as an empty string.
    EXPECT_EQ(versions[3].releaseTime, "");
    // Type matching is case-sensitive, so "Release" gets no label and is shown as written.
    EXPECT_EQ(versions[4].typeLabel, "Release");
    // The raw manifest body is kept after listing, and the VersionUrl calls below search that same
    // text.
    EXPECT_EQ(source.CachedManifest(), kManifest);
    EXPECT_EQ(source.VersionUrl(kManifest, "1.21"), mirror.Url("/v1/1.21.json"));
    EXPECT_EQ(source.VersionUrl(kManifest, "none"), "");
    // Text that isn't JSON gives an empty URL instead of an error.
    EXPECT_EQ(source.VersionUrl("not json", "1.21"), "");

    // The second pass simulates a mirror that answers 200 with an HTML page.
    mirror.SetHandler([](const CapturedRequest&) { return Reply::Ok("<html>busy</html>"); });
    source.ListManifestVersions(versions);
    // A body that can't be parsed clears the list; the five entries from the first pass are not
    // kept.
    EXPECT_TRUE(versions.empty());
    // The cache still holds the body even though it couldn't be parsed.
    EXPECT_EQ(ManifestCache::Get(), "<html>busy</html>");
    config::ClearEndpoints();
}

TEST(VersionManifest, OfficialSourceAsksTheMetadataHostOverHttps) {
    const auto& certificates = testing::SharedTestCertificates();
    // Without generated certificates the HTTPS server can't start, so the test stops here.
    ASSERT_TRUE(certificates.ok());
    TestHttpServer official([](const CapturedRequest&) { return Reply::Ok(kManifest); },
                            {certificates.serverCert, certificates.serverKey});
    // The endpoint is only host and port; the source supplies the scheme and the manifest path.
    config::SetEndpoint("officialMetaHost", "127.0.0.1:" + std::to_string(official.port()));
    // This points the client at the test CA so the server's chain verifies; it is unset right
    // after the fetch so later tests use the default trust.
    setenv("ORVANE_CA_FILE", certificates.caFile.c_str(), 1);
    DownloadSource source;
    // A source built without SelectSource uses the official host.
    EXPECT_EQ(source.FetchManifest(), kManifest);
    unsetenv("ORVANE_CA_FILE");
    config::ClearEndpoints();
    auto requests = official.Requests();
    // Exactly one request is expected, with no retry.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/mc/game/version_manifest.json");
    EXPECT_EQ(requests[0].Header("User-Agent"), "VL/2.6.328 Zy/5.9");
    // The stored line includes the "User-Agent: " prefix, while the request header carries only
    // the value.
    EXPECT_EQ(source.UserAgentLine(), "User-Agent: VL/2.6.328 Zy/5.9");  // requests don't rewrite it
}

TEST(VersionManifest, ClientJarAddressOfTheRootVersion) {
    files::ScopedTempFolder game("orvane-game");
    // The game directory is process-wide; SetGameDirectory() with no argument at the end restores
    // the default.
    SetGameDirectory(game.path());
    files::CreateFolders(VersionFolder("base"));
    files::CreateFolders(VersionFolder("child"));
    files::WriteFileAtomic(
        VersionJsonPath("base"),
        R"({"downloads":{"client":{"url":"https://launcher.mojang.com/v1/objects/c/client.jar"}}})");
    // "child" has no downloads section of its own, so its jar address has to come from "base"
    // through inheritsFrom.
    files::WriteFileAtomic(VersionJsonPath("child"), R"({"inheritsFrom":"base"})");
    DownloadSource source;
    // Source 1 keeps the object path and swaps the official host for its own, as the expected
    // address shows.
    source.SelectSource(1);
    EXPECT_EQ(source.ClientJarUrl("child"), "https://bmclapi2.bangbang93.com/v1/objects/c/client.jar");
    // A version with no JSON file gives an empty address.
    EXPECT_EQ(source.ClientJarUrl("missing"), "");
    SetGameDirectory();
}

}  // namespace
}  // namespace orvane
