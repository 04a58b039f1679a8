// A toolkit window for the kinds' tests whose procedure records the access keys it is told.
#pragma once

#include <vector>

#include "ui/core/ControlTestSupport.h"
#include "ui/core/UiMessages.h"

namespace orvane::testing {

// A UiWindow whose procedure records each UIM_MNEMONIC it receives in `told` and answers 1 without
// passing it on; all other messages go to UiWindow's procedure.
class MnemonicWindow : public UiWindow {
  public:
    struct Told {
        ControlHandle control;
        char32_t key;
    };
    std::vector<Told> told;

    std::intptr_t WindowProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override {
        if (message == UIM_MNEMONIC) {
            // wParam carries the control's handle and lParam the access key's character.
            told.push_back({ControlHandle::FromParam(static_cast<std::intptr_t>(wParam)),
                            static_cast<char32_t>(lParam)});
            return 1;
        }
        return UiWindow::WindowProc(message, wParam, lParam);
    }
};

// Each test's host: starts the headless toolkit, then makes a window at 10,10 of the given size,
// 400 by 300 by default, bound to `window`.
struct KindsHost {
    winsys::WindowId hwnd;
    MnemonicWindow window;

    explicit KindsHost(int width = 400, int height = 300) {
        StartHeadlessToolkit();
        hwnd = CreateDirectUiWindow({.x = 10, .y = 10, .width = width, .height = height});
        window.BindToWindow(hwnd);
    }
    ~KindsHost() {
        // Destroys the window only if it still exists, so a test may destroy it first.
        if (winsys::IsWindow(hwnd)) winsys::DestroyWindow(hwnd);
    }
};

// The box of the pixels whose alpha is above `threshold`; empty when there are none.
inline gfx::Rect InkBox(const gfx::Surface& s, unsigned threshold = 0) {
    // Left and top start past the far edges and right and bottom at -1, so the first inked pixel
    // sets all four; ink at 3,2 and 5,4 gives the rect 3,2 sized 3 by 3.
    int left = s.width(), top = s.height(), right = -1, bottom = -1;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (gfx::AlphaOf(s.Pixel(x, y)) > threshold) {
                left = std::min(left, x), top = std::min(top, y);
                right = std::max(right, x), bottom = std::max(bottom, y);
            }
    return right < 0 ? gfx::Rect{} : gfx::Rect{left, top, right - left + 1, bottom - top + 1};
}

// Highest alpha over all pixels; 0 for a surface with no pixels.
inline unsigned MaxAlpha(const gfx::Surface& s) {
    unsigned most = 0;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) most = std::max(most, gfx::AlphaOf(s.Pixel(x, y)));
    return most;
}

}  // namespace orvane::testing
