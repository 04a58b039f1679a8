// How a text sits in its rectangle: alignment both ways, trimming, wrapping and clipping flags,
// and what "&" means. A plain value; the text helpers read it.
#pragma once

#include <cstdint>

#include "platform/gfx/Text.h"
#include "runtime/OrvaneRuntime.h"

namespace orvane {

inline constexpr std::int32_t kFormatNoFontFallback = 0x400;
inline constexpr std::int32_t kFormatMeasureTrailingSpaces = 0x800;
inline constexpr std::int32_t kFormatNoWrap = 0x1000;
inline constexpr std::int32_t kFormatLineLimit = 0x2000;
inline constexpr std::int32_t kFormatNoClip = 0x4000;

// Alignment: 0 near, 1 centre, 2 far. Trimming: 0 none, 1 character, 2 word, 3 ellipsis
// character, 4 ellipsis word, 5 ellipsis path. Hot-key prefix: 0 none ("&" drawn as it is),
// 1 show (the marked character underlined), 2 hide.
struct StringFormat {
    std::int32_t flags = 0;
    std::int32_t language = 0;
    std::int32_t alignment = 0;
    std::int32_t lineAlignment = 0;
    std::int32_t trimming = 1;
    std::int32_t hotkeyPrefix = 0;

    friend bool operator==(const StringFormat&, const StringFormat&) = default;
};

StringFormat CreateStringFormat(std::int32_t flags, std::int32_t language = 0);

// The same format as the drawing layer and the runtime's text entry take it.
gfx::TextFormat ToTextFormat(const StringFormat& format);
OrvStringFormat ToRuntimeFormat(const StringFormat& format);

}  // namespace orvane
