/*
 * Builds a theme pack in memory. WriteThemePack lays out the XML and then the PNG, each after a
 * 32-bit little-endian length, in one buffer. It deflates that buffer as a single zlib stream at
 * two levels and puts a 26-byte head in front. The head holds a magic, version 1, the caller's
 * flags, the uncompressed size and its CRC-32, so a reader can check the inflated bytes.
 */
#include "ThemePackWriter.h"

#include <zlib.h>

#include <cstring>
#include <stdexcept>

namespace orvane::themepack {

namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Low byte first, so 0x01020304 becomes 04 03 02 01.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

}  // namespace

std::vector<std::uint8_t> WriteThemePack(std::string_view xml, std::span<const std::uint8_t> png,
                                         std::uint16_t flags) {
    if (png.size() >= sizeof(kPngSignature) &&
        std::memcmp(png.data(), kPngSignature, sizeof(kPngSignature)) == 0)
        png = png.subspan(sizeof(kPngSignature));

    // textSize ends after the PNG's length prefix, so both lengths are deflated with the XML and
    // only the PNG bytes go into stored blocks.
    std::vector<std::uint8_t> inflated;
    PutU32(inflated, static_cast<std::uint32_t>(xml.size()));
    inflated.insert(inflated.end(), xml.begin(), xml.end());
    PutU32(inflated, static_cast<std::uint32_t>(png.size()));
    const std::size_t textSize = inflated.size();
    inflated.insert(inflated.end(), png.begin(), png.end());

    // The XML is deflated as hard as zlib can; the PNG, already deflated, goes in stored blocks.
    // Deflating it again gains next to nothing, and every start would decode each of its bytes as
    // a literal where stored bytes are only copied.
    z_stream z{};
    if (deflateInit(&z, Z_BEST_COMPRESSION) != Z_OK) throw std::runtime_error("zlib could not start");
    // The whole stream has to fit in this one buffer: if it runs short, Z_FINISH stops before
    // Z_STREAM_END and the call throws.
    std::vector<std::uint8_t> compressed(deflateBound(&z, static_cast<uLong>(inflated.size())) + 64);
    z.next_in = inflated.data();
    z.avail_in = static_cast<uInt>(textSize);
    z.next_out = compressed.data();
    z.avail_out = static_cast<uInt>(compressed.size());
    // All of the XML must be consumed before the level drops to no compression, so the text is
    // deflated at the best level.
    bool done = deflate(&z, Z_NO_FLUSH) == Z_OK && z.avail_in == 0 &&
                deflateParams(&z, Z_NO_COMPRESSION, Z_DEFAULT_STRATEGY) == Z_OK;
    if (done) {
        z.next_in = inflated.data() + textSize;
        z.avail_in = static_cast<uInt>(inflated.size() - textSize);
        done = deflate(&z, Z_FINISH) == Z_STREAM_END;
    }
    compressed.resize(z.total_out);
    deflateEnd(&z);
    if (!done) throw std::runtime_error("zlib could not compress the theme");

    // The 8-byte magic, then u16 version, u16 flags, u32 size, u32 CRC, a u32 zero and a u16 zero:
    // 26 bytes.
    std::vector<std::uint8_t> pack = {'O', 'R', 'V', 'T', 'H', 'E', 'M', 'E'};
    PutU16(pack, 1);
    PutU16(pack, flags);
    PutU32(pack, static_cast<std::uint32_t>(inflated.size()));
    PutU32(pack, static_cast<std::uint32_t>(crc32(0L, inflated.data(), static_cast<uInt>(inflated.size()))));
    PutU32(pack, 0);
    PutU16(pack, 0);
    pack.insert(pack.end(), compressed.begin(), compressed.end());
    return pack;
}

}  // namespace orvane::themepack
