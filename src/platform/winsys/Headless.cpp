// The display-less backend.
#include "platform/winsys/Headless.h"

#include <cstring>

namespace orvane::winsys {

// A new backend has a 1280 by 1024 screen, a 1280 by 984 work area at the origin, the pointer at
// the origin, the clock at 1000 and no clipboard text.
HeadlessBackend::HeadlessBackend() = default;

namespace {

// Copies the image row by row into a tightly packed picture, dropping each row's padding. With
// width 3, stride 4 and height 2, row 1 is read from pixels + 4 and written at index 3. The image
// must hold at least (height - 1) * stride + width pixels.
Picture PictureOf(const PresentationImage& image) {
    Picture picture{image.width, image.height, {}};
    picture.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&picture.pixels[static_cast<std::size_t>(y) * image.width],
                    image.pixels + static_cast<std::size_t>(y) * image.stride,
                    static_cast<std::size_t>(image.width) * sizeof(std::uint32_t));
    return picture;
}

}  // namespace

// Returns a copy, or nothing for an unknown or destroyed window. When the last present was of the
// window's presentation image, the frame is copied from that image now, so writes made into it
// after presenting show up without another present.
std::optional<HeadlessBackend::WindowState> HeadlessBackend::Window(WindowId window) const {
    std::lock_guard lock(mutex_);
    auto found = windows_.find(window);
    if (found == windows_.end()) return std::nullopt;
    WindowState state = found->second;
    if (auto shown = images_.find(window); shown != images_.end() && shown->second.showing)
        state.frame = PictureOf(*shown->second.image);
    return state;
}

std::vector<HeadlessBackend::Call> HeadlessBackend::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

void HeadlessBackend::ClearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

void HeadlessBackend::SetWorkArea(const Rect& area) {
    std::lock_guard lock(mutex_);
    workArea_ = area;
}

void HeadlessBackend::SetScreenSize(Size size) {
    std::lock_guard lock(mutex_);
    screen_ = size;
}

// Returns the current time, then advances it by 1, so a Click takes two consecutive times such as
// 1000 and 1001. The unsigned counter wraps to 0 after its maximum.
std::uint32_t HeadlessBackend::NextTime() {
    std::lock_guard lock(mutex_);
    return time_++;
}

void HeadlessBackend::SetTime(std::uint32_t time) {
    std::lock_guard lock(mutex_);
    time_ = time;
}

// Takes no lock: every caller already holds mutex_.
void HeadlessBackend::Log(std::string what, WindowId window, Rect rect) {
    calls_.push_back({std::move(what), window, rect});
}

// The lock is released before the event goes out because NextTime, evaluated as an argument, locks
// the same non-recursive mutex; holding it here would deadlock.
void HeadlessBackend::MovePointer(WindowId window, Point screen, events::Modifiers modifiers) {
    {
        std::lock_guard lock(mutex_);
        pointer_ = screen;
    }
    events::PointerMoved(window, screen, modifiers, NextTime());
}

void HeadlessBackend::Press(WindowId window, Point screen, events::Button button,
                            events::Modifiers modifiers) {
    {
        std::lock_guard lock(mutex_);
        pointer_ = screen;
    }
    events::ButtonChanged(window, button, true, screen, modifiers, NextTime());
}

void HeadlessBackend::Release(WindowId window, Point screen, events::Button button,
                              events::Modifiers modifiers) {
    {
        std::lock_guard lock(mutex_);
        pointer_ = screen;
    }
    events::ButtonChanged(window, button, false, screen, modifiers, NextTime());
}

// A press and a release at the same point, with no modifiers.
void HeadlessBackend::Click(WindowId window, Point screen, events::Button button) {
    Press(window, screen, button);
    Release(window, screen, button);
}

// The key-down carries the text and the key-up an empty one. Both report scan code 0, and each
// takes its own time.
void HeadlessBackend::Type(WindowId window, int virtualKey, std::u16string text,
                           events::Modifiers modifiers) {
    events::Key(window, virtualKey, true, 0, std::move(text), modifiers, NextTime());
    events::Key(window, virtualKey, false, 0, {}, modifiers, NextTime());
}

// Always succeeds. An id already present gets a fresh state (hidden, no frame) in place of the old
// one, while its entry in images_ is kept.
bool HeadlessBackend::CreateWindow(const NativeWindowParams& params) {
    std::lock_guard lock(mutex_);
    WindowState state;
    state.params = params;
    state.rect = params.rect;
    state.title = params.title;
    state.style = params.style;
    state.exStyle = params.exStyle;
    windows_[params.id] = std::move(state);
    Log("create", params.id, params.rect);
    return true;
}

// Drops the presentation-image record too, so Window() reports nothing. An image a caller still
// holds through its shared_ptr stays alive.
void HeadlessBackend::DestroyWindow(WindowId window) {
    std::lock_guard lock(mutex_);
    windows_.erase(window);
    images_.erase(window);
    Log("destroy", window);
}

// Logs even for an unknown window, which has no state to update. SetVisible, SetMinimised,
// SetShape and SetCursor do the same.
void HeadlessBackend::SetGeometry(WindowId window, const Rect& screen) {
    std::lock_guard lock(mutex_);
    if (auto found = windows_.find(window); found != windows_.end()) found->second.rect = screen;
    Log("geometry", window, screen);
}

void HeadlessBackend::SetVisible(WindowId window, bool visible, bool activate) {
    std::lock_guard lock(mutex_);
    if (auto found = windows_.find(window); found != windows_.end()) found->second.visible = visible;
    Log(visible ? "show" : "hide", window);
}

void HeadlessBackend::SetMinimised(WindowId window, bool minimised) {
    std::lock_guard lock(mutex_);
    if (auto found = windows_.find(window); found != windows_.end()) found->second.minimised = minimised;
    Log(minimised ? "minimise" : "unminimise", window);
}

// Stored but not logged, like SetStyles, so Calls() shows no title or style changes.
void HeadlessBackend::SetTitle(WindowId window, const std::string& utf8) {
    std::lock_guard lock(mutex_);
    if (auto found = windows_.find(window); found != windows_.end()) found->second.title = utf8;
}

// Logs the call only; the pictures are not kept.
void HeadlessBackend::SetIcons(WindowId window, const Picture* small, const Picture* big) {
    std::lock_guard lock(mutex_);
    Log("icons", window);
}

void HeadlessBackend::SetStyles(WindowId window, std::uint32_t style, std::uint32_t exStyle) {
    std::lock_guard lock(mutex_);
    if (auto found = windows_.find(window); found != windows_.end()) {
        found->second.style = style;
        found->second.exStyle = exStyle;
    }
}

void HeadlessBackend::SetStacking(WindowId window, ZPlace place) {
    std::lock_guard lock(mutex_);
    Log("stacking", window);
}

// Copies the area's rows from the view into the kept frame unless the view is the window's own
// image. The area must lie inside the view; it is not clipped. Frame rows are view.width apart and
// view rows view.stride apart. For area {2, 1, 5, 3}, width 8 and stride 10, rows 1 and 2 copy 3
// pixels each, from view offsets 12 and 22 to frame offsets 10 and 18.
void HeadlessBackend::Present(WindowId window, const PixelView& view, const Rect& area, bool perPixelAlpha) {
    std::lock_guard lock(mutex_);
    auto found = windows_.find(window);
    if (found == windows_.end()) return;
    WindowState& state = found->second;
    auto shown = images_.find(window);
    // The view counts as the image only when it points at the same memory with the same width and
    // height.
    const bool fromImage = shown != images_.end() && shown->second.image->pixels == view.pixels &&
                           shown->second.image->width == view.width &&
                           shown->second.image->height == view.height;
    if (shown != images_.end()) shown->second.showing = fromImage;
    if (fromImage) {
        // The screen shows the image itself: nothing to copy. The kept frame is dropped, so a later
        // present of other pixels starts from a blank one as after a resize.
        state.frame = {};
    } else if (state.frame.width != view.width || state.frame.height != view.height) {
        // A size change discards the old frame and starts from all-zero pixels of the new size
        // before the area is copied.
        state.frame.width = view.width;
        state.frame.height = view.height;
        state.frame.pixels.assign(static_cast<std::size_t>(view.width) * view.height, 0);
    }
    // An area with no width, or a present of the image itself, copies nothing.
    for (int y = area.top; y < area.bottom && area.left < area.right && !fromImage; ++y)
        std::memcpy(&state.frame.pixels[static_cast<std::size_t>(y) * view.width + area.left],
                    &view.pixels[static_cast<std::size_t>(y) * view.stride + area.left],
                    static_cast<std::size_t>(area.right - area.left) * sizeof(std::uint32_t));
    ++state.presentCount;
    state.lastPresentArea = area;
    state.lastPerPixelAlpha = perPixelAlpha;
    Log(perPixelAlpha ? "present-layered" : "present", window, area);
}

// Returns nothing for an unknown window. Otherwise it makes a new zero-filled image, with stride
// equal to width, the window's image, not shown until it is presented.
std::shared_ptr<PresentationImage> HeadlessBackend::CreatePresentationImage(WindowId window, Size size) {
    // The memory of a frame the screen shows as it is.
    struct Image : PresentationImage {
        // Owns the pixels. pixels points into this vector, which is never resized afterwards.
        std::vector<std::uint32_t> memory;
    };
    std::lock_guard lock(mutex_);
    auto found = windows_.find(window);
    if (found == windows_.end()) return nullptr;
    Shown& shown = images_[window];
    // The screen keeps showing what it showed until the new image is presented.
    if (shown.showing) found->second.frame = PictureOf(*shown.image);
    auto image = std::make_shared<Image>();
    image->memory.assign(static_cast<std::size_t>(size.width) * size.height, 0);
    image->pixels = image->memory.data();
    image->width = image->stride = size.width;
    image->height = size.height;
    shown.image = image;
    shown.showing = false;
    return image;
}

// This is the only setter that reports an unknown window, by returning false. Opacity is stored
// without a log entry.
bool HeadlessBackend::SetOpacity(WindowId window, double opacity) {
    std::lock_guard lock(mutex_);
    auto found = windows_.find(window);
    if (found == windows_.end()) return false;
    found->second.opacity = opacity;
    return true;
}

// A null region removes the shape; otherwise the region is copied.
void HeadlessBackend::SetShape(WindowId window, const Region* region) {
    std::lock_guard lock(mutex_);
    if (auto found = windows_.find(window); found != windows_.end()) {
        if (region)
            found->second.shape = *region;
        else
            found->second.shape.reset();
    }
    Log("shape", window);
}

// Keeps the cursor id only; the look is not stored.
void HeadlessBackend::SetCursor(WindowId window, CursorId id, const CursorLook& shape) {
    std::lock_guard lock(mutex_);
    if (auto found = windows_.find(window); found != windows_.end()) found->second.cursor = id;
    Log("cursor", window);
}

// The last point given to MovePointer, Press or Release.
Point HeadlessBackend::CursorPos() {
    std::lock_guard lock(mutex_);
    return pointer_;
}

Rect HeadlessBackend::WorkArea() {
    std::lock_guard lock(mutex_);
    return workArea_;
}

Size HeadlessBackend::ScreenSize() {
    std::lock_guard lock(mutex_);
    return screen_;
}

void HeadlessBackend::SetInputSpot(WindowId window, const Rect& caret) {
    std::lock_guard lock(mutex_);
    if (auto found = windows_.find(window); found != windows_.end()) found->second.inputSpot = caret;
}

void HeadlessBackend::SetInputMethodEnabled(WindowId window, bool enabled) {
    std::lock_guard lock(mutex_);
    if (auto found = windows_.find(window); found != windows_.end())
        found->second.inputMethodEnabled = enabled;
}

// The clipboard lives only in this backend. Setting always succeeds, and ClipboardText() has no
// text until the first set.
bool HeadlessBackend::SetClipboardText(const std::string& utf8) {
    std::lock_guard lock(mutex_);
    clipboard_ = utf8;
    return true;
}

std::optional<std::string> HeadlessBackend::ClipboardText() {
    std::lock_guard lock(mutex_);
    return clipboard_;
}

// Accepts every combination and records nothing.
bool HeadlessBackend::GrabHotKey(std::uint32_t modifiers, int virtualKey) {
    return true;
}

// Accepts any icon and tip and records nothing.
bool HeadlessBackend::SetTrayIcon(WindowId window, const Picture* icon, const std::string& tip) {
    return true;
}

}  // namespace orvane::winsys
