// Digests named by the algorithm ids of the Windows-era hashing interface (CryptoAPI's ALG_ID),
// computed with OpenSSL libcrypto.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane::crypto {

inline constexpr unsigned kAlgorithmMd2 = 0x8001;
inline constexpr unsigned kAlgorithmMd4 = 0x8002;
inline constexpr unsigned kAlgorithmMd5 = 0x8003;
inline constexpr unsigned kAlgorithmSha1 = 0x8004;
inline constexpr unsigned kAlgorithmSha256 = 0x800C;
inline constexpr unsigned kAlgorithmSha384 = 0x800D;
inline constexpr unsigned kAlgorithmSha512 = 0x800E;

// The raw digest of `data`; nullopt for an id that names no plain hash (keyed MACs, ciphers,
// unknown numbers), for one the installed libcrypto does not offer (OpenSSL 3 keeps MD2 and MD4
// out of its default provider), or without libcrypto.
std::optional<std::string> DigestById(unsigned algorithmId, std::string_view data);

}  // namespace orvane::crypto
