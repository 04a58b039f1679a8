// Writes theme packs: the head, then the zlib stream of the XML and the atlas PNG.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace orvane::themepack {

// The PNG is taken with or without its 8-byte signature; the pack holds it without.
std::vector<std::uint8_t> WriteThemePack(std::string_view xml, std::span<const std::uint8_t> png,
                                         std::uint16_t flags = 0);

}  // namespace orvane::themepack
