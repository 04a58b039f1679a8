// GUID texts and the installed image encoders, as the picture wrappers use them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/Bytes.h"

namespace orvane {

// The format identifiers the program uses.
inline constexpr const char* kPngFormatId = "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr const char* kJpegFormatId = "{B96B3CAE-0728-11D3-9D7B-0000F81EF32E}";

struct ImageEncoderInfo {
    std::string clsid;
    std::string formatId;
    std::string codecName;
    std::string dllName;
    std::string formatDescription;
    std::string filenameExtension;
    std::string mimeType;
    std::uint32_t flags = 0;
    std::uint32_t version = 0;
    std::uint32_t sigCount = 0;
    std::uint32_t sigSize = 0;
    std::uintptr_t sigPattern = 0;  // where the encoder table keeps them
    std::uintptr_t sigMask = 0;
};

struct EncoderParameterItem {
    std::string guid;
    std::uint32_t numberOfValues = 0;
    std::uint32_t type = 0;  // 4: 32-bit unsigned values
    ByteArray value;
};

struct EncoderParameterList {
    std::uint32_t count = 0;
    std::vector<EncoderParameterItem> items;
};

// UTF-16 (little-endian bytes) of the text followed by a zero character: the form GDI+ path and
// GUID calls receive. Narrow text is UTF-8 in this program.
ByteArray GdipAnsiToWide(std::string_view text);
// "{XXXXXXXX-...}" of 16 GUID bytes ("" when there are not 16).
std::string GuidToText(const ByteArray& guid);
// Wide text to narrow text, up to the first zero character.
std::string WideToOemText(std::u16string_view text);
// The 16 bytes a GUID text names; 16 zero bytes when the text is not a GUID.
ByteArray TextToGuid(std::string_view text);
// Fills `encoders` in the encoders' order and answers their count; 0 (array untouched) when the
// size query fails.
int GetImageEncoders(std::vector<ImageEncoderInfo>& encoders);
// The clsid of the first encoder whose formatId equals the text byte for byte; "" when none.
std::string FindEncoderClsid(std::string_view formatId);

}  // namespace orvane
