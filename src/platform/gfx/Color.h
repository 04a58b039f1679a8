// 32-bit ARGB pixels (0xAARRGGBB in a native word: bytes blue, green, red, alpha in memory) and the
// conversions between straight and premultiplied alpha.
#pragma once

#include <cstdint>
#include <span>

namespace orvane::gfx {

using Argb = std::uint32_t;

constexpr Argb MakeArgb(unsigned a, unsigned r, unsigned g, unsigned b) {
    return (Argb(a & 255) << 24) | (Argb(r & 255) << 16) | (Argb(g & 255) << 8) | Argb(b & 255);
}
constexpr unsigned AlphaOf(Argb c) {
    return c >> 24;
}
constexpr unsigned RedOf(Argb c) {
    return (c >> 16) & 255;
}
constexpr unsigned GreenOf(Argb c) {
    return (c >> 8) & 255;
}
constexpr unsigned BlueOf(Argb c) {
    return c & 255;
}

// a * b / 255, rounded to nearest, for a and b in 0..255.
constexpr unsigned Mul255(unsigned a, unsigned b) {
    unsigned t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

constexpr Argb Premultiply(Argb c) {
    unsigned a = AlphaOf(c);
    if (a == 255) return c;
    if (a == 0) return 0;
    return MakeArgb(a, Mul255(RedOf(c), a), Mul255(GreenOf(c), a), Mul255(BlueOf(c), a));
}

constexpr Argb Unpremultiply(Argb c) {
    unsigned a = AlphaOf(c);
    if (a == 255) return c;
    if (a == 0) return 0;
    auto up = [a](unsigned v) {
        unsigned r = (v * 255 + a / 2) / a;
        return r > 255 ? 255u : r;
    };
    return MakeArgb(a, up(RedOf(c)), up(GreenOf(c)), up(BlueOf(c)));
}

void PremultiplyPixels(std::span<Argb> pixels);
void UnpremultiplyPixels(std::span<Argb> pixels);
// out[i] = Premultiply(in[i]) for i < count; `in` may be `out`.
void PremultiplyRow(const Argb* in, Argb* out, int count);

}  // namespace orvane::gfx
