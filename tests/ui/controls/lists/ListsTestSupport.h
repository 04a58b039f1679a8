// A headless toolkit window with a small theme holding the scroll bar's parts, for the
// scroll bar and list tests.
#pragma once

#include <map>
#include <string>

#include "../../core/ControlTestSupport.h"
#include "platform/gfx/Color.h"
#include "ui/core/SkinSource.h"

namespace orvane::testing {

// Arrows 10 x 10, a thumb grid margin of 4 (so the shortest thumb is 18), a track, a check box.
class ScrollSkin : public SkinSource {
  public:
    std::map<std::string, gfx::RectF> rects;
    gfx::Surface atlas = *gfx::Surface::Create(64, 64);

    ScrollSkin() {
        atlas.Fill(0xFF404040);
        for (const char* prefix : {"h_", "v_"}) {
            const std::string p = prefix;
            for (const char* state : {"normal", "highlight", "down"}) {
                for (const char* arrow : {"left_", "right_", "up_", "down_"})
                    rects[p + arrow + state] = {0, 0, 10, 10};
                rects[p + state] = {10, 0, 20, 10};
            }
            rects[p + "gird"] = {4, 4, 4, 4};
            rects[p + "bg"] = {30, 0, 10, 10};
            rects[p + "bg_gird"] = {2, 2, 2, 2};
        }
        checkRects["CheckButton_size"] = {0, 0, 17, 17};
    }
    std::map<std::string, gfx::Rect> checkRects;
    std::string Text(std::string_view, std::string_view) const override { return ""; }
    std::optional<gfx::Rect> Rect(std::string_view part, std::string_view attribute) const override {
        auto it = checkRects.find(std::string(part) + "_" + std::string(attribute));
        if (it == checkRects.end()) return std::nullopt;
        return it->second;
    }
    std::optional<SkinArea> RectF(std::string_view part, std::string_view attribute) const override {
        if (part != "ScrollBar") return std::nullopt;
        auto it = rects.find(std::string(attribute));
        if (it == rects.end()) return std::nullopt;
        return SkinArea{it->second, 0};
    }
    const gfx::Surface* Image(std::int32_t index) const override { return index == 0 ? &atlas : nullptr; }
};

// The host window wearing the scroll skin as its theme (handle 1).
struct ThemedHost : HostWindow {
    ThemedHost() {
        static ScrollSkin skin;
        SetSkinProvider(
            [](std::intptr_t theme) -> const SkinSource* { return theme == 1 ? &skin : nullptr; });
        window.Record().themeHandle = 1;
    }
};

}  // namespace orvane::testing
