/*
 * Checks the scheme before a login or skin request goes out, then passes the caller's byte limit
 * on as the body cap.
 */
#include "accounts/AccountRequests.h"

#include "platform/text/Encoding.h"

namespace orvane {

ByteArray AccountRequest(std::string_view url, std::size_t maxBytes, HttpRequestOptions options) {
    // Without "://" the find gives npos, so the substring is the whole address; the npos test on
    // the next line still refuses it.
    const std::string scheme = text::AsciiLowerCopy(url.substr(0, url.find("://")));
    if ((scheme != "http" && scheme != "https") || url.find("://") == std::string_view::npos) return {};
    options.maxBodyBytes = maxBytes;
    return HttpRequest(url, options);
}

}  // namespace orvane
