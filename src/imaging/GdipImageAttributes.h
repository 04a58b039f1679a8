// The GDI+ image-attributes wrapper: recolouring settings a draw call can take. Each set method
// has a clear method that disables the same setting. The adjust type (0 default, 1 bitmap,
// 2 brush, 3 pen, 4 text) is 0 when left out.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "imaging/GdipObject.h"
#include "platform/gdiplus/Types.h"

namespace orvane {

struct ColorMapPair {
    std::uint32_t oldColor = 0;
    std::uint32_t newColor = 0;
};

struct PaletteRecord {
    std::uint32_t flags = 0;
    std::uint32_t count = 0;
    std::vector<std::uint32_t> entries;
};

using ColorMatrix25 = std::array<float, 25>;  // 5 rows of 5

class GdipImageAttributes : public GdipObject {
  public:
    // Calls GDI+ even when nothing is held (which it refuses).
    bool Dispose();
    bool Create();
    bool Clone(GdipObject& target);
    bool SetToIdentity(std::int32_t type);
    bool Reset(std::int32_t type = 0);
    bool SetThreshold(float threshold, std::int32_t type = 0);
    bool ClearThreshold(std::int32_t type = 0);
    bool SetNoOp(std::int32_t type = 0);
    bool ClearNoOp(std::int32_t type = 0);
    bool SetGamma(float gamma, std::int32_t type = 0);
    bool ClearGamma(std::int32_t type = 0);
    bool SetColorKeys(std::uint32_t low, std::uint32_t high, std::int32_t type = 0);
    bool ClearColorKeys(std::int32_t type = 0);
    bool SetOutputChannel(std::int32_t channelFlags, std::int32_t type = 0);
    bool ClearOutputChannel(std::int32_t type = 0);
    bool SetOutputChannelColorProfile(const std::string& profile, std::int32_t type = 0);
    bool ClearOutputChannelColorProfile(std::int32_t type = 0);
    bool SetRemapTable(const std::vector<ColorMapPair>& pairs, std::int32_t type = 0);
    bool ClearRemapTable(std::int32_t type = 0);
    bool SetWrapMode(std::int32_t wrapMode, std::uint32_t color = 0);
    bool GetAdjustedPalette(PaletteRecord& palette, std::int32_t type);
    bool SetColorMatrix(const ColorMatrix25& matrix,
                        const std::optional<ColorMatrix25>& grayMatrix = std::nullopt, std::int32_t flags = 0,
                        std::int32_t type = 0);
    bool ClearColorMatrix(std::int32_t type = 0);

    gdiplus::Handle attributes;

  protected:
    bool OnHandleSet(gdiplus::Handle h) override {
        attributes = h;
        return true;
    }
};

}  // namespace orvane
