// MD5 digests (OpenSSL libcrypto), for reading an older stored form that is marked by one.
#pragma once

#include <string>
#include <string_view>

namespace orvane::crypto {

// The 32 lower-case hex digits of the digest; empty without libcrypto.
std::string Md5Hex(std::string_view data);

}  // namespace orvane::crypto
