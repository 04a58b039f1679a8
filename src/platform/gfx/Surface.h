// A premultiplied ARGB32 pixel surface (Cairo's CAIRO_FORMAT_ARGB32), the one pixel store that
// canvases, back buffers and window presentation share.
//
// Rows are top-down, `stride()` bytes apart; each pixel is a native 32-bit word 0xAARRGGBB with
// the colour already multiplied by alpha. A window system presents it as is (an X11 ARGB visual
// expects premultiplied pixels).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"

typedef struct _cairo_surface cairo_surface_t;

namespace orvane::gfx {

// Largest side and pixel count a surface or a decoded picture may have.
inline constexpr int kMaxSurfaceSide = 32767;
inline constexpr std::int64_t kMaxSurfacePixels = std::int64_t(1) << 26;  // 256 MiB of pixels

bool IsAllowedSurfaceSize(std::int64_t width, std::int64_t height);

// Where a surface's pixels live. Huge pages suit buffers of about a window's size that are
// written whole at once (a back buffer): the kernel backs them with a few 2 MiB pages instead of
// faulting in hundreds of small ones, at the cost of up to 2 MiB more of memory each. Buffers
// under 1 MiB keep ordinary memory. Uncleared memory is for a surface whose every pixel the
// caller writes at once: its pixels start as whatever the memory held.
enum class SurfaceMemory { kDefault, kHugePages, kUncleared };

class Surface {
  public:
    Surface();  // 0 x 0
    ~Surface();
    Surface(Surface&& other) noexcept;
    Surface& operator=(Surface&& other) noexcept;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // A transparent (all-zero) surface, except in uncleared memory; nullopt for negative sizes or
    // sizes beyond the caps.
    static std::optional<Surface> Create(int width, int height,
                                         SurfaceMemory memory = SurfaceMemory::kDefault);

    // A surface holding a copy of `width` x `height` premultiplied pixels packed row after row
    // (`pixels` has at least width * height); nullopt as Create.
    static std::optional<Surface> FromPixels(std::span<const Argb> pixels, int width, int height);

    // A surface over pixels it does not own (`stride` bytes apart, a multiple of 4, rows at least
    // width * 4); `owner` is kept alive until the last Cairo reference to the surface goes. The
    // pixels are taken as they are. nullopt for sizes beyond the caps or an unusable stride.
    static std::optional<Surface> Wrap(std::uint8_t* pixels, int width, int height, int stride,
                                       std::shared_ptr<void> owner);

    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {width_, height_}; }
    Rect bounds() const { return {0, 0, width_, height_}; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    int stride() const { return stride_; }  // bytes

    Argb* Row(int y) { return reinterpret_cast<Argb*>(data_ + std::size_t(y) * stride_); }
    const Argb* Row(int y) const { return reinterpret_cast<const Argb*>(data_ + std::size_t(y) * stride_); }
    std::uint8_t* data() { return data_; }
    const std::uint8_t* data() const { return data_; }
    // Premultiplied pixel; 0 outside the surface.
    Argb Pixel(int x, int y) const;
    void SetPixel(int x, int y, Argb premultiplied);
    void Fill(Argb premultiplied);

    Surface Clone() const;

    // The Cairo surface over these pixels. Call Flush before touching pixels directly after
    // Cairo drew, and MarkDirty after writing them directly before handing the surface to Cairo
    // yourself (the Painter and the blend routines do both).
    cairo_surface_t* cairo() const { return surface_; }
    void Flush() const;
    void MarkDirty();

  private:
    void Reset();

    cairo_surface_t* surface_ = nullptr;
    std::uint8_t* data_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int stride_ = 0;
};

}  // namespace orvane::gfx
