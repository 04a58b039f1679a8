/*
 * Hands out the byte blocks linked into the program as spans that read those bytes in place,
 * without copying them.
 */
#include "runtime/EmbeddedData.h"

// Each span runs from a begin symbol to its end symbol, end excluded; the C linkage keeps the
// names unmangled.
extern "C" const std::uint8_t orvane_runtime_image_begin[];
extern "C" const std::uint8_t orvane_runtime_image_end[];
extern "C" const std::uint8_t orvane_default_theme_begin[];
extern "C" const std::uint8_t orvane_default_theme_end[];
extern "C" const std::uint8_t orvane_thunder_sprite_begin[];
extern "C" const std::uint8_t orvane_thunder_sprite_end[];

namespace orvane {

std::span<const std::uint8_t> RuntimeImage() {
    return {orvane_runtime_image_begin, orvane_runtime_image_end};
}

std::span<const std::uint8_t> DefaultTheme() {
    return {orvane_default_theme_begin, orvane_default_theme_end};
}

std::span<const std::uint8_t> ThunderSprite() {
    return {orvane_thunder_sprite_begin, orvane_thunder_sprite_end};
}

}  // namespace orvane
