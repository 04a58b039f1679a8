// The theme pack format: a 26-byte head, then a zlib stream holding the XML text and the atlas PNG
// (without its 8-byte signature), each after its 32-bit length. All integers little-endian.
//
//   head: "ORVTHEME", u16 version (1), u16 flags (bit 0: password), u32 inflated size,
//         u32 CRC-32 of the inflated data, u32 reserved, u16 reserved
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvane::runtime {

inline constexpr char kThemeMagic[8] = {'O', 'R', 'V', 'T', 'H', 'E', 'M', 'E'};
inline constexpr std::size_t kThemeHeadSize = 26;
inline constexpr std::uint16_t kThemeVersion = 1;
inline constexpr std::uint16_t kThemeFlagPassword = 1;
inline constexpr std::size_t kMaxPackSize = std::size_t{16} << 20;
inline constexpr std::size_t kMaxInflatedSize = std::size_t{64} << 20;

struct ThemePackContents {
    std::string xml;
    std::vector<std::uint8_t> png;  // with its signature put back
};

// None for anything but a well-formed version-1 pack without a password: a short, oversized or
// foreign head, a stream that does not inflate to exactly the stated size, a CRC that differs,
// lengths that do not fill the inflated data exactly.
std::optional<ThemePackContents> ReadThemePack(std::span<const std::uint8_t> pack);

}  // namespace orvane::runtime
