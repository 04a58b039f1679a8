// The text engine's RTF reader on any bytes, then its writer and the reader again on what it wrote.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/textengine/Rtf.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvane::textengine;
    RunStyle base;
    RtfLimits limits;
    limits.maxUnits = 1 << 16;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    RtfText text = ReadRtf(bytes, base, ParaStyle{}, limits);
    if (!text.ok) return 0;
    std::string again = WriteRtf(text.fragment, text.lastParagraph);
    RtfText back = ReadRtf(again, base, ParaStyle{}, limits);
    if (!back.ok || back.fragment.text != text.fragment.text) __builtin_trap();
    return 0;
}
