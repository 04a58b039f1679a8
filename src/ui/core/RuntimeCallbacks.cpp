/*
 * Implements the services and callbacks the program hands to the toolkit runtime. ProgramServices
 * gathers the window and image services into one static table headed by its own size, and the
 * remaining entry points adapt control-kind registration, animation runs, atom lookup and debug
 * output. Each service takes plain words and zero-terminated texts from the runtime, turns them
 * into the platform's typed handles, and answers 0 or does nothing when a handle cannot be
 * resolved. Atoms come from the platform atom table, and debug lines go to stderr.
 */
#include "ui/core/RuntimeCallbacks.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/atoms/AtomTable.h"
#include "platform/gdiplus/Gdi.h"
#include "platform/gdiplus/Image.h"
#include "platform/winsys/Paint.h"
#include "platform/winsys/Window.h"
#include "ui/core/AnimationRunner.h"
#include "ui/core/RuntimeBridge.h"
#include "ui/core/UiControl.h"
#include "ui/core/UiControlKinds.h"
#include "ui/core/UiWindow.h"

namespace orvane {

namespace {

constexpr std::int32_t kStyleIndex = -16;
constexpr std::int32_t kExStyleIndex = -20;

winsys::WindowId WindowOf(OrvWord window) {
    return winsys::WindowId::FromParam(window);
}

// Only the style and extended-style indexes are served; any other index reads as 0.
uint32_t GetWindowLongService(OrvWord window, int32_t index) {
    if (index == kStyleIndex) return winsys::GetWindowStyle(WindowOf(window));
    if (index == kExStyleIndex) return winsys::GetWindowExStyle(WindowOf(window));
    return 0;
}

// Writing any other index does nothing.
void SetWindowLongService(OrvWord window, int32_t index, uint32_t value) {
    if (index == kStyleIndex) winsys::SetWindowStyle(WindowOf(window), value);
    if (index == kExStyleIndex) winsys::SetWindowExStyle(WindowOf(window), value);
}

void SetWindowShapeService(OrvWord window, OrvWord region) {
    // Region 0 removes the window's shape.
    if (!region) {
        winsys::SetWindowRegion(WindowOf(window), std::nullopt, true);
        return;
    }
    auto shape = gdiplus::RegionOf(gdiplus::Handle{static_cast<std::uint64_t>(region)});
    // A handle that names no region leaves the shape unchanged.
    if (!shape) return;
    winsys::Region outline;
    // The region is handed to the window as its rectangles, each converted from x, y, width and
    // height.
    for (const gfx::Rect& r : shape->Rects())
        outline.push_back(winsys::Rect::FromXywh(r.x, r.y, r.width, r.height));
    winsys::SetWindowRegion(WindowOf(window), std::move(outline), true);
}

OrvWord CreateImageService(int32_t width, int32_t height, const uint32_t* argb) {
    // The width limit keeps the stride width * 4 inside int32: 536870911 is the largest width that
    // passes.
    if (width <= 0 || height <= 0 || !argb || width > INT32_MAX / 4) return 0;
    gdiplus::Handle bitmap;
    if (gdiplus::GdipCreateBitmapFromScan0(width, height, width * 4, gdiplus::kPixelFormat32bppArgb,
                                           reinterpret_cast<const std::uint8_t*>(argb),
                                           &bitmap) != gdiplus::Status::kOk)
        return 0;
    return static_cast<OrvWord>(bitmap.value);
}

OrvWord CreateFilledImageService(int32_t width, int32_t height,
                                 int32_t (*fill)(void* context, uint32_t* argb), void* context) {
    if (!fill) return 0;
    gdiplus::Handle bitmap;
    // The fill routine reports success with any nonzero return.
    const auto filled = [&](gdiplus::Argb* pixels) { return fill(context, pixels) != 0; };
    if (gdiplus::CreateBitmapFilled(width, height, filled, &bitmap) != gdiplus::Status::kOk) return 0;
    return static_cast<OrvWord>(bitmap.value);
}

void DisposeImageService(OrvWord image) {
    gdiplus::GdipDisposeImage(gdiplus::Handle{static_cast<std::uint64_t>(image)});
}

// Copies rows into the caller's buffer when it is large enough; the size is reported always.
template <typename RowAt>
int32_t ReportPixels(int width, int height, RowAt rowAt, int32_t* outWidth, int32_t* outHeight,
                     uint32_t* pixels, int64_t capacity) {
    // The size is written even when no pixels are copied, so a caller can pass a null buffer to
    // learn how much space it needs.
    if (outWidth) *outWidth = width;
    if (outHeight) *outHeight = height;
    // The capacity is counted in pixels and the product is taken in 64 bits: a 16 by 16 image
    // needs at least 256.
    if (pixels && capacity >= int64_t{width} * height)
        for (int y = 0; y < height; ++y)
            std::memcpy(pixels + std::size_t(y) * width, rowAt(y), std::size_t(width) * sizeof(uint32_t));
    // The answer is 1 whether or not rows were copied.
    return 1;
}

int32_t ReadIconPixelsService(OrvWord icon, int32_t* width, int32_t* height, uint32_t* pixels,
                              int64_t capacity) {
    auto picture = winsys::GetIconPicture(winsys::IconId::FromParam(icon));
    // An icon whose picture cannot be read answers 0 and reports no size.
    if (!picture) return 0;
    return ReportPixels(
        picture->width, picture->height,
        [&](int y) { return picture->pixels.data() + std::size_t(y) * picture->width; }, width, height,
        pixels, capacity);
}

int32_t ReadBitmapPixelsService(OrvWord bitmap, int32_t* width, int32_t* height, uint32_t* pixels,
                                int64_t capacity) {
    auto surface = gdiplus::BitmapSurface(gdiplus::Handle{static_cast<std::uint64_t>(bitmap)});
    // A bitmap without a readable surface answers 0 in the same way.
    if (!surface) return 0;
    return ReportPixels(
        surface->width(), surface->height(), [&](int y) { return surface->Row(y); }, width, height, pixels,
        capacity);
}

double DoubleFromHalves(OrvWord low, OrvWord high) {
    // The runtime passes a double as two 32-bit words, low half first. 1.0, for example, arrives
    // as low 0 and high 0x3FF00000.
    const std::uint64_t bits = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32) |
                               static_cast<std::uint32_t>(low);
    double value;
    // The bits are copied rather than converted, so the value keeps its exact bit pattern.
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

}  // namespace

std::int32_t GetOrAddAtom(std::string_view key) {
    // Adding a name that has its atom already answers that atom.
    const atoms::AtomResult added = atoms::AddAtom(key);
    // On failure the key and error code go to the debug output, and 0 stands for no atom.
    if (!added.atom) {
        DebugOutput("AtomError:" + std::string(key) + " " + std::to_string(added.error));
        return 0;
    }
    // Going through int16 sign-extends the atom, so 0xC001 comes back as -16383.
    return static_cast<std::int16_t>(added.atom);
}

void DebugOutput(std::string_view text) {
    std::string line(text);
    // A newline is added unless the text already ends with one; empty text prints a bare newline.
    if (line.empty() || line.back() != '\n') line += '\n';
    std::fputs(line.c_str(), stderr);
}

std::string CopyCString(const char* text) {
    return text ? std::string(text) : std::string();
}

bool RegisterControlKind(std::string_view kindName, std::int32_t kindId, OrvWord kindReference) {
    std::string upper(kindName);
    // Only ASCII a to z are raised, so "button" becomes "BUTTON" and other bytes pass through
    // unchanged.
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return DllRegisterControlKind(kindReference, upper, kindId);
}

int32_t SetWindowOpacityService(OrvWord windowRef, double opacity) {
    const UiWindow* window = UiWindow::FromHandle(UiWindowHandle::FromParam(windowRef));
    // The answer is 1 only when the window resolves and its opacity was set.
    return window && winsys::SetWindowOpacity(window->Hwnd(), opacity) ? 1 : 0;
}

void ShowWindowService(OrvWord windowRef, int32_t command) {
    UiWindow* window = UiWindow::FromHandle(UiWindowHandle::FromParam(windowRef));
    if (!window || !window->Hwnd()) return;
    // Every command other than SW_HIDE applies the window's region before the window is shown.
    if (command != winsys::SW_HIDE) window->ApplyRegion();
    winsys::ShowWindow(window->Hwnd(), command);
}

int32_t SetControlPropertyService(OrvWord control, int32_t property, OrvWord value) {
    UiControl* target = UiControl::FromHandle(ControlHandle::FromParam(control));
    return target && SetControlProperty(*target, property, value) ? 1 : 0;
}

const OrvPlatformServices& ProgramServices() {
    // The entries are positional, so their order must match the fields of OrvPlatformServices,
    // whose first field carries the table's size.
    static const OrvPlatformServices services = {
        sizeof(OrvPlatformServices), &GetWindowLongService,     &SetWindowLongService,
        &SetWindowShapeService,      &CreateImageService,       &DisposeImageService,
        &ReadIconPixelsService,      &ReadBitmapPixelsService,  &SetWindowOpacityService,
        &ShowWindowService,          &CreateFilledImageService, &SetControlPropertyService,
    };
    return services;
}

int32_t RegisterControlKindCallback(const char* kindName, OrvWord kindId, OrvWord kindReference) {
    return RegisterControlKind(CopyCString(kindName), static_cast<std::int32_t>(kindId), kindReference);
}

OrvWord RunAnimationEntry(OrvWord record, OrvWord easing, OrvWord total, OrvWord interval,
                          OrvWord frameRoutine, OrvWord context, OrvWord value1, OrvWord value2,
                          OrvWord startLow, OrvWord startHigh, OrvWord endLow, OrvWord endHigh) {
    // The runtime hands its values directly; a record of its own would be memory the program
    // cannot free.
    if (record) return 0;
    // The easing, total and interval words are narrowed to int32.
    AnimationRecord values;
    values.easing = static_cast<std::int32_t>(easing);
    values.total = static_cast<std::int32_t>(total);
    values.interval = static_cast<std::int32_t>(interval);
    // A null frame routine leaves the record without a callback.
    if (auto routine = reinterpret_cast<OrvAnimationFrameFn>(frameRoutine)) {
        values.callback = [routine](const AnimationFrame& frame) {
            // Each frame is copied into the runtime's C struct and passed by address, so the
            // struct lives only for that call.
            const OrvAnimationFrame cFrame = {frame.context,    frame.progress,   frame.eased,
                                              frame.frameCount, frame.frameIndex, frame.stopFlag,
                                              frame.value1,     frame.value2};
            routine(&cFrame);
        };
    }
    values.context = context;
    values.value1 = value1;
    values.value2 = value2;
    // Start and end values are rebuilt from their 32-bit halves.
    values.start = DoubleFromHalves(startLow, startHigh);
    values.end = DoubleFromHalves(endLow, endHigh);
    return RunAnimation(values);
}

int32_t GetOrAddAtomCallback(const char* key) {
    // A null key is treated as the empty name.
    return GetOrAddAtom(key ? std::string_view(key) : std::string_view());
}

void DebugOutputCallback(const char* text) {
    DebugOutput(CopyCString(text));
}

}  // namespace orvane
