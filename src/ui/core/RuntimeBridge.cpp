/*
 * Gives each numbered export of the toolkit runtime a typed call, with words converted to and from
 * the program's handle and string types. Every wrapper takes its address from
 * CachedUiDllExport<N>, which looks the ordinal up again through GetUiDllExport whenever
 * UiRuntime().toolkitLibraryModule changes. So the module must be stored before any wrapper can
 * reach the runtime. The theme queries build a key "part_attribute[suffix]" in a stack buffer,
 * turn it into an atom with GetOrAddAtom, and pass that atom together with any zero-terminated
 * copies of the part and attribute.
 */
#include "ui/core/RuntimeBridge.h"

#include <algorithm>
#include <array>

#include "ui/core/RuntimeCallbacks.h"

namespace orvane {

namespace {

// Keys longer than this name no theme value (atoms hold 255 bytes).
constexpr std::size_t kMaxKeyLength = 255;

// part + "_" + attribute + suffix in a buffer of the caller's, so a lookup allocates nothing.
std::string_view ThemeKey(std::array<char, kMaxKeyLength + 1>& buffer, std::string_view part,
                          std::string_view attribute, std::string_view suffix) {
    // The length counts the "_" separator, so "button", "text" and "_rect" give 6 + 1 + 4 + 5 = 16
    // characters, "button_text_rect".
    const std::size_t length = part.size() + 1 + attribute.size() + suffix.size();
    // An empty view means the key was too long; no valid key comes back empty, because the
    // separator alone already makes it one character long.
    if (length > kMaxKeyLength) return {};
    char* out = std::copy(part.begin(), part.end(), buffer.data());
    *out++ = '_';
    out = std::copy(attribute.begin(), attribute.end(), out);
    out = std::copy(suffix.begin(), suffix.end(), out);
    *out = '\0';
    // The view covers the key without its terminator, and the buffer's 256 bytes fit the 255-byte
    // maximum plus that terminator.
    return {buffer.data(), length};
}

// Part and attribute texts as the runtime takes them: zero-terminated.
struct CText {
    // The buffer stays uninitialised until Set succeeds, so c_str is read only after a true Set.
    std::array<char, kMaxKeyLength + 1> buffer;
    bool Set(std::string_view text) {
        // Texts over 255 bytes are refused whole rather than cut short.
        if (text.size() > kMaxKeyLength) return false;
        *std::copy(text.begin(), text.end(), buffer.data()) = '\0';
        return true;
    }
    const char* c_str() const { return buffer.data(); }
};

// Window ids and graphics handles travel to the runtime as plain words.
OrvWord Word(winsys::WindowId window) {
    return static_cast<OrvWord>(window.value);
}
OrvWord Word(gdiplus::Handle handle) {
    return static_cast<OrvWord>(handle.value);
}

}  // namespace

// A function-local static, so there is one record per process, built on first use.
RuntimeLibrary& UiRuntime() {
    static RuntimeLibrary library;
    return library;
}

// A runtime loaded the system's way is looked up the same way: by name, or through its table.
void* GetUiDllExport(const char* name) {
    // Both overloads resolve through the module stored in UiRuntime(); with no module stored, the
    // header promises null.
    return GetMemoryDllExport(UiRuntime().toolkitLibraryModule, name);
}

void* GetUiDllExport(int ordinal) {
    return GetMemoryDllExport(UiRuntime().toolkitLibraryModule, ordinal);
}

// The services table goes over as its address, and the image attributes handle as a word.
void DllInit(const OrvPlatformServices& services, OrvRegisterControlKindFn registerKind, OrvLoadDllFn loadDll,
             OrvFreeDllFn freeDll, OrvGetDllExportFn getExport, OrvRunAnimationFn runAnimation,
             OrvGetOrAddAtomFn getOrAddAtom, const float* windowsVersionCode, gdiplus::Handle imageAttributes,
             OrvDebugOutputFn debugOutput) {
    // No start-up data block and no heap: the runtime owns its memory.
    CallByAddress<void>(CachedUiDllExport<1>(), reinterpret_cast<OrvWord>(&services), registerKind,
                        OrvWord{0}, loadDll, freeDll, getExport, runAnimation, getOrAddAtom,
                        windowsVersionCode, Word(imageAttributes), debugOutput, OrvWord{0});
}

bool DllRegisterControlKind(OrvWord kindReference, const std::string& upperName, std::int32_t kindId) {
    return CallByAddress<std::int32_t>(CachedUiDllExport<2>(), kindReference, upperName.c_str(),
                                       OrvWord{kindId}) != 0;
}

CreatedElement DllCreateElement(const std::string& upperName) {
    CreatedElement created;
    // The runtime writes the class id through the pointer while it creates the element.
    created.element = CallByAddress<OrvWord>(CachedUiDllExport<3>(), upperName.c_str(), &created.classId);
    // A failed creation reports class id 0 whatever the runtime wrote, so a nonzero class id
    // always comes with an element.
    if (!created.element) created.classId = 0;
    return created;
}

void DllDestroyObject(OrvWord element) {
    CallByAddress<void>(CachedUiDllExport<4>(), element);
}

bool DllOrdinal5(OrvWord referenceA, OrvWord referenceB, OrvWord number) {
    return CallByAddress<std::int32_t>(CachedUiDllExport<5>(), referenceA, referenceB, number) != 0;
}

bool DllOrdinal6(OrvWord reference, OrvWord number) {
    return CallByAddress<std::int32_t>(CachedUiDllExport<6>(), reference, number) != 0;
}

winsys::WindowProc DllMakeWindowProc(OrvWord object, OrvWindowMethodFn method) {
    // The runtime answers a record whose own call function is invoked with the record itself as
    // the first argument.
    const OrvWindowProc* proc = CallByAddress<const OrvWindowProc*>(CachedUiDllExport<7>(), object, method);
    // A null record, including the case where the export is absent, gives an empty WindowProc.
    if (!proc) return {};
    return [proc](winsys::WindowId window, std::uint32_t message, std::uintptr_t wParam,
                  std::intptr_t lParam) { return proc->call(proc, Word(window), message, wParam, lParam); };
}

std::optional<TextHost> DllCreateTextHost(OrvWord control) {
    TextHost host;
    // The runtime fills both words through the pointers, and a zero return means no host was made.
    if (!CallByAddress<std::int32_t>(CachedUiDllExport<11>(), control, &host.textHost, &host.textServices))
        return std::nullopt;
    return host;
}

void DllReleaseTextHost(const TextHost& host) {
    CallByAddress<void>(CachedUiDllExport<12>(), host.textHost, host.textServices);
}

OrvWord DllResourceLoader(OrvWord routine) {
    return CallByAddress<OrvWord>(CachedUiDllExport<17>(), routine);
}

OrvWord DllCreateTable(OrvWord sizeHint) {
    return CallByAddress<OrvWord>(CachedUiDllExport<18>(), sizeHint);
}

void DllFreeTable(OrvWord table) {
    CallByAddress<void>(CachedUiDllExport<19>(), table);
}

void DllTableSet(OrvWord table, OrvWord key, OrvWord value) {
    CallByAddress<void>(CachedUiDllExport<20>(), table, key, value);
}

OrvWord DllTableGet(OrvWord table, OrvWord key) {
    return CallByAddress<OrvWord>(CachedUiDllExport<21>(), table, key);
}

OrvWord DllLoadTheme(std::span<const std::uint8_t> pack, std::span<const std::uint8_t> password) {
    // An empty password is passed as a null pointer with size 0; the pack's pointer and size are
    // passed as they are.
    return CallByAddress<OrvWord>(CachedUiDllExport<23>(), pack.data(), static_cast<OrvWord>(pack.size()),
                                  password.empty() ? nullptr : password.data(),
                                  static_cast<OrvWord>(password.size()));
}

bool DllReleaseTheme(OrvWord theme) {
    return CallByAddress<std::int32_t>(CachedUiDllExport<24>(), theme) != 0;
}

void DllRegisterTheme(OrvWord theme) {
    CallByAddress<void>(CachedUiDllExport<25>(), theme);
}

void DllSetDefaultTheme(OrvWord theme) {
    CallByAddress<void>(CachedUiDllExport<26>(), theme);
}

OrvWord DllAnimateWindow(OrvWord window, OrvWord direction, OrvWord effect, const OrvWord (&v)[8]) {
    return CallByAddress<OrvWord>(CachedUiDllExport<31>(), window, direction, effect, v[0], v[1], v[2], v[3],
                                  v[4], v[5], v[6], v[7]);
}

bool DllLoadXmlData(std::span<const std::uint8_t> data) {
    // Only the data's address is passed, and empty data becomes a null pointer.
    return CallByAddress<std::int32_t>(CachedUiDllExport<32>(), data.empty() ? nullptr : data.data()) != 0;
}

void DllApplyProperties(OrvWord control, const std::string& name, const std::string& value,
                        bool beforeAttach) {
    // The two strings go over as addresses of their buffers, which stay valid only while this call
    // runs.
    CallByAddress<void>(CachedUiDllExport<34>(), control, reinterpret_cast<OrvWord>(name.c_str()),
                        reinterpret_cast<OrvWord>(value.c_str()), OrvWord{beforeAttach});
}

void DllSetWindowStyle(winsys::WindowId window, std::uint32_t bits, bool extended) {
    // The flag goes over as 0 or 1 to choose the extended style set; the clear and test wrappers
    // below pass it the same way.
    CallByAddress<void>(CachedUiDllExport<35>(), Word(window), bits, std::int32_t{extended});
}

void DllClearWindowStyle(winsys::WindowId window, std::uint32_t bits, bool extended) {
    CallByAddress<void>(CachedUiDllExport<36>(), Word(window), bits, std::int32_t{extended});
}

bool DllHasWindowStyle(winsys::WindowId window, std::uint32_t bits, bool extended) {
    return CallByAddress<std::int32_t>(CachedUiDllExport<37>(), Word(window), bits, std::int32_t{extended}) !=
           0;
}

void DllSetLayeredRegion(winsys::WindowId window, gdiplus::Handle region, std::int32_t alpha) {
    CallByAddress<void>(CachedUiDllExport<38>(), Word(window), Word(region), OrvWord{alpha});
}

gdiplus::Handle DllBitmapFromIcon(winsys::IconId icon) {
    // The runtime's word is widened to the 64-bit handle value.
    return {static_cast<std::uint64_t>(
        CallByAddress<OrvWord>(CachedUiDllExport<39>(), static_cast<OrvWord>(icon.value)))};
}

gdiplus::Handle DllBitmapFromHBitmap(gdiplus::Handle bitmap) {
    return {static_cast<std::uint64_t>(CallByAddress<OrvWord>(CachedUiDllExport<40>(), Word(bitmap)))};
}

gdiplus::Handle SkinImageByIndex(OrvWord theme, OrvWord index) {
    return {static_cast<std::uint64_t>(CallByAddress<OrvWord>(CachedUiDllExport<27>(), theme, index))};
}

std::string SkinText(OrvWord theme, std::string_view part, std::string_view attribute) {
    std::array<char, kMaxKeyLength + 1> key;
    const std::string_view text = ThemeKey(key, part, attribute, "");
    // A key too long for an atom gives "" without calling the runtime.
    if (text.empty()) return {};
    OrvWord length = 0;
    // The runtime also reports a length through the out word, but the answer is copied up to the
    // terminator by CopyCString.
    const char* value =
        CallByAddress<const char*>(CachedUiDllExport<28>(), theme, GetOrAddAtom(text), &length);
    // A null answer becomes "".
    return CopyCString(value);
}

std::optional<gfx::Rect> SkinRect(OrvWord theme, std::string_view part, std::string_view attribute) {
    std::array<char, kMaxKeyLength + 1> key;
    CText partText;
    CText attributeText;
    const std::string_view text = ThemeKey(key, part, attribute, "_rect");
    // The part and attribute must each fit in 255 bytes as well, because they are passed in
    // zero-terminated form next to the atom.
    if (text.empty() || !partText.Set(part) || !attributeText.Set(attribute)) return std::nullopt;
    std::int32_t rect[4] = {};
    OrvWord out = 0;
    // The fourth out word filled by the runtime is not part of the answer.
    if (!CallByAddress<std::int32_t>(CachedUiDllExport<29>(), theme, GetOrAddAtom(text), partText.c_str(),
                                     attributeText.c_str(), rect, &out))
        return std::nullopt;
    // The four integers become the rectangle in the order the runtime wrote them.
    return gfx::Rect{rect[0], rect[1], rect[2], rect[3]};
}

std::optional<SkinRectFResult> SkinRectF(OrvWord theme, std::string_view part, std::string_view attribute) {
    std::array<char, kMaxKeyLength + 1> key;
    CText partText;
    CText attributeText;
    const std::string_view text = ThemeKey(key, part, attribute, "_rectF");
    if (text.empty() || !partText.Set(part) || !attributeText.Set(attribute)) return std::nullopt;
    float rect[4] = {};
    SkinRectFResult result;
    // The runtime writes the image index straight into the result, next to the four floats.
    if (!CallByAddress<std::int32_t>(CachedUiDllExport<30>(), theme, GetOrAddAtom(text), partText.c_str(),
                                     attributeText.c_str(), rect, &result.imageIndex))
        return std::nullopt;
    result.rect = {rect[0], rect[1], rect[2], rect[3]};
    return result;
}

}  // namespace orvane
