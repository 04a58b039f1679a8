/*
 * Loads libcrypto by file name at run time and resolves the digest entry points into a
 * CryptoLibrary once per process. OpenLibrary receives the file name, the text describing what is
 * lost without it, and a resolver lambda. LoadCrypto keeps the outcome, success or failure, in a
 * function-local static.
 */
#include "platform/crypto/CryptoLibrary.h"

#include <openssl/opensslv.h>

#include <optional>

#include "platform/process/LibraryOpen.h"

// Two levels are needed so OPENSSL_VERSION_MAJOR expands to its number before being stringised;
// one level would give the macro's name. With major 3 the file is "libcrypto.so.3".
#define ORVANE_CRYPTO_STRING(text) #text
#define ORVANE_CRYPTO_VERSION(version) ORVANE_CRYPTO_STRING(version)

namespace orvane::crypto {

namespace {

// OpenSSL 3's library file carries its major version.
constexpr const char* kFile = "libcrypto.so." ORVANE_CRYPTO_VERSION(OPENSSL_VERSION_MAJOR);
// Passed to OpenLibrary to describe what the program loses when the library is missing.
constexpr const char* kLoss = "downloaded files cannot be checked nor older stored passwords read";

std::optional<CryptoLibrary> Load() {
    return process::OpenLibrary<CryptoLibrary>(kFile, kLoss, [](void* library, CryptoLibrary& c) {
        using process::ResolveSymbol;
        // The && chain stops at the first missing symbol and reports failure.
        return ResolveSymbol(library, "EVP_MD_CTX_new", c.contextNew) &&
               ResolveSymbol(library, "EVP_MD_CTX_free", c.contextFree) &&
               ResolveSymbol(library, "EVP_DigestInit_ex", c.digestInit) &&
               ResolveSymbol(library, "EVP_DigestUpdate", c.digestUpdate) &&
               ResolveSymbol(library, "EVP_DigestFinal_ex", c.digestFinal) &&
               ResolveSymbol(library, "EVP_Digest", c.digest) && ResolveSymbol(library, "EVP_sha1", c.sha1) &&
               ResolveSymbol(library, "EVP_md5", c.md5) &&
               ResolveSymbol(library, "EVP_get_digestbyname", c.digestByName);
    });
}

}  // namespace

const CryptoLibrary* LoadCrypto() {
    static const std::optional<CryptoLibrary> crypto = Load();
    return crypto ? &*crypto : nullptr;
}

}  // namespace orvane::crypto
