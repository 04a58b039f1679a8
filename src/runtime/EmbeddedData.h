// The bytes the program carries for its runtime: the shared object's image and the default theme
// pack. Part of the program, not of the shared object.
#pragma once

#include <cstdint>
#include <span>

namespace orvane {

std::span<const std::uint8_t> RuntimeImage();
std::span<const std::uint8_t> DefaultTheme();

}  // namespace orvane
