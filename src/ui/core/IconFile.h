// Reading one entry of an icon (.ico) or cursor (.cur) file: its directory, then the entry's
// picture, stored as PNG or as a device-independent bitmap with its transparency mask.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/gfx/ArgbImage.h"

namespace orvane {

struct IconEntry {
    gfx::ArgbImage image;  // straight ARGB
    bool cursor = false;   // the file's resource type: 1 icon, anything else cursor
    int hotSpotX = 0;      // a cursor entry's hot spot (for an icon: 0, 0)
    int hotSpotY = 0;
};

// Entries count from 1. None for an index past the file's count (or below 1), an entry whose
// picture lies outside the file, and a picture that does not decode.
std::optional<IconEntry> ReadIconEntry(std::span<const std::uint8_t> file, int index);

}  // namespace orvane
