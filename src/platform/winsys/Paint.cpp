// Update rectangles and presentation.
#include "platform/winsys/Paint.h"

#include <algorithm>

#include "platform/winsys/Internal.h"
#include "platform/winsys/Window.h"

namespace orvane::winsys {

using namespace detail;

// A null area means the whole client area. The area is clipped to the client size and merged into
// one bounding rectangle. The window is listed once in its thread's paint list no matter how often
// it is invalidated. Both locks are taken together, and the thread is woken only after they are
// released.
bool InvalidateRect(WindowId window, const Rect* area) {
    auto record = FindWindow(window);
    if (!record) return false;
    {
        std::scoped_lock lock(S().mutex, record->queue->mutex);
        const Rect client{0, 0, record->rect.Width(), record->rect.Height()};
        const Rect added = area ? Intersect(*area, client) : client;
        // Nothing is added here, so the window's thread is not woken.
        if (added.IsEmpty()) return true;
        record->invalid = Union(record->invalid, added);
        auto& invalid = record->queue->invalid;
        if (std::find(invalid.begin(), invalid.end(), window) == invalid.end()) invalid.push_back(window);
    }
    record->queue->Wake();
    return true;
}

bool ValidateRect(WindowId window, const Rect* area) {
    auto record = FindWindow(window);
    if (!record) return false;
    std::scoped_lock lock(S().mutex, record->queue->mutex);
    // The update area is one rectangle: validating a part of it keeps the whole.
    if (area && Union(*area, record->invalid) != *area) return true;
    record->invalid = {};
    // Once the window is off its thread's paint list, no paint is queued for it until the next
    // invalidation.
    std::erase(record->queue->invalid, window);
    return true;
}

bool GetUpdateRect(WindowId window, Rect& area) {
    std::lock_guard lock(S().mutex);
    auto record = FindWindowLocked(window);
    if (!record || record->invalid.IsEmpty()) return false;
    area = record->invalid;
    return true;
}

// Validates the whole update area and answers what it was. An empty rectangle means there is
// nothing to paint.
Rect BeginPaint(WindowId window) {
    Rect area;
    if (!GetUpdateRect(window, area)) return {};
    ValidateRect(window, nullptr);
    return area;
}

// The window is not used; the whole backend is flushed.
void EndPaint(WindowId window) {
    if (auto backend = CurrentBackend()) backend->Flush();
}

bool PresentPixels(WindowId window, const PixelView& view, const Rect& area) {
    if (!view.pixels || view.width <= 0 || view.height <= 0 || view.stride < view.width) return false;
    const Rect client = GetClientRect(window);
    if (!IsWindow(window)) return false;
    // Clipped to the client area and to the view's own extent. Example: area {0,0,800,600}, client
    // {0,0,640,480} and a 700×400 view give {0,0,640,400}.
    const Rect shown = Intersect(Intersect(area, client), Rect{0, 0, view.width, view.height});
    if (shown.IsEmpty()) return true;
    // Without a backend nothing is drawn, but the call still answers true.
    if (auto backend = CurrentBackend()) backend->Present(window, view, shown, false);
    return true;
}

bool UpdateLayeredWindow(WindowId window, const PixelView& view) {
    if (!view.pixels || view.width <= 0 || view.height <= 0 || view.stride < view.width) return false;
    if (!IsWindow(window)) return false;
    if (auto backend = CurrentBackend())
        backend->Present(window, view, {0, 0, view.width, view.height}, true);
    return true;
}

std::shared_ptr<PresentationImage> CreatePresentationImage(WindowId window, Size size) {
    if (!IsWindow(window) || size.width <= 0 || size.height <= 0) return nullptr;
    auto backend = CurrentBackend();
    return backend ? backend->CreatePresentationImage(window, size) : nullptr;
}

bool SetWindowRegion(WindowId window, std::optional<Region> region, bool redraw) {
    if (!IsWindow(window)) return false;
    // A null shape is passed when no region is given.
    if (auto backend = CurrentBackend()) backend->SetShape(window, region ? &*region : nullptr);
    if (redraw) InvalidateRect(window, nullptr);
    return true;
}

}  // namespace orvane::winsys
