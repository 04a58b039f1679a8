/*
 * Covers the installer-related network helpers. GetRedirectLocation reports a redirect's Location
 * without following it. DownloadSource fetches version lists, build lists and the installer
 * address from two loopback mirrors. InstallForgeFromJar merges an installer jar's version and
 * profile library lists. The ForgeMirrors fixture points the mcbbsRoot, bmclapiRoot and
 * forgeMavenHost endpoints at its own servers in SetUp and clears them in TearDown.
 */
#include "net/ForgeMirror.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "launch/ScopedEnv.h"
#include "launch/VersionChain.h"
#include "launch/ZipMaker.h"
#include "net/DownloadSource.h"
#include "platform/config/Endpoints.h"
#include "platform/fs/Files.h"
#include "support/TestHttpServer.h"

namespace orvane {
namespace {

using testing::Reply;
using testing::TestHttpServer;

// The server answers a single 302, and the helper returns its Location text as is. A request count
// of 1 shows the redirect was not followed. The request also carries a fixed browser-like set of
// headers.
TEST(GetRedirectLocation, AnswersTheLocationWithoutFollowingIt) {
    const std::string installer =
        "/maven/net/minecraftforge/forge/1.20.1-47.3.7/forge-1.20.1-47.3.7-installer.jar";
    TestHttpServer server([&](const testing::CapturedRequest& request) {
        if (request.target == "/forge/download/47.3.7")
            return Reply::Status(302, "", {{"Location", installer}});
        return Reply::Status(404);
    });
    ASSERT_TRUE(server.ok());
    EXPECT_EQ(GetRedirectLocation(server.Url("/forge/download/47.3.7")), installer);
    ASSERT_EQ(server.RequestCount(), 1u);
    auto request = server.Requests().front();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.Header("User-Agent"), "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1)");
    EXPECT_EQ(request.Header("Accept-Language"), "zh-cn");
    EXPECT_EQ(request.Header("Connection"), "Keep-Alive");
    EXPECT_EQ(request.Header("Accept"),
              "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
              "application/x-silverlight, */*");

    // Both a 404 with no Location and a closed port give an empty string.
    EXPECT_EQ(GetRedirectLocation(server.Url("/other")), "");  // no Location header
    EXPECT_EQ(GetRedirectLocation("http://127.0.0.1:" + std::to_string(testing::ClosedPort()) + "/x"), "");
}

// Two mirrors on loopback: the MCBBS one redirects its version list and answers the installer
// address with a redirect; the BMCLAPI one answers its own lists.
class ForgeMirrors : public ::testing::Test {
  protected:
    // The ASSERT stops the test if either server failed to start. The roots are Url(""), so mapped
    // paths land on these servers.
    void SetUp() override {
        ASSERT_TRUE(mcbbs_.ok() && bmclapi_.ok());
        config::SetEndpoint("mcbbsRoot", mcbbs_.Url(""));
        config::SetEndpoint("bmclapiRoot", bmclapi_.Url(""));
        config::SetEndpoint("forgeMavenHost", "files.forge.test");
    }
    void TearDown() override { config::ClearEndpoints(); }

    // The version list is reached through a redirect to /forge/list, so listing must follow
    // redirects. The second build has a fractional build number and no modified field.
    static Reply Mcbbs(const testing::CapturedRequest& request) {
        if (request.target == "/forge/minecraft")
            return Reply::Status(302, "", {{"Location", "/forge/list"}});
        if (request.target == "/forge/list") return Reply::Ok(R"(["1.20.1","1.12.2"])");
        if (request.target == "/forge/minecraft/1.20.1") {
            return Reply::Ok(
                R"([{"build":2850,"version":"47.3.7","mcversion":"1.20.1",)"
                R"("modified":"2024-08-20T20:16:03.000Z"},{"build":12.9,"version":"47.0.1","mcversion":"1.20.1"}])");
        }
        if (request.target == "/forge/download/2850")
            return Reply::Status(302, "", {{"Location", kInstaller}});
        return Reply::Status(404, "not json");
    }
    // Answers only its version list; every other path is a 404 with a body that is not JSON.
    static Reply Bmclapi(const testing::CapturedRequest& request) {
        if (request.target == "/forge/minecraft") return Reply::Ok(R"(["1.7.10"])");
        return Reply::Status(404, "not json");
    }

    static constexpr const char* kInstaller =
        "/maven/net/minecraftforge/forge/1.20.1-47.3.7/forge-installer.jar";
    TestHttpServer mcbbs_{Mcbbs};
    TestHttpServer bmclapi_{Bmclapi};
};

TEST_F(ForgeMirrors, ListsFollowTheSource) {
    DownloadSource source;
    // versions starts with "old" to show that listing replaces the vector rather than appending to
    // it.
    std::vector<std::string> versions{"old"};
    // Both the official and the mcbbs kinds read the mcbbs_ server's two-entry list, while
    // kSourceBmclapi reads bmclapi_'s own single entry.
    for (int kind : {kSourceOfficial, kSourceMcbbs}) {
        source.SelectSource(kind);
        EXPECT_EQ(source.ListForgeMcVersions(versions), 2);
        EXPECT_EQ(versions, (std::vector<std::string>{"1.20.1", "1.12.2"}));
    }
    source.SelectSource(kSourceBmclapi);
    EXPECT_EQ(source.ListForgeMcVersions(versions), 1);
    EXPECT_EQ(versions, std::vector<std::string>{"1.7.10"});
    // The bmclapi request sends the default agent value, without the "User-Agent: " prefix that
    // SetUserAgent returns.
    EXPECT_EQ(bmclapi_.Requests().front().Header("User-Agent"), "VL/2.6.328 Zy/5.9");

    source.SelectSource(kSourceMcbbs);
    // builds starts with 3 entries and ends with 2. A build of 12.9 comes back as the text "12",
    // and a missing modified field becomes empty.
    std::vector<ForgeBuild> builds(3);
    ASSERT_EQ(source.ListForgeBuilds("1.20.1", builds), 2);
    EXPECT_EQ(builds[0].build, "2850");
    EXPECT_EQ(builds[0].version, "47.3.7");
    EXPECT_EQ(builds[0].mcversion, "1.20.1");
    EXPECT_EQ(builds[0].modified, "2024-08-20T20:16:03.000Z");
    EXPECT_EQ(builds[1].build, "12");
    EXPECT_EQ(builds[1].modified, "");

    // A version text stays one path step; an answer that does not parse lists nothing.
    EXPECT_EQ(source.ListForgeBuilds("../x y", builds), 0);
    EXPECT_TRUE(builds.empty());
    // The request target carries "/" as %2F and the space as %20.
    EXPECT_EQ(mcbbs_.Requests().back().target, "/forge/minecraft/..%2Fx%20y");
}

TEST_F(ForgeMirrors, InstallerAddressAsksMcbbsAndTakesTheSourcesPrefix) {
    DownloadSource source;
    struct Case {
        int kind;
        std::string prefix;
    } cases[] = {
        {kSourceMcbbs, mcbbs_.Url("")},
        {kSourceBmclapi, bmclapi_.Url("")},
        {kSourceOfficial, "http://files.forge.test"},
        {7, ""},
    };
    for (const auto& c : cases) {
        source.SelectSource(c.kind);
        EXPECT_EQ(source.ForgeDownloadUrl("2850"), c.prefix + kInstaller) << c.kind;
    }
    EXPECT_EQ(bmclapi_.RequestCount(), 0u);
    source.SelectSource(kSourceMcbbs);
    EXPECT_EQ(source.ForgeDownloadUrl("1"), mcbbs_.Url(""));  // no Location: the bare root
}

// Builds an installer zip from fixture JSON files. The run appends the missing libraries to the
// caller's list, whose "kept" entry stays first. It writes a version JSON whose libraries are the
// version list followed by the profile list.
TEST(ForgeInstallWithLibraries, MergesTheProfileLibrariesAndListsTheMissing) {
    files::ScopedTempFolder root("orvane-forge");
    // An installer given no work folder makes one in the user's data folder.
    const testing::ScopedEnv dataHome("XDG_DATA_HOME", root.path() + "/data");
    // Points the game directory at the temp folder. The no-argument call at the end resets it.
    SetGameDirectory(root.path() + "/.minecraft");
    const std::string fixtures = std::string(ORVANE_FIXTURES_DIR) + "/real/";
    const std::string version = files::ReadFile(fixtures + "versions/1.20.1-forge-47.3.7.json").value_or("");
    const std::string profile =
        files::ReadFile(fixtures + "forge/1.20.1-forge-47.3.7/install_profile.json").value_or("");
    const std::string jar = root.path() + "/forge-installer.jar";
    ASSERT_TRUE(testing::MakeZip(jar, {{"install_profile.json", profile}, {"version.json", version}}));

    DownloadSource source;
    DownloadItemList missing{{"kept", "kept", "", "", -1}};
    std::string temp = root.path() + "/temp";
    // The notice in "_comment_" does not stop this installer.
    EXPECT_EQ(source.InstallForgeFromJar(jar, &temp, missing), "");
    // The work folder named through &temp no longer exists once the install returns.
    EXPECT_FALSE(files::Exists(root.path() + "/temp"));

    auto written =
        nlohmann::json::parse(files::ReadFile(VersionJsonPath("1.20.1-forge-47.3.7")).value_or("null"));
    auto versionLibraries = nlohmann::json::parse(version)["libraries"];
    auto profileLibraries = nlohmann::json::parse(profile)["libraries"];
    // The merged size equals the two sizes added together. Its first entry comes from the version
    // list and its last from the profile list, which shows the order of the merge.
    ASSERT_EQ(written["libraries"].size(), versionLibraries.size() + profileLibraries.size());
    EXPECT_EQ(written["libraries"].front(), versionLibraries.front());
    EXPECT_EQ(written["libraries"].back(), profileLibraries.back());
    ASSERT_GT(missing.size(), 1u);
    EXPECT_EQ(missing.front().localPath, "kept");
    // Every entry after "kept" was added by the install, and each one lies under
    // LibrariesFolder().
    for (std::size_t i = 1; i < missing.size(); ++i) {
        EXPECT_TRUE(missing[i].localPath.starts_with(LibrariesFolder() + "/")) << missing[i].localPath;
    }

    missing.clear();
    const std::string empty = root.path() + "/empty.jar";
    // A jar holding only a manifest makes the install return an error text instead of an empty
    // string, and it adds nothing to missing.
    ASSERT_TRUE(testing::MakeZip(empty, {{"META-INF/MANIFEST.MF", "x"}}));
    // Without either json there are no library lists to merge.
    EXPECT_EQ(source.InstallForgeFromJar(empty, nullptr, missing), "合并Forge结构失败");
    EXPECT_TRUE(missing.empty());
    SetGameDirectory();
}

}  // namespace
}  // namespace orvane
