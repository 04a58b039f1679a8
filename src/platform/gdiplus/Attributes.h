// GDI+ image attributes: the recolouring a draw call can apply (colour matrix, threshold, gamma,
// colour keys, remap table), per colour-adjust type (0 default, 1 bitmap, 2 brush, 3 pen, 4 text).
// Drawing a picture uses the bitmap settings when any are set, else the default ones, in this
// order: remap table, colour keys, colour matrix, threshold, gamma. Output channels and their
// colour profiles (for CMYK printing) are kept but change nothing on screen.
#pragma once

#include <cstdint>
#include <string>

#include "platform/gdiplus/Handles.h"
#include "platform/gdiplus/Types.h"

namespace orvane::gdiplus {

Status GdipCreateImageAttributes(Handle* attributes);
Status GdipCloneImageAttributes(Handle attributes, Handle* clone);
Status GdipDisposeImageAttributes(Handle attributes);
Status GdipSetImageAttributesToIdentity(Handle attributes, std::int32_t type);
Status GdipResetImageAttributes(Handle attributes, std::int32_t type);
Status GdipSetImageAttributesColorMatrix(Handle attributes, std::int32_t type, bool enable,
                                         const ColorMatrix* matrix, const ColorMatrix* grayMatrix,
                                         std::int32_t flags);
Status GdipSetImageAttributesThreshold(Handle attributes, std::int32_t type, bool enable, float threshold);
Status GdipSetImageAttributesGamma(Handle attributes, std::int32_t type, bool enable, float gamma);
Status GdipSetImageAttributesNoOp(Handle attributes, std::int32_t type, bool enable);
Status GdipSetImageAttributesColorKeys(Handle attributes, std::int32_t type, bool enable, Argb low,
                                       Argb high);
Status GdipSetImageAttributesOutputChannel(Handle attributes, std::int32_t type, bool enable,
                                           std::int32_t flags);
Status GdipSetImageAttributesOutputChannelColorProfile(Handle attributes, std::int32_t type, bool enable,
                                                       const std::u16string& profile);
Status GdipSetImageAttributesRemapTable(Handle attributes, std::int32_t type, bool enable,
                                        std::uint32_t count, const ColorMap* map);
Status GdipSetImageAttributesWrapMode(Handle attributes, std::int32_t wrap, Argb color, bool clamp);
// Recolours the palette's entries as a draw of that adjust type would.
Status GdipGetImageAttributesAdjustedPalette(Handle attributes, ColorPalette* palette, std::int32_t type);

}  // namespace orvane::gdiplus
