// One entry of an icon or cursor file on any bytes: the directory, the bitmap and PNG entries.
#include <cstddef>
#include <cstdint>

#include "ui/core/IconFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (int index = 1; index <= 3; ++index) orvane::ReadIconEntry({data, size}, index);
    return 0;
}
