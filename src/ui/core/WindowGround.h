// A window's painted background without its controls. Most windows paint theirs in one plain
// colour over the whole window: such a ground is kept as that colour, and a window-sized buffer is
// made only for a ground that is not plain or when something asks for its pixels.
#pragma once

#include <optional>

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Region.h"
#include "platform/gfx/Surface.h"

namespace orvane {

class WindowGround {
  public:
    WindowGround() = default;  // 0 x 0

    // A clear ground of this size.
    explicit WindowGround(gfx::Size size);

    gfx::Size size() const { return size_; }
    gfx::Rect bounds() const { return {0, 0, size_.width, size_.height}; }
    bool empty() const { return size_.width == 0 || size_.height == 0; }

    // The colour of every pixel of a plain ground; nullopt when it holds pixels.
    std::optional<gfx::Argb> Plain() const;

    // Every pixel becomes `premultiplied`.
    void Fill(gfx::Argb premultiplied);
    // The ground takes the pixels of `source` and its size.
    void CopyFrom(const gfx::Surface& source);

    // The pixels, made from the colour on the first ask; the ground holds pixels from then on.
    gfx::Surface& Pixels();
    // The pixels of a ground that holds them; nullptr for a plain one.
    const gfx::Surface* HeldPixels() const { return plain_ ? nullptr : &pixels_; }
    // A copy of the pixels; nullopt when none can be made.
    std::optional<gfx::Surface> Copy() const;

    // Draws the ground at (0, 0) of `target`, only inside `clip` when given.
    void DrawTo(gfx::Surface& target, const gfx::Region* clip = nullptr) const;

  private:
    gfx::Size size_;
    std::optional<gfx::Argb> plain_{0};  // nullopt: the ground is `pixels_`
    gfx::Surface pixels_;
};

}  // namespace orvane
