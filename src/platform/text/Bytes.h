// A counted block of bytes (file contents, response bodies, embedded data).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

using ByteArray = std::vector<std::uint8_t>;

inline ByteArray ToBytes(std::string_view text) { return ByteArray(text.begin(), text.end()); }
inline std::string ToText(const ByteArray& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace orvane
