// One HTTP/1.1 transport for every request path of the program, on libcurl.
//
// Headers go out as given: the transport adds only Host and Content-Length (and the
// User-Agent of the request when the header lines carry none); curl's own Accept,
// Expect and Content-Type lines are suppressed. Bodies are never decoded. TLS peers are
// verified against the system's authorities, or the PEM file named by the request or by
// ORVANE_CA_FILE. Connections are kept alive and reused across requests and threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/Bytes.h"

namespace orvane::http {

// Where a request failed; a request that reached a status line has no failure unless its
// body could not be read to the end.
enum class Failure {
    None,
    NoHandle,      // the transport could not make a request object, or the address is not http(s)
    NoConnection,  // name resolution, connect, proxy or TLS handshake (certificate refused) failed
    SendFailed,    // the request could not be written
    NoResponse,    // connected, but no status line came back (closed or timed out)
    ReadFailed,    // the body broke off, timed out or could not be delivered
    Stopped,       // a callback of the caller's asked to stop
};

const char* FailureName(Failure failure);

struct Request {
    std::string method = "GET";
    std::string url;
    // Full header lines ("Name: value"), sent in this order.
    std::vector<std::string> headerLines;
    // Sent as a User-Agent line when `headerLines` has none (empty: no such line).
    std::string userAgent;
    ByteArray body;  // sent when not empty (any method but HEAD)
    bool followRedirects = true;
    int maxRedirects = 10;
    // Lets cookies that redirects set travel with the followed requests of this one
    // request; nothing is kept between requests.
    bool cookieEngine = false;
    std::string proxy;  // "host:port"; empty: direct, whatever the environment says
    std::string proxyUser;
    std::string proxyPassword;
    std::string serverUser;  // Basic credentials for the server (not resent after a redirect)
    std::string serverPassword;
    long connectTimeoutMs = 30000;
    // The transfer fails when fewer than lowSpeedBytes arrive per second for lowSpeedSeconds.
    long lowSpeedBytes = 1;
    long lowSpeedSeconds = 60;
    long totalTimeoutMs = 0;  // 0: none
    std::string caFile;       // PEM authorities to trust instead of the system's
    // Called once with the final response's status and raw header block, before any body
    // byte; answering false stops the transfer (Failure::Stopped).
    std::function<bool(long status, const std::string& headerBlock)> onHeaders;
    // Receives the body in pieces instead of Response::body; answering false stops.
    std::function<bool(const std::uint8_t* data, std::size_t size)> onBody;
};

struct Response {
    Failure failure = Failure::NoHandle;
    std::string detail;  // the library's error text when something failed
    long status = 0;     // of the final response; 0 when none came
    // The final response's status line and header lines, each ending in CR LF, then CR LF.
    std::string headerBlock;
    ByteArray body;  // empty when the request had an onBody callback
    std::string effectiveUrl;
    bool ok() const { return failure == Failure::None; }
};

Response Perform(const Request& request);

// The CA file in force when a request names none: ORVANE_CA_FILE, or "" for the system's.
std::string DefaultCaFile();

// An absolute http or https address taken apart; nullopt for anything else.
struct UrlParts {
    bool secure = false;
    std::string host;
    int port = 0;              // the written port, else 80 or 443
    std::string pathAndQuery;  // "/" when the address has no path
};
std::optional<UrlParts> CrackUrl(std::string_view url);

// Header helpers over a raw header block.
// Value of the first line named `name` (ASCII case ignored), trimmed; empty when absent.
std::string HeaderFromBlock(std::string_view block, std::string_view name);
// Every (name, value) pair of the block after its status line, in order, values trimmed.
std::vector<std::pair<std::string, std::string>> HeaderPairs(std::string_view block);

}  // namespace orvane::http
