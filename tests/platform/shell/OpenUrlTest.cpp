/*
 * Tests the URL opener: IsOpenableUrl admits only http, https and mailto addresses, OpenUrl
 * appends addresses to a log file when ORVANE_OPEN_URL_LOG names one, and otherwise starts
 * xdg-open from PATH with the address as its only argument.
 */
#include "platform/shell/OpenUrl.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/fs/Files.h"
#include "platform/shell/ProgramSearch.h"
#include "platform/shell/ScopedEnvironment.h"

namespace orvane::shell {
namespace {

using namespace std::chrono_literals;

TEST(OpenUrl, OnlyHttpHttpsAndMailtoAreOpenable) {
    struct Case {
        std::string_view url;
        bool openable;
    };
    // Schemes compare without case; a scheme alone, a missing colon, a longer scheme name, a line
    // break or an embedded NUL is refused, and the NUL case needs the explicit length 10, since a
    // plain literal would end at the NUL.
    const Case cases[] = {
        {"http://example.com/", true},
        {"https://example.com/a?b=c#d", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"MailTo:someone@example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"/usr/bin/xterm", false},
        {"-e", false},
        {"", false},
        {"http:", false},
        {"https//example.com", false},
        {"httpx://example.com", false},
        {"http://example.com/\nsecond line", false},
        {std::string_view("http://a\0b", 10), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsOpenableUrl(c.url), c.openable) << c.url;
    }
}

TEST(OpenUrl, TheLogReceivesEachAddressAndRefusedOnesStayOut) {
    files::ScopedTempFolder temp("orvane-url");
    const std::string log = temp.path() + "/urls.log";
    ScopedEnvironment environment;
    environment.Set("ORVANE_OPEN_URL_LOG", log);
    EXPECT_EQ(OpenUrl("https://example.com/one"), OpenUrlResult::kLogged);
    EXPECT_EQ(OpenUrl("file:///etc/passwd"), OpenUrlResult::kRefusedScheme);
    EXPECT_EQ(OpenUrl("mailto:a@example.com"), OpenUrlResult::kLogged);
    // Each accepted address is appended with a newline; the refused one never reaches the log.
    EXPECT_EQ(files::ReadFile(log).value_or(""), "https://example.com/one\nmailto:a@example.com\n");

    environment.Set("ORVANE_OPEN_URL_LOG", temp.path() + "/missing/urls.log");
    // A log in a folder that does not exist is a failure.
    EXPECT_EQ(OpenUrl("https://example.com/"), OpenUrlResult::kFailed);
}

TEST(OpenUrl, XdgOpenFromThePathGetsTheAddressAsOneArgument) {
    files::ScopedTempFolder temp("orvane-url");
    const std::string record = temp.path() + "/args";
    // The fake opener writes to a .tmp file and renames it, so the wait below never reads a
    // half-written record.
    ASSERT_TRUE(files::WriteFileAtomic(temp.path() + "/xdg-open",
                                       "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > \"" + record +
                                           ".tmp\"\nmv \"" + record + ".tmp\" \"" + record + "\"\n",
                                       0755));
    ScopedEnvironment environment;
    environment.Set("ORVANE_OPEN_URL_LOG", std::nullopt);
    // The system folders stay on PATH so the script's mv can be found.
    environment.Set("PATH", temp.path() + ":/usr/bin:/bin");
    EXPECT_EQ(FindProgram("xdg-open"), temp.path() + "/xdg-open");

    // A space and a shell metacharacter reach the program untouched: no shell is involved.
    EXPECT_EQ(OpenUrl("https://example.com/a b;$(id)"), OpenUrlResult::kOpened);
    // OpenUrl can return before the opener has run, so the test polls every 5 ms for up to 20
    // seconds.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!files::Exists(record) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(files::ReadFile(record).value_or(""), "[https://example.com/a b;$(id)]\n");

    environment.Set("PATH", temp.path() + "/nothing-here");
    EXPECT_EQ(OpenUrl("https://example.com/"), OpenUrlResult::kNoOpener);
}

}  // namespace
}  // namespace orvane::shell
