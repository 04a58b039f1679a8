/*
 * Drives Perform against local test servers and checks the exact bytes sent, reuse of one
 * connection across calls, redirect, cookie and proxy handling, certificate checks through a CA
 * file or the ORVANE_CA_FILE variable, the Failure given to each kind of error, and streaming
 * through the onHeaders and onBody callbacks. Each server records what it received so the tests
 * can compare raw requests, and the last test covers the header block helpers on their own.
 */
#include "platform/http/Transport.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/TestCertificates.h"
#include "support/TestHttpServer.h"

namespace orvane::http {
namespace {

using testing::CapturedRequest;
using testing::Reply;
using testing::TestHttpServer;

// Turns a response body into a string for comparisons.
std::string Text(const ByteArray& bytes) {
    return ToText(bytes);
}

TEST(Transport, SendsHeadersExactlyAsGiven) {
    TestHttpServer server([](const CapturedRequest&) { return Reply::Ok("fine"); });
    std::string host = "Host: 127.0.0.1:" + std::to_string(server.port()) + "\r\n";

    // Header lines go out in the given order and case, and the user agent comes after them.
    Response get = Perform(
        {.url = server.Url("/p?q=1"), .headerLines = {"X-A: 1", "accept: text/html"}, .userAgent = "UA/1"});
    ASSERT_TRUE(get.ok()) << get.detail;
    EXPECT_EQ(Text(get.body), "fine");
    EXPECT_EQ(get.status, 200);

    // Because the header lines already hold a User-Agent, the .userAgent value must not be sent as
    // well.
    Request post{.method = "POST",
                 .url = server.Url("/form"),
                 .headerLines = {"User-Agent: Mine"},
                 .userAgent = "Other"};
    post.body = ToBytes(std::string(2000, 'x'));  // large enough for curl to want "Expect: 100-continue"
    ASSERT_TRUE(Perform(post).ok());

    Request put{.method = "PUT", .url = server.Url("/put")};
    ASSERT_TRUE(Perform(put).ok());

    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 3u);
    // The raw request shows the transport adds only Host, User-Agent and Content-Length, with no
    // Accept and no Expect header.
    EXPECT_EQ(requests[0].raw,
              "GET /p?q=1 HTTP/1.1\r\n" + host + "X-A: 1\r\naccept: text/html\r\nUser-Agent: UA/1\r\n\r\n");
    EXPECT_EQ(requests[1].raw, "POST /form HTTP/1.1\r\n" + host +
                                   "User-Agent: Mine\r\nContent-Length: 2000\r\n\r\n" +
                                   std::string(2000, 'x'));
    // A PUT without a body sends no Content-Length at all.
    EXPECT_EQ(requests[2].raw, "PUT /put HTTP/1.1\r\n" + host + "\r\n");
}

TEST(Transport, KeepsTheConnectionBetweenRequests) {
    TestHttpServer server([](const CapturedRequest&) { return Reply::Ok("x"); });
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Perform({.url = server.Url("/k")}).ok());
    // Three separate Perform calls share one server connection, so the connection must outlive
    // each call.
    EXPECT_EQ(server.ConnectionCount(), 1u);
}

TEST(Transport, FollowsRedirectsOnlyWhenAsked) {
    // "/from" redirects with a cookie, "/post" answers 303, and any other target echoes the method
    // and the Cookie header it got.
    TestHttpServer server([](const CapturedRequest& r) {
        if (r.target == "/from")
            return Reply::Status(302, "moved", {{"Location", "/to"}, {"Set-Cookie", "s=1; path=/"}});
        if (r.target == "/post") return Reply::Status(303, "", {{"Location", "/to"}});
        return Reply::Ok("arrived:" + r.method + ":" + r.Header("Cookie"), {{"X-Final", "yes"}});
    });
    Response followed = Perform({.url = server.Url("/from")});
    EXPECT_EQ(Text(followed.body), "arrived:GET:");
    EXPECT_EQ(followed.status, 200);
    // After following a redirect, the header block is that of the final response only, so the
    // 302's Location is gone.
    EXPECT_EQ(HeaderFromBlock(followed.headerBlock, "x-final"), "yes");
    EXPECT_EQ(HeaderFromBlock(followed.headerBlock, "Location"), "");
    EXPECT_EQ(followed.effectiveUrl, server.Url("/to"));

    Response withCookies = Perform({.url = server.Url("/from"), .cookieEngine = true});
    // With the cookie engine, the cookie set by the 302 goes along to "/to" within the same
    // Perform.
    EXPECT_EQ(Text(withCookies.body), "arrived:GET:s=1");
    // Nothing of that request's cookies reaches the next one.
    EXPECT_EQ(Text(Perform({.url = server.Url("/to"), .cookieEngine = true}).body), "arrived:GET:");

    // When redirects are not followed, the 302 itself comes back with its own body and a complete
    // header block.
    Response kept = Perform({.url = server.Url("/from"), .followRedirects = false});
    EXPECT_EQ(kept.status, 302);
    EXPECT_EQ(Text(kept.body), "moved");
    EXPECT_TRUE(kept.headerBlock.starts_with("HTTP/1.1 302 Found\r\n"));
    EXPECT_TRUE(kept.headerBlock.ends_with("\r\n\r\n"));

    // A POST answered with 303 arrives at "/to" as a GET.
    Response seeOther = Perform({.method = "POST", .url = server.Url("/post"), .body = ToBytes("a=1")});
    EXPECT_EQ(Text(seeOther.body), "arrived:GET:");
}

TEST(Transport, VerifiesCertificatesAndNeverLeavesHttps) {
    const auto& certificates = testing::SharedTestCertificates();
    ASSERT_TRUE(certificates.ok()) << "openssl could not make the test CA";
    TestHttpServer plain([](const CapturedRequest&) { return Reply::Ok("plain"); });
    TestHttpServer secure(
        [&](const CapturedRequest& r) {
            if (r.target == "/down") return Reply::Status(302, "", {{"Location", plain.Url("/x")}});
            return Reply::Ok("secret");
        },
        {certificates.serverCert, certificates.serverKey});
    ASSERT_TRUE(secure.ok());

    // A CA file that does not exist leaves the server's certificate unverified, which counts as
    // NoConnection.
    Response untrusted = Perform({.url = secure.Url("/"), .caFile = "/nonexistent-ca.pem"});
    EXPECT_EQ(untrusted.failure, Failure::NoConnection);
    unsetenv("ORVANE_CA_FILE");
    // The test CA is not among the system authorities, so a request with neither a caFile nor the
    // variable fails.
    EXPECT_EQ(Perform({.url = secure.Url("/")}).failure, Failure::NoConnection);  // system authorities only

    Response trusted = Perform({.url = secure.Url("/"), .caFile = certificates.caFile});
    ASSERT_TRUE(trusted.ok()) << trusted.detail;
    EXPECT_EQ(Text(trusted.body), "secret");

    // The variable supplies the CA when the request names none.
    setenv("ORVANE_CA_FILE", certificates.caFile.c_str(), 1);
    EXPECT_TRUE(Perform({.url = secure.Url("/")}).ok());
    Response down = Perform({.url = secure.Url("/down")});
    unsetenv("ORVANE_CA_FILE");
    EXPECT_EQ(down.status, 302);
    // The HTTPS server redirects to plain HTTP; the 302 is returned as it is and the plain server
    // never receives a request.
    EXPECT_EQ(plain.RequestCount(), 0u);
}

TEST(Transport, ClassifiesFailures) {
    TestHttpServer server([](const CapturedRequest& r) {
        if (r.target == "/drop") return Reply::Drop();
        if (r.target == "/short")
            return Reply{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly", Reply::After::Close};
        if (r.target == "/stall")
            return Reply{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n", Reply::After::Hang};
        return Reply::Ok("body");
    });
    testing::SilentListener silent;
    struct Case {
        Request request;
        Failure expected;
    } cases[] = {
        {{.url = "http://127.0.0.1:" + std::to_string(testing::ClosedPort()) + "/"}, Failure::NoConnection},
        {{.url = silent.Url("/"), .connectTimeoutMs = 300}, Failure::NoConnection},
        {{.url = server.Url("/drop")}, Failure::NoResponse},
        {{.url = server.Url("/short")}, Failure::ReadFailed},
        {{.url = server.Url("/stall"), .lowSpeedSeconds = 1}, Failure::ReadFailed},
        {{.url = "ftp://127.0.0.1/x"}, Failure::NoHandle},
        {{.url = server.Url("/ok"), .onHeaders = [](long, const std::string&) { return false; }},
         Failure::Stopped},
        {{.url = server.Url("/ok"), .onBody = [](const std::uint8_t*, std::size_t) { return false; }},
         Failure::Stopped},
    };
    for (const auto& c : cases) {
        Response response = Perform(c.request);
        EXPECT_EQ(response.failure, c.expected)
            << c.request.url << ": " << FailureName(response.failure) << " " << response.detail;
        // Read failures are exempt because body bytes may already have arrived before the failure.
        if (c.expected != Failure::ReadFailed) {
            EXPECT_TRUE(response.body.empty()) << c.request.url;
        }
    }
}

TEST(Transport, StreamsTheBodyAfterTheHeaders) {
    std::string big(100000, 'b');
    TestHttpServer server([&](const CapturedRequest&) { return Reply::Ok(big, {{"Content-Type", "x/y"}}); });
    std::string seen;
    long seenStatus = 0;
    Response response =
        Perform({.url = server.Url("/big"),
                 .onHeaders =
                     [&](long status, const std::string& block) {
                         seenStatus = status;
                         // Returning true only before any body was seen checks that headers come
                         // first; the header lookup ignores case.
                         return seen.empty() && HeaderFromBlock(block, "content-type") == "x/y";
                     },
                 .onBody =
                     [&](const std::uint8_t* data, std::size_t size) {
                         seen.append(reinterpret_cast<const char*>(data), size);
                         return true;
                     }});
    EXPECT_TRUE(response.ok());
    EXPECT_EQ(seenStatus, 200);
    EXPECT_EQ(seen, big);
    // When onBody takes the data, none of it is also collected into the response body.
    EXPECT_TRUE(response.body.empty());
}

TEST(Transport, GoesThroughAProxyWithCredentials) {
    TestHttpServer proxy([](const CapturedRequest&) { return Reply::Ok("via proxy"); });
    // The host is never resolved because the request goes to the proxy, which sees the absolute
    // URL as its target.
    Response response = Perform({.url = "http://example.invalid/x",
                                 .proxy = "127.0.0.1:" + std::to_string(proxy.port()),
                                 .proxyUser = "u",
                                 .proxyPassword = "p"});
    ASSERT_TRUE(response.ok()) << response.detail;
    EXPECT_EQ(Text(response.body), "via proxy");
    auto requests = proxy.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].target, "http://example.invalid/x");
    // The proxy credentials arrive as a Basic Proxy-Authorization header.
    EXPECT_EQ(requests[0].Header("Proxy-Authorization"), "Basic dTpw");
}

TEST(Transport, HeaderHelpers) {
    std::string block = "HTTP/1.1 200 OK\r\nA: 1\r\nset-cookie: x=1\r\nSet-Cookie:  y=2 \r\n\r\n";
    // Lookup ignores case and returns the first matching header.
    EXPECT_EQ(HeaderFromBlock(block, "Set-Cookie"), "x=1");
    auto pairs = HeaderPairs(block);
    // The status line is not a pair, so three header lines give three pairs, and the surrounding
    // spaces of " y=2 " are trimmed.
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[2].second, "y=2");
}

}  // namespace
}  // namespace orvane::http
