/*
 * Tests SyncHttpClient, which holds one client per scheme and picks the active one at Open from
 * the URL, collects request headers between Open and Send, and after Send exposes status, body,
 * headers and cookies. The TLS test shows a server signed by a private authority is refused until
 * SetupSSLContext is given that authority's file.
 */
#include "net/SyncHttpClient.h"

#include <gtest/gtest.h>

#include "support/TestCertificates.h"
#include "support/TestHttpServer.h"

namespace orvane {
namespace {

using testing::CapturedRequest;
using testing::Reply;
using testing::TestHttpServer;

TEST(SyncHttpClient, PicksTheClientByScheme) {
    SyncHttpClient client;
    ASSERT_TRUE(client.Create());
    // Upper-case HTTPS selects the https client; http and an address without a scheme select the
    // http client.
    for (const char* url : {"HTTPS://host/x", "http://host/x", "host/x"}) {
        ASSERT_TRUE(client.Open("GET", url));
        EXPECT_EQ(client.client,
                  std::string_view(url).starts_with("HTTPS") ? client.httpsClient : client.httpClient)
            << url;
    }
    // A second Create keeps the connect timeout set before it, while the request timeout stays at
    // its 30000 default.
    client.SetConnectTimeout(1234);
    EXPECT_TRUE(client.Create());
    EXPECT_EQ(client.GetConnectTimeout(), 1234);
    EXPECT_EQ(client.GetRequestTimeout(), 30000);
}

TEST(SyncHttpClient, RequestHeaderList) {
    SyncHttpClient client;
    ASSERT_TRUE(client.Open("GET", "http://host/"));
    client.SetRequestHeader("Accept", "text/html");
    client.SetRequestHeader("Cookie", "a=1");
    // Setting a name again replaces its value where it stands, so Accept stays ahead of Cookie.
    client.SetRequestHeader("Accept", "*/*");
    EXPECT_EQ(client.GetRequestHeaders(), "Accept: */*\r\nCookie: a=1\r\n");
    // A new Open starts with an empty header list.
    ASSERT_TRUE(client.Open("GET", "http://host/"));
    EXPECT_EQ(client.GetRequestHeaders(), "");
}

TEST(SyncHttpClient, SendsAndReadsTheAnswer) {
    TestHttpServer server([](const CapturedRequest& r) {
        if (r.target == "/bare") return Reply{"HTTP/1.1 204 No Content\r\n\r\n", Reply::After::Close};
        // The body has a zero byte inside, so it is given as a 9-byte string_view.
        return Reply::Status(404, std::string_view("gone\0tail", 9),
                             {{"Set-Cookie", "sid=abc; path=/"}, {"X-Extra", "1"}});
    });
    SyncHttpClient client;
    std::vector<std::string> events;
    client.SetOnStatusLine([&](http::ListenerEvent, std::string_view line) { events.emplace_back(line); });
    ASSERT_TRUE(client.Open("POST", server.Url("/p")));
    client.SetRequestHeader("X-Test", "yes");
    ASSERT_TRUE(client.Send(ToBytes("body")));
    EXPECT_EQ(client.GetStatusCode(), 404);
    EXPECT_EQ(ToText(client.GetResponseBytes()), std::string("gone\0tail", 9));
    // The text reading stops at the zero byte, while the byte reading keeps all 9.
    EXPECT_EQ(client.GetResponseText(true), "gone");
    // Header lookup ignores the case of the name; GetCookie picks the value out of Set-Cookie
    // without its attributes.
    EXPECT_EQ(client.GetHeader("set-cookie"), "sid=abc; path=/");
    EXPECT_EQ(client.GetCookie("sid"), "abc");
    EXPECT_EQ(client.GetCookie("other"), "");
    http::NameValueList headers;
    EXPECT_TRUE(client.GetAllHeaders(headers));
    EXPECT_EQ(headers.size(), 3u);
    // The status-line listener fires once and gets the line without its CRLF.
    EXPECT_EQ(events, std::vector<std::string>{"HTTP/1.1 404 Not Found"});
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, "body");
    EXPECT_EQ(requests[0].Header("X-Test"), "yes");

    ASSERT_TRUE(client.Open("GET", server.Url("/bare")));
    ASSERT_TRUE(client.Send({}));
    // A reply without headers makes GetAllHeaders false and empties the list instead of leaving
    // the earlier entries.
    EXPECT_FALSE(client.GetAllHeaders(headers));
    EXPECT_TRUE(headers.empty());
}

TEST(SyncHttpClient, VerifiesTheServerAndTrustsTheGivenAuthority) {
    const auto& certificates = testing::SharedTestCertificates();
    ASSERT_TRUE(certificates.ok());
    TestHttpServer server([](const CapturedRequest&) { return Reply::Ok("tls"); },
                          {certificates.serverCert, certificates.serverKey});
    SyncHttpClient client;
    ASSERT_TRUE(client.Open("GET", server.Url("/")));
    // Without the test authority the certificate check fails the send.
    EXPECT_FALSE(client.Send({}));
    EXPECT_TRUE(client.SetupSSLContext(0, {}, {}, {}, certificates.caFile));
    ASSERT_TRUE(client.Send({}));
    EXPECT_EQ(ToText(client.GetResponseBody()), "tls");
}

}  // namespace
}  // namespace orvane
