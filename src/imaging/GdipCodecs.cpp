/*
 * Converts between UTF-8 text, the UTF-16 byte form that GDI+ takes, and GUID texts, and lists the
 * installed image encoders as plain records. GetImageEncoders queries the table size first and
 * then the table, turning each GUID into text and each wide field into narrow text.
 * FindEncoderClsid searches that list for a format, so any format text it compares must be in the
 * same form GuidToText produces.
 */
#include "imaging/GdipCodecs.h"

#include "platform/gdiplus/Guid.h"
#include "platform/gdiplus/Image.h"
#include "platform/text/Encoding.h"

namespace orvane {

ByteArray GdipAnsiToWide(std::string_view text) {
    std::u16string wide = text::Utf8ToUtf16(text);
    ByteArray out;
    // Each UTF-16 unit takes two bytes, plus two for the terminating zero, so "AB" becomes 41 00
    // 42 00 00 00.
    out.reserve((wide.size() + 1) * 2);
    for (char16_t c : wide) {
        out.push_back(std::uint8_t(c & 0xFF));
        out.push_back(std::uint8_t(c >> 8));
    }
    out.push_back(0);
    out.push_back(0);
    return out;
}

std::string GuidToText(const ByteArray& guid) {
    if (guid.size() != 16) return {};
    gdiplus::Guid g;
    std::copy(guid.begin(), guid.end(), g.bytes.begin());
    return WideToOemText(gdiplus::StringFromGuid(g));
}

std::string WideToOemText(std::u16string_view text) {
    // When there is no zero, find gives npos and substr keeps the whole text.
    return text::Utf16ToUtf8(text.substr(0, text.find(u'\0')));
}

ByteArray TextToGuid(std::string_view text) {
    auto g = gdiplus::GuidFromString(text::Utf8ToUtf16(text));
    if (!g) return ByteArray(16, 0);
    return ByteArray(g->bytes.begin(), g->bytes.end());
}

namespace {

ByteArray GuidBytes(const gdiplus::Guid& g) {
    return ByteArray(g.bytes.begin(), g.bytes.end());
}

}  // namespace

int GetImageEncoders(std::vector<ImageEncoderInfo>& encoders) {
    std::uint32_t count = 0, size = 0;
    if (gdiplus::GdipGetImageEncodersSize(&count, &size) != gdiplus::Status::kOk) return 0;
    std::vector<gdiplus::ImageCodecInfo> infos;
    if (gdiplus::GdipGetImageEncoders(count, size, &infos) != gdiplus::Status::kOk) return 0;
    // Cleared only after both queries succeed, so a failure leaves the caller's array as it was.
    encoders.clear();
    for (const gdiplus::ImageCodecInfo& i : infos) {
        encoders.push_back(
            {GuidToText(GuidBytes(i.clsid)), GuidToText(GuidBytes(i.formatId)), WideToOemText(i.codecName),
             WideToOemText(i.dllName), WideToOemText(i.formatDescription), WideToOemText(i.filenameExtension),
             WideToOemText(i.mimeType), i.flags, i.version, i.sigCount, i.sigSize,
             reinterpret_cast<std::uintptr_t>(i.sigPattern), reinterpret_cast<std::uintptr_t>(i.sigMask)});
    }
    return int(encoders.size());
}

std::string FindEncoderClsid(std::string_view formatId) {
    std::vector<ImageEncoderInfo> encoders;
    // The encoder list is queried afresh on each lookup.
    GetImageEncoders(encoders);
    for (const ImageEncoderInfo& e : encoders) {
        if (e.formatId == formatId) return e.clsid;
    }
    return {};
}

}  // namespace orvane
