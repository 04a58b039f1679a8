// A small synchronous HTTP client with the calls of the HP-Socket sync client that the
// program uses (that library is not packaged for Debian): one object per scheme, a shared
// listener for message events, time-outs, one whole request per OpenUrl, and accessors for
// the last answer. It runs on the transport (Transport.h) and so shares its connections.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text/Bytes.h"

namespace orvane::http {

using NameValue = std::pair<std::string, std::string>;
using NameValueList = std::vector<NameValue>;

enum class ListenerEvent {
    MessageBegin,
    StatusLine,
    Header,
    HeadersComplete,
    Body,
    ChunkHeader,
    ChunkComplete,
    MessageComplete,
    Upgrade,
    ParseError,
    WSMessageHeader,
    WSMessageBody,
    WSMessageComplete,
    PrepareConnect,
    HandShake,
    Send,
    Receive,
    Close,
};
inline constexpr std::size_t kListenerEventCount = static_cast<std::size_t>(ListenerEvent::Close) + 1;

// The event's data: the status line, a "Name: value" header line, a body piece; empty else.
using ListenerCallback = std::function<void(ListenerEvent event, std::string_view data)>;

// Callbacks shared by the clients made on it. Events without a callback are dropped. The
// transport reports message begin, status line, headers, body pieces, message complete and
// close; the chunk, upgrade, WebSocket and handshake events never occur.
class ClientListener {
  public:
    void Set(ListenerEvent event, ListenerCallback callback);
    void Raise(ListenerEvent event, std::string_view data = {}) const;

  private:
    std::array<ListenerCallback, kListenerEventCount> callbacks_;
};

class SyncClient {
  public:
    SyncClient(std::shared_ptr<const ClientListener> listener, bool secure);

    bool secure() const { return secure_; }
    void SetConnectTimeout(int ms) { connectTimeoutMs_ = ms; }
    void SetRequestTimeout(int ms) { requestTimeoutMs_ = ms; }
    // Kept for the caller's sake; the transport sizes its own buffers.
    void SetSocketBufferSize(unsigned bytes) { socketBufferSize_ = bytes; }
    unsigned SocketBufferSize() const { return socketBufferSize_; }
    // Peers are always verified, whatever `verifyMode` asks; `caFile` (PEM) replaces the
    // default authorities when not empty. Client certificates are not supported: a
    // certificate or key file makes the call fail.
    bool SetupTls(int verifyMode, const std::string& certFile, const std::string& keyFile,
                  const std::string& keyPassword, const std::string& caFile);
    void CleanupTls();

    // One whole request; true when an answer (any status) was received in full. An address
    // without a scheme is taken as http. The secure client refuses http and vice versa.
    bool OpenUrl(const std::string& method, const std::string& url, const NameValueList& headers,
                 const ByteArray& body);

    const ByteArray& ResponseBody() const { return body_; }
    int StatusCode() const { return status_; }
    const NameValueList& AllHeaders() const { return headers_; }
    // The first response header of that name (ASCII case ignored).
    std::optional<std::string> Header(std::string_view name) const;
    // The cookies the answer sets (name and value of each Set-Cookie line).
    NameValueList AllCookies() const;

    void SetExtra(std::uintptr_t value) { extra_ = value; }
    std::uintptr_t Extra() const { return extra_; }

  private:
    std::shared_ptr<const ClientListener> listener_;
    bool secure_;
    int connectTimeoutMs_ = 30000;
    int requestTimeoutMs_ = 30000;
    unsigned socketBufferSize_ = 0;
    std::string caFile_;
    std::uintptr_t extra_ = 0;
    int status_ = 0;
    ByteArray body_;
    NameValueList headers_;
};

}  // namespace orvane::http
