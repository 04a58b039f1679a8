// Generated skins whose every face has a colour code of its own, so a test can name the exact
// pixel a rendered picture must show: pixel (u, v) of face f is opaque with red 40 + 6f, green
// 20 + 28u and blue 20 + 18v (never black). Layers (hat, leg layers) are transparent except one
// row; a few pixels are pure black to test that black survives rendering.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/ImageCodec.h"

namespace orvane::testing {

struct SkinFace {
    int x, y, width, height;
    int opaqueRow = -1;  // layers: the one opaque row (-1: all rows opaque)
};

enum FaceId {
    kFaceHeadFront,
    kFaceHeadBack,
    kFaceHatFront,
    kFaceHatBack,
    kFaceBodyFront,
    kFaceBodyBack,
    kFaceRightArmFront,
    kFaceRightArmBack,
    kFaceRightLegFront,
    kFaceRightLegBack,
    kFaceLeftArmFront,  // faces from here on exist only in skins 64 high
    kFaceLeftArmBack,
    kFaceLeftLegFront,
    kFaceLeftLegBack,
    kFaceRightLegLayerFront,
    kFaceRightLegLayerBack,
    kFaceLeftLegLayerFront,
    kFaceLeftLegLayerBack,
    kFaceCount,
};

inline const SkinFace kSkinFaces[kFaceCount] = {
    {8, 8, 8, 8},       {24, 8, 8, 8},     {40, 8, 8, 8, 0},   {56, 8, 8, 8, 0}, {20, 20, 8, 12},
    {32, 20, 8, 12},    {44, 20, 4, 12},   {52, 20, 4, 12},    {4, 20, 4, 12},   {12, 20, 4, 12},
    {36, 52, 4, 12},    {44, 52, 4, 12},   {20, 52, 4, 12},    {28, 52, 4, 12},  {4, 36, 4, 12, 1},
    {12, 36, 4, 12, 1}, {4, 52, 4, 12, 1}, {12, 52, 4, 12, 1},
};

// Pure black pixels: face-local (u, v) of these faces.
struct BlackPixel {
    FaceId face;
    int u, v;
};
inline const BlackPixel kBlackPixels[] = {{kFaceHeadFront, 3, 4}, {kFaceBodyFront, 2, 5}};

constexpr std::uint32_t kTransparent = 0;

inline bool IsBlackPixel(FaceId f, int u, int v) {
    for (const BlackPixel& b : kBlackPixels) {
        if (b.face == f && b.u == u && b.v == v) return true;
    }
    return false;
}

// The skin's own colour at face-local (u, v), before any rendering.
inline std::uint32_t FaceColour(FaceId f, int u, int v) {
    const SkinFace& face = kSkinFaces[f];
    if (face.opaqueRow >= 0 && v != face.opaqueRow) return kTransparent;
    if (IsBlackPixel(f, u, v)) return 0xFF000000u;
    return gfx::MakeArgb(255, 40 + 6 * f, 20 + 28 * u, 20 + 18 * v);
}

// The same colour as it shows in a rendered picture: black is kept as (1, 1, 1).
inline std::uint32_t RenderedColour(FaceId f, int u, int v) {
    const std::uint32_t c = FaceColour(f, u, v);
    return c == 0xFF000000u ? 0xFF010101u : c;
}

// A PNG skin 64 wide and `height` (64 or 32) high with the faces that fit.
inline ByteArray MakeCodedSkin(int height) {
    gfx::ArgbImage skin = *gfx::ArgbImage::Create(64, height);
    for (int f = 0; f < kFaceCount; ++f) {
        const SkinFace& face = kSkinFaces[f];
        if (face.y + face.height > height) continue;
        for (int v = 0; v < face.height; ++v) {
            for (int u = 0; u < face.width; ++u)
                skin.At(face.x + u, face.y + v) = FaceColour(FaceId(f), u, v);
        }
    }
    return gfx::EncodeImage(skin, gfx::ImageFormat::kPng);
}

// The source index a nearest-neighbour stretch of `from` pixels onto `to` reads for index i.
constexpr int NearestSource(int i, int from, int to) {
    return (2 * i + 1) * from / (2 * to);
}

}  // namespace orvane::testing
