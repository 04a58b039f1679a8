// A synchronous HTTP/HTTPS client object: one listener and two clients (plain and TLS), the
// client picked per address by Open, one whole exchange per Send, and accessors for the
// answer. Made per request by the socket request path.
//
// The clients and the listener are shared handles: a copy shares them with its source, and
// they are destroyed when the last object holding them lets go.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http/SyncClient.h"
#include "platform/text/Bytes.h"

namespace orvane {

class SyncHttpClient {
  public:
    using Callback = http::ListenerCallback;

    SyncHttpClient() = default;
    ~SyncHttpClient() { Shutdown(); }
    SyncHttpClient(const SyncHttpClient&) = default;
    SyncHttpClient& operator=(const SyncHttpClient&) = default;

    bool Create();
    void Destroy();
    void Shutdown() { Destroy(); }
    void SetSocketBufferSize(unsigned bytes);
    void SetConnectTimeout(int ms);
    int GetConnectTimeout() const { return connectTimeout; }
    void SetRequestTimeout(int ms);
    int GetRequestTimeout() const { return requestTimeout; }
    bool Open(std::string_view methodName, std::string_view address);
    void SetRequestHeader(std::string_view name, std::string_view value);
    std::string GetRequestHeaders() const;
    bool Send(const ByteArray& body);
    ByteArray GetResponseBody() const;
    // The body up to its first zero byte; with utf8ToGbk it is read as UTF-8 and given as
    // the program's text (malformed sequences replaced).
    std::string GetResponseText(bool utf8ToGbk = false) const;
    ByteArray GetResponseBytes() const { return GetResponseBody(); }
    // The peer is verified whatever `verifyMode` says; `caPath` names a PEM authorities file.
    bool SetupSSLContext(int verifyMode, const std::string& certFile = {}, const std::string& keyFile = {},
                         const std::string& keyPassword = {}, const std::string& caPath = {});
    void CleanupSSLContext();
    bool GetAllHeaders(http::NameValueList& list) const;
    std::string GetHeader(std::string_view name) const;
    void SetExtra(std::uintptr_t value);
    std::uintptr_t GetExtra() const;
    bool GetAllCookies(http::NameValueList& list) const;
    std::string GetCookie(std::string_view name) const;
    int GetStatusCode() const;

    void SetOnMessageBegin(Callback callback) {
        SetOn(http::ListenerEvent::MessageBegin, std::move(callback));
    }
    void SetOnStatusLine(Callback callback) { SetOn(http::ListenerEvent::StatusLine, std::move(callback)); }
    void SetOnHeader(Callback callback) { SetOn(http::ListenerEvent::Header, std::move(callback)); }
    void SetOnHeadersComplete(Callback callback) {
        SetOn(http::ListenerEvent::HeadersComplete, std::move(callback));
    }
    void SetOnBody(Callback callback) { SetOn(http::ListenerEvent::Body, std::move(callback)); }
    void SetOnChunkHeader(Callback callback) { SetOn(http::ListenerEvent::ChunkHeader, std::move(callback)); }
    void SetOnChunkComplete(Callback callback) {
        SetOn(http::ListenerEvent::ChunkComplete, std::move(callback));
    }
    void SetOnMessageComplete(Callback callback) {
        SetOn(http::ListenerEvent::MessageComplete, std::move(callback));
    }
    void SetOnUpgrade(Callback callback) { SetOn(http::ListenerEvent::Upgrade, std::move(callback)); }
    void SetOnParseError(Callback callback) { SetOn(http::ListenerEvent::ParseError, std::move(callback)); }
    void SetOnWSMessageHeader(Callback callback) {
        SetOn(http::ListenerEvent::WSMessageHeader, std::move(callback));
    }
    void SetOnWSMessageBody(Callback callback) {
        SetOn(http::ListenerEvent::WSMessageBody, std::move(callback));
    }
    void SetOnWSMessageComplete(Callback callback) {
        SetOn(http::ListenerEvent::WSMessageComplete, std::move(callback));
    }
    void SetOnPrepareConnect(Callback callback) {
        SetOn(http::ListenerEvent::PrepareConnect, std::move(callback));
    }
    void SetOnHandShake(Callback callback) { SetOn(http::ListenerEvent::HandShake, std::move(callback)); }
    void SetOnSend(Callback callback) { SetOn(http::ListenerEvent::Send, std::move(callback)); }
    void SetOnReceive(Callback callback) { SetOn(http::ListenerEvent::Receive, std::move(callback)); }
    void SetOnClose(Callback callback) { SetOn(http::ListenerEvent::Close, std::move(callback)); }

    std::shared_ptr<http::SyncClient> client;
    std::string url;
    std::string method;
    http::NameValueList requestHeaders;
    std::shared_ptr<http::SyncClient> httpsClient;
    std::shared_ptr<http::SyncClient> httpClient;
    int connectTimeout = 0;
    int requestTimeout = 0;
    std::shared_ptr<http::ClientListener> listener;

  private:
    void SetOn(http::ListenerEvent event, Callback callback);
};

}  // namespace orvane
