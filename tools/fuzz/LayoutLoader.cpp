// Layout texts of any bytes loaded into a window on the display-less window system, with the
// runtime and the control kinds that exist: whatever the text holds (unknown kinds, missing or
// absurd attributes, deep nesting), the loader makes what it can and the window's end takes it
// all away again. The bytes are also read as a byte-valued attribute, files aside.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/winsys/Headless.h"
#include "platform/winsys/Window.h"
#include "platform/winsys/WindowSystem.h"
#include "runtime/EmbeddedData.h"
#include "ui/controls/ControlKinds.h"
#include "ui/core/DirectUiWindow.h"
#include "ui/core/LayoutLoader.h"
#include "ui/core/MemoryDll.h"
#include "ui/core/Toolkit.h"
#include "ui/core/UiToolkitInit.h"
#include "ui/core/UiWindow.h"

namespace {

void Start() {
    static const bool started = [] {
        orvane::winsys::InstallBackend(std::make_shared<orvane::winsys::HeadlessBackend>());
        orvane::StartUiToolkit();
        orvane::InstallControlKinds();
        orvane::UiToolkitOptions options;
        options.module = orvane::LoadDllFromMemory(orvane::RuntimeImage());
        options.inMemory = true;
        options.themeBytes = orvane::DefaultTheme();
        orvane::InitUiToolkit(options);
        return true;
    }();
    (void)started;
}

bool NamesAFile(std::string_view text) {
    if (text.size() < 5) return false;
    for (std::size_t i = 0; i < 5; ++i)
        if ((text[i] & ~0x20) != "FPATH"[i]) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Start();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!NamesAFile(text)) (void)orvane::DecodeLayoutBytes(text);
    const orvane::winsys::WindowId hwnd =
        orvane::CreateDirectUiWindow({.x = 0, .y = 0, .width = 200, .height = 150});
    orvane::UiWindow window;
    window.BindToWindow(hwnd);
    orvane::LoadControlsFromLayout(window, text);
    orvane::winsys::DestroyWindow(hwnd);
    return 0;
}
