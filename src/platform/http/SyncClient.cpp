/*
 * Adapts the transport's single-call Perform to a client that keeps state: OpenUrl clears the last
 * answer, builds a Request from the client's time-outs and CA file, turns the transport's header
 * and body callbacks into listener events while collecting the body, then stores the status and
 * parsed headers that Header, AllCookies and the inline accessors read.
 */
#include "platform/http/SyncClient.h"

#include "platform/http/Transport.h"
#include "platform/text/Encoding.h"

namespace orvane::http {

void ClientListener::Set(ListenerEvent event, ListenerCallback callback) {
    // The event's enum value indexes the array directly; setting an empty callback drops that
    // event again.
    callbacks_[static_cast<std::size_t>(event)] = std::move(callback);
}

void ClientListener::Raise(ListenerEvent event, std::string_view data) const {
    const auto& callback = callbacks_[static_cast<std::size_t>(event)];
    if (callback) callback(event, data);
}

SyncClient::SyncClient(std::shared_ptr<const ClientListener> listener, bool secure)
    : listener_(std::move(listener)), secure_(secure) {}

bool SyncClient::SetupTls(int, const std::string& certFile, const std::string& keyFile, const std::string&,
                          const std::string& caFile) {
    // Fails on a plain client, or when a certificate or key file is given; the verify mode and key
    // password are not read.
    if (!secure_ || !certFile.empty() || !keyFile.empty()) return false;
    caFile_ = caFile;
    return true;
}

void SyncClient::CleanupTls() {
    caFile_.clear();
}

bool SyncClient::OpenUrl(const std::string& method, const std::string& url, const NameValueList& headers,
                         const ByteArray& body) {
    status_ = 0;
    body_.clear();
    headers_.clear();
    std::string address = url.find("://") == std::string::npos ? "http://" + url : url;
    bool https = text::AsciiLowerCopy(address.substr(0, 8)) == "https://";
    if (https != secure_) return false;

    Request request;
    request.method = method;
    request.url = address;
    for (const auto& [name, value] : headers)
        if (!name.empty())
            request.headerLines.push_back(name + ": " + value);  // a nameless line is no header
    request.body = body;
    // The caller sees a 3xx answer itself rather than the transport following it.
    request.followRedirects = false;
    request.connectTimeoutMs = connectTimeoutMs_;
    request.totalTimeoutMs = requestTimeoutMs_;
    request.caFile = caFile_;
    const ClientListener* listener = listener_.get();
    // The raw pointer is enough because listener_ outlives this call and Perform returns before
    // OpenUrl does; the status line is the block up to its first CRLF.
    request.onHeaders = [listener](long, const std::string& block) {
        if (!listener) return true;
        listener->Raise(ListenerEvent::MessageBegin);
        listener->Raise(ListenerEvent::StatusLine, std::string_view(block).substr(0, block.find("\r\n")));
        for (const auto& [name, value] : HeaderPairs(block))
            listener->Raise(ListenerEvent::Header, name + ": " + value);
        listener->Raise(ListenerEvent::HeadersComplete);
        return true;
    };
    // The body is collected here as well as raised because, with onBody set, the transport hands
    // bytes only to the callback and leaves response.body empty.
    request.onBody = [this, listener](const std::uint8_t* data, std::size_t size) {
        body_.insert(body_.end(), data, data + size);
        if (listener) listener->Raise(ListenerEvent::Body, {reinterpret_cast<const char*>(data), size});
        return true;
    };
    Response response = Perform(request);
    status_ = static_cast<int>(response.status);
    headers_ = HeaderPairs(response.headerBlock);
    if (listener) {
        // MessageComplete is raised only for a full answer; Close follows either way, even when no
        // connection was made.
        if (response.ok()) listener->Raise(ListenerEvent::MessageComplete);
        listener->Raise(ListenerEvent::Close);
    }
    return response.ok();
}

std::optional<std::string> SyncClient::Header(std::string_view name) const {
    for (const auto& [key, value] : headers_)
        if (text::EqualsIgnoreAsciiCase(key, name)) return value;
    return std::nullopt;
}

NameValueList SyncClient::AllCookies() const {
    NameValueList cookies;
    for (const auto& [key, value] : headers_) {
        if (!text::EqualsIgnoreAsciiCase(key, "Set-Cookie")) continue;
        // Only the text before the first ';' is used, split at its first '=': "sid=a=b; Path=/"
        // gives name "sid" and value "a=b"; a line with no name is skipped.
        std::string_view pair = std::string_view(value).substr(0, value.find(';'));
        auto equals = pair.find('=');
        if (equals == std::string_view::npos || equals == 0) continue;
        cookies.emplace_back(std::string(pair.substr(0, equals)), std::string(pair.substr(equals + 1)));
    }
    return cookies;
}

}  // namespace orvane::http
