// The background picture and the music a player chooses, and the built-in background. The
// chooser, the window's first picture and the settings loader read a chosen file through these,
// with one bound, so a file that works when chosen works again after a restart.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/text/Bytes.h"

namespace orvane {

// Files are read whole; a 4K animation of many frames fits, a runaway file does not.
inline constexpr std::size_t kMaxMediaFileBytes = 128u << 20;

// The built-in background picture (an animated GIF drawn at build time).
std::span<const std::uint8_t> BuiltInBackground();

// The whole file, or nullopt when it is missing, unreadable or larger than kMaxMediaFileBytes.
std::optional<std::string> ReadMediaFile(const std::string& path);
// The bytes of a picture the background can show, or nullopt (as ReadMediaFile, or not a
// picture, or beyond the picture caps).
std::optional<ByteArray> ReadBackgroundPicture(const std::string& path);

}  // namespace orvane
