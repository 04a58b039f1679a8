// The window's background under a composition, drawn only where no control's blend lays it down
// on its way: the first control over a pixel is blended over the background's pixel and writes
// the result, instead of the background being copied there first and blended over afterwards.
// What no blend covered is copied at the end. Anything else that draws into the back buffer
// settles the background under it first.
#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Region.h"
#include "platform/gfx/Surface.h"
#include "ui/core/WindowGround.h"

namespace orvane {

class LazyBackground {
  public:
    // `area` of `target` (and only inside `clip` when given) owes `background`.
    LazyBackground(gfx::Surface& target, const WindowGround& background, const gfx::Rect& area,
                   const gfx::Region* clip);
    LazyBackground(const LazyBackground&) = delete;
    LazyBackground& operator=(const LazyBackground&) = delete;

    // The canvas area `from` blended over `at` of the target with the constant alpha (`at` and
    // `from` of one size, `from` inside the canvas).
    void BlendOver(const gfx::Rect& at, const gfx::Surface& canvas, gfx::Point from, unsigned alpha);
    // Draws what is owed inside `area`.
    void Settle(const gfx::Rect& area);
    void SettleAll();

  private:
    gfx::Surface& target_;
    const WindowGround& background_;
    const gfx::Region* clip_;
    gfx::Region owed_;
};

}  // namespace orvane
