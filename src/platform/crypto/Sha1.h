// SHA-1 digests (OpenSSL libcrypto) for checking downloaded files against their metadata.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::crypto {

class Sha1 {
  public:
    Sha1();
    ~Sha1();
    Sha1(const Sha1&) = delete;
    Sha1& operator=(const Sha1&) = delete;
    void Update(const void* data, std::size_t size);
    // Lower-case hex of the digest (empty without libcrypto); the object is spent afterwards.
    std::string HexDigest();

  private:
    struct State;
    std::unique_ptr<State> state_;
};

std::string Sha1Hex(std::string_view data);
// The file's digest, read in blocks; nullopt when it can't be read or libcrypto is missing.
std::optional<std::string> Sha1OfFile(const std::string& path);
// 40 lower- or upper-case hex digits.
bool IsSha1Hex(std::string_view text);

}  // namespace orvane::crypto
