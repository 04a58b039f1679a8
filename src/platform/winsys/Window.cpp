// Window classes, creation, destruction, procedures, styles, properties, text and icons.
#include "platform/winsys/Window.h"

#include <algorithm>
#include <utility>

#include "platform/winsys/Input.h"
#include "platform/winsys/Internal.h"
#include "platform/winsys/Paint.h"
#include "platform/winsys/Queue.h"

namespace orvane::winsys {

using namespace detail;

namespace {

// These state bits are kept as record flags, not in the stored style: creation and ChangeStyle
// strip them, and GetWindowStyle adds them back from the flags.
constexpr std::uint32_t kStateStyles = WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE;

// One shared DefWindowProc wrapper, given to classes and SetWindowProc calls that supply no
// procedure.
std::shared_ptr<const WindowProc> DefaultProc() {
    static const auto proc = std::make_shared<const WindowProc>(DefWindowProc);
    return proc;
}

bool OnOwnThread(const WindowRecord& record) {
    return record.queue->thread == std::this_thread::get_id();
}

// The owner's owned list, the z-order and the window table are all updated under one hold of the
// global lock, so no reader sees a window that is half removed.
void RemoveRecord(WindowId window) {
    std::lock_guard lock(S().mutex);
    auto record = FindWindowLocked(window);
    if (!record) return;
    if (auto owner = FindWindowLocked(record->owner)) std::erase(owner->owned, window);
    std::erase(S().zOrder, window);
    S().windows.Remove(window);
}

// Sets a stored icon and answers the one it replaces.
IconId SwapIcon(WindowRecord& record, std::uintptr_t which, IconId icon) {
    // Any `which` other than ICON_BIG selects the small slot.
    std::lock_guard lock(S().mutex);
    IconId& slot = which == ICON_BIG ? record.bigIcon : record.smallIcon;
    return std::exchange(slot, icon);
}

// The pictures are copied under the lock and handed to the backend after unlocking; an id that
// names no icon (never set, or destroyed) passes null for that size.
void ShowIcons(WindowId window, const WindowRecord& record) {
    auto backend = CurrentBackend();
    if (!backend) return;
    std::optional<Picture> small, big;
    {
        std::lock_guard lock(S().mutex);
        if (auto* p = S().icons.Find(record.smallIcon)) small = *p;
        if (auto* p = S().icons.Find(record.bigIcon)) big = *p;
    }
    backend->SetIcons(window, small ? &*small : nullptr, big ? &*big : nullptr);
}

}  // namespace

bool RegisterWindowClass(const WindowClass& windowClass) {
    if (windowClass.name.empty()) return false;
    // A class without a procedure gets DefaultProc. On a duplicate name emplace keeps the first
    // registration and answers false.
    WindowClassRecord record{
        windowClass.style,
        windowClass.proc ? std::make_shared<const WindowProc>(windowClass.proc) : DefaultProc(),
        windowClass.cursor};
    std::lock_guard lock(S().mutex);
    return S().classes.emplace(windowClass.name, std::move(record)).second;
}

bool IsWindowClassRegistered(std::string_view name) {
    std::lock_guard lock(S().mutex);
    return S().classes.find(name) != S().classes.end();
}

// The record is published under the lock (window table, owner's list, top of the z-order) before
// the backend makes the native window, and removed again if the backend refuses. WM_CREATE then
// runs; -1 tears the window down through DestroyWindow, so its procedure still sees WM_DESTROY.
// WS_VISIBLE is applied last, by ShowWindow.
WindowId CreateWindow(const CreateWindowParams& params) {
    auto record = std::make_shared<WindowRecord>();
    // The window belongs to the calling thread's queue; its timers and destruction are tied to
    // that thread.
    record->queue = CurrentQueue();
    NativeWindowParams native;
    {
        std::lock_guard lock(S().mutex);
        auto found = S().classes.find(params.className);
        if (found == S().classes.end()) return {};
        std::shared_ptr<WindowRecord> owner;
        // A named owner that is not a live window fails creation; no owner is allowed.
        if (params.owner && !(owner = FindWindowLocked(params.owner))) return {};
        record->owner = params.owner;
        record->className = params.className;
        record->classStyle = found->second.style;
        record->proc = found->second.proc;
        record->title = params.title;
        record->style = params.style & ~kStateStyles;
        record->exStyle = params.exStyle;
        record->rect =
            Rect::FromXywh(params.x, params.y, std::max(0, params.width), std::max(0, params.height));
        record->normalRect = record->rect;
        record->id = S().windows.Add(record);
        if (owner) owner->owned.push_back(record->id);
        S().zOrder.push_back(record->id);
        RaiseLocked(record->id, ZPlace::Top);
        native = {record->id, record->owner, record->title, record->rect, record->style, record->exStyle};
    }
    const WindowId id = record->id;
    if (auto backend = CurrentBackend(); backend && !backend->CreateWindow(native)) {
        RemoveRecord(id);
        return {};
    }
    // WM_CREATE receives a pointer to a copy, so the procedure may alter it without touching the
    // caller's params.
    CreateWindowParams copy = params;
    if (CallProc(id, WM_CREATE, 0, reinterpret_cast<std::intptr_t>(&copy)) == -1) {
        DestroyWindow(id);
        return {};
    }
    if (params.style & WS_VISIBLE) ShowWindow(id, SW_SHOW);
    return id;
}

bool DestroyWindow(WindowId window) {
    auto record = FindWindow(window);
    // Windows of other threads are refused.
    if (!record || !OnOwnThread(*record)) return false;
    std::vector<WindowId> owned;
    {
        std::lock_guard lock(S().mutex);
        // The destroying flag, set under the lock, makes any repeated call (from WM_DESTROY, or
        // through the owned-window loop) answer false, so each window is torn down once.
        if (record->destroying) return false;
        record->destroying = true;
        owned = record->owned;
    }
    auto backend = CurrentBackend();
    bool wasVisible;
    {
        std::lock_guard lock(S().mutex);
        wasVisible = std::exchange(record->visible, false);
    }
    // The window is hidden before its owned windows go, and they are destroyed recursively before
    // its own messages are sent.
    if (wasVisible && backend) backend->SetVisible(window, false, false);
    // Owned windows go first, each completely.
    for (WindowId child : owned) DestroyWindow(child);
    if (GetActiveWindow() == window) {
        WindowId owner = record->owner;
        // Activation passes to the owner only while it is visible; otherwise no window is active.
        SetActiveWindow(IsWindowVisible(owner) ? owner : WindowId{});
    }
    if (GetCapture() == window) ReleaseCapture();
    CallProc(window, WM_DESTROY, 0, 0);
    CallProc(window, WM_NCDESTROY, 0, 0);
    // After the procedure has seen WM_NCDESTROY, the window's queued messages, input state, record
    // and native window are dropped, in that order.
    PurgeWindow(window);
    ForgetInputWindow(window);
    RemoveRecord(window);
    if (backend) backend->DestroyWindow(window);
    // A loop waiting for this window's death must wake even when no other message comes.
    if (record->queue->loopDepth > 0) {
        std::lock_guard lock(record->queue->mutex);
        Message wake;
        // The wake entry is a default-constructed Message, queued with the next sequence number.
        record->queue->posted.push_back({std::move(wake), false, record->queue->nextSequence++});
    }
    record->queue->Wake();
    return true;
}

namespace detail {

// Ids are collected under the lock and removed after it is released. Unlike DestroyWindow, no
// procedure is called and no message is sent.
void ForgetThreadWindows(const ThreadQueue& queue) {
    std::vector<WindowId> gone;
    {
        std::lock_guard lock(S().mutex);
        S().windows.ForEach([&](WindowId id, std::shared_ptr<WindowRecord>& record) {
            if (record->queue.get() == &queue) gone.push_back(id);
        });
    }
    auto backend = CurrentBackend();
    for (WindowId id : gone) {
        ForgetInputWindow(id);
        RemoveRecord(id);
        if (backend) backend->DestroyWindow(id);
    }
}

}  // namespace detail

bool IsWindow(WindowId window) {
    return FindWindow(window) != nullptr;
}

bool IsWindowOfCurrentThread(WindowId window) {
    auto record = FindWindow(window);
    return record && OnOwnThread(*record);
}

WindowId GetOwner(WindowId window) {
    auto record = FindWindow(window);
    return record ? record->owner : WindowId{};
}

std::vector<WindowId> GetOwnedWindows(WindowId window) {
    std::lock_guard lock(S().mutex);
    auto record = FindWindowLocked(window);
    return record ? record->owned : std::vector<WindowId>{};
}

std::string GetClassName(WindowId window) {
    auto record = FindWindow(window);
    return record ? record->className : std::string();
}

WindowProc GetWindowProc(WindowId window) {
    std::lock_guard lock(S().mutex);
    auto record = FindWindowLocked(window);
    // A dead window answers an empty procedure.
    return record && record->proc ? *record->proc : WindowProc();
}

WindowProc SetWindowProc(WindowId window, WindowProc proc) {
    std::lock_guard lock(S().mutex);
    auto record = FindWindowLocked(window);
    if (!record) return {};
    // An empty procedure installs DefaultProc, so a live window keeps a callable procedure.
    auto previous = std::exchange(record->proc,
                                  proc ? std::make_shared<const WindowProc>(std::move(proc)) : DefaultProc());
    return previous ? *previous : WindowProc();
}

std::intptr_t CallWindowProc(const WindowProc& proc, WindowId window, std::uint32_t message,
                             std::uintptr_t wParam, std::intptr_t lParam) {
    // An empty procedure falls back to DefWindowProc.
    return proc ? proc(window, message, wParam, lParam) : DefWindowProc(window, message, wParam, lParam);
}

namespace detail {

// The shared procedure is copied under the lock and called after unlocking. The procedure may
// therefore call functions that take the lock, and a SetWindowProc during the call does not free
// the procedure that is running. A dead window answers 0.
std::intptr_t CallProc(WindowId window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    std::shared_ptr<const WindowProc> proc;
    {
        std::lock_guard lock(S().mutex);
        auto record = FindWindowLocked(window);
        if (!record) return 0;
        proc = record->proc;
    }
    return proc && *proc ? (*proc)(window, message, wParam, lParam) : 0;
}

}  // namespace detail

std::intptr_t DefWindowProc(WindowId window, std::uint32_t message, std::uintptr_t wParam,
                            std::intptr_t lParam) {
    auto record = FindWindow(window);
    if (!record) return 0;
    switch (message) {
        case WM_CLOSE:
            // A procedure that passes WM_CLOSE here lets the window die.
            DestroyWindow(window);
            return 0;
        case WM_SETTEXT: {
            // A null lParam sets an empty title. The answer 1 is what makes SetWindowText return
            // true.
            std::string title = lParam ? reinterpret_cast<const char*>(lParam) : "";
            {
                std::lock_guard lock(S().mutex);
                record->title = title;
            }
            if (auto backend = CurrentBackend()) backend->SetTitle(window, title);
            return 1;
        }
        case WM_GETTEXTLENGTH:
            return static_cast<std::intptr_t>(GetWindowText(window).size());
        case WM_SETICON: {
            // lParam is decoded as an IconId; the replaced icon is answered and both icons are
            // shown again.
            IconId previous = SwapIcon(*record, wParam, IconId::FromParam(lParam));
            ShowIcons(window, *record);
            return previous.ToParam();
        }
        case WM_GETICON: {
            std::lock_guard lock(S().mutex);
            return (wParam == ICON_BIG ? record->bigIcon : record->smallIcon).ToParam();
        }
        case WM_NCLBUTTONDOWN:
            if (wParam == HTCAPTION) RunMoveSize(window, SizeEdge::Move);
            return 0;
        case WM_SYSCOMMAND:
            // The low four bits of wParam carry the resize edge: SC_SIZE + 3 resizes from edge 3,
            // and an edge outside 1 to 8 starts nothing.
            switch (wParam & 0xFFF0) {
                case SC_SIZE: {
                    const auto edge = static_cast<int>(wParam & 0xF);
                    if (edge >= 1 && edge <= 8) RunMoveSize(window, static_cast<SizeEdge>(edge));
                    return 0;
                }
                case SC_MOVE:
                    RunMoveSize(window, SizeEdge::Move);
                    return 0;
                case SC_MINIMIZE:
                    ShowWindow(window, SW_MINIMIZE);
                    return 0;
                case SC_MAXIMIZE:
                    ShowWindow(window, SW_MAXIMIZE);
                    return 0;
                case SC_RESTORE:
                    ShowWindow(window, SW_RESTORE);
                    return 0;
                case SC_CLOSE:
                    SendMessage(window, WM_CLOSE, 0, 0);
                    return 0;
                default:
                    return 0;
            }
        case WM_SYSKEYDOWN:
            // Alt+F4 posts SC_CLOSE instead of sending it, so the close runs from the queue after
            // the key message is handled.
            if (wParam == VK_F4) PostMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
            return 0;
        case WM_PAINT:
            // Validating the whole window stops WM_PAINT from being generated again.
            ValidateRect(window, nullptr);
            return 0;
        case WM_ACTIVATE:
            // Only the low word of wParam holds the activation state.
            if ((wParam & 0xFFFF) != WA_INACTIVE) SetFocus(window);
            return 0;
        case WM_NCACTIVATE:
            return 1;
        case WM_NCHITTEST:
            return HTCLIENT;
        default:
            return 0;
    }
}

namespace {

// The slot is updated under the lock; for GWL_STYLE the state bits are stripped first. The backend
// then receives both styles. WM_STYLECHANGED is sent only when the stored value changed: setting
// the old style plus WS_VISIBLE stores the same value and sends nothing.
bool ChangeStyle(WindowId window, int which, std::uint32_t value) {
    auto record = FindWindow(window);
    if (!record) return false;
    StyleChange change;
    std::uint32_t style, exStyle;
    {
        std::lock_guard lock(S().mutex);
        std::uint32_t& slot = which == GWL_STYLE ? record->style : record->exStyle;
        if (which == GWL_STYLE) value &= ~kStateStyles;
        change = {slot, value};
        slot = value;
        style = record->style;
        exStyle = record->exStyle;
    }
    if (auto backend = CurrentBackend()) backend->SetStyles(window, style, exStyle);
    if (change.oldStyle != change.newStyle)
        SendMessage(window, WM_STYLECHANGED, static_cast<std::uintptr_t>(which),
                    reinterpret_cast<std::intptr_t>(&change));
    return true;
}

}  // namespace

std::uint32_t GetWindowStyle(WindowId window) {
    std::lock_guard lock(S().mutex);
    auto record = FindWindowLocked(window);
    if (!record) return 0;
    // The stored style combined with the current state flags.
    return record->style | (record->visible ? WS_VISIBLE : 0) | (record->minimised ? WS_MINIMIZE : 0) |
           (record->maximised ? WS_MAXIMIZE : 0);
}

bool SetWindowStyle(WindowId window, std::uint32_t style) {
    return ChangeStyle(window, GWL_STYLE, style);
}

std::uint32_t GetWindowExStyle(WindowId window) {
    std::lock_guard lock(S().mutex);
    auto record = FindWindowLocked(window);
    return record ? record->exStyle : 0;
}

bool SetWindowExStyle(WindowId window, std::uint32_t exStyle) {
    return ChangeStyle(window, GWL_EXSTYLE, exStyle);
}

bool SetProp(WindowId window, std::string_view name, std::intptr_t value) {
    std::lock_guard lock(S().mutex);
    auto record = FindWindowLocked(window);
    // Empty names are refused; an existing name is overwritten.
    if (!record || name.empty()) return false;
    record->props.insert_or_assign(std::string(name), value);
    return true;
}

std::intptr_t GetProp(WindowId window, std::string_view name) {
    std::lock_guard lock(S().mutex);
    auto record = FindWindowLocked(window);
    if (!record) return 0;
    auto found = record->props.find(name);
    return found == record->props.end() ? 0 : found->second;
}

std::intptr_t RemoveProp(WindowId window, std::string_view name) {
    std::lock_guard lock(S().mutex);
    auto record = FindWindowLocked(window);
    if (!record) return 0;
    auto found = record->props.find(name);
    // A missing property and one stored as 0 both answer 0.
    if (found == record->props.end()) return 0;
    const std::intptr_t value = found->second;
    record->props.erase(found);
    return value;
}

bool SetWindowText(WindowId window, std::string_view utf8) {
    if (!IsWindow(window)) return false;
    // Copied into a std::string because WM_SETTEXT needs a NUL-terminated text, which a
    // string_view does not guarantee. A procedure that answers 0 to WM_SETTEXT makes this return
    // false.
    const std::string text(utf8);
    return SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<std::intptr_t>(text.c_str())) != 0;
}

std::string GetWindowText(WindowId window) {
    std::lock_guard lock(S().mutex);
    auto record = FindWindowLocked(window);
    return record ? record->title : std::string();
}

IconId CreateIcon(Picture picture) {
    // Pixels must number exactly width times height: a 16 by 16 icon needs 256 entries.
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height)
        return {};
    std::lock_guard lock(S().mutex);
    return S().icons.Add(std::move(picture));
}

bool DestroyIcon(IconId icon) {
    std::lock_guard lock(S().mutex);
    // Windows keep the id; a later ShowIcons finds nothing for it and passes null.
    return S().icons.Remove(icon);
}

std::optional<Picture> GetIconPicture(IconId icon) {
    std::lock_guard lock(S().mutex);
    const Picture* picture = S().icons.Find(icon);
    if (!picture) return std::nullopt;
    return *picture;
}

}  // namespace orvane::winsys
