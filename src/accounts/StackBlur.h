// Stack Blur in its integer form: a blur close to a Gaussian whose cost per pixel does not grow
// with the radius. Each line keeps a ring of 2 x radius + 1 pixels and the weighted sum of the
// triangle they form; dividing by the sum of the weights, (radius + 1)^2, is a multiplication and
// a shift from the two tables.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace orvane {

inline constexpr int kMaxStackBlurRadius = 254;

struct StackBlurTables {
    std::array<std::uint16_t, 255> multipliers{};
    std::array<std::uint8_t, 255> shifts{};
};

// The published tables: for radius r, shift 9 + floor(log2((r + 1)^2)) and the multiplier
// 2^shift / (r + 1)^2 rounded up, so a flat line keeps its value exactly.
constexpr StackBlurTables MakeStackBlurTables() {
    StackBlurTables t;
    for (std::uint32_t r = 0; r < 255; ++r) {
        const std::uint32_t weights = (r + 1) * (r + 1);
        std::uint32_t log2 = 0;
        while ((weights >> (log2 + 1)) != 0) ++log2;
        const std::uint32_t shift = 9 + log2;
        t.shifts[r] = std::uint8_t(shift);
        t.multipliers[r] = std::uint16_t(((std::uint32_t(1) << shift) + weights - 1) / weights);
    }
    return t;
}

inline constexpr StackBlurTables kStackBlurTables = MakeStackBlurTables();

// Blurs height rows of width pixels of 4 independent 8-bit channels in place: rows first, then
// columns. Nothing happens for a radius, width or height below 1 or a block shorter than
// width x height x 4 bytes; a radius above 254 counts as 254.
void StackBlurPixels(std::span<std::uint8_t> pixels, int width, int height, int radius);

}  // namespace orvane
