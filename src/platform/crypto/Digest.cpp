/*
 * Maps a numeric algorithm id to libcrypto's digest name through the table below, then has the
 * loaded libcrypto fetch that digest by name and hash the data in one call, answering the raw
 * digest bytes.
 */
#include "platform/crypto/Digest.h"

#include "platform/crypto/CryptoLibrary.h"

namespace orvane::crypto {

namespace {

struct NamedAlgorithm {
    unsigned id;
    const char* name;  // libcrypto's name of the digest
};

constexpr NamedAlgorithm kAlgorithms[] = {
    {kAlgorithmMd2, "MD2"},       {kAlgorithmMd4, "MD4"},       {kAlgorithmMd5, "MD5"},
    {kAlgorithmSha1, "SHA1"},     {kAlgorithmSha256, "SHA256"}, {kAlgorithmSha384, "SHA384"},
    {kAlgorithmSha512, "SHA512"},
};

}  // namespace

std::optional<std::string> DigestById(unsigned algorithmId, std::string_view data) {
    const char* name = nullptr;
    for (const NamedAlgorithm& algorithm : kAlgorithms)
        if (algorithm.id == algorithmId) name = algorithm.name;
    // An id missing from the table leaves name null, so libcrypto is not even loaded and the
    // answer is nullopt.
    const CryptoLibrary* crypto = name ? LoadCrypto() : nullptr;
    if (!crypto) return std::nullopt;
    const EVP_MD* digest = crypto->digestByName(name);
    unsigned char value[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A digest its provider lacks is known by name but fails here.
    if (!digest || crypto->digest(data.data(), data.size(), value, &length, digest, nullptr) != 1)
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(value), length);
}

}  // namespace orvane::crypto
