#include "ui/core/Compositor.h"

#include <algorithm>

#include "platform/gfx/Blend.h"
#include "ui/core/UiControl.h"
#include "ui/core/UiWindow.h"

namespace orvane {

void ComposeControls(UiWindow& window, const gfx::Rect& clip, int offsetX, int offsetY, UiControl* first,
                     UiControl* last) {
    gfx::Surface& target = window.Record().backBuffer;
    const gfx::Region* border = window.Fields().borderRegion ? &*window.Fields().borderRegion : nullptr;
    for (UiControl* c = first; c; c = c == last ? nullptr : c->f_.nextSibling) {
        const UiControlRecord& f = c->f_;
        if (f.state & kStateHidden) continue;
        const gfx::Rect r{f.left, f.top, f.width, f.height};
        const gfx::Rect s = clip.Intersected(r);
        if (s.IsEmpty()) continue;
        unsigned alpha = static_cast<unsigned>(std::clamp(f.alpha, 0, 255));
        if ((f.state & kStateDisabled) && f.ownDisabledLook != 1) alpha = alpha / 2;
        gfx::AlphaBlendPixels(target, s.Translated(offsetX, offsetY), f.canvas,
                              {s.x - r.x, s.y - r.y, s.width, s.height}, alpha, true, border);
        if (f.firstChild)
            ComposeControls(window, s.Translated(-r.x, -r.y), offsetX + r.x, offsetY + r.y, f.firstChild,
                            last);
    }
}

}  // namespace orvane
