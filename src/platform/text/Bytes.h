// A counted block of bytes (file contents, response bodies, embedded data).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

using ByteArray = std::vector<std::uint8_t>;

inline ByteArray ToBytes(std::string_view text) {
    return ByteArray(text.begin(), text.end());
}
inline std::string ToText(const ByteArray& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Little-endian writers for binary file headers.
inline void AppendLe16(ByteArray& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}
inline void AppendLe32(ByteArray& out, std::uint32_t value) {
    AppendLe16(out, value & 0xFFFF);
    AppendLe16(out, value >> 16);
}

}  // namespace orvane
