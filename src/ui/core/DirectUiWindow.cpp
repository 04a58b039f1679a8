/*
 * Builds top-level windows from optional arguments. Defaults fill in the size, position and style,
 * and the extended style follows the owner and the taskbar choice. When creation fails, it retries
 * once with the toolkit's own class. It also reads the desktop work area used for centring, and a
 * window's class name trimmed to a fixed length.
 */
#include "ui/core/DirectUiWindow.h"

#include "platform/text/Encoding.h"
#include "platform/winsys/Queue.h"
#include "platform/winsys/Window.h"
#include "platform/winsys/WindowSystem.h"
#include "ui/core/Toolkit.h"

namespace orvane {

namespace {

constexpr std::int32_t kDefaultWidth = 380;
constexpr std::int32_t kDefaultHeight = 250;
constexpr std::size_t kMaxClassNameChars = 256;

}  // namespace

void GetWorkArea(WorkArea& area) {
    if (!winsys::HasBackend()) return;
    const winsys::Rect work = winsys::GetWorkArea();
    if (work.IsEmpty()) return;
    area = {work.left, work.top, work.Width(), work.Height()};
}

std::string GetWindowClassName(winsys::WindowId window) {
    // The limit counts UTF-16 code units, not UTF-8 bytes.
    const std::u16string wide = text::Utf8ToUtf16(winsys::GetClassName(window));
    return text::Utf16ToUtf8(std::u16string_view(wide).substr(0, kMaxClassNameChars));
}

winsys::WindowId CreateDirectUiWindow(const DirectUiWindowArgs& args) {
    using namespace winsys;
    // With no backend or an empty work area the record stays zero, and a 380-wide window then
    // lands at x = (0 - 0 - 380) / 2 = -190.
    WorkArea work;
    GetWorkArea(work);

    const std::int32_t width = args.width ? *args.width : kDefaultWidth;
    const std::int32_t height = args.width ? args.height.value_or(0) : kDefaultHeight;
    // Centred as the toolkit always computed it: the left edge is subtracted, not added.
    const std::int32_t x = args.x ? *args.x : (work.width - work.left - width) / 2;
    const std::int32_t y = args.y ? *args.y : (work.height - work.top - height) / 2;

    std::uint32_t style =
        args.style ? *args.style : WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
    if (args.resizable.value_or(false)) style |= WS_THICKFRAME;

    const WindowId parent = args.parent.value_or(WindowId{});
    std::uint32_t exStyle = args.exStyle.value_or(0);
    // For an ownerless window only an explicit false makes a tool window, and unset or true makes
    // an app window; an owned window gets the app style only for an explicit true.
    if (!parent)
        exStyle |= args.showInTaskbar == false ? WS_EX_TOOLWINDOW : WS_EX_APPWINDOW;
    else if (args.showInTaskbar == true)
        exStyle |= WS_EX_APPWINDOW;

    CreateWindowParams params;
    // A given non-empty class wins, then the owner's class, then the toolkit's.
    params.className = args.className && !args.className->empty() ? *args.className
                       : parent                                   ? GetClassName(parent)
                                                                  : std::string(kDirectUiClassName);
    params.title = args.title.value_or("");
    params.style = style;
    params.exStyle = exStyle;
    params.x = x;
    params.y = y;
    params.width = width;
    params.height = height;
    params.owner = parent;
    WindowId window = CreateWindow(params);
    if (!window) {
        params.className = kDirectUiClassName;
        window = CreateWindow(params);
    }
    if (!window) return {};
    // The toolkit's program icons are set on every window this creates.
    SendMessage(window, WM_SETICON, ICON_SMALL, Toolkit().smallProgramIcon.ToParam());
    SendMessage(window, WM_SETICON, ICON_BIG, Toolkit().largeProgramIcon.ToParam());
    return window;
}

}  // namespace orvane
