/*
 * Checks how DownloadSource rewrites download URLs for the selected source, and how configured
 * endpoints replace the built-in hosts and roots. Also checks the User-Agent line and the JRE
 * installer addresses it hands out. Source 0 mostly leaves URLs on their own hosts, changing only
 * some schemes and hosts. Source 1 maps onto the kBmclapi root and source 2 onto the kMcbbs root,
 * each under a per-kind path prefix. SetUp clears the endpoints, so settings made in one test
 * cannot change another test's mapping.
 */
#include "net/DownloadSource.h"

#include <gtest/gtest.h>

#include "platform/config/Endpoints.h"

namespace orvane {
namespace {

// The default roots the mapping is expected to use when no endpoint overrides them.
constexpr const char* kBmclapi = "https://bmclapi2.bangbang93.com";
constexpr const char* kMcbbs = "https://download.mcbbs.net";

class DownloadSourceTest : public ::testing::Test {
  protected:
    void SetUp() override { config::ClearEndpoints(); }
};

// Matching of scheme and host ignores case: the upper-case libraries URL still maps under
// "/maven". A host with no entry for the source, like the piston-meta row under source 1, comes
// back unchanged.
TEST_F(DownloadSourceTest, MapUrlTable) {
    struct Case {
        int source;
        const char* url;
        std::string mapped;
    } cases[] = {
        {0, "https://libraries.minecraft.net/org/lwjgl/lwjgl.jar",
         "https://libraries.minecraft.net/org/lwjgl/lwjgl.jar"},
        {0, "http://launchermeta.mojang.com/mc/game/version_manifest.json",
         "https://launchermeta.mojang.com/mc/game/version_manifest.json"},
        {0, "https://launcher.mojang.com/v1/objects/x/client.jar",
         "https://launchermeta.mojang.com/v1/objects/x/client.jar"},
        {0, "https://resources.download.minecraft.net/ab/abcdef",
         "http://resources.download.minecraft.net/ab/abcdef"},
        {1, "https://resources.download.minecraft.net/ab/abcdef",
         std::string(kBmclapi) + "/assets/ab/abcdef"},
        {1, "http://files.minecraftforge.net/maven/net/minecraftforge/x.jar",
         std::string(kBmclapi) + "/maven/net/minecraftforge/x.jar"},
        {1, "HTTPS://LIBRARIES.MINECRAFT.NET/a/b.jar", std::string(kBmclapi) + "/maven/a/b.jar"},
        {2, "https://meta.fabricmc.net/x/y", std::string(kMcbbs) + "/fabric-meta/x/y"},
        {2, "https://maven.fabricmc.net/net/fabricmc/x.jar",
         std::string(kMcbbs) + "/maven/net/fabricmc/x.jar"},
        {2, "http://launchermeta.mojang.com/mc/game/version_manifest.json",
         std::string(kMcbbs) + "/mc/game/version_manifest.json"},
        {1, "https://piston-meta.mojang.com/v1/packages/x/1.21.json",
         "https://piston-meta.mojang.com/v1/packages/x/1.21.json"},
    };
    for (const auto& c : cases) {
        // A new DownloadSource for each row keeps one row's selection from carrying over to the
        // next.
        DownloadSource source;
        source.SelectSource(c.source);
        EXPECT_EQ(source.MapUrl(c.url), c.mapped) << c.source << " " << c.url;
    }
}

// "officialAssetHost" makes assets.test count as the asset host, and "bmclapiRoot" replaces the
// root. The path /ab/abcdef therefore becomes that root plus "/assets/ab/abcdef".
TEST_F(DownloadSourceTest, HostsAreSettings) {
    config::SetEndpoint("officialAssetHost", "assets.test");
    config::SetEndpoint("bmclapiRoot", "http://127.0.0.1:9");
    DownloadSource source;
    source.SelectSource(1);
    EXPECT_EQ(source.MapUrl("https://assets.test/ab/abcdef"), "http://127.0.0.1:9/assets/ab/abcdef");
    config::ClearEndpoints();
}

// Sources start at 0. SelectSource(5) is stored as given, yet asset URLs still map like source 1,
// and a copy shares the expand table.
TEST_F(DownloadSourceTest, SourceSelectionAndAgentLine) {
    DownloadSource source;
    EXPECT_EQ(source.source(), 0);
    source.SelectSource(1);
    source.SelectSource(5);
    EXPECT_EQ(source.source(), 5);
    EXPECT_EQ(source.MapUrl("https://resources.download.minecraft.net/ab/x"),
              std::string(kBmclapi) + "/assets/ab/x");
    DownloadSource copy = source.CopyInstance();
    EXPECT_EQ(copy.expandTable(), source.expandTable());

    // SetUserAgent returns the whole header line. An empty prefix acts like none, while a given
    // prefix goes before the fixed agent with one space between them. UserAgentLine returns the
    // last line that was set.
    EXPECT_EQ(source.SetUserAgent(), "User-Agent: VL/2.6.328 Zy/5.9");
    EXPECT_EQ(source.SetUserAgent(""), "User-Agent: VL/2.6.328 Zy/5.9");
    EXPECT_EQ(source.SetUserAgent("Orvane/1"), "User-Agent: Orvane/1 VL/2.6.328 Zy/5.9");
    EXPECT_EQ(source.UserAgentLine(), "User-Agent: Orvane/1 VL/2.6.328 Zy/5.9");
    // Arguments 1 and 0 choose the two installer files; any other value gives an empty address.
    EXPECT_EQ(source.JreInstallerUrl(1), "https://bmclapi.bangbang93.com/java/jre_x64.exe");
    EXPECT_EQ(source.JreInstallerUrl(0), "https://bmclapi.bangbang93.com/java/jre_x86.exe");
    EXPECT_EQ(source.JreInstallerUrl(2), "");
}

}  // namespace
}  // namespace orvane
