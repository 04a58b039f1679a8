// How the login and skin operations reach their servers: the general request path, only for
// http and https addresses and with the answer's length limited, whoever chose the address.
#pragma once

#include <cstddef>
#include <string_view>

#include "net/HttpRequest.h"
#include "platform/text/Bytes.h"

namespace orvane {

inline constexpr std::size_t kMaxAnswerBytes = 1u << 20;  // JSON answers and pages
inline constexpr std::size_t kMaxSkinBytes = 4u << 20;    // skin pictures

// Empty bytes, without any request, for an address that is not http(s); empty bytes too for an
// answer longer than `maxBytes`.
ByteArray AccountRequest(std::string_view url, std::size_t maxBytes, HttpRequestOptions options = {});

}  // namespace orvane
