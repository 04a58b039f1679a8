/*
 * Wraps one GDI+ image-attributes handle, the recolouring settings that DrawImageRectRect can
 * apply. Create must succeed before the setters have a handle to act on. Each setter forwards to
 * GDI+ with its enable flag true and its values. Each clear method sends the same call with the
 * flag false and zero or empty values. Every call records its status in the shared last-status
 * value and answers whether it was OK.
 */
#include "imaging/GdipImageAttributes.h"

#include "platform/gdiplus/Attributes.h"
#include "platform/text/Encoding.h"

namespace orvane {
namespace {

gdiplus::ColorMatrix ToMatrix(const ColorMatrix25& values) {
    gdiplus::ColorMatrix m;
    // Values are read row by row, so index 7 lands in row 1, column 2.
    for (int i = 0; i < 25; ++i) m.m[i / 5][i % 5] = values[i];
    return m;
}

}  // namespace

bool GdipImageAttributes::Dispose() {
    if (!attributes) {
        return RecordGdipStatus(gdiplus::GdipDisposeImageAttributes(attributes));
    }
    // When a handle is held, only this share is given up: the object is disposed when no copy
    // still shares it, and the handle is then cleared.
    bool ok = ReleaseShare();
    SetHandle({});
    return ok;
}

bool GdipImageAttributes::Create() {
    gdiplus::Handle made;
    // On failure nothing held changes.
    if (!RecordGdipStatus(gdiplus::GdipCreateImageAttributes(&made))) return false;
    SetHandle(made);
    return true;
}

bool GdipImageAttributes::Clone(GdipObject& target) {
    gdiplus::Handle clone;
    if (!RecordGdipStatus(gdiplus::GdipCloneImageAttributes(attributes, &clone))) return false;
    // The clone replaces whatever target held and is owned through target alone.
    return target.SetHandle(clone);
}

bool GdipImageAttributes::SetToIdentity(std::int32_t type) {
    return RecordGdipStatus(gdiplus::GdipSetImageAttributesToIdentity(attributes, type));
}

bool GdipImageAttributes::Reset(std::int32_t type) {
    return RecordGdipStatus(gdiplus::GdipResetImageAttributes(attributes, type));
}

bool GdipImageAttributes::SetThreshold(float threshold, std::int32_t type) {
    // The threshold, no-op, gamma, colour-key and output-channel setters share one form: adjust
    // type, enable flag, then the values.
    return RecordGdipStatus(gdiplus::GdipSetImageAttributesThreshold(attributes, type, true, threshold));
}

bool GdipImageAttributes::ClearThreshold(std::int32_t type) {
    return RecordGdipStatus(gdiplus::GdipSetImageAttributesThreshold(attributes, type, false, 0));
}

bool GdipImageAttributes::SetNoOp(std::int32_t type) {
    return RecordGdipStatus(gdiplus::GdipSetImageAttributesNoOp(attributes, type, true));
}

bool GdipImageAttributes::ClearNoOp(std::int32_t type) {
    return RecordGdipStatus(gdiplus::GdipSetImageAttributesNoOp(attributes, type, false));
}

bool GdipImageAttributes::SetGamma(float gamma, std::int32_t type) {
    return RecordGdipStatus(gdiplus::GdipSetImageAttributesGamma(attributes, type, true, gamma));
}

bool GdipImageAttributes::ClearGamma(std::int32_t type) {
    return RecordGdipStatus(gdiplus::GdipSetImageAttributesGamma(attributes, type, false, 0));
}

bool GdipImageAttributes::SetColorKeys(std::uint32_t low, std::uint32_t high, std::int32_t type) {
    return RecordGdipStatus(gdiplus::GdipSetImageAttributesColorKeys(attributes, type, true, low, high));
}

bool GdipImageAttributes::ClearColorKeys(std::int32_t type) {
    return RecordGdipStatus(gdiplus::GdipSetImageAttributesColorKeys(attributes, type, false, 0, 0));
}

bool GdipImageAttributes::SetOutputChannel(std::int32_t channelFlags, std::int32_t type) {
    return RecordGdipStatus(
        gdiplus::GdipSetImageAttributesOutputChannel(attributes, type, true, channelFlags));
}

bool GdipImageAttributes::ClearOutputChannel(std::int32_t type) {
    return RecordGdipStatus(gdiplus::GdipSetImageAttributesOutputChannel(attributes, type, false, 0));
}

bool GdipImageAttributes::SetOutputChannelColorProfile(const std::string& profile, std::int32_t type) {
    // The narrow profile text is converted from UTF-8 to UTF-16 before the call.
    return RecordGdipStatus(gdiplus::GdipSetImageAttributesOutputChannelColorProfile(
        attributes, type, true, text::Utf8ToUtf16(profile)));
}

bool GdipImageAttributes::ClearOutputChannelColorProfile(std::int32_t type) {
    return RecordGdipStatus(
        gdiplus::GdipSetImageAttributesOutputChannelColorProfile(attributes, type, false, u""));
}

bool GdipImageAttributes::SetRemapTable(const std::vector<ColorMapPair>& pairs, std::int32_t type) {
    std::vector<gdiplus::ColorMap> block;
    // Pairs are copied in order into GDI+ colour maps; an empty list sends a count of 0.
    for (const ColorMapPair& p : pairs) block.push_back({p.oldColor, p.newColor});
    return RecordGdipStatus(gdiplus::GdipSetImageAttributesRemapTable(
        attributes, type, true, std::uint32_t(block.size()), block.data()));
}

bool GdipImageAttributes::ClearRemapTable(std::int32_t type) {
    return RecordGdipStatus(gdiplus::GdipSetImageAttributesRemapTable(attributes, type, false, 0, nullptr));
}

bool GdipImageAttributes::SetWrapMode(std::int32_t wrapMode, std::uint32_t color) {
    return RecordGdipStatus(gdiplus::GdipSetImageAttributesWrapMode(attributes, wrapMode, color, false));
}

bool GdipImageAttributes::GetAdjustedPalette(PaletteRecord& palette, std::int32_t type) {
    // The record is both input and output. Its fields go in, and the adjusted values are copied
    // back only on success; on failure the record is left as given.
    gdiplus::ColorPalette p{palette.flags, palette.count, palette.entries};
    if (!RecordGdipStatus(gdiplus::GdipGetImageAttributesAdjustedPalette(attributes, &p, type))) return false;
    palette.flags = p.flags;
    palette.count = p.count;
    palette.entries = p.entries;
    return true;
}

bool GdipImageAttributes::SetColorMatrix(const ColorMatrix25& matrix,
                                         const std::optional<ColorMatrix25>& grayMatrix, std::int32_t flags,
                                         std::int32_t type) {
    const gdiplus::ColorMatrix m = ToMatrix(matrix);
    // The gray matrix is converted only when given; otherwise a null pointer is passed and the
    // zeroed g goes unused.
    const gdiplus::ColorMatrix g = grayMatrix ? ToMatrix(*grayMatrix) : gdiplus::ColorMatrix{};
    return RecordGdipStatus(gdiplus::GdipSetImageAttributesColorMatrix(attributes, type, true, &m,
                                                                       grayMatrix ? &g : nullptr, flags));
}

bool GdipImageAttributes::ClearColorMatrix(std::int32_t type) {
    return RecordGdipStatus(
        gdiplus::GdipSetImageAttributesColorMatrix(attributes, type, false, nullptr, nullptr, 0));
}

}  // namespace orvane
