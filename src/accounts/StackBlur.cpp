#include "accounts/StackBlur.h"

#include <vector>

namespace orvane {
namespace {

constexpr int kChannels = 4;

// One line of `length` pixels, `step` bytes apart, blurred in place with `stack` as the ring.
void BlurLine(std::uint8_t* line, int length, std::size_t step, int radius,
              std::vector<std::uint8_t>& stack) {
    const std::uint32_t multiplier = kStackBlurTables.multipliers[radius];
    const std::uint32_t shift = kStackBlurTables.shifts[radius];
    const int ring = 2 * radius + 1;
    const int last = length - 1;
    std::uint32_t sum[kChannels] = {}, sumIn[kChannels] = {}, sumOut[kChannels] = {};
    auto pixelAt = [&](int i) { return line + std::size_t(i) * step; };

    // The first pixel fills the outgoing half with weights 1..radius + 1.
    for (int i = 0; i <= radius; ++i) {
        std::uint8_t* slot = &stack[std::size_t(i) * kChannels];
        for (int c = 0; c < kChannels; ++c) {
            slot[c] = line[c];
            sum[c] += line[c] * std::uint32_t(i + 1);
            sumOut[c] += line[c];
        }
    }
    // The next radius pixels (the last one repeated past the end) fill the incoming half with
    // weights radius..1.
    for (int i = 1; i <= radius; ++i) {
        const std::uint8_t* source = pixelAt(i <= last ? i : last);
        std::uint8_t* slot = &stack[std::size_t(i + radius) * kChannels];
        for (int c = 0; c < kChannels; ++c) {
            slot[c] = source[c];
            sum[c] += source[c] * std::uint32_t(radius + 1 - i);
            sumIn[c] += source[c];
        }
    }

    int stackPointer = radius;
    int readAt = radius < last ? radius : last;
    for (int x = 0; x < length; ++x) {
        std::uint8_t* out = pixelAt(x);
        for (int c = 0; c < kChannels; ++c) out[c] = std::uint8_t((sum[c] * multiplier) >> shift);

        int start = stackPointer + ring - radius;
        if (start >= ring) start -= ring;
        std::uint8_t* slot = &stack[std::size_t(start) * kChannels];
        if (readAt < last) ++readAt;
        // Reading ahead of the writing: the pixel taken in has not been written yet (at the very
        // end it has, but no output follows).
        const std::uint8_t* incoming = pixelAt(readAt);
        for (int c = 0; c < kChannels; ++c) {
            sum[c] -= sumOut[c];
            sumOut[c] -= slot[c];
            slot[c] = incoming[c];
            sumIn[c] += incoming[c];
            sum[c] += sumIn[c];
        }

        if (++stackPointer >= ring) stackPointer = 0;
        const std::uint8_t* middle = &stack[std::size_t(stackPointer) * kChannels];
        for (int c = 0; c < kChannels; ++c) {
            sumOut[c] += middle[c];
            sumIn[c] -= middle[c];
        }
    }
}

}  // namespace

void StackBlurPixels(std::span<std::uint8_t> pixels, int width, int height, int radius) {
    if (width < 1 || height < 1 || radius < 1) return;
    if (std::uint64_t(width) * std::uint64_t(height) * kChannels > pixels.size()) return;
    if (radius > kMaxStackBlurRadius) radius = kMaxStackBlurRadius;
    std::vector<std::uint8_t> stack(std::size_t(2 * radius + 1) * kChannels);
    const std::size_t rowBytes = std::size_t(width) * kChannels;
    for (int y = 0; y < height; ++y) BlurLine(pixels.data() + y * rowBytes, width, kChannels, radius, stack);
    for (int x = 0; x < width; ++x)
        BlurLine(pixels.data() + std::size_t(x) * kChannels, height, rowBytes, radius, stack);
}

}  // namespace orvane
