/*
 * Serves the runtime's themes to painting as SkinSource objects, one per theme handle, made on
 * first ask and kept in a locked map until ForgetRuntimeSkin drops them. Text and rectangles are
 * looked up in the runtime on each call. Each image index gets one surface, filled lazily:
 * ImageRows keeps a flag per row and a count of rows still unmade, and MakeRows converts only the
 * unmade runs a draw asks for.
 */
#include "ui/core/RuntimeSkin.h"

#include <algorithm>
#include <limits>

#include "platform/gdiplus/Image.h"
#include "ui/core/RuntimeBridge.h"

namespace orvane {

namespace {

// The surface's rows are written as they are first read (see MakeRows), so its memory is not
// cleared first: a start that draws a few parts touches only their rows.
std::unique_ptr<gfx::Surface> SurfaceFor(gdiplus::Handle bitmap) {
    std::uint32_t width = 0, height = 0;
    if (gdiplus::GdipGetImageWidth(bitmap, &width) != gdiplus::Status::kOk ||
        gdiplus::GdipGetImageHeight(bitmap, &height) != gdiplus::Status::kOk)
        return nullptr;
    auto surface = gfx::Surface::Create(int(width), int(height), gfx::SurfaceMemory::kUncleared);
    if (!surface || surface->empty()) return nullptr;
    return std::make_unique<gfx::Surface>(std::move(*surface));
}

// One table for the process: the mutex guards only the map, and each skin guards its own images
// with its own mutex.
struct Skins {
    std::mutex mutex;
    std::map<OrvWord, std::unique_ptr<RuntimeSkin>> themes;
};

Skins& RuntimeSkins() {
    static Skins skins;
    return skins;
}

// The first ask for a handle makes its skin, and later asks return the same object; SkinFor never
// passes 0 here.
const SkinSource* RuntimeSkinFor(std::intptr_t theme) {
    Skins& skins = RuntimeSkins();
    std::lock_guard lock(skins.mutex);
    auto& skin = skins.themes[OrvWord(theme)];
    if (!skin) skin = std::make_unique<RuntimeSkin>(OrvWord(theme));
    return skin.get();
}

}  // namespace

std::string RuntimeSkin::Text(std::string_view part, std::string_view attribute) const {
    return SkinText(theme_, part, attribute);
}

std::optional<gfx::Rect> RuntimeSkin::Rect(std::string_view part, std::string_view attribute) const {
    return SkinRect(theme_, part, attribute);
}

std::optional<SkinArea> RuntimeSkin::RectF(std::string_view part, std::string_view attribute) const {
    const auto found = SkinRectF(theme_, part, attribute);
    if (!found) return std::nullopt;
    return SkinArea{found->rect, std::int32_t(found->imageIndex)};
}

const gfx::Surface* RuntimeSkin::Image(std::int32_t index) const {
    // Asking for every row makes the whole image at once; MakeRows clamps the bottom to the
    // surface height.
    return ImageRows(index, 0, std::numeric_limits<int>::max());
}

const gfx::Surface* RuntimeSkin::ImageRows(std::int32_t index, int top, int bottom) const {
    const gdiplus::Handle bitmap = SkinImageByIndex(theme_, OrvWord(index));
    std::lock_guard lock(mutex_);
    // A handle the runtime no longer has drops the kept surface, so a later bitmap starts afresh.
    if (!bitmap) {
        images_.erase(index);
        return nullptr;
    }
    AtlasView& view = images_[index];
    // A theme makes its image once and never changes it; another handle means the image was made
    // anew.
    if (view.bitmap != bitmap || !view.surface) {
        view.surface = SurfaceFor(bitmap);
        view.bitmap = bitmap;
        // An unreadable bitmap leaves an entry with no surface and zero rows, so the next call
        // tries again.
        const int height = view.surface ? view.surface->height() : 0;
        view.made.assign(std::size_t(height), false);
        view.rowsLeft = height;
    }
    // A failed read returns null without marking its rows, so they are retried on the next ask.
    if (view.surface && view.rowsLeft > 0 && !MakeRows(view, top, bottom)) return nullptr;
    return view.surface.get();
}

// Walks runs of unmade rows in [top, bottom). For example, with rows 0-3 made and a call for
// 2..10, rows 2 and 3 are skipped, rows 4-9 are read in one lock, and rowsLeft drops by 6.
bool RuntimeSkin::MakeRows(AtlasView& view, int top, int bottom) {
    gfx::Surface& surface = *view.surface;
    top = std::max(top, 0);
    bottom = std::min(bottom, surface.height());
    bool wrote = false;
    for (int y = top; y < bottom;) {
        if (view.made[std::size_t(y)]) {
            ++y;
            continue;
        }
        int end = y + 1;
        while (end < bottom && !view.made[std::size_t(end)]) ++end;
        // GDI+ premultiplies the straight pixels on the way into the surface's own rows.
        const gdiplus::Rect area{0, y, surface.width(), end - y};
        gdiplus::BitmapData data;
        data.stride = surface.stride();
        data.scan0 = surface.Row(y);
        // With a user buffer, GDI+ writes the converted rows straight into the surface's memory
        // through scan0 and stride, so nothing is copied afterwards.
        const std::uint32_t mode = gdiplus::kImageLockModeRead | gdiplus::kImageLockModeUserInputBuf;
        if (gdiplus::GdipBitmapLockBits(view.bitmap, &area, mode, gdiplus::kPixelFormat32bppPArgb, &data) !=
            gdiplus::Status::kOk)
            return false;
        gdiplus::GdipBitmapUnlockBits(view.bitmap, &data);
        std::fill(view.made.begin() + y, view.made.begin() + end, true);
        view.rowsLeft -= end - y;
        wrote = true;
        y = end;
    }
    // The memory was written behind the drawing layer's back, so the surface is told it changed.
    if (wrote) surface.MarkDirty();
    return true;
}

void UseRuntimeSkins() {
    SetSkinProvider(&RuntimeSkinFor);
}

void ForgetRuntimeSkin(OrvWord theme) {
    Skins& skins = RuntimeSkins();
    std::lock_guard lock(skins.mutex);
    skins.themes.erase(theme);
}

}  // namespace orvane
