#include "ui/core/RuntimeSkin.h"

#include "platform/gdiplus/Image.h"
#include "ui/core/RuntimeBridge.h"

namespace orvane {

namespace {

// Straight pixels become premultiplied on the way in: GDI+ converts a locked area into the
// surface's own rows, every one of them, so the surface's memory is not cleared first.
std::unique_ptr<gfx::Surface> SurfaceOf(gdiplus::Handle bitmap) {
    std::uint32_t width = 0, height = 0;
    if (gdiplus::GdipGetImageWidth(bitmap, &width) != gdiplus::Status::kOk ||
        gdiplus::GdipGetImageHeight(bitmap, &height) != gdiplus::Status::kOk)
        return nullptr;
    auto surface = gfx::Surface::Create(int(width), int(height), gfx::SurfaceMemory::kUncleared);
    if (!surface || surface->empty()) return nullptr;
    const gdiplus::Rect area{0, 0, std::int32_t(width), std::int32_t(height)};
    gdiplus::BitmapData data;
    data.stride = surface->stride();
    data.scan0 = surface->data();
    const std::uint32_t mode = gdiplus::kImageLockModeRead | gdiplus::kImageLockModeUserInputBuf;
    if (gdiplus::GdipBitmapLockBits(bitmap, &area, mode, gdiplus::kPixelFormat32bppPArgb, &data) !=
        gdiplus::Status::kOk)
        return nullptr;
    gdiplus::GdipBitmapUnlockBits(bitmap, &data);
    surface->MarkDirty();
    return std::make_unique<gfx::Surface>(std::move(*surface));
}

struct Skins {
    std::mutex mutex;
    std::map<OrvWord, std::unique_ptr<RuntimeSkin>> themes;
};

Skins& RuntimeSkins() {
    static Skins skins;
    return skins;
}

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
    const gdiplus::Handle bitmap = SkinImageByIndex(theme_, OrvWord(index));
    std::lock_guard lock(mutex_);
    if (!bitmap) {
        images_.erase(index);
        return nullptr;
    }
    AtlasView& view = images_[index];
    // A theme makes its image once; another handle means the image was made anew.
    if (view.bitmap != bitmap || !view.surface) {
        view.surface = SurfaceOf(bitmap);
        view.bitmap = bitmap;
    }
    return view.surface.get();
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
