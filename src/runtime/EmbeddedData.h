// The bytes the program carries for its runtime: the shared object's image and the default theme
// pack; and the ThunderButton face sprite (a PNG) drawn with the theme. Part of the program, not of
// the shared object.
#pragma once

#include <cstdint>
#include <span>

namespace orvane {

std::span<const std::uint8_t> RuntimeImage();
std::span<const std::uint8_t> DefaultTheme();
std::span<const std::uint8_t> ThunderSprite();

}  // namespace orvane
