/*
 * Wraps one GDI+ image handle and covers loading from a file path or from bytes held in
 * imageStream, reading size and formats, cloning, rotating, and encoding back to bytes. Loads go
 * through SetHandle, which stores the handle in the base, copies it into image and calls
 * OnImageSet so a subclass can track it too. Save resolves a format text to an encoder clsid
 * through the codec helpers and lays out the encoder parameters for GDI+.
 */
#include "imaging/GdipImage.h"

#include "platform/gdiplus/Guid.h"
#include "platform/gdiplus/Image.h"
#include "platform/gdiplus/Memory.h"

namespace orvane {
namespace {

std::u16string WideFromBytes(const ByteArray& bytes) {
    std::u16string out;
    // Reads little-endian pairs up to the first zero character and ignores a trailing odd byte, so
    // 41 00 42 00 00 00 gives "AB".
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char16_t c = char16_t(bytes[i] | bytes[i + 1] << 8);
        if (c == 0) break;
        out.push_back(c);
    }
    return out;
}

// Bytes one value of an encoder parameter takes, by its value type (1 byte, ASCII, short, long,
// rational, long range, undefined, rational range).
std::size_t ValueSize(std::uint32_t type) {
    switch (type) {
        case 3:
            return 2;
        case 4:
            return 4;
        case 5:
        case 6:
            return 8;
        case 8:
            return 16;
        default:
            return 1;
    }
}

// The encoder reads as many values as the parameter says: a value array holding fewer is
// handed over as none rather than read past its end.
const void* ValuesOf(const EncoderParameterItem& item) {
    // Counted in 64 bits so a large count cannot wrap. For example, two values of type 4 need 8
    // bytes, so a 4-byte array is handed over as none.
    const std::uint64_t needed = std::uint64_t(item.numberOfValues) * ValueSize(item.type);
    return item.value.empty() || item.value.size() < needed ? nullptr : item.value.data();
}

gdiplus::Guid ToGuid(const ByteArray& bytes) {
    gdiplus::Guid g;
    // Callers pass the 16 bytes that TextToGuid always answers.
    std::copy(bytes.begin(), bytes.end(), g.bytes.begin());
    return g;
}

}  // namespace

bool GdipImage::OnHandleSet(gdiplus::Handle h) {
    image = h;
    OnImageSet(image);
    return true;
}

bool GdipImage::Dispose() {
    if (!image) return false;
    // The bytes behind the image and this share of the image are both let go; the image itself is
    // freed only when no copy still shares it.
    imageStream.Release();
    bool ok = ReleaseShare();
    SetHandle({});
    return ok;
}

bool GdipImage::LoadFromFile(const std::string& path, bool colorManagement) {
    return LoadFromFileW(GdipAnsiToWide(path), colorManagement);
}

bool GdipImage::LoadFromFileW(const ByteArray& path, bool colorManagement) {
    gdiplus::Handle loaded;
    std::u16string wide = WideFromBytes(path);
    gdiplus::Status s = colorManagement ? gdiplus::GdipLoadImageFromFileICM(wide, &loaded)
                                        : gdiplus::GdipLoadImageFromFile(wide, &loaded);
    // On failure the image held before stays.
    if (!RecordGdipStatus(s)) return false;
    SetHandle(loaded);
    return true;
}

bool GdipImage::LoadFromBytes(const ByteArray& bytes, bool colorManagement) {
    gdiplus::Handle stream = imageStream.CreateFromBytes(bytes);
    gdiplus::Handle loaded;
    gdiplus::Status s = colorManagement ? gdiplus::GdipLoadImageFromStreamICM(stream, &loaded)
                                        : gdiplus::GdipLoadImageFromStream(stream, &loaded);
    if (!RecordGdipStatus(s)) return false;
    SetHandle(loaded);
    return true;
}

std::string GdipImage::RawFormat() const {
    gdiplus::Guid g;
    if (!RecordGdipStatus(gdiplus::GdipGetImageRawFormat(image, &g))) return {};
    return GuidToText(ByteArray(g.bytes.begin(), g.bytes.end()));
}

bool GdipImage::CloneTo(GdipObject& target) {
    gdiplus::Handle clone;
    if (!RecordGdipStatus(gdiplus::GdipCloneImage(image, &clone))) return false;
    // The clone replaces whatever target held, and only target's share owns it.
    return target.SetHandle(clone);
}

bool GdipImage::RotateFlip(std::int32_t rotateFlipType) {
    return RecordGdipStatus(gdiplus::GdipImageRotateFlip(image, rotateFlipType));
}

std::int32_t GdipImage::PixelFormat() const {
    std::int32_t format = 0;
    return RecordGdipStatus(gdiplus::GdipGetImagePixelFormat(image, &format)) ? format : 0;
}

ByteArray GdipImage::Save(std::string* format, const EncoderParameterList* parameters) {
    std::string chosen = format ? *format : std::string();
    // A given text that is empty is treated like no text, and the variable then receives the raw
    // format text.
    if (chosen.empty()) {
        chosen = RawFormat();
        if (format) *format = chosen;
    }
    const gdiplus::Guid encoder = ToGuid(TextToGuid(FindEncoderClsid(chosen)));

    MemoryStream output;
    output.CreateFromBytes({});
    std::vector<gdiplus::EncoderParameter> laid;
    if (parameters) {
        // Only as many items as both count and the vector allow are laid out: count 3 with two
        // items gives two.
        const std::size_t n = std::min<std::size_t>(parameters->count, parameters->items.size());
        for (std::size_t i = 0; i < n; ++i) {
            const EncoderParameterItem& item = parameters->items[i];
            laid.push_back({ToGuid(TextToGuid(item.guid)), item.numberOfValues, item.type, ValuesOf(item)});
        }
    }
    // The save status is recorded but not returned; the answer is whatever bytes the stream holds
    // afterwards.
    RecordGdipStatus(
        gdiplus::GdipSaveImageToStream(image, output.Stream(), &encoder, parameters ? &laid : nullptr));
    ByteArray bytes = output.Bytes();
    output.Release();
    return bytes;
}

std::uint32_t GdipImage::Width() const {
    std::uint32_t w = 0;
    return RecordGdipStatus(gdiplus::GdipGetImageWidth(image, &w)) ? w : 0;
}

std::uint32_t GdipImage::Height() const {
    std::uint32_t h = 0;
    return RecordGdipStatus(gdiplus::GdipGetImageHeight(image, &h)) ? h : 0;
}

}  // namespace orvane
