/*
 * Exercises HttpRequest against a loopback server whose default handler echoes the method and the
 * body. The tests cover how a caller's header text is completed in place, methods and bodies, and
 * cookie collection and merging. They also cover the retry through the socket client when an
 * answer is empty, redirects, and body limits. Options are passed as a designated-initializer
 * struct whose pointer fields are both read and written, so tests inspect them after the call.
 * Results are bytes, which ToText turns into text.
 */
#include "net/HttpRequest.h"

#include <gtest/gtest.h>

#include <atomic>

#include "support/TestHttpServer.h"

namespace orvane {
namespace {

using testing::CapturedRequest;
using testing::Reply;
using testing::TestHttpServer;

class HttpRequestTest : public ::testing::Test {
  protected:
    // "/cookies" sets two cookies under header names that differ in case; every other path echoes
    // the method, a space and the body.
    TestHttpServer server{[](const CapturedRequest& r) {
        if (r.target == "/cookies")
            return Reply::Ok("c", {{"set-cookie", "a=1; path=/"}, {"Set-Cookie", "b=2"}});
        if (r.target == "/empty") return Reply::Ok("");
        return Reply::Ok(r.method + " " + r.body);
    }};
    std::string host() const { return "127.0.0.1:" + std::to_string(server.port()); }
};

// The Accept, Referer, Accept-Language and Content-Type lines that are missing get appended to the
// caller's text in place, with the Referer set to this call's URL.
TEST_F(HttpRequestTest, CompletesTheHeaderTextAndSendsItAsIs) {
    std::string headers = "User-Agent: VL/2.6.328 Zy/5.9";
    std::string url = server.Url("/x");
    EXPECT_EQ(ToText(HttpRequest(url, {.headers = &headers})), "GET ");
    const std::string completed =
        "User-Agent: VL/2.6.328 Zy/5.9\r\nAccept: */*\r\nReferer: " + url +
        "\r\nAccept-Language: zh-cn\r\nContent-Type: application/x-www-form-urlencoded";
    EXPECT_EQ(headers, completed);
    // A completed text passes a second request unchanged, its Referer still the first address.
    HttpRequest(server.Url("/y"), {.headers = &headers});
    EXPECT_EQ(headers, completed);

    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // The raw request is the request line and Host, followed by the completed text exactly as it
    // stands.
    EXPECT_EQ(requests[0].raw, "GET /x HTTP/1.1\r\nHost: " + host() + "\r\n" + completed + "\r\n\r\n");

    // Empty header text gets no User-Agent line added, yet the request still goes out with a
    // default agent.
    std::string empty;
    HttpRequest(url, {.headers = &empty});
    EXPECT_EQ(empty, "Accept: */*\r\nReferer: " + url +
                         "\r\nAccept-Language: zh-cn\r\nContent-Type: application/x-www-form-urlencoded");
    EXPECT_EQ(server.Requests().back().Header("User-Agent"),
              "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)");
}

TEST_F(HttpRequestTest, AgentAndAcceptLinesFollowTheirExactCase) {
    std::string headers = "user-agent: X";
    HttpRequest(server.Url("/"), {.headers = &headers});
    std::string accept = "accept: text/html";
    HttpRequest(server.Url("/"), {.headers = &accept});
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Header("User-Agent"), "X");
    EXPECT_TRUE(accept.starts_with("accept: text/html\r\nAccept: */*\r\n")) << accept;
    EXPECT_NE(requests[1].raw.find("accept: text/html\r\nAccept: */*\r\n"), std::string::npos);
}

TEST_F(HttpRequestTest, MethodsAndBodies) {
    ByteArray postBytes;
    // Method 1 posts postText and copies the bytes it sent into postBytes. An unknown method such
    // as 7 falls back to GET and sends no body.
    EXPECT_EQ(ToText(HttpRequest(server.Url("/"), {.method = 1, .postText = "k=v", .postBytes = &postBytes})),
              "POST k=v");
    EXPECT_EQ(ToText(postBytes), "k=v");
    EXPECT_EQ(ToText(HttpRequest(server.Url("/"), {.method = 7, .postText = "ignored"})), "GET ");
    // HEAD has no body, so the socket path is always asked as well.
    EXPECT_TRUE(HttpRequest(server.Url("/"), {.method = 2}).empty());
    auto requests = server.Requests();
    // Four requests are recorded because the HEAD request was sent twice.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[2].method, "HEAD");
    EXPECT_EQ(requests[3].method, "HEAD");
}

TEST_F(HttpRequestTest, CollectsAndMergesCookies) {
    std::string responseCookies, responseHeaders;
    HttpRequest(server.Url("/cookies"),
                {.responseCookies = &responseCookies, .responseHeaders = &responseHeaders});
    // responseCookies gathers the Set-Cookie values without their attributes, joined by "; ".
    // responseHeaders keeps the raw header line.
    EXPECT_EQ(responseCookies, "a=1; b=2");
    EXPECT_NE(responseHeaders.find("\r\nSet-Cookie: a=1; path=/\r\n"), std::string::npos) << responseHeaders;

    std::string cookies = "z=9", headers;
    HttpRequest(server.Url("/cookies"),
                {.cookies = &cookies, .responseCookies = &responseCookies, .headers = &headers});
    EXPECT_EQ(responseCookies, "a=1;b=2");
    // The request sends only the old "z=9". Afterwards, cookies holds the fresh cookies ahead of
    // the old one, and responseCookies takes the spaceless form.
    EXPECT_EQ(cookies, "a=1; b=2; z=9");
    EXPECT_EQ(server.Requests().back().Header("Cookie"), "z=9");
}

TEST_F(HttpRequestTest, AnEmptyAnswerIsAskedAgainThroughTheSocketClient) {
    std::atomic<int> calls = 0;
    server.SetHandler([&](const CapturedRequest& r) {
        // The first answer is empty, which forces a second request. That request carries the first
        // answer's cookie merged ahead of c=1.
        return Reply::Ok(++calls == 1 ? "" : "second " + r.Header("Cookie"), {{"Set-Cookie", "s=1"}});
    });
    std::string cookies = "c=1", responseHeaders;
    EXPECT_EQ(
        ToText(HttpRequest(server.Url("/"), {.cookies = &cookies, .responseHeaders = &responseHeaders})),
        "second s=1; c=1");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(responseHeaders, "s=1");  // the socket path gives the first Set-Cookie value

    // Setting calls to 1 makes the very first request answer "second", so calls reaching 2 shows
    // preferSocket sent only one request.
    calls = 1;
    EXPECT_EQ(ToText(HttpRequest(server.Url("/"), {.preferSocket = true})), "second ");
    EXPECT_EQ(calls, 2);
}

TEST_F(HttpRequestTest, RedirectsFollowedUnlessRefused) {
    server.SetHandler([](const CapturedRequest& r) {
        if (r.target == "/old") return Reply::Status(302, "moved", {{"Location", "/new"}});
        return Reply::Ok("new");
    });
    // A redirect is followed by default. With noRedirect the 302's own body comes back.
    EXPECT_EQ(ToText(HttpRequest(server.Url("/old"))), "new");
    EXPECT_EQ(ToText(HttpRequest(server.Url("/old"), {.noRedirect = true})), "moved");
}

TEST_F(HttpRequestTest, ALimitedBodyLongerThanTheLimitGivesEmptyBytes) {
    server.SetHandler([](const CapturedRequest& r) {
        return Reply::Ok(std::string(r.target == "/long" ? 5000 : 10, 'x'));
    });
    // A limit equal to the length passes. A body longer than the limit gives empty bytes on both
    // paths, and three requests in total show there was no retry.
    EXPECT_EQ(HttpRequest(server.Url("/short"), {.maxBodyBytes = 10}).size(), 10u);
    EXPECT_TRUE(HttpRequest(server.Url("/long"), {.maxBodyBytes = 4999}).empty());
    EXPECT_TRUE(HttpRequest(server.Url("/long"), {.preferSocket = true, .maxBodyBytes = 4999}).empty());
    EXPECT_EQ(server.RequestCount(), 3u) << "a body cut for its length is not asked for again";
}

TEST_F(HttpRequestTest, NothingAnswersGivesEmptyBytes) {
    std::string url = "http://127.0.0.1:" + std::to_string(testing::ClosedPort()) + "/";
    std::string headers;
    // Nothing answers, yet the header text was still completed before the send.
    EXPECT_TRUE(HttpRequest(url, {.headers = &headers}).empty());
    EXPECT_TRUE(headers.starts_with("Accept: */*"));
}

}  // namespace
}  // namespace orvane
