/*
 * Shows a tooltip in its own popup window. The constructor makes a 1x1 topmost tool window of the
 * toolkit class that never activates. Show lays out the optional bold title above the body, with
 * no wrapping, using the toolkit font. It paints both into a fresh surface sized to the wider line
 * plus padding, places the window 2 pixels below the tool's rectangle, shows it without activating
 * it and presents the pixels. Pop hides it, and the destructor destroys the window if it still
 * exists.
 */
#include "ui/core/ToolTipWindow.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/Painter.h"
#include "platform/gfx/Text.h"
#include "platform/winsys/Paint.h"
#include "platform/winsys/Window.h"
#include "ui/core/Toolkit.h"

namespace orvane {

namespace {

// Space in pixels between the border and the text on every side.
constexpr int kPadding = 4;
constexpr gfx::Argb kFace = 0xFFFFFFFF;
constexpr gfx::Argb kLine = 0xFF9A9A9A;
constexpr gfx::Argb kInk = 0xFF333333;

gfx::FontSpec TipFont(bool bold) {
    const FontHandle& base = Toolkit().toolkitFont.Get();
    // Without a toolkit font, the default font description is used.
    gfx::FontSpec font = base ? base->Description() : gfx::FontSpec{};
    font.bold = bold;
    return font;
}

}  // namespace

ToolTipWindow::ToolTipWindow(winsys::WindowId owner) {
    using namespace winsys;
    CreateWindowParams params;
    params.className = kDirectUiClassName;
    params.style = WS_POPUP;
    params.exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
    params.width = 1;
    params.height = 1;
    params.owner = owner;
    hwnd_ = CreateWindow(params);
}

ToolTipWindow::~ToolTipWindow() {
    if (winsys::IsWindow(hwnd_)) winsys::DestroyWindow(hwnd_);
}

void ToolTipWindow::Show(const gfx::Rect& toolOnScreen, std::string_view text, std::string_view title) {
    if (text.empty()) {
        Pop();
        return;
    }
    // When the window is gone, nothing changes, including the kept text.
    if (!winsys::IsWindow(hwnd_)) return;
    text_ = text;
    title_ = title;
    gfx::TextFormat format;
    format.noWrap = true;
    const gfx::TextLayout body(TipFont(false), text_, format);
    std::optional<gfx::TextLayout> head;
    if (!title_.empty()) head.emplace(TipFont(true), title_, format);
    const gfx::SizeF bodySize = body.Extents();
    const gfx::SizeF headSize = head ? head->Extents() : gfx::SizeF{};
    // For example, a body 57.3 wide under a title 60.1 wide gives ceil(60.1) + 8 = 69 pixels.
    const int width = static_cast<int>(std::ceil(std::max(bodySize.width, headSize.width))) + 2 * kPadding;
    const int height = static_cast<int>(std::ceil(bodySize.height + headSize.height)) + 2 * kPadding;

    auto surface = gfx::Surface::Create(width, height);
    if (!surface) return;
    {
        gfx::Painter painter(*surface);
        painter.FillRect({0, 0, float(width), float(height)}, gfx::Brush::Solid(kFace));
        // The border is drawn one pixel in from the right and bottom so it stays inside the
        // surface.
        painter.DrawRect({0, 0, float(width - 1), float(height - 1)}, gfx::Pen(kLine));
        if (head) painter.DrawText(*head, {float(kPadding), float(kPadding)}, kInk);
        painter.DrawText(body, {float(kPadding), float(kPadding) + headSize.height}, kInk);
    }
    winsys::SetWindowPos(hwnd_, winsys::ZPlace::Topmost, toolOnScreen.x, toolOnScreen.bottom() + 2, width,
                         height, winsys::SWP_NOACTIVATE);
    winsys::ShowWindow(hwnd_, winsys::SW_SHOWNA);
    // Pending drawing is flushed so data() holds the finished pixels. The row pitch is then given
    // in 32-bit pixels, stride / 4.
    surface->Flush();
    const winsys::PixelView view{reinterpret_cast<const std::uint32_t*>(surface->data()), width, height,
                                 surface->stride() / 4};
    winsys::PresentPixels(hwnd_, view, {0, 0, width, height});
    shown_ = true;
}

void ToolTipWindow::Pop() {
    if (shown_ && winsys::IsWindow(hwnd_)) winsys::ShowWindow(hwnd_, winsys::SW_HIDE);
    // Cleared even when the window is gone, so IsShown reports false after any Pop.
    shown_ = false;
}

}  // namespace orvane
