/*
 * Sends one request through the platform transport with browser-like defaults and returns the body
 * decoded to UTF-8 text, reporting each failure as a numbered status message. WinHttpHeaderBlock
 * builds the header text, AppendCookieLine adds the cookie line, and HeaderLines checks and splits
 * the result before sending. After the answer, the status line, Set-Cookie values and Location are
 * taken from the header block. DecodePage then picks the charset from the page's meta tag. Every
 * pointer argument left out is replaced by a local, so results are written the same way either
 * way.
 */
#include "net/HttpRequestWinHttp.h"

#include "data/RegexMatcher.h"
#include "net/HttpHelpers.h"
#include "net/WinHttpHelpers.h"
#include "platform/http/Transport.h"
#include "platform/pump/MessagePump.h"
#include "platform/text/Encoding.h"

namespace orvane {
namespace {

constexpr const char* kMessageBadUrl = "701 解析URL地址失败!";
constexpr const char* kMessageNoRequest = "704 创建WinHttp请求失败!";
constexpr const char* kMessageBadHeaders = "710 设置协议头失败!";
constexpr const char* kMessageSendFailed = "711 发送请求失败!";
constexpr const char* kMessageNoResponse = "712 服务器未响应!";
constexpr const char* kMessageReadFailed = "713 读取数据失败!";
// Captures the charset name of the first meta tag; one optional non-word character, such as a
// quote, may stand before it.
constexpr const char* kCharsetPattern = "<meta.+?charset=[^\\w]?([-\\w]+)";

const char* Verb(int method) {
    static const char* const verbs[] = {"GET",     "POST",   "HEAD",  "PUT",
                                        "OPTIONS", "DELETE", "TRACE", "CONNECT"};
    // Indices outside 0..7 fall back to GET rather than reading past the table.
    return method >= 0 && method <= 7 ? verbs[method] : "GET";
}

// Header lines to send: N split at CR LF without its empty lines; nullopt when a line can't
// be a header (no name, or a stray CR or LF that would start a line of its own).
std::optional<std::vector<std::string>> HeaderLines(std::string_view block) {
    std::vector<std::string> lines;
    for (auto& line : SplitKeepingEmpty(block, "\r\n")) {
        // Empty lines, such as the one after a trailing CR LF, are skipped rather than rejected.
        if (line.empty()) continue;
        auto colon = line.find(':');
        // A colon at index 0 means no name. A CR or LF still inside a line is one without its
        // partner, which would start a new line on the wire.
        if (colon == std::string::npos || colon == 0 || line.find_first_of("\r\n") != std::string::npos)
            return std::nullopt;
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string AppendCookieLine(std::string block, const std::string& cookies) {
    // Any "Cookie:" already in the block, matched case-insensitively, keeps the cookie text out.
    if (ContainsIgnoreCase(block, "Cookie:") || cookies.empty()) return block;
    // A cookie text that already carries its own "Cookie:" name is added as a line of its own.
    if (!ContainsIgnoreCase(cookies, "Cookie:")) return block + "\r\nCookie: " + cookies + "\r\n";
    return block + "\r\n" + cookies + "\r\n";
}

const char* FailureMessage(http::Failure failure) {
    switch (failure) {
        // Handle failures map to 704, connection and send failures to 711, and every other failure
        // to 712.
        case http::Failure::NoHandle:
            return kMessageNoRequest;
        case http::Failure::NoConnection:
        case http::Failure::SendFailed:
            return kMessageSendFailed;
        default:
            return kMessageNoResponse;
    }
}

// The page text: decoded by the charset a meta tag declares in its first 1024 bytes, else
// taken as GBK (the pages this path was made for).
std::string DecodePage(const ByteArray& body) {
    std::string raw = ToText(body);
    // Everything from the first NUL byte on is dropped for the meta search and for the GBK decode.
    std::string upToZero = raw.substr(0, raw.find('\0'));
    RegexMatcher matcher;
    matcher.Create(kCharsetPattern, std::string_view(upToZero).substr(0, 1024));
    std::string charset = matcher.GetSubMatch(1, 1);
    // The compare is exact, so only these two lower-case names go straight to the GBK decode. A
    // charset the decoder refuses also falls back to it.
    if (!charset.empty() && charset != "gbk" && charset != "gb2312")
        if (auto decoded = text::DecodeCharsetToUtf8(raw, charset))
            return decoded->substr(0, decoded->find('\0'));
    return text::GbkToUtf8(upToZero);
}

}  // namespace

int WinHttpTimeoutMs(int timeoutSeconds) {
    // Seconds become milliseconds: 5 gives 5000; 0 or below gives 30000.
    return timeoutSeconds > 0 ? timeoutSeconds * 1000 : 30000;
}

std::string WinHttpHeaderBlock(const WinHttpOptions& options) {
    std::string block = options.headers.empty() ? std::string() : options.headers + "\r\n";
    if (options.defaultHeaders) {
        const std::pair<const char*, const char*> defaults[] = {
            {"User-Agent: ",
             "User-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)"},
            {"Accept: ", "Accept: text/html, application/xhtml+xml, */*"},
            {"Accept-Encoding: ", "Accept-Encoding: gbk, GB2312"},
            {"Accept-Language: ", "Accept-Language: zh-cn"},
            {"Content-Type:", "Content-Type: application/x-www-form-urlencoded"},
            {"Cache-Control: ", "Cache-Control: no-cache"},
        };
        for (const auto& [key, line] : defaults) {
            // Content-Type is added only for POST (method 1).
            if (std::string_view(key) == "Content-Type:" && options.method != 1) continue;
            // Keys other than Content-Type carry the blank after the colon. A caller line written
            // "Accept:text/html" is therefore not recognised, and a second Accept line is added.
            if (!ContainsIgnoreCase(block, key)) block.append(line).append("\r\n");
        }
    }
    if (options.normaliseHeaders) block = NormaliseHeaders(block);
    // Only the exact text "Connection: keep-alive" followed by CR LF is removed; other spellings
    // stay.
    if (block.find("Connection") != std::string::npos && HeaderLineValue(block, "Connection") == "keep-alive")
        block = ReplaceAll(block, "Connection: keep-alive\r\n", "");
    return block;
}

std::string HttpRequestWinHttp(std::string_view url, const WinHttpOptions& options) {
    std::string ownStatus, ownCookies, ownResponseCookies, ownResponseHeaders, ownLocation;
    ByteArray ownBody;
    std::string& status = options.status ? *options.status : ownStatus;
    std::string& cookies = options.cookies ? *options.cookies : ownCookies;
    std::string& responseCookies = options.responseCookies ? *options.responseCookies : ownResponseCookies;
    std::string& responseHeaders = options.responseHeaders ? *options.responseHeaders : ownResponseHeaders;
    std::string& location = options.location ? *options.location : ownLocation;
    ByteArray& responseBody = options.responseBody ? *options.responseBody : ownBody;

    auto parts = http::CrackUrl(url);
    if (!parts) {
        // An address that can't be parsed gives status 701 and an empty text.
        status = kMessageBadUrl;
        return {};
    }
    http::Request request;
    request.url = std::string(parts->secure ? "https://" : "http://") + parts->host + ":" +
                  std::to_string(parts->port) + parts->pathAndQuery;
    request.method = Verb(options.method);
    request.proxy = options.proxy;
    const int timeoutMs = WinHttpTimeoutMs(options.timeoutSeconds);
    request.connectTimeoutMs = timeoutMs;
    request.lowSpeedBytes = 1;
    // timeoutMs is always a whole number of seconds, so the rounding up is exact: 30000 gives 30.
    request.lowSpeedSeconds = (timeoutMs + 999) / 1000;
    // Credentials are set only when both the user and the password are given.
    if (!options.serverUser.empty() && !options.serverPassword.empty()) {
        request.serverUser = options.serverUser;
        request.serverPassword = options.serverPassword;
    }
    if (!options.proxyUser.empty() && !options.proxyPassword.empty()) {
        request.proxyUser = options.proxyUser;
        request.proxyPassword = options.proxyPassword;
    }
    // Unlike HttpRequest, this path turns the transport's cookie store on when a cookie text is
    // given.
    request.cookieEngine = !cookies.empty();
    request.followRedirects = !options.noRedirect;

    auto lines = HeaderLines(AppendCookieLine(WinHttpHeaderBlock(options), cookies));
    if (!lines) {
        status = kMessageBadHeaders;
        return {};
    }
    request.headerLines = std::move(*lines);
    // A body is set for every method, GET included.
    request.body = !options.postBytes.empty() ? options.postBytes : ToBytes(options.postText);

    ByteArray boundedBody;
    if (options.maxBodyBytes > 0)
        request.onBody = [&boundedBody, cap = options.maxBodyBytes](const std::uint8_t* data,
                                                                    std::size_t size) {
            // boundedBody never grows past cap, so the subtraction can't wrap; a chunk that would
            // pass the cap is refused.
            if (size > cap - boundedBody.size()) return false;
            boundedBody.insert(boundedBody.end(), data, data + size);
            return true;
        };
    http::Response response = http::Perform(request);
    // With a cap, the bytes collected by the callback replace the body, so only what passed the
    // cap is kept.
    if (options.maxBodyBytes > 0) response.body = std::move(boundedBody);
    // A read failure still goes on to parse the headers and keep whatever body arrived. Any other
    // failure returns empty, with the message FailureMessage picks.
    if (response.failure == http::Failure::ReadFailed) {
        status = kMessageReadFailed;  // the answer's own status replaces it below
    } else if (!response.ok()) {
        status = FailureMessage(response.failure);
        return {};
    }

    responseHeaders = response.headerBlock;
    std::size_t lineEnd = responseHeaders.find("\r\n", 9);
    // Offset 9 skips "HTTP/1.1 ", so "HTTP/1.1 200 OK\r\n..." gives "200 OK". A block without a CR
    // LF after that offset leaves status empty, which also replaces a 713 set above.
    status = lineEnd == std::string::npos ? std::string() : responseHeaders.substr(9, lineEnd - 9);
    responseCookies.clear();
    for (const auto& line : SplitKeepingEmpty(responseHeaders, "\r\n")) {
        // Only lines named exactly "Set-Cookie" followed by ": " count. A Location line is matched
        // in any case, and the last one wins.
        if (TextLeftOf(line, ": ") == "Set-Cookie") {
            std::string item = line.find(';') != std::string::npos
                                   ? TextBetween(line, "Set-Cookie:", ";")
                                   : ReplaceAllIgnoreCase(line, "Set-Cookie:", "");
            responseCookies.append(TrimSpaces(item)).append("; ");
        }
        if (line.size() >= 10 &&
            text::EqualsIgnoreAsciiCase(std::string_view(line).substr(0, 10), "Location: "))
            location = line.substr(10);
        // Lets pending messages be handled between header lines.
        pump::PumpPending();
    }
    if (responseCookies.ends_with("; ")) responseCookies.resize(responseCookies.size() - 2);
    // The collected cookies are replaced by MergeCookies2's result only when a cookie text was
    // given.
    if (options.mergeCookies && !cookies.empty()) responseCookies = MergeCookies2(cookies, responseCookies);

    responseBody = response.body;
    // The raw bytes reach responseBody before the page is decoded from them.
    std::string page = DecodePage(responseBody);
    pump::PumpPending();
    return page;
}

}  // namespace orvane
