/*
 * Tests that ChooseFile asks the desktop portal first: the fixture starts a private bus as the
 * session bus and puts on PATH a zenity script that touches a marker file, so a test can tell
 * whether the fallback ran. A FakePortal on the bus answers as each case asks, and its recorded
 * request shows what the chooser sent.
 */
#include "platform/shell/PortalChooser.h"

#include <gtest/gtest.h>

#include "FakePortal.h"
#include "platform/shell/ScopedEnvironment.h"

namespace orvane::shell {
namespace {

using Answer = FakePortal::Answer;
using Kind = ChooseFileResult::Kind;

// A private bus as the session bus, and a fake zenity alone on PATH that records whether it ran.
class PortalChooserTest : public testing::Test {
  protected:
    void SetUp() override {
        // Without dbus-daemon the bus has no address and every test stops here.
        ASSERT_FALSE(bus_.Address().empty()) << "dbus-daemon is needed (scripts/setup installs it)";
        environment_.Set("ORVANE_FILE_DIALOG", std::nullopt);
        environment_.Set("DBUS_SESSION_BUS_ADDRESS", bus_.Address());
        environment_.Set("PATH", temp_.path());
        ASSERT_TRUE(files::WriteFileAtomic(
            temp_.path() + "/zenity", "#!/bin/sh\ntouch \"" + ZenityRan() + "\"\necho /from/zenity\n", 0755));
    }
    std::string ZenityRan() const { return temp_.path() + "/zenity-ran"; }

    // Declared first, so the bus is running before SetUp reads its address.
    PrivateBus bus_;
    files::ScopedTempFolder temp_{"orvane-portal"};
    ScopedEnvironment environment_;
};

TEST_F(PortalChooserTest, ThePortalIsAskedFirstAndItsAnswerRead) {
    struct Case {
        Answer answer;
        std::string uri;
        Kind kind;
        std::string path;
    };
    // File URIs are unescaped into paths (%20, %3B and %24 become a space, ; and $); a URI of
    // another scheme fails, as do a cancel and other ends.
    const Case cases[] = {
        {Answer::kChoose, "file:///home/player/a%20b%3B%24(id).png", Kind::kChosen,
         "/home/player/a b;$(id).png"},
        {Answer::kChoose, "file:///home/player/%E8%83%8C%E6%99%AF.gif", Kind::kChosen,
         "/home/player/背景.gif"},
        {Answer::kChoose, "https://example.com/far.png", Kind::kFailed, ""},
        {Answer::kCancel, "", Kind::kCancelled, ""},
        {Answer::kEndOtherwise, "", Kind::kFailed, ""},
    };
    for (const auto& c : cases) {
        // A fresh portal for each case: the previous one's destructor closed its connection,
        // freeing the name this one must own to be ready.
        FakePortal portal(bus_.Address(), c.answer, c.uri);
        ASSERT_TRUE(portal.Ready());
        const ChooseFileResult result = ChooseFile({"请选择JAVA路径", {{"Pictures", {"*.png", "*.gif"}}}});
        EXPECT_EQ(result.kind, c.kind) << c.uri;
        EXPECT_EQ(result.path, c.path);
        if (c.kind == Kind::kFailed) {
            EXPECT_FALSE(result.message.empty());
        }

        const auto request = portal.LastRequest();
        ASSERT_TRUE(request);
        EXPECT_EQ(request->title, "请选择JAVA路径");
        EXPECT_FALSE(request->token.empty());
        EXPECT_TRUE(request->modal);
        EXPECT_EQ(request->filters, "[('Pictures', [(0, '*.png'), (0, '*.gif')])]");
    }
    // No case, failed ones included, fell back to zenity.
    EXPECT_FALSE(files::Exists(ZenityRan()));
}

TEST_F(PortalChooserTest, WithoutAPortalTheNextChooserAnswers) {
    // A bus without the portal's name, and no bus at all.
    EXPECT_EQ(ChooseFile({}).path, "/from/zenity");
    environment_.Set("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + temp_.path() + "/no-bus");
    EXPECT_EQ(ChooseFile({}).path, "/from/zenity");
    environment_.Set("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    environment_.Set("XDG_RUNTIME_DIR", temp_.path());
    EXPECT_EQ(ChooseFile({}).path, "/from/zenity");
}

TEST_F(PortalChooserTest, APortalThatNeverTakesTheCallIsLeftInTime) {
    FakePortal portal(bus_.Address(), Answer::kNoReply);
    ASSERT_TRUE(portal.Ready());
    // With the call never answered, the 300 ms limit ends the wait and no result is given, though
    // the request did arrive.
    EXPECT_FALSE(ChooseFileWithPortal({}, std::chrono::milliseconds(300)));
    EXPECT_TRUE(portal.LastRequest());
}

TEST_F(PortalChooserTest, APortalLeavingWithoutAnAnswerIsAFailure) {
    FakePortal portal(bus_.Address(), Answer::kLeave);
    ASSERT_TRUE(portal.Ready());
    const auto result = ChooseFileWithPortal({});
    // Unlike the timeout, a portal that leaves still yields a result: a failure, with no fallback.
    ASSERT_TRUE(result);
    EXPECT_EQ(result->kind, Kind::kFailed);
    EXPECT_FALSE(files::Exists(ZenityRan()));
}

TEST_F(PortalChooserTest, TheTestAnswerStillComesFirst) {
    FakePortal portal(bus_.Address(), Answer::kChoose, "file:///from/portal");
    ASSERT_TRUE(portal.Ready());
    // The override set after the portal is ready still wins, and the portal never sees a call.
    environment_.Set("ORVANE_FILE_DIALOG", "/from/test");
    EXPECT_EQ(ChooseFile({}).path, "/from/test");
    EXPECT_FALSE(portal.LastRequest());
}

}  // namespace
}  // namespace orvane::shell
