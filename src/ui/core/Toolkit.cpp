#include "ui/core/Toolkit.h"

#include "ProgramIcons.h"
#include "platform/gdiplus/Attributes.h"
#include "platform/gfx/TextConfiguration.h"
#include "platform/sysinfo/Arch.h"
#include "platform/winsys/Headless.h"
#include "platform/winsys/Input.h"
#include "platform/winsys/Window.h"
#include "platform/winsys/WindowSystem.h"
#include "platform/winsys/bridge/GdiBridge.h"
#include "platform/winsys/x11/X11Backend.h"

namespace orvane {

namespace {

// The system version the program reports as its own: the current one, whose code (6.4)
// selects the current-system branch wherever the toolkit compares versions.
constexpr int kSystemMajor = 10;
constexpr int kSystemMinor = 0;

// The display when there is one; without one the toolkit still runs, showing nothing.
void EnsureWindowSystem() {
    if (winsys::HasBackend()) return;
    auto backend = winsys::OpenX11Backend();
    if (!backend) backend = std::make_shared<winsys::HeadlessBackend>();
    winsys::InstallBackend(std::move(backend));
}

}  // namespace

ToolkitState& Toolkit() {
    static ToolkitState state;
    return state;
}

void StartUiToolkit() {
    // The drawing layer needs no other start: it is ready once linked. Its fonts' configuration is
    // read on a thread meanwhile; the first control's text waits for it.
    gfx::StartFontConfiguration();
    EnsureWindowSystem();
    winsys::InstallGdiBridge();
    DetectWindowsVersion();
    Toolkit().toolkitImageAttributes = CreateImageAttributes();
    LoadProgramIcons();
    // The class is registered before the default cursor is loaded, so it has no class cursor:
    // toolkit windows set the cursor themselves on every mouse message.
    RegisterDirectUiWindowClass();
    Toolkit().defaultCursor = winsys::LoadSystemCursor(winsys::SystemCursor::Arrow);
    Toolkit().textRenderingHint = 1;
    Toolkit().toolkitFont.Reset();
    // Toolkit blocks are owned by the objects that use them (no shared heap to take), and the
    // atom table that names theme keys is set up by its own module.
}

void EmptyToolkitRoutine() {}

float WindowsVersionCodeFor(int major, int minor, bool workstation, bool is64Bit) {
    if (major == 5) {
        if (minor == 1) return 5.0f;
        if (minor == 2) return workstation || is64Bit ? 5.0f : 5.01f;
        return 0.0f;
    }
    if (major == 6 && minor >= 0 && minor <= 4) {
        static constexpr float kWorkstation[] = {6.0f, 6.1f, 6.2f, 6.3f, 6.4f};
        static constexpr float kServer[] = {6.11f, 6.11f, 6.31f, 6.31f, 6.31f};
        return workstation ? kWorkstation[minor] : kServer[minor];
    }
    if (major == 10 && minor == 0) return workstation ? 6.4f : 6.31f;
    const float code = static_cast<float>(major) + static_cast<float>(minor) / 10.0f;
    return workstation ? code : code + 0.01f;
}

void DetectWindowsVersion() {
    Toolkit().windowsVersionCode = WindowsVersionCodeFor(kSystemMajor, kSystemMinor, true, Is64BitWindows());
}

bool Is64BitWindows() {
    return sysinfo::IsSystem64Bit();
}

gdiplus::Handle CreateImageAttributes() {
    gdiplus::Handle attributes;
    return gdiplus::GdipCreateImageAttributes(&attributes) == gdiplus::Status::kOk ? attributes
                                                                                   : gdiplus::Handle{};
}

void LoadProgramIcons() {
    // The program carries its icon drawn at exactly these sizes, so the best match is the one drawn
    // at the size asked for; without it an icon stays none.
    const auto load = [](int size) {
        const pictures::ProgramIcon* icon = pictures::FindProgramIcon(size);
        if (!icon) return winsys::IconId{};
        return winsys::CreateIcon({size, size, {icon->pixels.begin(), icon->pixels.end()}});
    };
    Toolkit().smallProgramIcon = load(16);
    Toolkit().largeProgramIcon = load(32);
}

bool RegisterDirectUiWindowClass(std::optional<std::string> className, std::optional<std::uint32_t> style,
                                 std::optional<winsys::CursorId> cursor,
                                 std::optional<winsys::WindowProc> proc) {
    winsys::WindowClass windowClass;
    windowClass.name = className ? *className : kDirectUiClassName;
    windowClass.style = style.value_or(winsys::CS_DBLCLKS);
    windowClass.cursor = cursor.value_or(Toolkit().defaultCursor);
    windowClass.proc = proc && *proc ? *proc : winsys::WindowProc(DefaultWindowProc);
    return winsys::RegisterWindowClass(windowClass);
}

std::intptr_t DefaultWindowProc(winsys::WindowId window, std::uint32_t message, std::uintptr_t wParam,
                                std::intptr_t lParam) {
    return CallDefWindowProc(window, message, wParam, lParam);
}

std::intptr_t CallDefWindowProc(winsys::WindowId window, std::uint32_t message, std::uintptr_t wParam,
                                std::intptr_t lParam) {
    return winsys::DefWindowProc(window, message, wParam, lParam);
}

}  // namespace orvane
