/*
 * Sends one request, through the platform transport or through SyncHttpClient, and returns the
 * body bytes. Variables binds every pointer argument that was left out to a local, so the code
 * always works on references. HttpRequest rebuilds the address with an explicit port, fills in
 * default header lines, gathers the answer's Set-Cookie values, and merges them into a cookie text
 * the caller gave. An answer with an empty body is sent again through HttpRequestViaSocket, which
 * receives the same variables, now holding the completed headers and merged cookies.
 */
#include "net/HttpRequest.h"

#include "net/HttpHelpers.h"
#include "net/SyncHttpClient.h"
#include "platform/http/Transport.h"
#include "platform/text/Encoding.h"

namespace orvane {
namespace {

constexpr const char* kDefaultAgent = "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)";

const char* Verb(int method) {
    switch (method) {
        case 1:
            return "POST";
        case 2:
            return "HEAD";
        default:
            return "GET";
    }
}

// Locals standing in for the arguments a caller left out.
struct Variables {
    // Each reference binds to the caller's variable when one is given, else to the own member of
    // the same kind. The own members are declared first so they are constructed before anything
    // goes through a reference to them. A copy of Variables would keep references into the source.
    explicit Variables(const HttpRequestOptions& options)
        : cookiesGiven(options.cookies != nullptr),
          cookies(options.cookies ? *options.cookies : ownCookies),
          responseCookies(options.responseCookies ? *options.responseCookies : ownResponseCookies),
          headers(options.headers ? *options.headers : ownHeaders),
          responseHeaders(options.responseHeaders ? *options.responseHeaders : ownResponseHeaders),
          postBytes(options.postBytes ? *options.postBytes : ownPostBytes) {}
    std::string ownCookies, ownResponseCookies, ownHeaders, ownResponseHeaders;
    ByteArray ownPostBytes;
    bool cookiesGiven;
    std::string& cookies;
    std::string& responseCookies;
    std::string& headers;
    std::string& responseHeaders;
    ByteArray& postBytes;
};

std::string SessionAgent(const std::string& headers) {
    if (!ContainsIgnoreCase(headers, "User-Agent:")) return kDefaultAgent;
    std::string agent = TrimSpaces(TextBetween(headers, "User-Agent:", "\r\n"));
    // When nothing is found after the marker, the value after the first ":" of the whole header
    // text is used.
    return agent.empty() ? HeaderValue(headers) : agent;
}

void CompleteHeaders(std::string& headers, std::string_view url, const std::string& cookies) {
    // An empty text starts without CR LF so that every line added after it can begin with one.
    // Names are searched case-sensitively, so a caller's "accept:" line still gets a second Accept
    // line.
    if (headers.empty())
        headers = "Accept: */*";
    else if (headers.find("Accept:") == std::string::npos)
        headers += "\r\nAccept: */*";
    if (headers.find("Referer:") == std::string::npos) headers.append("\r\nReferer: ").append(url);
    if (headers.find("Accept-Language:") == std::string::npos) headers += "\r\nAccept-Language: zh-cn";
    if (headers.find("Content-Type:") == std::string::npos)
        headers += "\r\nContent-Type: application/x-www-form-urlencoded";
    // The Cookie line is added whenever a cookie text is given, whether or not the headers hold
    // one already.
    if (!cookies.empty()) headers.append("\r\nCookie: ").append(cookies);
}

std::string CollectResponseCookies(const std::string& responseHeaders) {
    std::string collected;
    for (const auto& line : SplitKeepingEmpty(responseHeaders, "\r\n")) {
        // Matches "Set-Cookie" anywhere in a line and case-sensitively. The answer's headers are
        // rewritten to this exact casing before they reach here.
        if (line.find("Set-Cookie") == std::string::npos) continue;
        // With attributes, only the part between "Set-Cookie:" and the first ";" is kept:
        // "Set-Cookie: id=7; Path=/" gives "id=7".
        std::string item = line.find(';') != std::string::npos
                               ? TextBetween(line, "Set-Cookie:", ";")
                               : ReplaceAllIgnoreCase(line, "Set-Cookie:", "");
        collected.append(TrimSpaces(item)).append("; ");
    }
    if (collected.size() >= 2) collected.resize(collected.size() - 2);
    return collected;
}

}  // namespace

bool SocketClientAvailable() {
    return true;
}

ByteArray HttpRequest(std::string_view url, const HttpRequestOptions& options) {
    // The socket path takes over completely; none of the code below runs.
    if (options.preferSocket && SocketClientAvailable()) return HttpRequestViaSocket(url, options);
    Variables vars(options);
    int method = options.method >= 0 && options.method <= 2 ? options.method : 0;
    bool secure = text::AsciiLowerCopy(url.substr(0, 5)) == "https";

    http::Request request;
    request.method = Verb(method);
    request.url = std::string(secure ? "https://" : "http://") + UrlHost(url) + ":" +
                  std::to_string(UrlPort(url)) + UrlPath(url);
    request.userAgent = SessionAgent(vars.headers);
    request.proxy = options.proxy;
    request.followRedirects = !options.noRedirect;
    request.cookieEngine = !vars.cookiesGiven;  // a given cookie text replaces the store

    // Completion happens in the caller's header text when one was given, so the caller sees the
    // added lines afterwards.
    CompleteHeaders(vars.headers, url, vars.cookies);
    for (const auto& line : SplitKeepingEmpty(vars.headers, "\r\n")) request.headerLines.push_back(line);
    if (method != 0) {
        // Every method other than GET sends a body, HEAD included. postBytes is filled from
        // postText only when it is empty, and the filled bytes reach the caller's variable.
        if (vars.postBytes.empty()) vars.postBytes = ToBytes(options.postText);
        request.body = vars.postBytes;
    }

    ByteArray limited;
    if (options.maxBodyBytes > 0) {
        request.onBody = [&limited, cap = options.maxBodyBytes](const std::uint8_t* data, std::size_t size) {
            // limited never grows past cap, so cap - limited.size() can't wrap. With cap 10 and 8
            // bytes held, a chunk of 3 is refused; the transfer then ends Stopped and the call
            // answers empty bytes.
            if (size > cap - limited.size()) return false;
            limited.insert(limited.end(), data, data + size);
            return true;
        };
    }

    http::Response response = http::Perform(request);
    // Rewrites every spelling of Set-Cookie to this casing so the case-sensitive searches in
    // CollectResponseCookies find them.
    vars.responseHeaders = ReplaceAllIgnoreCase(response.headerBlock, "Set-Cookie", "Set-Cookie");
    vars.responseCookies = CollectResponseCookies(vars.responseHeaders);
    if (vars.cookiesGiven) MergeCookies(vars.cookies, vars.responseCookies);

    if (options.maxBodyBytes > 0) return response.failure == http::Failure::Stopped ? ByteArray() : limited;
    ByteArray body = std::move(response.body);
    // An empty body, as any HEAD answer has, sends the request again through the socket client.
    // The completed headers, merged cookies and filled body bytes are passed along. A bounded
    // request has already returned above.
    if (body.empty() && SocketClientAvailable()) {
        HttpRequestOptions again = options;
        again.cookies = &vars.cookies;
        again.responseCookies = &vars.responseCookies;
        again.headers = &vars.headers;
        again.responseHeaders = &vars.responseHeaders;
        again.postBytes = &vars.postBytes;
        body = HttpRequestViaSocket(url, again);
    }
    return body;
}

ByteArray HttpRequestViaSocket(std::string_view url, const HttpRequestOptions& options) {
    Variables vars(options);
    SyncHttpClient client;
    client.Create();
    int method = options.method >= 0 && options.method <= 2 ? options.method : 0;
    // A client that cannot open the address ends the call with empty bytes.
    if (!client.Open(Verb(method), url)) return {};

    const std::pair<const char*, std::string> defaults[] = {
        {"Accept", "*/*"},
        {"Referer", std::string(url)},
        {"Accept-Language", "zh-cn"},
        {"Content-Type", "application/x-www-form-urlencoded"}};
    // Defaults are set only for names absent from the header text, searched case-sensitively
    // together with their colon.
    for (const auto& [name, value] : defaults)
        if (vars.headers.find(std::string(name) + ":") == std::string::npos)
            client.SetRequestHeader(name, value);
    if (!vars.cookies.empty()) {
        vars.headers.append("\r\nCookie: ").append(vars.cookies);
        client.SetRequestHeader("Cookie", vars.cookies);
    }
    HeaderPairs pairs;
    SplitHeaderLines(vars.headers, pairs);
    for (const auto& [name, value] : pairs) client.SetRequestHeader(name, value);

    // The body is sent for every method, GET included, and is taken from postBytes when that is
    // not empty.
    client.Send(!vars.postBytes.empty() ? vars.postBytes : ToBytes(options.postText));
    vars.responseHeaders = client.GetHeader("Set-Cookie");
    ByteArray body = client.GetResponseBytes();
    // The cap is checked only after the whole body has been read.
    if (options.maxBodyBytes > 0 && body.size() > options.maxBodyBytes) return {};
    return body;
}

}  // namespace orvane
