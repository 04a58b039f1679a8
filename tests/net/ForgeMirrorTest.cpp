#include "net/ForgeMirror.h"

#include <gtest/gtest.h>

#include "support/TestHttpServer.h"

namespace orvane {
namespace {

using testing::Reply;
using testing::TestHttpServer;

TEST(GetRedirectLocation, AnswersTheLocationWithoutFollowingIt) {
    const std::string installer =
        "/maven/net/minecraftforge/forge/1.20.1-47.3.7/forge-1.20.1-47.3.7-installer.jar";
    TestHttpServer server([&](const testing::CapturedRequest& request) {
        if (request.target == "/forge/download/47.3.7")
            return Reply::Status(302, "", {{"Location", installer}});
        return Reply::Status(404);
    });
    ASSERT_TRUE(server.ok());
    EXPECT_EQ(GetRedirectLocation(server.Url("/forge/download/47.3.7")), installer);
    ASSERT_EQ(server.RequestCount(), 1u);
    auto request = server.Requests().front();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.Header("User-Agent"), "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1)");
    EXPECT_EQ(request.Header("Accept-Language"), "zh-cn");
    EXPECT_EQ(request.Header("Connection"), "Keep-Alive");
    EXPECT_EQ(request.Header("Accept"),
              "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
              "application/x-silverlight, */*");

    EXPECT_EQ(GetRedirectLocation(server.Url("/other")), "");  // no Location header
    EXPECT_EQ(GetRedirectLocation("http://127.0.0.1:" + std::to_string(testing::ClosedPort()) + "/x"), "");
}

}  // namespace
}  // namespace orvane
