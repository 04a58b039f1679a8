// The maker's notice in the running program: fetched at start from the maker's site (a loopback
// server here) into the more page's label, and the update panel raised only when it differs
// from the notice this version was published with.
#include <gtest/gtest.h>

#include "Desktop.h"
#include "ProgramUnderTest.h"
#include "app/notice/VersionNotice.h"
#include "platform/text/Encoding.h"
#include "support/TestHttpServer.h"

namespace orvane::e2e {
namespace {

TEST(Notice, ANewNoticeRaisesTheUpdatePanelAndTheSameOneDoesNot) {
    struct Case {
        const char* name;
        std::string notice;  // UTF-8
        bool panel;
    };
    const Case cases[] = {
        {"newer", "2.0", true},
        {"the built-in notice", std::string(kBuiltInNotice), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orvane::testing::TestHttpServer site([&](const orvane::testing::CapturedRequest&) {
            return orvane::testing::Reply::Ok("<html><body><p>" + text::Utf8ToGbk(c.notice) +
                                              "</p></body></html>");
        });
        ASSERT_TRUE(site.ok());
        XServer server;
        ProgramUnderTest program(server);
        program.SetEnvironment("ORVANE_ENDPOINT_MAKERSITEURL=" + site.Url("/"));
        ASSERT_TRUE(program.Start()) << program.Failure();
        // Both start-up requests answered, the settings read (the window took no input for a
        // while), the notice in its label and the panel up where it comes.
        bool read = false;
        const auto dump = program.WaitForDump(
            [&](const Dump& d) {
                const WindowView* main = d.Window("mainWindow");
                const ControlView* label = d.Control("versionNoticeLabel");
                read = read || (main && !main->enabled);
                return read && site.RequestCount() >= 2 && main->enabled && label &&
                       label->text == c.notice && d.Control("titleLabel")->text == "Orvane I - WELCOME" &&
                       (!c.panel || d.Control("UpdateNoticePanel")->visible);
            },
            30s);
        ASSERT_TRUE(dump) << program.Failure();
        EXPECT_EQ(dump->Control("UpdateNoticePanel")->visible, c.panel);
        if (c.panel)
            SaveScreenshot(server, std::string(ORVANE_SCREENSHOT_DIR) + "/personal_update_notice.png",
                           dump->Window("mainWindow")->screen);
    }
}

}  // namespace
}  // namespace orvane::e2e
