/*
 * Keeps a window's background in one of two forms: a single premultiplied colour, or a pixel
 * surface. Fill switches to the colour and drops the surface, CopyFrom takes a surface and drops
 * the colour, and Pixels turns the colour into a surface on the first ask. Copy and DrawTo read
 * whichever form is held, so a plain ground is drawn as a region fill.
 */
#include "ui/core/WindowGround.h"

#include "platform/gfx/Blend.h"

namespace orvane {

namespace {

// A ground is written whole at once, as a back buffer is.
std::optional<gfx::Surface> MakePixels(gfx::Size size) {
    return gfx::Surface::Create(size.width, size.height, gfx::SurfaceMemory::kHugePages);
}

}  // namespace

WindowGround::WindowGround(gfx::Size size) : size_(size) {}

std::optional<gfx::Argb> WindowGround::Plain() const {
    return plain_;
}

void WindowGround::Fill(gfx::Argb premultiplied) {
    plain_ = premultiplied;
    // Releases the buffer, and size_ keeps its old value, so a plain ground still knows its size.
    pixels_ = gfx::Surface{};
}

void WindowGround::CopyFrom(const gfx::Surface& source) {
    // A buffer of the same size is reused; if a new one cannot be made, the ground keeps its
    // previous form and contents untouched.
    if (pixels_.size() != source.size()) {
        auto made = MakePixels(source.size());
        if (!made) return;
        pixels_ = std::move(*made);
    }
    gfx::CopyPixels(pixels_, {0, 0}, source, source.bounds());
    size_ = source.size();
    plain_.reset();
}

gfx::Surface& WindowGround::Pixels() {
    if (plain_) {
        // If the surface cannot be made, the ground stays plain and the returned pixels_ is
        // whatever it held, which is empty after Fill or construction.
        if (auto made = MakePixels(size_)) {
            // A new surface is clear already.
            if (*plain_ != 0) made->Fill(*plain_);
            pixels_ = std::move(*made);
            plain_.reset();
        }
    }
    return pixels_;
}

std::optional<gfx::Surface> WindowGround::Copy() const {
    if (!plain_) {
        if (pixels_.empty()) return std::nullopt;
        pixels_.Flush();
        return pixels_.Clone();
    }
    if (empty()) return std::nullopt;
    auto copy = gfx::Surface::Create(size_.width, size_.height);
    if (copy && *plain_ != 0) copy->Fill(*plain_);
    return copy;
}

void WindowGround::DrawTo(gfx::Surface& target, const gfx::Region* clip) const {
    if (!plain_) {
        gfx::CopyPixels(target, {0, 0}, pixels_, pixels_.bounds(), clip);
        return;
    }
    // The fill stays inside the ground's own bounds, like the pixel copy above, so a larger target
    // is untouched beyond them.
    gfx::Region area(bounds());
    if (clip) area.Intersect(*clip);
    gfx::FillPixels(target, *plain_, &area);
}

}  // namespace orvane
