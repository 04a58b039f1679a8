/*
 * An incremental SHA-1 hasher over libcrypto: the constructor opens and initialises a digest
 * context, Update feeds it and HexDigest finishes it into lower-case hex. Sha1Hex and Sha1OfFile
 * run that sequence for a string and for a file read in 64 KiB blocks, and IsSha1Hex checks the
 * shape of a stored digest.
 */
#include "platform/crypto/Sha1.h"

#include <cstdio>

#include "platform/crypto/CryptoLibrary.h"

namespace orvane::crypto {

// Without libcrypto there is no context: updates are dropped and the digest is empty.
struct Sha1::State {
    // Members are initialised in declaration order, so crypto is set before context is created
    // from it.
    const CryptoLibrary* crypto = LoadCrypto();
    EVP_MD_CTX* context = crypto ? crypto->contextNew() : nullptr;
    ~State() {
        if (context) crypto->contextFree(context);
    }
};

Sha1::Sha1() : state_(std::make_unique<State>()) {
    if (state_->context) state_->crypto->digestInit(state_->context, state_->crypto->sha1(), nullptr);
}

Sha1::~Sha1() = default;

void Sha1::Update(const void* data, std::size_t size) {
    if (state_->context) state_->crypto->digestUpdate(state_->context, data, size);
}

std::string Sha1::HexDigest() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (state_->context) state_->crypto->digestFinal(state_->context, digest, &length);
    static const char* const kHex = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

std::string Sha1Hex(std::string_view data) {
    Sha1 sha1;
    sha1.Update(data.data(), data.size());
    return sha1.HexDigest();
}

std::optional<std::string> Sha1OfFile(const std::string& path) {
    // Checked first so that a missing libcrypto answers nullopt rather than an empty digest.
    if (!LoadCrypto()) return std::nullopt;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    Sha1 sha1;
    char buffer[65536];
    std::size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) sha1.Update(buffer, got);
    // fread also returns 0 on a read error, so ferror tells a failure from the end of the file
    // before the handle is closed.
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;
    return sha1.HexDigest();
}

bool IsSha1Hex(std::string_view text) {
    if (text.size() != 40) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return false;
    return true;
}

}  // namespace orvane::crypto
