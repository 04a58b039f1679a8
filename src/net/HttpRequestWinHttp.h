// The second general request path: returns the body as text decoded by the charset its page
// declares, and reports every failure as a numbered message in `status`. All eight methods,
// server and proxy Basic credentials, one time-out for every phase, cookie merging,
// browser-like default header lines and header-name normalisation.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text/Bytes.h"

namespace orvane {

// Arguments after the address; pointers are the caller's in/out variables (null: left out).
struct WinHttpOptions {
    int method = 0;  // 0 GET 1 POST 2 HEAD 3 PUT 4 OPTIONS 5 DELETE 6 TRACE 7 CONNECT; others GET
    std::string postText;
    std::string* cookies = nullptr;  // sent as a Cookie line; receives the merged cookies
    std::string* responseCookies = nullptr;
    std::string headers;  // CR LF separated lines
    std::string* responseHeaders = nullptr;
    bool noRedirect = false;
    std::string serverUser;
    std::string serverPassword;
    std::string proxy;  // host:port
    std::string proxyUser;
    std::string proxyPassword;
    int timeoutSeconds = 0;  // below 1: 30 seconds
    std::string* location = nullptr;
    std::string* status = nullptr;  // "200 OK", or one of the 70x messages
    ByteArray* responseBody = nullptr;
    bool mergeCookies = true;
    bool defaultHeaders = true;
    ByteArray postBytes;  // sent instead of postText when not empty
    bool normaliseHeaders = true;
    // Above 0: an answer with a longer body is refused as not received (nothing is returned).
    std::size_t maxBodyBytes = 0;
};

std::string HttpRequestWinHttp(std::string_view url, const WinHttpOptions& options = {});

// The time-out of every phase in milliseconds for a `timeoutSeconds` argument.
int WinHttpTimeoutMs(int timeoutSeconds);
// The request's header block (before the cookie line) for the given arguments.
std::string WinHttpHeaderBlock(const WinHttpOptions& options);

}  // namespace orvane
