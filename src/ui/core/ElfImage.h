// The check a shared-object image passes before the loader hands it to the dynamic linker.
#pragma once

#include <cstdint>
#include <span>

namespace orvane {

// True for a 64-bit little-endian shared object of this machine whose headers, program headers,
// section headers and loadable segments all lie within the bytes.
bool IsLoadableElfImage(std::span<const std::uint8_t> image);

}  // namespace orvane
