/*
 * Wraps two platform sync clients, one plain and one TLS, that share one event listener. Open
 * picks a client by the address's scheme, Send runs a whole exchange on it, and the getters read
 * the answer from whichever client Open last picked. Open calls Create, which builds the clients
 * only once, so later Opens reuse them and their settings. Request headers are kept here and
 * emptied by each Open, so they must be set after it.
 */
#include "net/SyncHttpClient.h"

#include "platform/text/Encoding.h"

namespace orvane {
namespace {

constexpr int kDefaultTimeoutMs = 30000;
constexpr unsigned kDefaultSocketBuffer = 4194304;
constexpr int kVerifyPeer = 1;

}  // namespace

bool SyncHttpClient::Create() {
    // The listener may already exist from a SetOn call made before Create; it is kept, so handlers
    // registered early reach both clients.
    if (!listener) listener = std::make_shared<http::ClientListener>();
    if (httpClient) return true;
    httpsClient = std::make_shared<http::SyncClient>(listener, true);
    httpClient = std::make_shared<http::SyncClient>(listener, false);
    // These setters also store connectTimeout and requestTimeout, so a timeout set before the
    // clients existed is replaced by the default here.
    SetConnectTimeout(kDefaultTimeoutMs);
    SetRequestTimeout(kDefaultTimeoutMs);
    SetSocketBufferSize(kDefaultSocketBuffer);
    SetupSSLContext(kVerifyPeer);
    return httpClient != nullptr;
}

void SyncHttpClient::Destroy() {
    if (httpsClient) {
        CleanupSSLContext();
        httpsClient.reset();
    }
    httpClient.reset();
    listener.reset();
    // Only this object's handles are dropped; copies that share the clients keep them alive.
    client.reset();
    requestHeaders.clear();
}

void SyncHttpClient::SetSocketBufferSize(unsigned bytes) {
    for (auto* each : {httpsClient.get(), httpClient.get()})
        if (each) each->SetSocketBufferSize(bytes);
}

void SyncHttpClient::SetConnectTimeout(int ms) {
    for (auto* each : {httpsClient.get(), httpClient.get()})
        if (each) each->SetConnectTimeout(ms);
    connectTimeout = ms;
}

void SyncHttpClient::SetRequestTimeout(int ms) {
    for (auto* each : {httpsClient.get(), httpClient.get()})
        if (each) each->SetRequestTimeout(ms);
    requestTimeout = ms;
}

bool SyncHttpClient::Open(std::string_view methodName, std::string_view address) {
    if (!Create()) return false;
    client = text::AsciiLowerCopy(address.substr(0, 8)) == "https://" ? httpsClient : httpClient;
    url = std::string(address);
    method = std::string(methodName);
    requestHeaders.clear();
    return client != nullptr;
}

void SyncHttpClient::SetRequestHeader(std::string_view name, std::string_view value) {
    // Names match exactly, case included; a repeated name overwrites the earlier entry in place,
    // so header order is kept.
    for (auto& pair : requestHeaders) {
        if (pair.first == name) {
            pair.second = std::string(value);
            return;
        }
    }
    requestHeaders.emplace_back(std::string(name), std::string(value));
}

std::string SyncHttpClient::GetRequestHeaders() const {
    std::string text;
    for (const auto& [name, value] : requestHeaders)
        text.append(name).append(": ").append(value).append("\r\n");
    return text;
}

bool SyncHttpClient::Send(const ByteArray& body) {
    // False when Open has not picked a client.
    return client && client->OpenUrl(method, url, requestHeaders, body);
}

ByteArray SyncHttpClient::GetResponseBody() const {
    return client ? client->ResponseBody() : ByteArray();
}

std::string SyncHttpClient::GetResponseText(bool utf8ToGbk) const {
    std::string body = ToText(GetResponseBody());
    // Cut at the first zero byte, e.g. "ok\0junk" gives "ok".
    body.resize(body.find('\0') == std::string::npos ? body.size() : body.find('\0'));
    return utf8ToGbk ? text::SanitizeUtf8(body) : body;
}

bool SyncHttpClient::SetupSSLContext(int verifyMode, const std::string& certFile, const std::string& keyFile,
                                     const std::string& keyPassword, const std::string& caPath) {
    return httpsClient && httpsClient->SetupTls(verifyMode, certFile, keyFile, keyPassword, caPath);
}

void SyncHttpClient::CleanupSSLContext() {
    if (httpsClient) httpsClient->CleanupTls();
}

bool SyncHttpClient::GetAllHeaders(http::NameValueList& list) const {
    list.clear();
    // An answer with no headers counts as failure and leaves `list` empty.
    if (!client || client->AllHeaders().empty()) return false;
    list = client->AllHeaders();
    return true;
}

std::string SyncHttpClient::GetHeader(std::string_view name) const {
    return client ? client->Header(name).value_or(std::string()) : std::string();
}

void SyncHttpClient::SetExtra(std::uintptr_t value) {
    // The value goes to both clients, but GetExtra reads only the one Open picked and gives 0
    // before any Open.
    for (auto* each : {httpsClient.get(), httpClient.get()})
        if (each) each->SetExtra(value);
}

std::uintptr_t SyncHttpClient::GetExtra() const {
    return client ? client->Extra() : 0;
}

bool SyncHttpClient::GetAllCookies(http::NameValueList& list) const {
    list.clear();
    if (!client) return false;
    list = client->AllCookies();
    // True only when at least one cookie was received.
    return !list.empty();
}

std::string SyncHttpClient::GetCookie(std::string_view name) const {
    http::NameValueList cookies;
    GetAllCookies(cookies);
    // The first cookie with exactly this name wins; none gives "".
    for (const auto& [key, value] : cookies)
        if (key == name) return value;
    return {};
}

int SyncHttpClient::GetStatusCode() const {
    return client ? client->StatusCode() : 0;
}

void SyncHttpClient::SetOn(http::ListenerEvent event, Callback callback) {
    if (!listener) listener = std::make_shared<http::ClientListener>();
    listener->Set(event, std::move(callback));
}

}  // namespace orvane
