/*
 * These tests run skin downloads and the lookup page against a local HTTP server. Every configured
 * skin endpoint points at that server, which answers each exact target from a map. Each test
 * checks the bytes or address returned and the targets requested, in order and in number, so that
 * the refused cases can be shown to make no request.
 */
#include "accounts/PlayerSkin.h"

#include <gtest/gtest.h>

#include <map>

#include "accounts/AccountRequests.h"
#include "accounts/YggdrasilTestServer.h"
#include "platform/config/Endpoints.h"

namespace orvane {
namespace {

using testing::CapturedRequest;
using testing::Reply;
using testing::TestHttpServer;

// A plain HTTP server with one canned answer per target; anything else is 404.
class SkinSites : public ::testing::Test {
  protected:
    // Every skin source is pointed at the local server, with the external login server under
    // /ext/.
    void SetUp() override {
        config::SetEndpoint(kExternalLoginServerSetting, server.Url("/ext/"));
        config::SetEndpoint(kIndependentSkinSiteSetting, server.Url(""));
        config::SetEndpoint(kSkinLookupSiteSetting, server.Url(""));
    }
    // Endpoints are cleared so that no later test sees this server.
    void TearDown() override { config::ClearEndpoints(); }

    std::vector<std::string> Targets() const {
        std::vector<std::string> targets;
        for (const auto& r : server.Requests()) targets.push_back(r.target);
        return targets;
    }
    // The result is a profile whose textures property is base64 JSON naming the skin address.
    static std::string Profile(const std::string& skinUrl) {
        const std::string textures = R"({"textures":{"SKIN":{"url":")" + skinUrl + R"("}}})";
        return R"({"properties":[{"name":"textures","value":")" + testing::Base64Encode(textures) + R"("}]})";
    }

    std::map<std::string, Reply> answers;
    // A target is matched exactly, query included, and anything not in the map gets a 404.
    TestHttpServer server{[this](const CapturedRequest& r) {
        auto it = answers.find(r.target);
        return it != answers.end() ? it->second : Reply::Status(404, "");
    }};
    PlayerSkin skin;
};

TEST_F(SkinSites, ExternalLoginProfileThenTexture) {
    // The server name and the uuid both go into the profile path.
    answers["/ext/srv1/sessionserver/session/minecraft/profile/u1"] = Reply::Ok(Profile(server.Url("/t/1")));
    answers["/t/1"] = Reply::Ok("PNG1");
    EXPECT_EQ(skin.DownloadSkin(kSkinExternalLogin, "name", "u1", "srv1"), ToBytes("PNG1"));
    EXPECT_EQ(Targets(),
              (std::vector<std::string>{"/ext/srv1/sessionserver/session/minecraft/profile/u1", "/t/1"}));
}

TEST_F(SkinSites, TextureAddressesAreCheckedAndBodiesLimited) {
    const std::string profile = "/ext/s/sessionserver/session/minecraft/profile/";
    answers[profile + "file"] = Reply::Ok(Profile("file:///etc/passwd"));
    answers[profile + "gopher"] =
        Reply::Ok(Profile("gopher://127.0.0.1:" + std::to_string(server.port()) + "/t/1"));
    answers[profile + "huge"] = Reply::Ok(Profile(server.Url("/t/huge")));
    answers[profile + "none"] = Reply::Ok(R"({"properties":[]})");
    answers["/t/huge"] = Reply::Ok(std::string(kMaxSkinBytes + 1, 'x'));
    for (const char* uuid : {"file", "gopher", "huge", "none"}) {
        EXPECT_TRUE(skin.DownloadSkin(kSkinExternalLogin, "", uuid, "s").empty()) << uuid;
    }
    // The count is four profile fetches plus the huge texture. The gopher address points at this
    // server's own port but is never requested, and the empty profile names no texture.
    EXPECT_EQ(server.RequestCount(), 5u) << "only the huge texture is asked for, once";
}

TEST_F(SkinSites, SiteRootDescriptionThenTexture) {
    answers["/root/Steve.json"] = Reply::Ok(R"({"username":"Steve","skins":{"default": "abc123"}})");
    answers["/root/textures/abc123"] = Reply::Ok("PNG3");
    // The description is fetched at the name plus .json, then the texture at textures/ plus the id
    // it names.
    EXPECT_EQ(skin.DownloadSkin(kSkinSiteRoot, "Steve", {}, {}, server.Url("/root")), ToBytes("PNG3"));
    EXPECT_EQ(Targets(), (std::vector<std::string>{"/root/Steve.json", "/root/textures/abc123"}));

    // An empty description makes no second request.
    EXPECT_TRUE(skin.DownloadSkin(kSkinSiteRoot, "Nobody", {}, {}, server.Url("/root")).empty());
    // Three requests: the two before, plus Nobody's description, which is a 404.
    EXPECT_EQ(server.RequestCount(), 3u);
}

TEST_F(SkinSites, IndependentSiteIdThenSkin) {
    answers["/MinecraftSkins/Short.png"] = Reply::Ok("12345678901234");  // 14 bytes: an id
    answers["/MinecraftSkins/Long.png"] = Reply::Ok("123456789012345");  // 15 bytes: no id
    answers["/skins/12345678901234.png"] = Reply::Ok("PNG4");
    EXPECT_EQ(skin.DownloadSkin(kSkinIndependentSite, "Short"), ToBytes("PNG4"));
    EXPECT_TRUE(skin.DownloadSkin(kSkinIndependentSite, "Long").empty());
    EXPECT_TRUE(skin.DownloadSkin(kSkinIndependentSite, "Missing").empty());
    // Long and Missing stop after their first request.
    EXPECT_EQ(Targets(),
              (std::vector<std::string>{"/MinecraftSkins/Short.png", "/skins/12345678901234.png",
                                        "/MinecraftSkins/Long.png", "/MinecraftSkins/Missing.png"}));
}

TEST_F(SkinSites, OtherKindsRequestNothing) {
    // Kinds 0, 5 and -1 are not skin sources.
    for (int kind : {0, 5, -1})
        EXPECT_TRUE(skin.DownloadSkin(kind, "Steve", "u", "s", server.Url("")).empty());
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(SkinSites, SourcesWithoutAHostRequestNothing) {
    config::ClearEndpoints();
    EXPECT_TRUE(skin.DownloadSkin(kSkinExternalLogin, "Steve", "u", "s").empty());
    EXPECT_TRUE(skin.DownloadSkin(kSkinIndependentSite, "Steve").empty());
    // With no endpoints configured, the lookup returns an empty address.
    EXPECT_EQ(skin.SkinSiteLookup("7", 1), "");
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(SkinSites, LookupPage) {
    const std::string page = "<script>window.parent.skinurl=\"http://x.test/s.png\";</script>";
    answers["/bottleskin/process.php?nid=7&method=zb"] = Reply::Ok(page);
    answers["/bottleskin/process.php?nid=7&method=skinme"] =
        Reply::Status(302, page, {{"Location", "/elsewhere"}});
    answers["/bottleskin/process.php?nid=8&method=skinme"] = Reply::Ok("<html>no skin</html>");
    // Kind 1 asks with method=zb, and kind 2 asks with method=skinme. The address is read from the
    // page's skinurl assignment.
    EXPECT_EQ(skin.SkinSiteLookup("7", 1), "http://x.test/s.png");
    EXPECT_EQ(skin.SkinSiteLookup("7", 2), "http://x.test/s.png") << "the redirection is not followed";
    EXPECT_EQ(skin.SkinSiteLookup("7", 0), "http://x.test/s.png");
    // A page without the assignment gives an empty address, and each of the four lookups makes
    // exactly one request.
    EXPECT_EQ(skin.SkinSiteLookup("8", 0), "");
    EXPECT_EQ(server.RequestCount(), 4u);
}

}  // namespace
}  // namespace orvane
