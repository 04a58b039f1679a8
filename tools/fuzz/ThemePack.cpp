// Theme packs on any bytes: the first byte 0 hands the rest over as a pack; any other first byte wraps
// the rest in a valid head and zlib stream, so the XML and atlas readers see the inflated contents.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/Theme.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::vector<std::uint8_t> pack;
    if (data[0] == 0) {
        pack.assign(data + 1, data + size);
    } else {
        const std::uint8_t* inner = data + 1;
        const auto innerSize = static_cast<uLong>(size - 1);
        uLongf bound = compressBound(innerSize);
        std::vector<std::uint8_t> z(bound);
        compress2(z.data(), &bound, inner, innerSize, 1);
        z.resize(bound);
        const auto crc = static_cast<std::uint32_t>(crc32(0L, inner, static_cast<uInt>(innerSize)));
        pack = {'O', 'R', 'V', 'T', 'H', 'E', 'M', 'E', 1, 0, 0, 0};
        for (std::uint32_t v : {static_cast<std::uint32_t>(innerSize), crc, 0u})
            for (int i = 0; i < 4; ++i) pack.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        pack.push_back(0);
        pack.push_back(0);
        pack.insert(pack.end(), z.begin(), z.end());
    }
    auto theme = orvane::runtime::Theme::Load(pack);
    if (theme) {
        theme->Find(0, "Button", "normal", "_rectF");
        theme->Find(0, "Button_normal");
    }
    return 0;
}
