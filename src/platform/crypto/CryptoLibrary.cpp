#include "platform/crypto/CryptoLibrary.h"

#include <openssl/opensslv.h>

#include <optional>

#include "platform/process/LibraryReport.h"
#include "platform/process/LibrarySymbols.h"

#define ORVANE_CRYPTO_STRING(text) #text
#define ORVANE_CRYPTO_VERSION(version) ORVANE_CRYPTO_STRING(version)

namespace orvane::crypto {

namespace {

// OpenSSL 3's library file carries its major version.
constexpr const char* kFile = "libcrypto.so." ORVANE_CRYPTO_VERSION(OPENSSL_VERSION_MAJOR);
constexpr const char* kLoss = "downloaded files cannot be checked nor older stored passwords read";

std::optional<CryptoLibrary> Load() {
    void* library = dlopen(kFile, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        process::ReportMissingLibrary(kFile, kLoss);
        return std::nullopt;
    }
    using process::ResolveSymbol;
    CryptoLibrary c{};
    const bool complete = ResolveSymbol(library, "EVP_MD_CTX_new", c.contextNew) &&
                          ResolveSymbol(library, "EVP_MD_CTX_free", c.contextFree) &&
                          ResolveSymbol(library, "EVP_DigestInit_ex", c.digestInit) &&
                          ResolveSymbol(library, "EVP_DigestUpdate", c.digestUpdate) &&
                          ResolveSymbol(library, "EVP_DigestFinal_ex", c.digestFinal) &&
                          ResolveSymbol(library, "EVP_Digest", c.digest) &&
                          ResolveSymbol(library, "EVP_sha1", c.sha1) &&
                          ResolveSymbol(library, "EVP_md5", c.md5);
    if (!complete) {
        process::ReportMissingLibrary(kFile, kLoss);
        return std::nullopt;
    }
    return c;
}

}  // namespace

const CryptoLibrary* LoadCrypto() {
    static const std::optional<CryptoLibrary> crypto = Load();
    return crypto ? &*crypto : nullptr;
}

}  // namespace orvane::crypto
