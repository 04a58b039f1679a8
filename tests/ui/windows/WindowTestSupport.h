// Toolkit windows on the display-less window system with two stand-in themes: one with the
// default theme's values (no shadow margins) and a test pack with the 15/9/-17/-23 margins.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/winsys/Input.h"
#include "platform/winsys/Loop.h"
#include "platform/winsys/Queue.h"
#include "platform/winsys/Window.h"
#include "ui/core/ControlTestSupport.h"
#include "ui/core/SkinSource.h"
#include "ui/core/UiToolkitInit.h"
#include "ui/core/UiWindow.h"

namespace orvane::testing {

inline constexpr std::intptr_t kDefaultTheme = 1;
inline constexpr std::intptr_t kMarginTheme = 2;

// Rectangles are the theme's four numbers in order; texts as the theme writes them.
class StandInSkin : public SkinSource {
  public:
    // Both maps are keyed "part_attribute", the same join that Text and Rect build from their two
    // arguments.
    std::map<std::string, std::string> texts;
    std::map<std::string, gfx::Rect> rects;
    // The atlas is served as image 0; every other index has no image.
    gfx::Surface atlas = *gfx::Surface::Create(400, 170);

    // With margins false the host margin is all zeros; every other entry is the same in both
    // skins.
    explicit StandInSkin(bool margins) {
        // The shadow cells: a translucent grey everywhere in the atlas.
        atlas.Fill(gfx::MakeArgb(0x40, 0x10, 0x10, 0x10));
        const std::string host = "SysShadow.HostWnd_";
        rects[host + "margin"] = margins ? gfx::Rect{15, 9, -17, -23} : gfx::Rect{0, 0, 0, 0};
        rects[host + "gird"] = {16, 10, 40, 40};
        rects[host + "rect"] = {105, 0, 72, 72};
        texts[host + "rectround"] = "0";
        texts[host + "crborder"] = "";
        texts[host + "cycaption"] = "30";
        texts["SysButton_offsetright"] = "0";
        texts["SysButton_top"] = "0";
        // Close is 33 by 26 and every other system button is 28 by 26, which are the widths the
        // runtime test expects of Close and Min.
        rects["SysButton.Close_size"] = {0, 0, 33, 26};
        for (const char* part : {"Max", "Restore", "Min", "Menu", "Skn", "Report", "Setting"})
            rects[std::string("SysButton.") + part + "_size"] = {0, 0, 28, 26};
    }
    std::string Text(std::string_view part, std::string_view attribute) const override {
        auto it = texts.find(std::string(part) + "_" + std::string(attribute));
        // A missing key reads as an empty string rather than as absent.
        return it == texts.end() ? "" : it->second;
    }
    std::optional<gfx::Rect> Rect(std::string_view part, std::string_view attribute) const override {
        auto it = rects.find(std::string(part) + "_" + std::string(attribute));
        if (it == rects.end()) return std::nullopt;
        return it->second;
    }
    std::optional<SkinArea> RectF(std::string_view part, std::string_view attribute) const override {
        auto r = Rect(part, attribute);
        if (!r) return std::nullopt;
        // The integer rectangle is converted and paired with 0; a missing rectangle stays absent.
        return SkinArea{gfx::RectF::From(*r), 0};
    }
    const gfx::Surface* Image(std::int32_t index) const override { return index == 0 ? &atlas : nullptr; }
};

inline void StartWindowTests() {
    StartHeadlessToolkit();
    // Both skins are static, so they are built once on the first call and the provider's pointers
    // to them stay valid for the rest of the process.
    static StandInSkin plain(false), margins(true);
    // kDefaultTheme is the handle the provider below maps to the plain skin.
    UiToolkitDefaults().defaultThemeHandle = kDefaultTheme;
    SetSkinProvider([](std::intptr_t theme) -> const SkinSource* {
        return theme == kDefaultTheme ? &plain : theme == kMarginTheme ? &margins : nullptr;
    });
}

// A toolkit window of the given size attached with `args`.
struct AttachedWindow {
    winsys::WindowId hwnd;
    UiWindow window;

    // The defaults are 400 by 300 at 10, 20, with both minimize and maximize boxes, unlike the
    // runtime test's main window.
    explicit AttachedWindow(const AttachArgs& args = {}, int width = 400, int height = 300,
                            std::uint32_t style = winsys::WS_POPUP | winsys::WS_SYSMENU |
                                                  winsys::WS_MINIMIZEBOX | winsys::WS_MAXIMIZEBOX) {
        // This runs before the window is created and attached, so the provider and the default
        // theme handle are already set when Attach runs.
        StartWindowTests();
        hwnd = CreateDirectUiWindow({.x = 10, .y = 20, .width = width, .height = height, .style = style});
        window.Attach(hwnd, args);
    }
    ~AttachedWindow() {
        // The check skips the destroy when a test has already destroyed the window.
        if (winsys::IsWindow(hwnd)) winsys::DestroyWindow(hwnd);
    }
    std::intptr_t Send(std::uint32_t message, int x, int y, std::uintptr_t wParam = 0) {
        // x and y are packed by PackWords into the last parameter; wParam defaults to 0.
        return winsys::SendMessage(hwnd, message, wParam, PackWords(x, y));
    }
};

// Every message of interest the controls' classes saw, as "name:what", in order.
struct MessageLog {
    std::vector<std::string> lines;

    void Watch(RecordingControl& control, std::string name) {
        // Watch replaces whatever handler the control had. The lambda holds this, so the log must
        // outlive the messages the control receives, and it keeps its own copy of name.
        control.handler = [this, name](const ControlMessage& m) -> std::intptr_t {
            const char* what = Name(m.id);
            // Messages that Name does not know return nullptr and are left out of the log; the
            // handler returns 0 for every message.
            if (what) lines.push_back(name + ":" + what);
            return 0;
        };
    }
    static const char* Name(std::uint32_t id) {
        switch (id) {
            case winsys::WM_LBUTTONDOWN:
                return "down";
            case winsys::WM_LBUTTONUP:
                return "up";
            case winsys::WM_LBUTTONDBLCLK:
                return "dblclk";
            case UIM_CLICK:
                return "click";
            case UIM_MOUSE_ENTER:
                return "enter";
            case UIM_MOUSE_LEAVE:
                return "leave";
            case winsys::WM_MOUSEMOVE:
                return "move";
            case winsys::WM_SETFOCUS:
                return "focus";
            default:
                return nullptr;
        }
    }
};

}  // namespace orvane::testing
