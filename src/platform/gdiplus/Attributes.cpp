/*
 * Image attributes kept behind handles: each AttributesObject holds kColorAdjustTypes ColorAdjust
 * slots, one per adjustment type, plus wrap settings shared by all types. The per-type setters
 * reach the object through Change, which rejects a type outside the slot range and edits only the
 * named slot. ApplyImageAttributes and the palette query choose the slot for a type, falling back
 * to slot 0 when it has nothing set, and run each color through Adjust, which applies remap, color
 * keys, matrix, threshold and gamma in that order.
 */
#include "platform/gdiplus/Attributes.h"

#include <cmath>

#include "platform/gdiplus/Objects.h"

namespace orvane::gdiplus {
namespace {

using Setter = void (*)(ColorAdjust&, const void*);

// Rejects a type that would index past the slot array before the handle is looked up.
std::shared_ptr<AttributesObject> Attributes(Handle h, std::int32_t type) {
    if (type < 0 || type >= kColorAdjustTypes) return nullptr;
    return Find<AttributesObject>(h);
}

// Rounds to nearest and pins anything outside 0..255: 300.2 gives 255, and 12.5 gives 13 because
// lround rounds halves away from zero.
unsigned Clamp255(float v) {
    return v <= 0 ? 0u : v >= 255 ? 255u : unsigned(std::lround(v));
}

// Treats the color as the row (r, g, b, a, 1) of 0..1 values times the 5x5 matrix, keeping four
// columns; the fifth row is a constant offset, so an identity matrix with m[4][0] = 0.5 adds 128
// to red (0.5 * 255 = 127.5, rounded up).
Argb ApplyMatrix(const ColorMatrix& m, Argb c) {
    const float in[5] = {gfx::RedOf(c) / 255.f, gfx::GreenOf(c) / 255.f, gfx::BlueOf(c) / 255.f,
                         gfx::AlphaOf(c) / 255.f, 1};
    float out[4];
    for (int j = 0; j < 4; ++j) {
        out[j] = 0;
        for (int i = 0; i < 5; ++i) out[j] += in[i] * m.m[i][j];
    }
    return gfx::MakeArgb(Clamp255(out[3] * 255), Clamp255(out[0] * 255), Clamp255(out[1] * 255),
                         Clamp255(out[2] * 255));
}

// Compares red, green and blue only, ignoring alpha; each channel must lie within its own
// low..high bounds.
bool InKeyRange(Argb c, Argb low, Argb high) {
    for (int shift : {16, 8, 0}) {
        unsigned v = (c >> shift) & 255, lo = (low >> shift) & 255, hi = (high >> shift) & 255;
        if (v < lo || v > hi) return false;
    }
    return true;
}

Argb Adjust(const ColorAdjust& a, Argb c) {
    if (a.noOp) return c;
    for (const ColorMap& m : a.remap) {
        // Only the first matching entry applies, and the match compares the whole value, alpha
        // included.
        if (m.oldColor == c) {
            c = m.newColor;
            break;
        }
    }
    // A keyed color becomes 0, fully transparent black, and skips all later steps.
    if (a.colorKeys && InKeyRange(c, a.colorKeys->first, a.colorKeys->second)) return 0;
    if (a.matrixEnabled) {
        const bool grey = gfx::RedOf(c) == gfx::GreenOf(c) && gfx::GreenOf(c) == gfx::BlueOf(c);
        // With flag 1 a grey pixel (equal red, green and blue) leaves the matrix step unchanged;
        // with flag 2 it goes through grayMatrix; every other pixel uses the main matrix.
        if (!(grey && a.matrixFlags == 1))
            c = ApplyMatrix(grey && a.matrixFlags == 2 ? a.grayMatrix : a.matrix, c);
    }
    auto perChannel = [&](auto fn) {
        return gfx::MakeArgb(gfx::AlphaOf(c), fn(gfx::RedOf(c)), fn(gfx::GreenOf(c)), fn(gfx::BlueOf(c)));
    };
    if (a.threshold) {
        // A threshold of 0.5 gives t = 127.5, so a channel of 128 becomes 255 and 127 becomes 0;
        // alpha is kept.
        const float t = *a.threshold * 255;
        c = perChannel([t](unsigned v) { return float(v) > t ? 255u : 0u; });
    }
    if (a.gamma && *a.gamma > 0) {
        const float g = *a.gamma;
        // Each channel is raised to the gamma power on the 0..1 scale: gamma 2 takes 128 to 64.
        c = perChannel([g](unsigned v) { return Clamp255(std::pow(v / 255.f, g) * 255); });
    }
    return c;
}

// A slot with nothing set defers wholly to slot 0; the two are never merged.
const ColorAdjust& Effective(const AttributesObject& attributes, int type) {
    return attributes.adjust[type].Any() ? attributes.adjust[type] : attributes.adjust[0];
}

template <typename Fn>
Status Change(Handle h, std::int32_t type, Fn fn) {
    auto a = Attributes(h, type);
    if (!a) return Status::kInvalidParameter;
    fn(a->adjust[type]);
    return Status::kOk;
}

}  // namespace

// Uses the slot at index 1, or slot 0 when that one is empty, and rewrites every pixel in place;
// no settings or noOp leaves the image as it was.
void ApplyImageAttributes(const AttributesObject& attributes, gfx::ArgbImage& image) {
    const ColorAdjust& a = Effective(attributes, 1);
    if (!a.Any() || a.noOp) return;
    for (Argb& p : image.pixels) p = Adjust(a, p);
}

Status GdipCreateImageAttributes(Handle* attributes) {
    if (!attributes) return Status::kInvalidParameter;
    *attributes = Register(Kind::kAttributes, std::make_shared<AttributesObject>());
    return Status::kOk;
}

Status GdipCloneImageAttributes(Handle attributes, Handle* clone) {
    auto a = Find<AttributesObject>(attributes);
    if (!a || !clone) return Status::kInvalidParameter;
    auto copy = std::make_shared<AttributesObject>();
    // Each slot and the wrap settings are copied into a new object registered under its own
    // handle.
    for (int i = 0; i < kColorAdjustTypes; ++i) copy->adjust[i] = a->adjust[i];
    copy->wrapMode = a->wrapMode;
    copy->wrapColor = a->wrapColor;
    copy->clamp = a->clamp;
    *clone = Register(Kind::kAttributes, copy);
    return Status::kOk;
}

Status GdipDisposeImageAttributes(Handle attributes) {
    return Unregister(attributes, Kind::kAttributes) ? Status::kOk : Status::kInvalidParameter;
}

Status GdipSetImageAttributesToIdentity(Handle attributes, std::int32_t type) {
    return Change(attributes, type, [](ColorAdjust& a) {
        a.matrixEnabled = true;
        a.matrix = {};
        // Enables an identity matrix with flags 0, so every pixel, grey ones included, passes
        // through it and only rounding and clamping can change it.
        for (int i = 0; i < 5; ++i) a.matrix.m[i][i] = 1;
        a.matrixFlags = 0;
    });
}

Status GdipResetImageAttributes(Handle attributes, std::int32_t type) {
    return Change(attributes, type, [](ColorAdjust& a) { a = ColorAdjust{}; });
}

Status GdipSetImageAttributesColorMatrix(Handle attributes, std::int32_t type, bool enable,
                                         const ColorMatrix* matrix, const ColorMatrix* grayMatrix,
                                         std::int32_t flags) {
    // Checked before the handle is looked up, so a bad matrix answers kInvalidParameter even for a
    // valid handle; disabling needs no matrix at all.
    if (enable && (!matrix || flags < 0 || flags > 2 || (flags == 2 && !grayMatrix)))
        return Status::kInvalidParameter;
    return Change(attributes, type, [&](ColorAdjust& a) {
        a.matrixEnabled = enable;
        if (!enable) return;
        a.matrix = *matrix;
        // Without a grey matrix this slot gets zeros; it is read only under flag 2, which requires
        // one.
        a.grayMatrix = grayMatrix ? *grayMatrix : ColorMatrix{};
        a.matrixFlags = flags;
    });
}

Status GdipSetImageAttributesThreshold(Handle attributes, std::int32_t type, bool enable, float threshold) {
    return Change(attributes, type, [&](ColorAdjust& a) {
        a.threshold = enable ? std::optional<float>(threshold) : std::nullopt;
    });
}

Status GdipSetImageAttributesGamma(Handle attributes, std::int32_t type, bool enable, float gamma) {
    // !(gamma > 0) also turns away NaN, which fails every comparison.
    if (enable && !(gamma > 0)) return Status::kInvalidParameter;
    return Change(attributes, type,
                  [&](ColorAdjust& a) { a.gamma = enable ? std::optional<float>(gamma) : std::nullopt; });
}

Status GdipSetImageAttributesNoOp(Handle attributes, std::int32_t type, bool enable) {
    return Change(attributes, type, [&](ColorAdjust& a) { a.noOp = enable; });
}

Status GdipSetImageAttributesColorKeys(Handle attributes, std::int32_t type, bool enable, Argb low,
                                       Argb high) {
    return Change(attributes, type, [&](ColorAdjust& a) {
        a.colorKeys = enable ? std::optional<std::pair<Argb, Argb>>({low, high}) : std::nullopt;
    });
}

Status GdipSetImageAttributesOutputChannel(Handle attributes, std::int32_t type, bool enable,
                                           std::int32_t flags) {
    return Change(attributes, type, [&](ColorAdjust& a) {
        a.outputChannel = enable ? std::optional<std::int32_t>(flags) : std::nullopt;
    });
}

Status GdipSetImageAttributesOutputChannelColorProfile(Handle attributes, std::int32_t type, bool enable,
                                                       const std::u16string& profile) {
    return Change(attributes, type, [&](ColorAdjust& a) {
        a.outputProfile = enable ? std::optional<std::u16string>(profile) : std::nullopt;
    });
}

Status GdipSetImageAttributesRemapTable(Handle attributes, std::int32_t type, bool enable,
                                        std::uint32_t count, const ColorMap* map) {
    // Enabling needs a non-empty table; every accepted call clears the old table first.
    if (enable && (count == 0 || !map)) return Status::kInvalidParameter;
    return Change(attributes, type, [&](ColorAdjust& a) {
        a.remap.clear();
        if (enable) a.remap.assign(map, map + count);
    });
}

Status GdipSetImageAttributesWrapMode(Handle attributes, std::int32_t wrap, Argb color, bool clamp) {
    auto a = Find<AttributesObject>(attributes);
    // Wrap settings are shared by all types, so this setter skips Change and its type check.
    if (!a || wrap < 0 || wrap > 4) return Status::kInvalidParameter;
    a->wrapMode = wrap;
    a->wrapColor = color;
    a->clamp = clamp;
    return Status::kOk;
}

Status GdipGetImageAttributesAdjustedPalette(Handle attributes, ColorPalette* palette, std::int32_t type) {
    auto a = Attributes(attributes, type);
    // entries must hold at least count colors; only the first count are adjusted in place.
    if (!a || !palette || palette->count == 0 || palette->entries.size() < palette->count)
        return Status::kInvalidParameter;
    const ColorAdjust& adjust = Effective(*a, type);
    for (std::uint32_t i = 0; i < palette->count; ++i)
        palette->entries[i] = Adjust(adjust, palette->entries[i]);
    return Status::kOk;
}

}  // namespace orvane::gdiplus
