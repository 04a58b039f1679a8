/*
 * Owns one Cairo ARGB32 image surface and caches its pixel pointer, size and stride, so rows are
 * read and written without asking Cairo. Create picks where pixels live: a huge-page mapping,
 * uncleared malloc memory or Cairo's own buffer, falling back to Cairo's buffer when the others
 * fail. FromPixels and Clone build on Create, while Wrap adopts memory the caller owns. Memory
 * Cairo did not allocate is tied to the surface as Cairo user data with a release callback, so it
 * is freed when the last Cairo reference goes, not when the Surface does.
 */
#include "platform/gfx/Surface.h"

#include <cairo.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/process/HugePages.h"

namespace orvane::gfx {

namespace {

using process::HugeBlock;
using process::kHugePage;
using process::MapHugeBlock;

// Only the address of this key matters: it names the slot the huge block is attached under.
const cairo_user_data_key_t kHugeBlockKey{};

void ReleaseHugeBlock(void* data) {
    auto* block = static_cast<HugeBlock*>(data);
    // Runs when Cairo drops the surface's user data: it unmaps the block and deletes the heap copy
    // made for the surface.
    munmap(block->address, block->size);
    delete block;
}

cairo_surface_t* CreateOnHugePages(int width, int height) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    const auto block = MapHugeBlock(std::size_t(stride) * std::size_t(std::max(height, 1)));
    if (!block) return nullptr;
    cairo_surface_t* s = cairo_image_surface_create_for_data(static_cast<unsigned char*>(block->address),
                                                             CAIRO_FORMAT_ARGB32, width, height, stride);
    // A heap copy is handed to Cairo because the block returned by MapHugeBlock goes out of scope
    // with this function.
    auto* owned = new HugeBlock(*block);
    // If the surface is in error or the data cannot be attached, no callback will ever run, so the
    // mapping is released here.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(s, &kHugeBlockKey, owned, &ReleaseHugeBlock) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        ReleaseHugeBlock(owned);
        return nullptr;
    }
    return s;
}

const cairo_user_data_key_t kUnclearedKey{};

cairo_surface_t* CreateUncleared(int width, int height) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    void* pixels = std::malloc(std::size_t(stride) * std::size_t(std::max(height, 1)));
    if (!pixels) return nullptr;
    cairo_surface_t* s = cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels),
                                                             CAIRO_FORMAT_ARGB32, width, height, stride);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(s, &kUnclearedKey, pixels, &std::free) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        std::free(pixels);
        return nullptr;
    }
    return s;
}

}  // namespace

bool IsAllowedSurfaceSize(std::int64_t width, std::int64_t height) {
    // Example: 32767 x 32767 passes the side cap but holds about 1.07 billion pixels, over 2^26 =
    // 67,108,864, so it is refused; 8192 x 8192 is exactly 2^26 and allowed. The 64-bit product
    // cannot overflow.
    return width >= 0 && height >= 0 && width <= kMaxSurfaceSide && height <= kMaxSurfaceSide &&
           width * height <= kMaxSurfacePixels;
}

Surface::Surface() = default;

Surface::~Surface() {
    Reset();
}

// The members start null and zero, so Reset in the assignment frees nothing, and the swap leaves
// other as an empty 0 x 0 surface.
Surface::Surface(Surface&& other) noexcept {
    *this = std::move(other);
}

Surface& Surface::operator=(Surface&& other) noexcept {
    if (this != &other) {
        // Reset runs first, so other receives nulls and this surface's old Cairo reference is
        // dropped now rather than later by other.
        Reset();
        std::swap(surface_, other.surface_);
        std::swap(data_, other.data_);
        std::swap(width_, other.width_);
        std::swap(height_, other.height_);
        std::swap(stride_, other.stride_);
    }
    return *this;
}

void Surface::Reset() {
    // Destroying drops this object's reference; memory attached as user data is freed only when
    // Cairo's last reference goes.
    if (surface_) cairo_surface_destroy(surface_);
    surface_ = nullptr;
    data_ = nullptr;
    width_ = height_ = stride_ = 0;
}

std::optional<Surface> Surface::FromPixels(std::span<const Argb> pixels, int width, int height) {
    // Uncleared memory is enough because every pixel is copied over below.
    std::optional<Surface> surface = Create(width, height, SurfaceMemory::kUncleared);
    if (!surface) return std::nullopt;
    // The copy goes row by row because the surface's stride can exceed width * 4 while the input
    // is packed.
    for (int y = 0; y < height; ++y)
        std::memcpy(surface->Row(y), pixels.data() + std::size_t(y) * width,
                    std::size_t(width) * sizeof(Argb));
    surface->MarkDirty();
    return surface;
}

std::optional<Surface> Surface::Create(int width, int height, SurfaceMemory memory) {
    if (!IsAllowedSurfaceSize(width, height)) return std::nullopt;
    // A small buffer would still take a whole huge page once touched: it keeps ordinary memory.
    const bool huge =
        memory == SurfaceMemory::kHugePages && std::size_t(width) * std::size_t(height) * 4 >= kHugePage / 2;
    cairo_surface_t* s = nullptr;
    if (huge)
        s = CreateOnHugePages(width, height);
    else if (memory == SurfaceMemory::kUncleared && width > 0 && height > 0)
        s = CreateUncleared(width, height);
    if (!s) s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo returns an error surface, not null, when it fails, and that surface still has to be
    // destroyed.
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return std::nullopt;
    }
    Surface out;
    out.surface_ = s;
    out.data_ = cairo_image_surface_get_data(s);
    out.width_ = width;
    out.height_ = height;
    out.stride_ = cairo_image_surface_get_stride(s);
    // Cairo hands image surfaces over cleared (from calloc, so large ones cost no page until drawn;
    // fresh mappings are zero as well); uncleared memory is not.
    // Marked dirty at once: Cairo takes a new surface for clear and would skip drawing from it even
    // after its pixels are written directly.
    out.MarkDirty();
    return out;
}

std::optional<Surface> Surface::Wrap(std::uint8_t* pixels, int width, int height, int stride,
                                     std::shared_ptr<void> owner) {
    if (!pixels || width < 1 || height < 1 || !IsAllowedSurfaceSize(width, height) ||
        stride < cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width) || stride % 4 != 0)
        return std::nullopt;
    cairo_surface_t* s =
        cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, width, height, stride);
    static const cairo_user_data_key_t kOwner{};
    // The owner is copied to the heap and handed to Cairo; the lambda deletes it when the
    // surface's last reference goes, so the pixels outlive every Cairo user.
    auto* kept = new std::shared_ptr<void>(std::move(owner));
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(s, &kOwner, kept, [](void* p) {
            delete static_cast<std::shared_ptr<void>*>(p);
        }) != CAIRO_STATUS_SUCCESS) {
        // On failure nothing is attached, so the owner copy is deleted here.
        delete kept;
        cairo_surface_destroy(s);
        return std::nullopt;
    }
    Surface out;
    out.surface_ = s;
    out.data_ = pixels;
    out.width_ = width;
    out.height_ = height;
    out.stride_ = stride;
    out.MarkDirty();
    return out;
}

Argb Surface::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return Row(y)[x];
}

void Surface::SetPixel(int x, int y, Argb premultiplied) {
    // Writes outside the surface are dropped. Unlike Fill, no MarkDirty follows, so callers mark
    // the surface themselves.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Row(y)[x] = premultiplied;
}

void Surface::Fill(Argb premultiplied) {
    for (int y = 0; y < height_; ++y) {
        Argb* row = Row(y);
        for (int x = 0; x < width_; ++x) row[x] = premultiplied;
    }
    MarkDirty();
}

Surface Surface::Clone() const {
    auto copy = Create(width_, height_);
    // A failed Create gives a 0 x 0 surface rather than nullopt.
    if (!copy) return {};
    if (data_) std::memcpy(copy->data_, data_, std::size_t(stride_) * height_);
    return std::move(*copy);
}

void Surface::Flush() const {
    if (surface_) cairo_surface_flush(surface_);
}

void Surface::MarkDirty() {
    if (surface_) cairo_surface_mark_dirty(surface_);
}

}  // namespace orvane::gfx
