// The version notice against a loopback site: what the more page shows and whether the update
// panel comes up.
#include <gtest/gtest.h>

#include "app/notice/VersionNotice.h"
#include "platform/text/Encoding.h"
#include "support/TestHttpServer.h"

namespace orvane {
namespace {

using testing::Reply;
using testing::TestHttpServer;

struct RecordingNoticeView : NoticeView {
    std::vector<std::string> texts;
    int panels = 0;
    void SetNoticeText(std::string_view text) override { texts.emplace_back(text); }
    void ShowUpdatePanel() override { ++panels; }
    void PumpPending() override {}
};

// The site's page as it declares its text: UTF-8.
Reply Page(std::string_view body) {
    return Reply::Ok("<html><head><meta charset=\"utf-8\"></head><body>" + std::string(body) +
                     "</body></html>");
}

// Each case runs both routines against one server. label is the one text the view must receive and
// panel says whether the update panel comes up once. In "spacing differs" the paragraph text " "
// plus the built-in notice is shown as it stands, and because it differs from the built-in notice
// the panel also comes up.
TEST(VersionNotice, TheNoticeTableAgainstALoopbackSite) {
    const std::string builtIn(kBuiltInNotice);
    struct Case {
        const char* name;
        std::optional<Reply> reply;  // nullopt: nothing listens
        std::string label;
        bool panel;
    };
    const Case cases[] = {
        {"same version", Page("<p>" + builtIn + "</p>"), builtIn, false},
        {"2.0", Page("<p>2.0</p>"), "2.0", true},
        {"capital markers", Page("<P>2.0</P>"), "", false},
        {"two paragraphs", Page("<p>" + builtIn + "</p><p>2.0</p>"), builtIn, false},
        {"no closing marker", Page("<p>2.0"), "", false},
        {"spacing differs", Page("<p> " + builtIn + "</p>"), " " + builtIn, true},
        {"undeclared GBK page", Reply::Ok("<p>" + text::Utf8ToGbk(builtIn) + "</p>"), builtIn, false},
        {"error page", Reply::Status(404, "<p>not found</p>"), "", false},
        {"dropped", Reply::Drop(), "", false},
        {"too long", Reply::Ok("<p>2.0</p>" + std::string(kMaxNoticePageBytes, ' ')), "", false},
        {"no answer", std::nullopt, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHttpServer server(
            [&](const testing::CapturedRequest&) { return c.reply.value_or(Reply::Drop()); });
        ASSERT_TRUE(server.ok());
        // For "no answer" the address is a closed loopback port, so the connection fails before
        // any reply. This is also why the request count is checked only when the case has a reply.
        const std::string address =
            c.reply ? server.Url("/") : "http://127.0.0.1:" + std::to_string(testing::ClosedPort()) + "/";
        RecordingNoticeView view;
        LoadVersionNotice(view, address);
        CheckForUpdate(view, address);
        // Every case, including each failure, sets exactly one text: failures set an empty string
        // rather than leaving the label untouched.
        EXPECT_EQ(view.texts, std::vector<std::string>{c.label});
        EXPECT_EQ(view.panels, c.panel ? 1 : 0);
        if (c.reply) {
            EXPECT_EQ(server.RequestCount(), 2u);  // one request of each routine's own
        }
    }
}

// With an empty address the view still gets one empty text and no panel.
TEST(VersionNotice, WithoutAnAddressNothingIsFetched) {
    RecordingNoticeView view;
    LoadVersionNotice(view, "");
    CheckForUpdate(view, "");
    EXPECT_EQ(view.texts, std::vector<std::string>{""});
    EXPECT_EQ(view.panels, 0);
}

}  // namespace
}  // namespace orvane
