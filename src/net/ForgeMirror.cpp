#include "net/ForgeMirror.h"

#include "platform/http/Transport.h"

namespace orvane {
namespace {

// The request of an old desktop browser, which the mirrors answer with the redirect.
constexpr const char* kRedirectHeaders[] = {
    "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1)",
    "Accept-Language: zh-cn",
    "Connection: Keep-Alive",
    "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
    "application/x-silverlight, */*",
};

// Resolve and connect 5 s each, send 10 s, receive 5 s.
constexpr long kConnectTimeoutMs = 5000 + 5000;
constexpr long kReceiveSilenceSeconds = 5;
constexpr long kTotalTimeoutMs = 5000 + 5000 + 10000 + 5000;

}  // namespace

std::string GetRedirectLocation(const std::string& url) {
    http::Request request;
    request.url = url;
    request.headerLines.assign(std::begin(kRedirectHeaders), std::end(kRedirectHeaders));
    request.followRedirects = false;
    request.connectTimeoutMs = kConnectTimeoutMs;
    request.lowSpeedSeconds = kReceiveSilenceSeconds;
    request.totalTimeoutMs = kTotalTimeoutMs;
    http::Response response = http::Perform(request);
    if (!response.ok()) return "";
    return http::HeaderFromBlock(response.headerBlock, "Location");
}

}  // namespace orvane
