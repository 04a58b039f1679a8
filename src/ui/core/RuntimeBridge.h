// The program's side of the toolkit runtime: which module is the runtime, one wrapper per ordinal
// (each looks its ordinal up on first use and keeps the address while the module stays the same),
// and the theme queries by key.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/gdiplus/Handles.h"
#include "platform/gfx/Geometry.h"
#include "platform/winsys/Message.h"
#include "runtime/OrvaneRuntime.h"
#include "ui/core/MemoryDll.h"

namespace orvane {

struct RuntimeLibrary {
    // The runtime's module value and whether it was loaded from memory (set by InitUiToolkit).
    ModuleValue toolkitLibraryModule = 0;
    bool toolkitLibraryInMemory = false;
};

RuntimeLibrary& UiRuntime();

// The runtime's export by name or ordinal, through the module InitUiToolkit stored; null before.
void* GetUiDllExport(const char* name);
void* GetUiDllExport(int ordinal);

// The address of an ordinal, looked up once per runtime module.
template <int Ordinal>
void* CachedUiDllExport() {
    static ModuleValue module = 0;
    static void* address = nullptr;
    if (module != UiRuntime().toolkitLibraryModule) {
        module = UiRuntime().toolkitLibraryModule;
        address = GetUiDllExport(Ordinal);
    }
    return address;
}

// ---- The ordinals (a missing export makes each answer 0, false or nothing) ----

void DllInit(const OrvPlatformServices& services, OrvRegisterControlKindFn registerKind, OrvLoadDllFn loadDll,
             OrvFreeDllFn freeDll, OrvGetDllExportFn getExport, OrvRunAnimationFn runAnimation,
             OrvGetOrAddAtomFn getOrAddAtom, const float* windowsVersionCode, gdiplus::Handle imageAttributes,
             OrvDebugOutputFn debugOutput);
bool DllRegisterControlKind(OrvWord kindReference, const std::string& upperName, std::int32_t kindId);
// The element, and its class id.
struct CreatedElement {
    OrvWord element = 0;
    std::int32_t classId = 0;
};
CreatedElement DllCreateElement(const std::string& upperName);
void DllDestroyObject(OrvWord element);
// The runtime's element links: 5 links reference A to B under a number, 6 ends the reference's
// link of that number. Controls link with 28, windows (their helper sink) with 4.
inline constexpr OrvWord kControlHelperLink = 28;
inline constexpr OrvWord kWindowHelperLink = 4;
bool DllOrdinal5(OrvWord referenceA, OrvWord referenceB, OrvWord number);
bool DllOrdinal6(OrvWord reference, OrvWord number);
// A window procedure that calls the method for the object; empty without the runtime.
winsys::WindowProc DllMakeWindowProc(OrvWord object, OrvWindowMethodFn method);
struct TextHost {
    OrvWord textHost = 0;
    OrvWord textServices = 0;
};
std::optional<TextHost> DllCreateTextHost(OrvWord control);
void DllReleaseTextHost(const TextHost& host);
// Hands a resource loader over (-1 asks) and answers the current one.
OrvWord DllResourceLoader(OrvWord routine);
OrvWord DllCreateTable(OrvWord sizeHint);
void DllFreeTable(OrvWord table);
void DllTableSet(OrvWord table, OrvWord key, OrvWord value);
OrvWord DllTableGet(OrvWord table, OrvWord key);
OrvWord DllLoadTheme(std::span<const std::uint8_t> pack, std::span<const std::uint8_t> password);
bool DllReleaseTheme(OrvWord theme);
void DllRegisterTheme(OrvWord theme);
void DllSetDefaultTheme(OrvWord theme);
OrvWord DllAnimateWindow(OrvWord window, OrvWord direction, OrvWord effect, const OrvWord (&values)[8]);
bool DllLoadXmlData(std::span<const std::uint8_t> data);
// One property of a control made from a property list, handed over before and after it attaches.
void DllApplyProperties(OrvWord control, const std::string& name, const std::string& value,
                        bool beforeAttach);
void DllSetWindowStyle(winsys::WindowId window, std::uint32_t bits, bool extended = false);
void DllClearWindowStyle(winsys::WindowId window, std::uint32_t bits, bool extended = false);
bool DllHasWindowStyle(winsys::WindowId window, std::uint32_t bits, bool extended = false);
void DllSetLayeredRegion(winsys::WindowId window, gdiplus::Handle region, std::int32_t alpha);
// New bitmaps owned by the caller.
gdiplus::Handle DllBitmapFromIcon(winsys::IconId icon);
gdiplus::Handle DllBitmapFromHBitmap(gdiplus::Handle bitmap);

// ---- Theme queries: the key is part + "_" + attribute (+ "_rect" / "_rectF"), passed as its atom ----

// The atlas bitmap, owned by the theme.
gdiplus::Handle SkinImageByIndex(OrvWord theme, OrvWord index);
// "" when absent.
std::string SkinText(OrvWord theme, std::string_view part, std::string_view attribute);
std::optional<gfx::Rect> SkinRect(OrvWord theme, std::string_view part, std::string_view attribute);
struct SkinRectFResult {
    gfx::RectF rect;
    OrvWord imageIndex = 0;
};
std::optional<SkinRectFResult> SkinRectF(OrvWord theme, std::string_view part, std::string_view attribute);

}  // namespace orvane
