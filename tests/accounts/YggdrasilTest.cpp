/*
 * Tests the Yggdrasil login client: the JSON body it builds, the single POST it sends, the result
 * text and profile list it produces for each kind of answer, and a full login plus skin download
 * against a local HTTPS server. The YggdrasilAnswers fixture answers every request with one fixed
 * reply from a plain TestHttpServer and logs in against its root. Its profile list starts with a
 * stale entry, so each case shows the call rewrites the list, emptying it on failure.
 */
#include "accounts/Yggdrasil.h"

#include <gtest/gtest.h>

#include "accounts/AccountRequests.h"
#include "accounts/PlayerSkin.h"
#include "accounts/YggdrasilTestServer.h"
#include "platform/config/Endpoints.h"

namespace orvane {
namespace {

using testing::CapturedRequest;
using testing::Reply;
using testing::TestHttpServer;

// The result whenever no usable answer arrives: a 500 with an empty body, a dropped connection, or
// a body longer than kMaxAnswerBytes.
const std::string kNoAnswer = "未知错误或服务器无响应，请检查您的网络连接是否正常。";

// Quotes, backslashes and control characters are escaped, UTF-8 passes through as raw bytes, and a
// password written to close its string and add a key stays inside the password value.
TEST(Yggdrasil, RequestBodyEscapesEveryValue) {
    struct Case {
        std::string_view userName;
        std::string_view password;
        std::string_view body;
    } cases[] = {
        {"abc", "secret",
         R"({"agent":{"name":"Minecraft","version":"1"},"username":"abc","password":"secret","requestUser":"true"})"},
        {R"(a"b\c)", "p\"},\"x\":\"",
         R"({"agent":{"name":"Minecraft","version":"1"},"username":"a\"b\\c",)"
         R"("password":"p\"},\"x\":\"","requestUser":"true"})"},
        {"\xE7\x8E\xA9\xE5\xAE\xB6@x.cn", "\t\n",
         "{\"agent\":{\"name\":\"Minecraft\",\"version\":\"1\"},"
         "\"username\":\"\xE7\x8E\xA9\xE5\xAE\xB6@x.cn\","
         "\"password\":\"\\t\\n\",\"requestUser\":\"true\"}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AuthenticateRequestBody(c.userName, c.password), c.body) << c.userName;
}

class YggdrasilAnswers : public ::testing::Test {
  protected:
    void Serve(Reply reply) {
        // The reply is copied into the handler, so every request until the next Serve gets the
        // same answer.
        server.SetHandler([reply](const CapturedRequest&) { return reply; });
    }
    std::string Login(std::string_view password = "pw") {
        // Passes the bare server root; the client adds "/authenticate" itself, as
        // RootIsUsedAsGiven shows.
        return YggdrasilAuthenticate("player@example.com", password, server.Url(""), profiles);
    }
    TestHttpServer server{[](const CapturedRequest&) { return Reply::Ok(""); }};
    // One stale profile, so an answer without profiles must visibly leave the list empty.
    std::vector<AuthProfile> profiles{{"stale", "stale", "", ""}};
};

TEST_F(YggdrasilAnswers, SendsOnePostWithTheJsonBody) {
    Serve(Reply::Ok(R"({"availableProfiles":[]})"));
    Login("p\"w");
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/authenticate");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(requests[0].body, AuthenticateRequestBody("player@example.com", "p\"w"));
}

// Missing or non-array profiles count as none, while an object counts its members; an error answer
// gives error and errorMessage joined by a colon, either side possibly empty, with percent escapes
// decoded, and any error key empties the profiles. Non-JSON bodies give the text of a title tag if
// present, the API error text on a 404 status, and the unknown-error text otherwise; "null" counts
// as unknown.
TEST_F(YggdrasilAnswers, ResultTexts) {
    struct Case {
        Reply reply;
        std::string result;
        std::size_t profiles;
    } cases[] = {
        {Reply::Ok(
             R"({"accessToken":"a","clientToken":"c","availableProfiles":[{"name":"Steve","id":"1"},{"name":"Alex","id":"2"}]})"),
         "成功", 2},
        {Reply::Ok(R"({"availableProfiles":[]})"), "没有角色", 0},
        {Reply::Ok(R"({"accessToken":"a"})"), "没有角色", 0},
        {Reply::Ok(R"({"availableProfiles":"x"})"), "没有角色", 0},
        {Reply::Ok(R"({"availableProfiles":{"name":"Steve"}})"), "成功", 1},  // an object counts its members
        {Reply::Status(403,
                       R"({"error":"ForbiddenOperationException","errorMessage":"Invalid credentials."})"),
         "ForbiddenOperationException:Invalid credentials.", 0},
        {Reply::Ok(R"({"errorMessage":"only a message"})"), ":only a message", 0},
        {Reply::Ok(R"({"error":"E","errorMessage":"100%25 sure"})"), "E:100% sure", 0},
        {Reply::Ok(R"({"error":"E","availableProfiles":[{"name":"Steve"}]})"), "E:", 0},
        {Reply::Status(500, ""), kNoAnswer, 0},
        {Reply::Drop(), kNoAnswer, 0},
        {Reply::Ok("404 Not Found"), "未知错误", 0},
        {Reply::Status(404, "<h1>404 not found</h1>"), "API错误", 0},
        {Reply::Ok("Whoops, looks like something went wrong."), "未知错误", 0},
        {Reply::Ok("<title>Whoops, looks like something went wrong.</title>"),
         "Whoops, looks like something went wrong.", 0},
        {Reply::Ok("<html>maintenance</html>"), "未知错误", 0},
        {Reply::Ok("null"), "未知错误", 0},
        {Reply::Ok(std::string(kMaxAnswerBytes + 1, ' ')), kNoAnswer, 0},
    };
    // All cases share one fixture, so profiles carries over and the expected count checks that
    // each call resets it; failure messages show the reply's first 200 bytes.
    for (const auto& c : cases) {
        Serve(c.reply);
        EXPECT_EQ(Login(), c.result) << c.reply.raw.substr(0, 200);
        EXPECT_EQ(profiles.size(), c.profiles) << c.reply.raw.substr(0, 200);
    }
}

// Every profile gets the answer's top-level tokens, in the order the answer lists the profiles.
TEST_F(YggdrasilAnswers, ProfilesCarryTheAnswersTokens) {
    Serve(Reply::Ok(
        R"({"accessToken":"a","clientToken":"c","availableProfiles":[{"name":"Steve","id":"1"},{"name":"Alex","id":"2"}]})"));
    ASSERT_EQ(Login(), "成功");
    ASSERT_EQ(profiles.size(), 2u);
    EXPECT_EQ(profiles[0].name, "Steve");
    EXPECT_EQ(profiles[0].id, "1");
    EXPECT_EQ(profiles[1].name, "Alex");
    EXPECT_EQ(profiles[1].id, "2");
    for (const auto& p : profiles) {
        EXPECT_EQ(p.accessToken, "a");
        EXPECT_EQ(p.clientToken, "c");
    }
}

TEST_F(YggdrasilAnswers, ThePasswordNeverComesBackInTheResult) {
    Serve(Reply::Status(403, R"({"error":"Bad","errorMessage":"hunter2 is not hunter2!"})"));
    // Both occurrences of the seven-letter password become six asterisks.
    EXPECT_EQ(Login("hunter2"), "Bad:****** is not ******!");
}

// The root is joined to "/authenticate" without trimming, giving the double slash; the ftp root
// sends nothing, so only one request is logged.
TEST_F(YggdrasilAnswers, RootIsUsedAsGiven) {
    Serve(Reply::Ok("{}"));
    YggdrasilAuthenticate("a", "b", server.Url("/api/yggdrasil/"), profiles);
    YggdrasilAuthenticate("a", "b", "ftp://127.0.0.1/", profiles);  // no request at all
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "/api/yggdrasil//authenticate");
}

// Endpoints are set globally, so an empty root argument falls back to the configured auth server;
// DownloadSkin follows the session profile to the texture URL and returns the picture bytes.
TEST(YggdrasilServer, OfficialLoginAndSkinOverHttps) {
    testing::YggdrasilTestServer server;
    ASSERT_TRUE(server.ok());
    const testing::YggdrasilTestServer::Profile steve{"Steve", "0123456789abcdef0123456789abcdef"};
    server.AddAccount("steve@example.com", "correct horse", {steve});
    const std::string picture("\x89PNG\r\n\x1A\n skin", 14);
    server.AddSkin(steve, picture);
    config::SetEndpoint(kAuthServerSetting, server.Root());
    config::SetEndpoint(kProfileServerSetting, server.Root());

    std::vector<AuthProfile> profiles;
    EXPECT_EQ(YggdrasilAuthenticate("steve@example.com", "wrong", "", profiles),
              "ForbiddenOperationException:Invalid credentials. Invalid username or password.");
    EXPECT_TRUE(profiles.empty());
    ASSERT_EQ(YggdrasilAuthenticate("steve@example.com", "correct horse", "", profiles), "成功");
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0].name, "Steve");
    EXPECT_EQ(profiles[0].accessToken, "access-token");

    EXPECT_EQ(PlayerSkin().DownloadSkin(kSkinOfficialProfile, "", profiles[0].id), ToBytes(picture));
    // For an unknown id the server answers 204 and the download comes back empty.
    EXPECT_TRUE(PlayerSkin().DownloadSkin(kSkinOfficialProfile, "", "unknown").empty());
    config::ClearEndpoints();
}

}  // namespace
}  // namespace orvane
