/*
 * Tests TextsBetweenMarkers, a scanner that collects the text between start and end markers, then
 * the start-page fetchers PortalSlides, ForumSlides, NewsList and RandomWallpaper against local
 * servers whose host is set through config::SetEndpoint. Each test that sets hosts clears the
 * endpoints at its start and end, so one test's host cannot leak into another. The HTTPS fixture
 * also points ORVANE_CA_FILE at a test authority so its TLS servers are accepted. A fetcher with
 * no host configured is expected to return nothing without sending any request.
 */
#include "net/StartPageFetchers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "launch/LauncherUtils.h"
#include "platform/config/Endpoints.h"
#include "support/TestCertificates.h"
#include "support/TestHttpServer.h"

namespace orvane {
namespace {

using testing::CapturedRequest;
using testing::Reply;
using testing::TestHttpServer;

// Host and port without a scheme, the form the endpoint settings take.
std::string HostOf(const TestHttpServer& server) {
    return "127.0.0.1:" + std::to_string(server.port());
}

TEST(TextsBetweenMarkers, CasesOfTheOptions) {
    struct Case {
        std::string subject;
        MarkerOptions options;
        std::vector<std::string> expected;
    };
    // maxLength keeps a piece only when its length after prefixing is below the bound, counted in
    // characters rather than bytes: "xa" (2) fails a bound of 2 but passes 3, and of the two wide
    // pieces only the one-character piece passes 2. An unclosed "[a" gives nothing, and
    // startPosition 1 skips the first start marker.
    const std::vector<Case> cases{
        {"[a][b]", {}, {"a", "b"}},
        {"[a][b]", {.keepStart = true, .keepEnd = true}, {"[a]", "[b]"}},
        {"[a][b]", {.maxLength = 2, .prefix = "x"}, {}},
        {"[a][bc]", {.maxLength = 3, .prefix = "x"}, {"xa"}},
        {"[a", {}, {}},
        {"[a][b]", {.startPosition = 1}, {"b"}},
        {"[甲][乙乙]", {.maxLength = 2}, {"甲"}},
        // The next search starts behind the start marker, so nested markers are found again.
        {"[[a]", {}, {"[a", "a"}},
    };
    for (const Case& c : cases) {
        // Starts as "stale" each time to show the call empties the vector before filling it.
        std::vector<std::string> items{"stale"};
        EXPECT_EQ(TextsBetweenMarkers(c.subject, "[", "]", items, c.options),
                  static_cast<int>(c.expected.size()))
            << c.subject;
        EXPECT_EQ(items, c.expected) << c.subject;
    }
    std::vector<std::string> items;
    // ignoreCase matches the markers whatever their case; without it the mixed-case markers find
    // nothing and the count is 0.
    EXPECT_EQ(TextsBetweenMarkers("<A>x</a>", "<a>", "</A>", items, {.ignoreCase = true}), 1);
    EXPECT_EQ(items, std::vector<std::string>{"x"});
    EXPECT_EQ(TextsBetweenMarkers("<A>x</a>", "<a>", "</A>", items), 0);
}

TEST(StartPageFetchers, PortalSlidesFromThePortalPage) {
    config::ClearEndpoints();
    // One slide item; the lambda below fills its %s slots in order with link, title and image, and
    // the double spaces are fed to the parser as they stand.
    const std::string item =
        R"(<div class="image"><a href="%s"  title="%s"  target="_blank"><img src="%s" alt=")";
    auto slide = [&](const std::string& link, const std::string& title, const std::string& image) {
        std::string text = item;
        for (const std::string& value : {link, title, image}) text.replace(text.find("%s"), 2, value);
        return text;
    };
    // Set once the server runs, since the port is only known then; the handler reads it by
    // reference.
    std::string host;
    TestHttpServer forum([&](const CapturedRequest& r) {
        if (r.target != "/portal.php") return Reply::Status(404);
        // Two slides sit inside the slideshow block; the third follows its closing divs and must
        // not be counted.
        return Reply::Ok(
            R"(<html><div id="slideshow_3" class="slideshow" style="overflow: hidden;"><div class="slideshow_item">)" +
            slide("thread-1.html", "新闻一", "http://img/1.jpg") + "</a></div>" +
            slide("http://" + host + "/thread-2.html", "Two", "http://img/2.jpg") +
            "</div></div></div></div></div></div></div>" + slide("outside.html", "x", "y"));
    });
    host = HostOf(forum);
    config::SetEndpoint("forumHost", host);
    std::vector<SlideEntry> entries;
    ASSERT_EQ(LauncherUtils::PortalSlides(entries), 2);
    ASSERT_EQ(entries.size(), 2u);
    // A relative link is made absolute with https on the forum host, while an absolute http link
    // stays as given.
    EXPECT_EQ(entries[0].link, "https://" + host + "/thread-1.html");
    EXPECT_EQ(entries[0].title, "新闻一");
    EXPECT_EQ(entries[0].image, "http://img/1.jpg");
    EXPECT_EQ(entries[1].link, "http://" + host + "/thread-2.html");

    // A page without the slideshow block gives 0 and leaves the vector empty.
    forum.SetHandler([](const CapturedRequest&) { return Reply::Ok("no slideshow"); });
    entries.clear();
    EXPECT_EQ(LauncherUtils::PortalSlides(entries), 0);
    EXPECT_TRUE(entries.empty());
    config::ClearEndpoints();
}

class HttpsFetchers : public ::testing::Test {
  protected:
    void SetUp() override {
        config::ClearEndpoints();
        const auto& certificates = testing::SharedTestCertificates();
        // Skips rather than fails when the shared test certificates could not be made.
        if (!certificates.ok()) GTEST_SKIP() << "no openssl for the test CA";
        // Overwrite is 1 so any value already in the environment is replaced for the test.
        setenv("ORVANE_CA_FILE", certificates.caFile.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("ORVANE_CA_FILE");
        config::ClearEndpoints();
    }
    // Certificate and key for starting a TLS test server signed by the test authority.
    testing::TlsSetup Tls() const {
        const auto& certificates = testing::SharedTestCertificates();
        return {certificates.serverCert, certificates.serverKey};
    }
};

TEST_F(HttpsFetchers, ForumSlidesPairLinksPicturesAndTitles) {
    // The second item has no title span, so its title is expected empty; the digits and script
    // after the closing div must not disturb the parse.
    TestHttpServer forum(
        [](const CapturedRequest& r) {
            if (r.target != "/forum.php") return Reply::Status(404);
            return Reply::Ok(
                "<div class=\"slideshow\">"
                "<li><a href=\"thread-1.html\" target=\"_blank\"><img src=\"p1.jpg\" height=\"1\"></a>"
                "<span class=\"title\">One</span></li>"
                "<li><a href=\"https://bbs.example.net/t2\" target=\"_blank\"><img src=\"p2.jpg\" "
                "height=\"1\"></a>"
                "</li></div>12345678\r\n"
                "<script type=\"text/javascript\">\r\nrunslideshow();</script>");
        },
        Tls());
    // The domain is the host without its first label: links on any host of it stay as they are.
    config::SetEndpoint("forumHost", "127.0.0.1:" + std::to_string(forum.port()));
    std::vector<SlideEntry> entries;
    ASSERT_EQ(LauncherUtils::ForumSlides(entries), 2);
    EXPECT_EQ(entries[0].link, "https://127.0.0.1:" + std::to_string(forum.port()) + "/thread-1.html");
    EXPECT_EQ(entries[0].image, "p1.jpg");
    EXPECT_EQ(entries[0].title, "One");
    EXPECT_EQ(entries[1].image, "p2.jpg");
    EXPECT_EQ(entries[1].title, "");
    EXPECT_EQ(ForumDomain(), "0.0.1:" + std::to_string(forum.port()));
}

TEST_F(HttpsFetchers, NewsListReadsEachElementAndRefusesNonJson) {
    std::string answer = R"([{"title":"T1","classify":"C1","time":"2024","link":"L1"},{"title":"T2"}])";
    TestHttpServer news(
        [&](const CapturedRequest& r) {
            return r.target == "/mcbbsNews/" ? Reply::Ok(answer) : Reply::Status(404);
        },
        Tls());
    std::vector<NewsEntry> entries;
    // Without newsHost the result is -1 and the server sees no request.
    EXPECT_EQ(LauncherUtils::NewsList(entries), -1) << "no host set: nothing fetched";
    EXPECT_EQ(news.RequestCount(), 0u);

    config::SetEndpoint("newsHost", HostOf(news));
    ASSERT_EQ(LauncherUtils::NewsList(entries), 2);
    EXPECT_EQ(entries[0].title, "T1");
    EXPECT_EQ(entries[0].classify, "C1");
    EXPECT_EQ(entries[0].time, "2024");
    EXPECT_EQ(entries[0].link, "L1");
    // A field missing from an element reads as an empty string rather than failing the list.
    EXPECT_EQ(entries[1].title, "T2");
    EXPECT_EQ(entries[1].link, "");

    // The handler captures answer by reference, so changing it changes the next reply.
    answer = "<html>not json";
    EXPECT_EQ(LauncherUtils::NewsList(entries), -1);
    // An answer past the bound is not read at all.
    answer = "[" + std::string(kMaxPageBytes, ' ') + "]";
    EXPECT_EQ(LauncherUtils::NewsList(entries), -1);
}

TEST(StartPageFetchers, WallpaperServicesOfTheTypes) {
    // Types 0 and 3 both map to service 1; type 6 and negatives map to none.
    const std::vector<std::optional<int>> expected{1, 2, 3, 1, 4, 5, std::nullopt};
    for (int type = 0; type <= 6; ++type) EXPECT_EQ(WallpaperService(type), expected[type]) << type;
    EXPECT_EQ(WallpaperService(-1), std::nullopt);
}

TEST(StartPageFetchers, RandomWallpaperFollowsTheLocationOfAnEmptyRedirect) {
    config::ClearEndpoints();
    std::string location;
    TestHttpServer pictures([&](const CapturedRequest& r) {
        if (r.target == "/api/random.php")
            return Reply{"HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nContent-Length: 0\r\n\r\n"};
        // The space in the Location arrives as %20, so the client escapes it before requesting.
        if (r.target == "/pics/a%20b.png") return Reply::Ok("PNGDATA");
        // One byte past kMaxPictureBytes.
        if (r.target == "/big.png") return Reply::Ok(std::string(kMaxPictureBytes + 1, 'x'));
        return Reply::Status(404);
    });
    const std::string root = "http://" + HostOf(pictures);
    EXPECT_TRUE(LauncherUtils::RandomWallpaper(0).empty()) << "no host set";
    EXPECT_EQ(pictures.RequestCount(), 0u);

    config::SetEndpoint("wallpaperHost1", HostOf(pictures));
    location = root + "/pics/a b.png";
    // Types 0 and 3 both use wallpaperHost1, so each costs two requests: the redirect, then the
    // picture.
    for (int type : {0, 3}) {
        std::vector<std::uint8_t> bytes = LauncherUtils::RandomWallpaper(type);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "PNGDATA") << type;
    }
    auto requests = pictures.Requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0].target, "/api/random.php");
    EXPECT_EQ(requests[2].target, "/api/random.php");

    // Type 7 has no service: an empty result and no new request.
    EXPECT_TRUE(LauncherUtils::RandomWallpaper(7).empty());
    EXPECT_EQ(pictures.RequestCount(), 4u);

    location = root + "/big.png";
    EXPECT_TRUE(LauncherUtils::RandomWallpaper(0).empty()) << "a picture past the bound";

    // Only web addresses are followed.
    location = "file:///etc/passwd";
    // The redirect itself is still requested, one request more, but the file location is never
    // opened.
    std::size_t before = pictures.RequestCount();
    EXPECT_TRUE(LauncherUtils::RandomWallpaper(3).empty());
    EXPECT_EQ(pictures.RequestCount(), before + 1);
    config::ClearEndpoints();
}

}  // namespace
}  // namespace orvane
