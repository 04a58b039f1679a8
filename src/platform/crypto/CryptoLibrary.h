// OpenSSL's libcrypto, loaded with the first digest instead of with the program: it is the largest
// library the program links (some four thousand symbols bound at load), and no window needs it to
// open. A download brings it anyway, through libcurl's TLS library, by the time a file is checked.
#pragma once

#include <openssl/evp.h>

namespace orvane::crypto {

struct CryptoLibrary {
    decltype(&EVP_MD_CTX_new) contextNew;
    decltype(&EVP_MD_CTX_free) contextFree;
    decltype(&EVP_DigestInit_ex) digestInit;
    decltype(&EVP_DigestUpdate) digestUpdate;
    decltype(&EVP_DigestFinal_ex) digestFinal;
    decltype(&EVP_Digest) digest;
    decltype(&EVP_sha1) sha1;
    decltype(&EVP_md5) md5;
    decltype(&EVP_get_digestbyname) digestByName;
};

// The entry points, loaded on the first call and kept for the process; null (said once on
// standard error) when the libcrypto the program was built against is not installed or lacks one.
const CryptoLibrary* LoadCrypto();

}  // namespace orvane::crypto
