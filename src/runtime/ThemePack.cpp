/*
 * Reads a theme pack: it checks the fixed header, inflates the body with zlib to exactly the
 * declared size, and verifies its CRC-32. The body holds a 32-bit length, the XML, another 32-bit
 * length and the image bytes. The image is stored without the PNG signature, so the signature is
 * put back in front.
 */
#include "runtime/ThemePack.h"

#include <zlib.h>

#include <cstring>

namespace orvane::runtime {

namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Little-endian: bytes 01 02 00 00 give 513.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Exactly `size` bytes out of the stream, which must end there and then.
std::optional<std::vector<std::uint8_t>> Inflate(std::span<const std::uint8_t> stream, std::size_t size) {
    std::vector<std::uint8_t> out(size);
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return std::nullopt;
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    int status = inflate(&z, Z_FINISH);
    const bool complete = status == Z_STREAM_END && z.total_out == size;
    inflateEnd(&z);
    if (!complete) return std::nullopt;
    return out;
}

}  // namespace

std::optional<ThemePackContents> ReadThemePack(std::span<const std::uint8_t> pack) {
    if (pack.size() < kThemeHeadSize || pack.size() > kMaxPackSize) return std::nullopt;
    const std::uint8_t* head = pack.data();
    if (std::memcmp(head, kThemeMagic, sizeof(kThemeMagic)) != 0) return std::nullopt;
    if (ReadU16(head + 8) != kThemeVersion) return std::nullopt;
    if (ReadU16(head + 10) & kThemeFlagPassword) return std::nullopt;
    const std::uint32_t inflatedSize = ReadU32(head + 12);
    const std::uint32_t crc = ReadU32(head + 16);
    // The body must hold at least the two length words.
    if (inflatedSize < 8 || inflatedSize > kMaxInflatedSize) return std::nullopt;

    auto data = Inflate(pack.subspan(kThemeHeadSize), inflatedSize);
    if (!data) return std::nullopt;
    // zlib's crc32 over the whole inflated body, both lengths included.
    if (crc32(0L, data->data(), static_cast<uInt>(data->size())) != crc) return std::nullopt;

    const std::uint8_t* p = data->data();
    const std::size_t total = data->size();
    const std::uint32_t xmlLength = ReadU32(p);
    // This keeps the second length word inside the data. Example: with a total of 100 and an XML
    // length of 40, the image must then be exactly 52 bytes.
    if (xmlLength > total - 8) return std::nullopt;
    const std::uint32_t imageLength = ReadU32(p + 4 + xmlLength);
    if (imageLength != total - 8 - xmlLength) return std::nullopt;

    ThemePackContents contents;
    contents.xml.assign(reinterpret_cast<const char*>(p + 4), xmlLength);
    contents.png.reserve(sizeof(kPngSignature) + imageLength);
    // The signature goes first, so the result is a complete PNG file.
    contents.png.assign(std::begin(kPngSignature), std::end(kPngSignature));
    contents.png.insert(contents.png.end(), p + 8 + xmlLength, p + total);
    return contents;
}

}  // namespace orvane::runtime
