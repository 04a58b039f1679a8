// The runtime's themes as skins. Values are asked of the runtime by key at each lookup (it keeps
// them in a table of its own); its atlas, a GDI+ bitmap of straight pixels, becomes one
// premultiplied surface per image, row by row as draws first read them, and painting reads areas
// of it in place.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/gdiplus/Handles.h"
#include "runtime/OrvaneRuntime.h"
#include "ui/core/SkinSource.h"

namespace orvane {

class RuntimeSkin final : public SkinSource {
  public:
    explicit RuntimeSkin(OrvWord theme) : theme_(theme) {}

    std::string Text(std::string_view part, std::string_view attribute) const override;
    std::optional<gfx::Rect> Rect(std::string_view part, std::string_view attribute) const override;
    std::optional<SkinArea> RectF(std::string_view part, std::string_view attribute) const override;
    const gfx::Surface* Image(std::int32_t index) const override;
    const gfx::Surface* ImageRows(std::int32_t index, int top, int bottom) const override;

  private:
    struct AtlasView {
        gdiplus::Handle bitmap;  // the runtime's image the surface is made from
        std::unique_ptr<gfx::Surface> surface;
        std::vector<bool> made;  // by row: converted from the bitmap yet
        int rowsLeft = 0;
    };

    // False when the bitmap cannot be read.
    static bool MakeRows(AtlasView& view, int top, int bottom);

    OrvWord theme_;
    mutable std::mutex mutex_;
    mutable std::map<std::int32_t, AtlasView> images_;
};

// Makes SkinFor answer every nonzero theme handle of the runtime (InitUiToolkit calls it).
void UseRuntimeSkins();
// Drops what was kept for a theme the runtime has released.
void ForgetRuntimeSkin(OrvWord theme);

}  // namespace orvane
