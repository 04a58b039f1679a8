// What painting asks of a window's theme: values by part and attribute (the key is the part,
// "_", the attribute, then "_rect" or "_rectF" for rectangles) and the theme's images.
//
// InitUiToolkit installs the provider that answers every theme handle of the runtime (the default
// theme, a window's own), so a control paints with its window's theme like this:
//
//     PaintBlock block = BeginControlPaint();
//     const SkinSource* skin = SkinFor(block.theme);  // null: no theme, draw the fallback look
//     if (!DrawSkinPartState(skin, "Button", *block.canvas, block.boundsRect, block.state))
//         ...  // the theme lacks the part or its state
//     const int textLeft = skin ? std::atoi(skin->Text("SysShadow.Menu", "left_text").c_str()) : 0;
//     EndControlPaint(block);
//
// Outside a paint the handle is GetSkin() (the host window's theme). Images are the theme's
// atlas as one premultiplied surface, made once and kept: draw areas of it through
// DrawSkinPart / DrawImageRect, which read them in place; never copy it per draw. Tests and
// tools without the runtime install a SkinSource of their own with SetSkinProvider.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Surface.h"

namespace orvane {

struct SkinArea {
    gfx::RectF rect;
    std::int32_t imageIndex = 0;
};

class SkinSource {
  public:
    virtual ~SkinSource() = default;
    // "" when absent.
    virtual std::string Text(std::string_view part, std::string_view attribute) const = 0;
    virtual std::optional<gfx::Rect> Rect(std::string_view part, std::string_view attribute) const = 0;
    virtual std::optional<SkinArea> RectF(std::string_view part, std::string_view attribute) const = 0;
    // Owned by the theme; none for an unknown index.
    virtual const gfx::Surface* Image(std::int32_t index) const = 0;
    // The same image when only its rows from `top` up to `bottom` are read: a theme may make the
    // others when they are first asked for. Outside those rows its pixels are then undefined.
    virtual const gfx::Surface* ImageRows(std::int32_t index, [[maybe_unused]] int top,
                                          [[maybe_unused]] int bottom) const {
        return Image(index);
    }
};

// The theme behind a window's theme handle; none for 0 or an unknown handle.
using SkinProvider = std::function<const SkinSource*(std::intptr_t theme)>;
void SetSkinProvider(SkinProvider provider);
const SkinSource* SkinFor(std::intptr_t theme);

}  // namespace orvane
