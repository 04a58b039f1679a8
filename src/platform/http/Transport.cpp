/*
 * Performs HTTP requests through the lazily loaded libcurl. Perform makes one easy handle per
 * request, attaches the process-wide SharedCache, and installs callbacks that feed a Transfer
 * record; it then runs the hops itself, following redirects under its own rules rather than
 * curl's. The header callback gathers each response's header block, and at the blank line
 * Transfer::HeadersEnded sorts it into an interim answer, a redirect to follow, or the final
 * answer given to onHeaders; the body callback drops redirect bodies. Classify turns the curl code
 * and what the transfer saw into a Failure, while CrackUrl and the header helpers parse addresses
 * and header blocks.
 */
#include "platform/http/Transport.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "platform/http/CurlLibrary.h"
#include "platform/text/Encoding.h"

namespace orvane::http {
namespace {

// Only reached once LoadCurl() has answered: a request or an address checks that first.
const CurlLibrary& Curl() {
    return *LoadCurl();
}

// One connection, DNS and TLS-session cache for the whole program, so that consecutive
// requests to one host reuse their connection whichever thread makes them.
class SharedCache {
  public:
    // When shareInit fails, share_ stays null and get() hands null to every handle.
    SharedCache() {
        share_ = Curl().shareInit();
        if (!share_) return;
        Curl().shareSetopt(share_, CURLSHOPT_LOCKFUNC, &SharedCache::Lock);
        Curl().shareSetopt(share_, CURLSHOPT_UNLOCKFUNC, &SharedCache::Unlock);
        Curl().shareSetopt(share_, CURLSHOPT_USERDATA, this);
        // Connections, DNS and TLS sessions are shared; cookies are not, so a handle's cookie
        // engine keeps its own.
        Curl().shareSetopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_CONNECT);
        Curl().shareSetopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        Curl().shareSetopt(share_, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    }
    CURLSH* get() const { return share_; }

  private:
    // curl calls these around each use of a shared kind of data. There is one mutex per
    // curl_lock_data value, so connection-cache use does not block DNS lookups. The access mode is
    // ignored, so every lock is exclusive.
    static void Lock(CURL*, curl_lock_data data, curl_lock_access, void* self) {
        static_cast<SharedCache*>(self)->locks_[Slot(data)].lock();
    }
    static void Unlock(CURL*, curl_lock_data data, void* self) {
        static_cast<SharedCache*>(self)->locks_[Slot(data)].unlock();
    }
    // Values at or past CURL_LOCK_DATA_LAST fold into slot 0, so an unexpected kind still locks
    // something and never indexes past the array.
    static std::size_t Slot(curl_lock_data data) {
        auto index = static_cast<std::size_t>(data);
        return index < kSlots ? index : 0;
    }
    static constexpr std::size_t kSlots = CURL_LOCK_DATA_LAST;
    std::array<std::mutex, kSlots> locks_;
    CURLSH* share_ = nullptr;
};

SharedCache& Cache() {
    static SharedCache* cache = new SharedCache();  // lives until exit; workers may still use it
    return *cache;
}

struct EasyDeleter {
    void operator()(CURL* easy) const { Curl().easyCleanup(easy); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { Curl().slistFreeAll(list); }
};
struct UrlDeleter {
    void operator()(CURLU* url) const { Curl().urlCleanup(url); }
};

// The front loses spaces and tabs, the back also CR and LF: "  Name: v\r\n" becomes "Name: v".
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// The name is the trimmed text before the first colon, compared ignoring ASCII case, so "
// user-agent : x" matches "User-Agent"; a line without a colon never matches.
bool LineHasName(std::string_view line, std::string_view name) {
    auto colon = line.find(':');
    return colon != std::string_view::npos && text::EqualsIgnoreAsciiCase(Trim(line.substr(0, colon)), name);
}

bool HasHeader(const std::vector<std::string>& lines, std::string_view name) {
    for (const auto& line : lines)
        if (LineHasName(line, name)) return true;
    return false;
}

// Only these five statuses are followed; 300 and 304 are handed over as final answers.
bool IsRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Lowercased text before "://", or empty when there is none, so a target without a scheme fails
// RedirectAllowed.
std::string SchemeOf(std::string_view url) {
    auto colon = url.find("://");
    return colon == std::string_view::npos ? std::string() : text::AsciiLowerCopy(url.substr(0, colon));
}

// The absolute address a Location value points to from `base`; empty when it can't be made.
std::string ResolveLocation(const std::string& base, const std::string& location) {
    std::unique_ptr<CURLU, UrlDeleter> url(Curl().url());
    if (!url || Curl().urlSet(url.get(), CURLUPART_URL, base.c_str(), 0) != CURLUE_OK) return {};
    if (Curl().urlSet(url.get(), CURLUPART_URL, location.c_str(), 0) != CURLUE_OK) return {};
    char* out = nullptr;
    if (Curl().urlGet(url.get(), CURLUPART_URL, &out, 0) != CURLUE_OK) return {};
    std::string result(out);
    Curl().free(out);
    return result;
}

// Lowercased so that Perform's comparison ignores case.
std::string HostOf(const std::string& url) {
    std::unique_ptr<CURLU, UrlDeleter> handle(Curl().url());
    char* host = nullptr;
    if (!handle || Curl().urlSet(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        Curl().urlGet(handle.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK)
        return {};
    std::string result = text::AsciiLowerCopy(host);
    Curl().free(host);
    return result;
}

// What one transfer of a request (one hop of a redirect chain) collects.
struct Transfer {
    // Holds a reference to the request, so it must not outlive it; Perform keeps both on its
    // stack.
    Transfer(const Request& r, int redirects)
        : request(r), url(r.url), originalScheme(SchemeOf(r.url)), redirectsLeft(redirects) {}
    const Request& request;
    std::string url;
    std::string originalScheme;
    // Counts down once per followed hop; at 0 a redirect is handed over as the final answer.
    int redirectsLeft = 0;
    std::string block;
    long status = 0;
    bool finalHeaders = false;  // the current response is the one handed to the caller
    bool intermediate = false;  // a redirect this transport is going to follow
    std::string nextUrl;
    bool connected = false;
    bool stopped = false;
    ByteArray body;

    // Resets only per-hop state. body is kept, because it gathers bytes only from non-intermediate
    // responses, and stopped is kept too.
    void StartHop() {
        block.clear();
        status = 0;
        finalHeaders = intermediate = false;
        nextUrl.clear();
        connected = false;
    }

    // From https only https is allowed, and from http either: http to https is followed, while
    // https to http is refused and the 3xx becomes the final answer.
    bool RedirectAllowed(const std::string& target) const {
        std::string scheme = SchemeOf(target);
        if (originalScheme == "https") return scheme == "https";  // never down to plain http
        return scheme == "http" || scheme == "https";
    }

    // At the blank line that ends a response's headers: decide whether it is handed over.
    bool HeadersEnded() {
        // Returns without setting finalHeaders; the next "HTTP/" line clears block and status for
        // the real answer.
        if (status >= 100 && status < 200) return true;  // an interim answer; the real one follows
        if (request.followRedirects && IsRedirect(status) && redirectsLeft > 0) {
            std::string location = HeaderFromBlock(block, "Location");
            // A redirect without a Location, or with one that can't be resolved or is refused,
            // falls through and is delivered as the final answer.
            std::string target = location.empty() ? std::string() : ResolveLocation(url, location);
            if (!target.empty() && RedirectAllowed(target)) {
                intermediate = true;
                nextUrl = target;
                return true;
            }
        }
        finalHeaders = true;
        // A false result from onHeaders sets stopped and makes OnHeaderLine return 0, which aborts
        // curl's transfer; Classify then reports Stopped.
        if (request.onHeaders && !request.onHeaders(status, block)) {
            stopped = true;
            return false;
        }
        return true;
    }
};

std::size_t OnHeaderLine(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    std::string_view line(data, size * count);
    // Each "HTTP/" line starts a new response, so block only holds the latest one. The status is
    // the three characters after the first space: "HTTP/1.1 302 Found" gives 302, and a line
    // without a space gives 0.
    if (line.starts_with("HTTP/")) {
        transfer.block.clear();
        transfer.finalHeaders = transfer.intermediate = false;
        auto space = line.find(' ');
        transfer.status =
            space == std::string_view::npos ? 0 : std::atol(std::string(line.substr(space + 1, 3)).c_str());
    }
    transfer.block.append(line);
    if (line == "\r\n" || line == "\n") {
        if (!transfer.HeadersEnded()) return 0;
    }
    // Returning the full length tells curl the line was consumed; 0 from above aborts the
    // transfer.
    return line.size();
}

std::size_t OnBodyBytes(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    std::size_t bytes = size * count;
    // The bytes are acknowledged so that curl keeps reading the redirect's body, but they are
    // dropped.
    if (transfer.intermediate) return bytes;  // body of a redirect being followed
    const auto* begin = reinterpret_cast<const std::uint8_t*>(data);
    // With onBody set, bytes go only to the caller and transfer.body stays empty.
    if (transfer.request.onBody) {
        if (!transfer.request.onBody(begin, bytes)) {
            transfer.stopped = true;
            // This value makes curl abort the transfer with a write error.
            return CURL_WRITEFUNC_ERROR;
        }
        return bytes;
    }
    transfer.body.insert(transfer.body.end(), begin, begin + bytes);
    return bytes;
}

// curl calls the pre-request callback once a connection is ready and before the request is sent,
// so connected separates failures before and after connecting.
int OnConnected(void* user, char*, char*, int, int) {
    static_cast<Transfer*>(user)->connected = true;
    return CURL_PREREQFUNC_OK;
}

// Order matters. The caller's stop wins over any curl code. After that, any error once a status
// line was parsed is ReadFailed (200 then a receive error gives ReadFailed). A time-out before
// connecting gives NoConnection.
Failure Classify(CURLcode code, const Transfer& transfer) {
    if (transfer.stopped) return Failure::Stopped;
    if (code == CURLE_OK) return Failure::None;
    if (transfer.status > 0) return Failure::ReadFailed;
    switch (code) {
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
        case CURLE_BAD_FUNCTION_ARGUMENT:
        case CURLE_OUT_OF_MEMORY:
            return Failure::NoHandle;
        case CURLE_SEND_ERROR:
            return transfer.connected ? Failure::SendFailed : Failure::NoConnection;
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR:
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_TOO_MANY_REDIRECTS:
            return Failure::NoResponse;
        case CURLE_OPERATION_TIMEDOUT:
            return transfer.connected ? Failure::NoResponse : Failure::NoConnection;
        default:
            return transfer.connected ? Failure::NoResponse : Failure::NoConnection;
    }
}

using HeaderList = std::unique_ptr<curl_slist, ListDeleter>;

HeaderList BuildHeaderList(const Request& request) {
    curl_slist* list = nullptr;
    auto add = [&list](const std::string& line) {
        // When an append fails, list keeps its earlier lines and this line is dropped.
        if (curl_slist* grown = Curl().slistAppend(list, line.c_str())) list = grown;
    };
    for (const auto& line : request.headerLines) add(line);
    // A line break inside the agent would start a header of its own: cut it there.
    std::string agent = request.userAgent.substr(0, request.userAgent.find_first_of("\r\n"));
    if (!agent.empty() && !HasHeader(request.headerLines, "User-Agent")) add("User-Agent: " + agent);
    // Lines curl would add by itself are sent only when the caller wrote them.
    for (const char* name : {"Accept", "Expect", "Content-Type"})
        if (!HasHeader(request.headerLines, name)) add(std::string(name) + ":");
    return HeaderList(list);
}

void SetMethodAndBody(CURL* easy, const std::string& method, const ByteArray& body) {
    // HEAD asks for no body, and any request body is ignored.
    if (method == "HEAD") {
        Curl().easySetopt(easy, CURLOPT_NOBODY, 1L);
        return;
    }
    if (method == "GET" && body.empty()) {
        Curl().easySetopt(easy, CURLOPT_HTTPGET, 1L);
        return;
    }
    // POST, or any method with a body, sends the bytes with an explicit size, so zero bytes inside
    // pass through. curl reads them from body while performing, so that buffer must stay unchanged
    // until then.
    if (method == "POST" || !body.empty()) {
        Curl().easySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        Curl().easySetopt(easy, CURLOPT_POSTFIELDS,
                          body.empty() ? "" : reinterpret_cast<const char*>(body.data()));
    }
    // Other verbs override the request line: PUT with a body is sent as posted fields under "PUT",
    // and GET with a body under "GET".
    if (method != "POST") Curl().easySetopt(easy, CURLOPT_CUSTOMREQUEST, method.c_str());
}

void SetConnectionOptions(CURL* easy, const Request& request, Transfer& transfer, curl_slist* headers) {
    // Set once per request. They stay in force for every hop because Perform reuses the same
    // handle.
    Curl().easySetopt(easy, CURLOPT_SHARE, Cache().get());
    // Keeps curl from using signals for time-outs, which would disturb a threaded program.
    Curl().easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    Curl().easySetopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    Curl().easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    Curl().easySetopt(easy, CURLOPT_FOLLOWLOCATION, 0L);  // followed here, under our own rules
    Curl().easySetopt(easy, CURLOPT_HTTPHEADER, headers);
    Curl().easySetopt(easy, CURLOPT_HEADERFUNCTION, &OnHeaderLine);
    Curl().easySetopt(easy, CURLOPT_HEADERDATA, &transfer);
    Curl().easySetopt(easy, CURLOPT_WRITEFUNCTION, &OnBodyBytes);
    Curl().easySetopt(easy, CURLOPT_WRITEDATA, &transfer);
    Curl().easySetopt(easy, CURLOPT_PREREQFUNCTION, &OnConnected);
    Curl().easySetopt(easy, CURLOPT_PREREQDATA, &transfer);
    // Zero or less falls back to 30 s. The total time-out, by contrast, is set only when positive.
    Curl().easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                      request.connectTimeoutMs > 0 ? request.connectTimeoutMs : 30000L);
    if (request.lowSpeedSeconds > 0) {
        // The transfer is aborted when it stays below lowSpeedBytes per second (1 when unset) for
        // lowSpeedSeconds.
        Curl().easySetopt(easy, CURLOPT_LOW_SPEED_LIMIT,
                          request.lowSpeedBytes > 0 ? request.lowSpeedBytes : 1L);
        Curl().easySetopt(easy, CURLOPT_LOW_SPEED_TIME, request.lowSpeedSeconds);
    }
    if (request.totalTimeoutMs > 0) Curl().easySetopt(easy, CURLOPT_TIMEOUT_MS, request.totalTimeoutMs);
    Curl().easySetopt(easy, CURLOPT_PROXY, request.proxy.c_str());  // "" also ignores *_proxy variables
    if (!request.proxy.empty() && !request.proxyUser.empty()) {
        Curl().easySetopt(easy, CURLOPT_PROXYAUTH, CURLAUTH_BASIC);
        Curl().easySetopt(easy, CURLOPT_PROXYUSERNAME, request.proxyUser.c_str());
        Curl().easySetopt(easy, CURLOPT_PROXYPASSWORD, request.proxyPassword.c_str());
    }
    Curl().easySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    Curl().easySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // The request's CA file comes first, then ORVANE_CA_FILE, and otherwise curl's built-in
    // default.
    std::string caFile = request.caFile.empty() ? DefaultCaFile() : request.caFile;
    if (!caFile.empty()) Curl().easySetopt(easy, CURLOPT_CAINFO, caFile.c_str());  // copied by curl
    // An empty cookie file turns the engine on without reading a file, so cookies live on this
    // handle for one request and its redirects.
    if (request.cookieEngine) Curl().easySetopt(easy, CURLOPT_COOKIEFILE, "");
}

}  // namespace

const char* FailureName(Failure failure) {
    switch (failure) {
        case Failure::None:
            return "none";
        case Failure::NoHandle:
            return "no handle";
        case Failure::NoConnection:
            return "no connection";
        case Failure::SendFailed:
            return "send failed";
        case Failure::NoResponse:
            return "no response";
        case Failure::ReadFailed:
            return "read failed";
        case Failure::Stopped:
            return "stopped";
    }
    // Reached only for a value outside the listed enumerators.
    return "?";
}

std::string DefaultCaFile() {
    const char* value = std::getenv("ORVANE_CA_FILE");
    return value ? std::string(value) : std::string();
}

Response Perform(const Request& request) {
    Response response;
    if (!LoadCurl()) {
        response.detail = "the transfer library (libcurl) is not installed";
        return response;
    }
    // Builds the share here, after LoadCurl succeeded and before any handle is made.
    Cache();
    std::unique_ptr<CURL, EasyDeleter> easy(Curl().easyInit());
    if (!easy) return response;
    HeaderList headers = BuildHeaderList(request);
    Transfer transfer(request, request.maxRedirects);
    SetConnectionOptions(easy.get(), request, transfer, headers.get());

    std::string method = request.method.empty() ? "GET" : request.method;
    // Method, body and user are copied because a redirect may change them; posted fields point
    // into this body.
    ByteArray body = request.body;
    std::string serverUser = request.serverUser;
    char errorText[CURL_ERROR_SIZE] = {};
    Curl().easySetopt(easy.get(), CURLOPT_ERRORBUFFER, errorText);
    CURLcode code = CURLE_OK;
    for (;;) {
        transfer.StartHop();
        Curl().easySetopt(easy.get(), CURLOPT_URL, transfer.url.c_str());
        SetMethodAndBody(easy.get(), method, body);
        if (!serverUser.empty()) {
            Curl().easySetopt(easy.get(), CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
            Curl().easySetopt(easy.get(), CURLOPT_USERNAME, serverUser.c_str());
            Curl().easySetopt(easy.get(), CURLOPT_PASSWORD, request.serverPassword.c_str());
        } else {
            // Clears credentials that an earlier hop set before the host changed.
            Curl().easySetopt(easy.get(), CURLOPT_USERNAME, nullptr);
            Curl().easySetopt(easy.get(), CURLOPT_PASSWORD, nullptr);
        }
        errorText[0] = '\0';
        code = Curl().easyPerform(easy.get());
        // The loop ends on any error or on a response that is not a redirect being followed.
        if (code != CURLE_OK || !transfer.intermediate) break;
        // Follow the redirect the way browsers do: 303 (and 301/302 after a POST) become GET.
        if ((transfer.status == 303 && method != "HEAD") ||
            ((transfer.status == 301 || transfer.status == 302) && method == "POST")) {
            method = "GET";
            body.clear();
            Curl().easySetopt(easy.get(), CURLOPT_POST, 0L);
            Curl().easySetopt(easy.get(), CURLOPT_CUSTOMREQUEST, nullptr);
        }
        // Basic credentials are dropped once a redirect changes host and stay dropped for later
        // hops.
        if (HostOf(transfer.nextUrl) != HostOf(transfer.url)) serverUser.clear();
        transfer.url = transfer.nextUrl;
        --transfer.redirectsLeft;
    }

    response.failure = Classify(code, transfer);
    // curl's error buffer is more specific than the generic text; it is emptied before each hop,
    // so no earlier hop's text shows.
    if (code != CURLE_OK) response.detail = errorText[0] ? errorText : Curl().easyStrerror(code);
    // intermediate is still set here only when an error ended a redirect hop after its headers.
    // Without either flag (for example an error before any headers), status and headers stay
    // unset.
    if (transfer.finalHeaders || transfer.intermediate) {
        response.status = transfer.status;
        response.headerBlock = std::move(transfer.block);
    }
    response.body = std::move(transfer.body);
    // This is the address of the last hop performed, not a pending nextUrl.
    response.effectiveUrl = transfer.url;
    return response;
}

std::optional<UrlParts> CrackUrl(std::string_view url) {
    if (!LoadCurl()) return std::nullopt;
    std::unique_ptr<CURLU, UrlDeleter> handle(Curl().url());
    if (!handle || Curl().urlSet(handle.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    auto part = [&](CURLUPart which, unsigned flags = 0) -> std::optional<std::string> {
        char* value = nullptr;
        if (Curl().urlGet(handle.get(), which, &value, flags) != CURLUE_OK) return std::nullopt;
        std::string copy(value);
        Curl().free(value);
        return copy;
    };
    auto scheme = part(CURLUPART_SCHEME);
    auto host = part(CURLUPART_HOST);
    auto port = part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!scheme || !host || !port || host->empty() || (*scheme != "http" && *scheme != "https"))
        return std::nullopt;
    UrlParts parts;
    parts.secure = *scheme == "https";
    parts.host = *host;
    parts.port = std::atoi(port->c_str());
    // A missing or empty path becomes "/".
    parts.pathAndQuery = part(CURLUPART_PATH).value_or("/");
    if (parts.pathAndQuery.empty()) parts.pathAndQuery = "/";
    if (auto query = part(CURLUPART_QUERY)) parts.pathAndQuery += "?" + *query;
    return parts;
}

std::string HeaderFromBlock(std::string_view block, std::string_view name) {
    for (const auto& [key, value] : HeaderPairs(block))
        if (text::EqualsIgnoreAsciiCase(key, name)) return value;
    return {};
}

// Skips the first line, splits each later line at its first colon and trims both sides. Lines
// without a colon, such as the closing blank line, are skipped. "HTTP/1.1 200 OK\r\nA: 1\r\n\r\n"
// gives [("A","1")], and repeated names keep their order.
std::vector<std::pair<std::string, std::string>> HeaderPairs(std::string_view block) {
    std::vector<std::pair<std::string, std::string>> pairs;
    std::size_t start = block.find('\n');  // skip the status line
    // Stops at a trailing newline, so no empty line follows the last header.
    while (start != std::string_view::npos && start + 1 < block.size()) {
        std::size_t end = block.find('\n', start + 1);
        std::string_view line =
            block.substr(start + 1, end == std::string_view::npos ? end : end - start - 1);
        start = end;
        auto colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        pairs.emplace_back(std::string(Trim(line.substr(0, colon))),
                           std::string(Trim(line.substr(colon + 1))));
    }
    return pairs;
}

}  // namespace orvane::http
