// Per-user data protection: bytes sealed with a key that only the current user can read, so a
// stored secret is useless to anyone who copies the settings file alone. The key is 32 random
// bytes in $XDG_DATA_HOME/orvane/protection.key (mode 0600), made on first use; sealing is
// libsodium's secretbox (XSalsa20-Poly1305) with a fresh nonce in front of every sealed blob.
#pragma once

#include <optional>
#include <string>

#include "platform/text/Bytes.h"

namespace orvane::crypto {

// The key file of the current user.
std::string UserKeyFilePath();

// Nonce followed by the sealed bytes; nullopt when no key can be read or made, or libsodium is missing.
std::optional<ByteArray> ProtectData(const ByteArray& plain);
// The bytes sealed by ProtectData under the same key; nullopt when the blob was sealed under
// another key, was changed, is too short, or no key can be read.
std::optional<ByteArray> UnprotectData(const ByteArray& sealed);

}  // namespace orvane::crypto
