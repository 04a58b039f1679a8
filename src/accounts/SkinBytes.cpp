/*
 * Decodes Base64 text into bytes. WithoutSpacesAndLineBreaks cleans the text first. Base64Decode
 * then turns each group of four characters into three bytes and drops the padding bytes of the
 * last group. TrimTrailingZeroBytes can strip zero bytes from the end, and TextByteLength measures
 * a text up to its first zero byte.
 */
#include "accounts/SkinBytes.h"

#include <array>
#include <string>

#include "platform/pump/MessagePump.h"

namespace orvane {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string WithoutSpacesAndLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ') continue;
        // The full-width space is three bytes in UTF-8: adding 2 here and 1 in the loop step skips
        // all three.
        if (text.substr(i).starts_with("\xE3\x80\x80")) {  // the full-width space
            i += 2;
            continue;
        }
        out += text[i];
    }
    std::string joined;
    joined.reserve(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Only a complete CR LF pair is skipped, both bytes at once. A lone CR or LF stays, and
        // later ends its group as a character outside the alphabet.
        if (out[i] == '\r' && i + 1 < out.size() && out[i + 1] == '\n') {
            ++i;
            continue;
        }
        joined += out[i];
    }
    return joined;
}

}  // namespace

ByteArray Base64Decode(std::string_view input, bool trimZeroBytes) {
    const std::string text = WithoutSpacesAndLineBreaks(input);
    const std::size_t groups = (text.size() + 3) / 4;
    std::array<unsigned, 4> slots{};
    int stoppedAt = 0;  // the slot (1-4) at which the last group stopped, 5 when it read all four
    ByteArray out;
    out.reserve(groups * 3);
    for (std::size_t g = 0; g < groups; ++g) {
        stoppedAt = 5;
        for (int k = 0; k < 4; ++k) {
            const std::size_t at = g * 4 + static_cast<std::size_t>(k);
            const auto byte = at < text.size() ? static_cast<unsigned char>(text[at]) : 0u;
            // A zero byte, whether past the end or inside the text, reads as value 0, the same as
            // "A".
            const std::size_t value = byte == 0 ? 0 : kAlphabet.find(static_cast<char>(byte));
            if (value == std::string_view::npos) {
                slots[k] = byte;
                stoppedAt = k + 1;
                break;
            }
            slots[k] = static_cast<unsigned>(value);
        }
        out.push_back(static_cast<std::uint8_t>((slots[0] * 4) | (slots[1] / 16)));
        out.push_back(static_cast<std::uint8_t>((slots[1] * 16) | (slots[2] / 4)));
        out.push_back(static_cast<std::uint8_t>((slots[2] * 64) | slots[3]));
        // Long texts are decoded on the UI thread; let it answer between groups.
        pump::PumpPending();
    }
    // For "TWE=", T, W and E give 19, 22 and 4, and "=" stops the group at slot 4. Three bytes are
    // pushed and 5 - 4 = 1 is dropped, leaving "Ma". On empty text stoppedAt stays 0, and the min
    // keeps the resize at zero.
    if (stoppedAt < 5) out.resize(out.size() - std::min<std::size_t>(out.size(), 5 - stoppedAt));
    return trimZeroBytes ? TrimTrailingZeroBytes(out) : out;
}

ByteArray TrimTrailingZeroBytes(const ByteArray& bytes) {
    ByteArray copy = bytes;
    while (!copy.empty() && copy.back() == 0) copy.pop_back();
    return copy;
}

int TextByteLength(std::string_view text) {
    const std::size_t zero = text.find('\0');
    return static_cast<int>(zero == std::string_view::npos ? text.size() : zero);
}

}  // namespace orvane
