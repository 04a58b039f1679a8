/*
 * Hashes the data in one libcrypto call and spells each digest byte as two lower-case hex digits,
 * high nibble first.
 */
#include "platform/crypto/Md5.h"

#include "platform/crypto/CryptoLibrary.h"

namespace orvane::crypto {

std::string Md5Hex(std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    // Stays zero when libcrypto is missing, so the loop adds nothing and the answer is empty.
    unsigned int length = 0;
    if (const CryptoLibrary* crypto = LoadCrypto())
        crypto->digest(data.data(), data.size(), digest, &length, crypto->md5(), nullptr);
    static const char* const kHex = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

}  // namespace orvane::crypto
