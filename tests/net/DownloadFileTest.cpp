/*
 * Drives LauncherUtils::DownloadFile against a loopback TestHttpServer whose handler serves one
 * 1500-byte body in normal, range-aware, truncated, endless and slow forms. Each test downloads
 * into client.jar inside a fresh temp folder, alongside its ".vlcc" partial file. The tests check
 * the result code, what is left on disk, the request headers and the calls made to the progress
 * callback. A finished download leaves the target holding the body and no partial file. A failure
 * leaves no target, and keeps the partial only where a resume could use it. The resume offset, the
 * expected hash and size, and the global DownloadLimits decide which path a download takes.
 */
#include "net/DownloadFile.h"

#include <gtest/gtest.h>

#include "platform/crypto/Sha1.h"
#include "platform/fs/Files.h"
#include "platform/text/Numbers.h"
#include "support/TestHttpServer.h"

namespace orvane {
namespace {

using testing::CapturedRequest;
using testing::Reply;
using testing::TestHttpServer;

// The lowercase alphabet repeats every 26 bytes, so any offset's byte can be worked out: byte 1000
// is 'm' (1000 % 26 = 12) and byte 1499 is 'r' (1499 % 26 = 17).
const std::string kContent = [] {
    std::string text;
    for (int i = 0; i < 1500; ++i) text += static_cast<char>('a' + i % 26);
    return text;
}();

// One recorded callback call, with its fields in the callback's argument order.
struct Progress {
    std::int64_t total, done, elapsed, received;
    int finished;
};

class DownloadFileTest : public ::testing::Test {
  protected:
    // "/file" honours a Range header with a 206 from the parsed start, while "/ignores-range"
    // always answers 200 with the whole body. For example, "bytes=1000-" gives
    // kContent.substr(1000), which is 500 bytes, and "Content-Range: bytes 1000-1499/1500".
    TestHttpServer server{[](const CapturedRequest& r) {
        if (r.target == "/file" || r.target == "/ignores-range") {
            std::string range = r.Header("Range");
            if (r.target == "/file" && range.starts_with("bytes=")) {
                // Skipping the 6 characters of "bytes=" leaves the start offset. The end is always
                // reported as 1499, whatever the header asked for.
                int from = text::ParseLeadingInt(range.substr(6));
                return Reply::Status(206, kContent.substr(from),
                                     {{"Content-Range", "bytes " + std::to_string(from) + "-1499/1500"}});
            }
            return Reply::Ok(kContent);
        }
        if (r.target == "/empty") return Reply::Ok("");
        // Promises 1500 bytes, sends only the first 700, then closes: a truncated transfer whose
        // partial file can be resumed.
        if (r.target == "/drop")
            return Reply{"HTTP/1.1 200 OK\r\nContent-Length: 1500\r\n\r\n" + kContent.substr(0, 700),
                         Reply::After::Close};
        if (r.target == "/stream")  // no length, no end
            return Reply{"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", Reply::After::Stream};
        // Declares a length far above any cap and then streams without end.
        if (r.target == "/huge")
            return Reply{"HTTP/1.1 200 OK\r\nContent-Length: 1000000000000000\r\n\r\n", Reply::After::Stream};
        if (r.target == "/trickle")  // a byte every 20 ms, never too slow for the low-speed check
            return Reply{"HTTP/1.1 200 OK\r\nContent-Length: 1500\r\n\r\n", Reply::After::Trickle};
        if (r.target == "/endless")  // far more than the file, and the connection stays open
            return Reply{"HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\n" + std::string(20000, 'x'),
                         Reply::After::Hang};
        return Reply::Status(404, "<html>not found</html>");
    }};
    // Each test gets its own temp folder, so the target and the partial file start absent.
    files::ScopedTempFolder folder{"orvane-download"};
    std::string target = folder.path() + "/client.jar";
    std::string partial = target + ".vlcc";
    std::vector<Progress> calls;
    // Appends every progress call to calls. Tests that pass {} instead get no progress record.
    DownloadProgressCallback record = [this](std::int64_t total, std::int64_t done, std::int64_t elapsed,
                                             std::int64_t received, int finished) {
        calls.push_back({total, done, elapsed, received, finished});
    };
    // The calls go through the launching object, as the launch makes them.
    void SetUp() override { InstallDownloadService(); }
};

// With an expected SHA-1 and size that both match, the download ends done: the target holds the
// body, the partial is gone, and the last progress call reports finished with 1500 of 1500.
TEST_F(DownloadFileTest, DownloadsThroughThePartialFile) {
    EXPECT_EQ(LauncherUtils::DownloadFile(server.Url("/file"), target, record, std::nullopt, std::nullopt,
                                          {crypto::Sha1Hex(kContent), 1500}),
              kDownloadDone);
    EXPECT_EQ(files::ReadFile(target), kContent);
    EXPECT_FALSE(files::Exists(partial));
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().finished, 1);
    EXPECT_EQ(calls.back().total, 1500);
    EXPECT_EQ(calls.back().done, 1500);
    EXPECT_GT(calls.back().elapsed, 0);
    // A fresh download asks for no compression and sends no Range.
    auto request = server.Requests().back();
    EXPECT_EQ(request.Header("User-Agent"), "VL/2.6.328Zy/5.9");
    EXPECT_EQ(request.Header("Accept-Encoding"), "identity");
    EXPECT_FALSE(request.HasHeader("Range"));

    // A non-empty fifth argument makes the request carry a different fixed User-Agent than the
    // default one checked above.
    LauncherUtils::DownloadFile(server.Url("/file"), target, {}, std::nullopt, "any");
    EXPECT_EQ(server.Requests().back().Header("User-Agent"),
              "Mozilla/5.0(compatible; MSIE 6.0; Windows NT 5.0; MyIE2; .NET CLR 1.1.4322)");
}

// An empty body still produces a target file. It also produces exactly one progress call, which is
// already the finished one, with done 0.
TEST_F(DownloadFileTest, AnEmptyBodyGivesAnEmptyFile) {
    EXPECT_EQ(LauncherUtils::DownloadFile(server.Url("/empty"), target, record), kDownloadDone);
    EXPECT_EQ(files::ReadFile(target), "");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].finished, 1);
    EXPECT_EQ(calls[0].done, 0);
}

// The partial file holds the first 1000 bytes and the offset says 1000. The raw request must then
// contain "Range:bytes=1000-", with no space after the colon. Progress reports the full 1500 as
// the total from the first call onward. done starts above 1000, while received counts only the 500
// new bytes.
TEST_F(DownloadFileTest, ResumesWhereTheServerHonoursRange) {
    ASSERT_TRUE(files::WriteFileAtomic(partial, kContent.substr(0, 1000)));
    EXPECT_EQ(LauncherUtils::DownloadFile(server.Url("/file"), target, record, 1000), kDownloadDone);
    EXPECT_EQ(files::ReadFile(target), kContent);
    EXPECT_TRUE(server.Requests().back().raw.find("\r\nRange:bytes=1000-\r\n") != std::string::npos);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().total, 1500);
    EXPECT_GT(calls.front().done, 1000);
    EXPECT_EQ(calls.back().received, 500);
}

TEST_F(DownloadFileTest, RestartsWhereTheServerIgnoresRangeOrThePartialDiffers) {
    ASSERT_TRUE(files::WriteFileAtomic(partial, kContent.substr(0, 1000)));
    // The server answers 200 with the whole body, so the download must start the file over. The
    // result is kContent, not 1000 old bytes followed by 1500 new ones.
    EXPECT_EQ(LauncherUtils::DownloadFile(server.Url("/ignores-range"), target, record, 1000), kDownloadDone);
    EXPECT_EQ(files::ReadFile(target), kContent);
    // An offset that doesn't match the partial file is not trusted: no Range, a fresh file.
    EXPECT_EQ(LauncherUtils::DownloadFile(server.Url("/file"), target, {}, 400), kDownloadDone);
    EXPECT_FALSE(server.Requests().back().HasHeader("Range"));
    EXPECT_EQ(files::ReadFile(target), kContent);
}

// Each row removes any partial file first, so one row's leftovers cannot change the next row's
// result.
TEST_F(DownloadFileTest, FailuresKeepNoTarget) {
    struct Case {
        std::string url;
        DownloadExpectation expected;
        std::uint8_t result;
        bool partialStays;
    } cases[] = {
        {server.Url("/missing"), {}, kDownloadOpenFailed, false},
        {server.Url("/file"), {std::string(40, '0'), -1}, kDownloadReadFailed, false},
        {server.Url("/file"), {"", 1499}, kDownloadReadFailed, false},
        {server.Url("/endless"), {"", 1500}, kDownloadReadFailed, false},
        {"http://127.0.0.1:" + std::to_string(testing::ClosedPort()) + "/x", {}, kDownloadOpenFailed, false},
        {server.Url("/drop"), {}, kDownloadReadFailed, true},
    };
    for (const auto& c : cases) {
        files::RemoveTree(partial);
        EXPECT_EQ(LauncherUtils::DownloadFile(c.url, target, {}, std::nullopt, std::nullopt, c.expected),
                  c.result)
            << c.url;
        EXPECT_FALSE(files::Exists(target)) << c.url;
        EXPECT_EQ(files::Exists(partial), c.partialStays) << c.url;
    }
    // /drop is the last row, so its 700-byte partial is still on disk. Resuming at 700 fetches the
    // remaining 800 bytes from /file.
    EXPECT_EQ(files::FileSize(partial), 700u);  // the dropped download can be resumed from here
    EXPECT_EQ(LauncherUtils::DownloadFile(server.Url("/file"), target, {}, 700), kDownloadDone);
    EXPECT_EQ(files::ReadFile(target), kContent);
}

// Without metadata a download stops at the cap and drops its partial file; a server that
// trickles is cut off by the deadline, which grows with the size when the size is known. The
// limits are small here; the partial file of a deadline stays for a resume.
TEST_F(DownloadFileTest, AServerThatNeverEndsIsCutOff) {
    using namespace std::chrono_literals;
    // The limits are global, so they are saved here and restored at the end of the test.
    const DownloadLimits saved = GetDownloadLimits();
    // /trickle sends one byte per 20 ms, which is 50 bytes a second. Its 1500 bytes would take 30
    // s, far past either deadline set here.
    SetDownloadLimits({.maxUnknownSize = 64 * 1024,
                       .slowestBytesPerSecond = 1000,
                       .deadlineSlack = 300ms,
                       .unknownSizeDeadline = 500ms});
    struct Case {
        std::string path;
        DownloadExpectation expected;
        bool partialStays;
    } cases[] = {
        {"/stream", {}, false},
        {"/huge", {}, false},
        {"/trickle", {}, true},
        {"/trickle", {"", 1500}, true},
    };
    for (const auto& c : cases) {
        files::RemoveTree(partial);
        EXPECT_EQ(LauncherUtils::DownloadFile(server.Url(c.path), target, {}, std::nullopt, std::nullopt,
                                              c.expected),
                  kDownloadReadFailed)
            << c.path;
        EXPECT_FALSE(files::Exists(target)) << c.path;
        EXPECT_EQ(files::Exists(partial), c.partialStays) << c.path;
    }
    // A file within the cap still comes.
    EXPECT_EQ(LauncherUtils::DownloadFile(server.Url("/file"), target, {}), kDownloadDone);
    SetDownloadLimits(saved);
}

}  // namespace
}  // namespace orvane
