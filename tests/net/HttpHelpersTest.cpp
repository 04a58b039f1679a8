/*
 * Table tests for the URL-part, header-line and cookie text helpers; no network is involved.
 */
#include "net/HttpHelpers.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// The host is lowercased and the scheme is optional. The default port follows the scheme, and is
// 80 when there is none. The path defaults to "/", and a port that is not a number gives 0.
TEST(UrlParts, HostPortPath) {
    struct Case {
        const char* url;
        const char* host;
        int port;
        const char* path;
    } cases[] = {
        {"HTTPS://Api.Example.COM:8443/a?b", "api.example.com", 8443, "/a?b"},
        {"example.com", "example.com", 80, "/"},
        {"https://example.com/x/y.json", "example.com", 443, "/x/y.json"},
        {"http://127.0.0.1:8080", "127.0.0.1", 8080, "/"},
        {"http://host:abc/p", "host", 0, "/p"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlHost(c.url), c.host) << c.url;
        EXPECT_EQ(UrlPort(c.url), c.port) << c.url;
        EXPECT_EQ(UrlPath(c.url), c.path) << c.url;
    }
    // A true second argument cuts the host down to its last two labels. A true third argument
    // keeps the port.
    EXPECT_EQ(UrlHost("https://a.b.example.com:81/x", true), "example.com");
    EXPECT_EQ(UrlHost("https://a.b.example.com:81/x", false, true), "a.b.example.com:81");
}

// Empty text gives 0 and leaves the list untouched. Otherwise the list is replaced with one pair
// per line. Values are trimmed, and a blank line gives an empty pair. A line with no colon goes
// into the value, and only the first colon splits, so the key "B " keeps its space.
TEST(HeaderLines, SplitAndValue) {
    HeaderPairs list{{"old", "pair"}};
    EXPECT_EQ(SplitHeaderLines("", list), 0);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(SplitHeaderLines("A:  1 \r\n\r\nno colon \r\nB :x:y\r\n", list), 4);
    HeaderPairs expected{{"A", "1"}, {"", ""}, {"", "no colon"}, {"B ", "x:y"}};
    EXPECT_EQ(list, expected);
    EXPECT_EQ(HeaderValue("User-Agent:  X "), "X");
    EXPECT_EQ(HeaderValue("nothing"), "");
}

// Fresh cookies come first, followed by the old ones they don't override. A "deleted" value
// removes the cookie, and duplicates collapse to one. fresh is rewritten with no space after each
// ';'. For example, "a=1; b=2" plus "b=3; c=4" gives "b=3; c=4; a=1".
TEST(Cookies, MergeAndNames) {
    struct Case {
        const char* cookies;
        const char* fresh;
        const char* merged;
        const char* freshAfter;
    } cases[] = {
        {"a=1; b=2", "b=3; c=4", "b=3; c=4; a=1", "b=3;c=4"},
        {"a=1", "a=deleted", "", "a=deleted"},
        {"", "a=1; b=2", "a=1; b=2", "a=1;b=2"},
        {"a=1;a=1", "", "a=1", ""},
    };
    for (const auto& c : cases) {
        std::string cookies = c.cookies, fresh = c.fresh;
        EXPECT_EQ(MergeCookies(cookies, fresh), c.merged) << c.cookies << " + " << c.fresh;
        EXPECT_EQ(cookies, c.merged);
        EXPECT_EQ(fresh, c.freshAfter);
    }
    // The name is trimmed and ends at the first '='. HasCookieName compares case-sensitively.
    // SplitUnique keeps the first occurrence of each part, drops empty ones and ends each kept
    // part with the separator.
    EXPECT_EQ(CookieName(" sid =x=y"), "sid");
    EXPECT_EQ(CookieName("flag"), "flag");
    EXPECT_TRUE(HasCookieName({"a=1", "b=2"}, "b"));
    EXPECT_FALSE(HasCookieName({"a=1"}, "A"));
    EXPECT_EQ(SplitUnique("x; y; x; ; y", "; "), "x; y; ");
}

}  // namespace
}  // namespace orvane
