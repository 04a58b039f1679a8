// The general request path: one call sends one request and returns the whole body. It can
// hand back the raw response headers and the answer's cookies, merge those into a cookie
// text the caller keeps, and completes the caller's header text with default lines. An
// empty answer is tried once more through the socket client (SyncHttpClient).
//
// No message is shown and nothing is logged: callers judge the outcome by the body alone.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/text/Bytes.h"

namespace orvane {

// Arguments after the address. Pointers are the caller's in/out variables; null means the
// argument was left out. A given `cookies` (even empty) bypasses the cookie store of the
// request and receives the merged cookies afterwards.
struct HttpRequestOptions {
    int method = 0;  // 0 GET, 1 POST, 2 HEAD; other values GET
    std::string postText;
    std::string* cookies = nullptr;
    std::string* responseCookies = nullptr;
    std::string* headers = nullptr;  // CR LF separated lines; completed in place
    std::string* responseHeaders = nullptr;
    bool noRedirect = false;
    ByteArray* postBytes = nullptr;  // receives the bytes of postText when empty and a body is sent
    std::string proxy;               // host:port
    bool preferSocket = false;
    // 0: no limit. Otherwise a body longer than this is not read to the end and the request
    // answers empty bytes; such a request is not repeated through the socket path.
    std::size_t maxBodyBytes = 0;
};

ByteArray HttpRequest(std::string_view url, const HttpRequestOptions& options = {});
// The socket client path; `responseHeaders` receives the value of the first Set-Cookie
// header. `responseCookies` and `noRedirect` are not used.
ByteArray HttpRequestViaSocket(std::string_view url, const HttpRequestOptions& options);

// The socket client library is linked into the program, so it is always there.
bool SocketClientAvailable();

}  // namespace orvane
