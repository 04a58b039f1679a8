// Drawing theme parts: state names, nine-grids, fill types and faded edges.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Region.h"
#include "platform/gfx/Surface.h"
#include "ui/core/SkinSource.h"

namespace orvane {

// "highlight" (hover), else "down" (pressed), else "focus", else "normal".
std::string_view StateName(std::uint32_t state);

// The source area of `part` + "_" + `state` drawn into `dest`: nine-grid when the part has the
// grid attribute, else by fill type (the part's "filltype" when -1). False when the part lacks
// the state.
bool DrawSkinPart(const SkinSource* theme, std::string_view part, gfx::Surface& target,
                  const gfx::RectF& dest, std::string_view state, std::string_view grid = "gird",
                  int fill = -1, unsigned alpha = 255);
bool DrawSkinPartState(const SkinSource* theme, std::string_view part, gfx::Surface& target,
                       const gfx::RectF& dest, std::uint32_t state, std::string_view grid = "gird",
                       int fill = -1, unsigned alpha = 255);

// Edge-fade bits.
inline constexpr int kFadeLeft = 1;
inline constexpr int kFadeTop = 2;
inline constexpr int kFadeRight = 4;
inline constexpr int kFadeBottom = 8;

// Fill types: 0 natural size at the origin, 1 stretched, 2 natural size centred, 3 nine-grid.
// A clip keeps every pixel outside it untouched.
void DrawImageFill(gfx::Surface& target, const gfx::Surface* image, const gfx::RectF& dest,
                   std::optional<gfx::RectF> source, int fill, const gfx::RectF& grid, unsigned alpha = 255,
                   int edges = 0, float factor = 0.25f, const gfx::Region* clip = nullptr);

// The nine (source, destination) cells of a nine-grid, in cell order. Nothing is clamped: a
// destination smaller than the corners gives negative sizes.
using NineGrid = std::array<std::pair<gfx::RectF, gfx::RectF>, 9>;
NineGrid ComputeNineGrid(gfx::Size image, const gfx::RectF& dest, const gfx::RectF& grid);
void DrawNineGrid(gfx::Surface& target, const gfx::Surface* image, const gfx::RectF& dest,
                  const gfx::RectF& grid, unsigned alpha = 255, const gfx::Region* clip = nullptr);
// Natural size at the destination's origin, or centred in it; never scaled or clipped to it.
void DrawImageAt(gfx::Surface& target, const gfx::Surface* image, std::optional<gfx::RectF> dest,
                 unsigned alpha = 255, bool centred = false);
// Fades the chosen edges of a picture to transparent over bands of factor x its smaller side.
void FadeImageEdges(gfx::Surface& image, bool left, bool top, bool right, bool bottom, float factor = 0.25f);

}  // namespace orvane
