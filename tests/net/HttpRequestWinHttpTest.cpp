/*
 * Exercises HttpRequestWinHttp against a local TestHttpServer whose handler picks a canned reply
 * by request target, then checks both what the server captured and what the call returned. The
 * tests pin the exact default header block for each method, the decoding of the body by its
 * declared charset, the optional out-pointers for status, location, headers, body and cookies, and
 * the numbered status text left for each failure stage. WinHttpTimeoutMs and WinHttpHeaderBlock
 * are checked directly, without a server.
 */
#include "net/HttpRequestWinHttp.h"

#include <gtest/gtest.h>

#include "platform/text/Encoding.h"
#include "support/TestHttpServer.h"

namespace orvane {
namespace {

using testing::CapturedRequest;
using testing::Reply;
using testing::TestHttpServer;

// Kept as UTF-8 here; the /gbk and /none routes send it converted with text::Utf8ToGbk, so a
// decoded answer can be compared with these bytes.
const std::string kChinese = "中文页面";

class WinHttpTest : public ::testing::Test {
  protected:
    // One server per test; each route gives a different reply shape, and any other target gets a
    // plain 200 "ok".
    TestHttpServer server{[](const CapturedRequest& r) {
        if (r.target == "/utf8")
            return Reply::Ok("<html><head><meta charset=\"utf-8\"></head><body>" + kChinese + "</body>");
        if (r.target == "/gbk")
            return Reply::Ok("<meta http-equiv=Content-Type content=\"text/html; charset=gbk\">" +
                             text::Utf8ToGbk(kChinese));
        // No charset is declared at all, yet the decoding test expects kChinese back, so GBK is
        // what an undeclared page is read as.
        if (r.target == "/none") return Reply::Ok(text::Utf8ToGbk(kChinese));
        if (r.target == "/cookie") return Reply::Ok("c", {{"Set-Cookie", "b=2; path=/"}});
        if (r.target == "/missing") return Reply::Status(404, "no such page", {{"Location", "/elsewhere"}});
        // The server closes without answering; this is the route behind status 712.
        if (r.target == "/drop") return Reply::Drop();
        // Declares 50 body bytes, sends 7, then closes, so reading the body fails partway.
        if (r.target == "/short")
            return Reply{"HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\npartial", Reply::After::Close};
        return Reply::Ok("ok");
    }};
};

TEST_F(WinHttpTest, DefaultHeaderLines) {
    const std::string agent =
        "User-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)\r\n";
    const std::string common =
        agent +
        "Accept: text/html, application/xhtml+xml, */*\r\nAccept-Encoding: gbk, GB2312\r\n"
        "Accept-Language: zh-cn\r\n";
    // These calls are made only for the requests they send; the return values are ignored and the
    // captures are read afterwards in call order.
    HttpRequestWinHttp(server.Url("/"));
    // Method 1 is POST with postText as the body, which adds the form Content-Type and a
    // Content-Length of 3.
    HttpRequestWinHttp(server.Url("/"), {.method = 1, .postText = "a=1"});
    // An unknown method number (9) still sends GET; the caller's User-Agent replaces the default
    // one, and its Connection header is not passed on.
    HttpRequestWinHttp(server.Url("/"), {.method = 9, .headers = "user-agent: X\r\nConnection: keep-alive"});
    // With defaultHeaders off only Host and the caller's header remain, without even
    // Cache-Control.
    HttpRequestWinHttp(server.Url("/"), {.headers = "Connection: close", .defaultHeaders = false});
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 4u);
    std::string host = "Host: 127.0.0.1:" + std::to_string(server.port()) + "\r\n";
    // Compared byte for byte, so the order Host, User-Agent, Accept, Accept-Encoding,
    // Accept-Language, then Cache-Control is part of what is tested.
    EXPECT_EQ(requests[0].raw, "GET / HTTP/1.1\r\n" + host + common + "Cache-Control: no-cache\r\n\r\n");
    EXPECT_EQ(requests[1].raw,
              "POST / HTTP/1.1\r\n" + host + common +
                  "Content-Type: application/x-www-form-urlencoded\r\nCache-Control: no-cache\r\n"
                  "Content-Length: 3\r\n\r\na=1");
    EXPECT_EQ(requests[2].method, "GET");
    EXPECT_EQ(requests[2].Header("User-Agent"), "X");
    EXPECT_EQ(requests[2].raw.find("Mozilla"), std::string::npos);
    EXPECT_FALSE(requests[2].HasHeader("Connection"));
    EXPECT_EQ(requests[3].raw, "GET / HTTP/1.1\r\n" + host + "Connection: close\r\n\r\n");
}

TEST_F(WinHttpTest, DecodesByTheDeclaredCharset) {
    EXPECT_EQ(HttpRequestWinHttp(server.Url("/utf8")),
              "<html><head><meta charset=\"utf-8\"></head><body>" + kChinese + "</body>");
    // A GBK page with a meta declaration comes back converted to UTF-8; its tail holds the
    // converted text.
    EXPECT_TRUE(HttpRequestWinHttp(server.Url("/gbk")).ends_with(kChinese));
    EXPECT_EQ(HttpRequestWinHttp(server.Url("/none")), kChinese);
}

TEST_F(WinHttpTest, StatusLocationBodyAndCookies) {
    std::string status, location, headers;
    ByteArray body;
    // The body of a 404 is still returned, and every out-pointer is filled even for an error
    // status.
    EXPECT_EQ(
        HttpRequestWinHttp(
            server.Url("/missing"),
            {.responseHeaders = &headers, .location = &location, .status = &status, .responseBody = &body}),
        "no such page");
    // status holds the code and reason phrase only, while the headers keep the whole status line.
    EXPECT_EQ(status, "404 Not Found");
    EXPECT_EQ(location, "/elsewhere");
    EXPECT_EQ(ToText(body), "no such page");
    EXPECT_TRUE(headers.starts_with("HTTP/1.1 404 Not Found\r\n"));

    // The cookie string is sent as the Cookie header and then updated in place: a new cookie from
    // Set-Cookie goes in front with its attributes such as path dropped, so "a=1" becomes "b=2;
    // a=1".
    std::string cookies = "a=1", responseCookies;
    HttpRequestWinHttp(server.Url("/cookie"), {.cookies = &cookies, .responseCookies = &responseCookies});
    EXPECT_EQ(cookies, "b=2; a=1");
    EXPECT_EQ(responseCookies, "b=2; a=1");
    EXPECT_EQ(server.Requests().back().Header("Cookie"), "a=1");
}

TEST_F(WinHttpTest, NumberedFailures) {
    struct Case {
        std::string url;
        WinHttpOptions options;
        const char* status;
        const char* text;
    } cases[] = {
        {"not an address", {}, "701 解析URL地址失败!", ""},
        {"ftp://127.0.0.1/x", {}, "701 解析URL地址失败!", ""},
        {server.Url("/"), {.headers = "no colon here", .normaliseHeaders = false}, "710 设置协议头失败!", ""},
        {"http://127.0.0.1:" + std::to_string(testing::ClosedPort()) + "/", {}, "711 发送请求失败!", ""},
        {server.Url("/drop"), {}, "712 服务器未响应!", ""},
        // A broken body keeps what arrived; the answer's status replaces the read failure.
        {server.Url("/short"), {}, "200 OK", "partial"},
    };
    // status starts as "before" so each case proves the call overwrote it; the stages are 701 for
    // an unreadable or non-http address, 710 for a header without a colon when normaliseHeaders is
    // off, 711 for a closed port and 712 for no answer.
    for (auto& c : cases) {
        std::string status = "before";
        c.options.status = &status;
        EXPECT_EQ(HttpRequestWinHttp(c.url, c.options), c.text) << c.url;
        EXPECT_EQ(status, c.status) << c.url;
    }
}

TEST(WinHttp, TimeOutsAndHeaderBlock) {
    // Seconds become milliseconds; zero or a negative count falls back to 30000 ms.
    EXPECT_EQ(WinHttpTimeoutMs(0), 30000);
    EXPECT_EQ(WinHttpTimeoutMs(-3), 30000);
    EXPECT_EQ(WinHttpTimeoutMs(5), 5000);
    // With both flags off the block is the caller's text with a CRLF added after its last line.
    EXPECT_EQ(WinHttpHeaderBlock({.headers = "a: 1", .defaultHeaders = false, .normaliseHeaders = false}),
              "a: 1\r\n");
}

}  // namespace
}  // namespace orvane
