// Creating controls, their place in the window's tree and tab chain, their destruction and
// hit testing.
#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/winsys/Timer.h"
#include "platform/winsys/Window.h"
#include "ui/core/Cursors.h"
#include "ui/core/ObjectTables.h"
#include "ui/core/RuntimeBridge.h"
#include "ui/core/Toolkit.h"
#include "ui/core/UiControl.h"
#include "ui/core/UiWindow.h"

namespace orvane {

using namespace winsys;

namespace {

// Each byte goes to std::toupper as unsigned char, since a negative char is not a valid argument;
// bytes of multibyte UTF-8 characters are handled one by one.
std::string UpperCase(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// The size check comes first because std::equal with three iterators reads as many bytes from b as
// a holds.
bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Only spaces are trimmed, not tabs, and the rest must be one whole decimal number with an
// optional leading minus and no plus sign. " 12 " gives 12, while "12px" and "" give nothing. A
// value beyond the 32-bit range fails with result_out_of_range and also gives nothing.
std::optional<std::int32_t> ToInt(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Always yields at least one item and keeps empty items: "" gives one empty item, "1,,2" gives
// "1", "" and "2", and "1," gives "1" and "". The items view into text, so the text must outlive
// them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> items;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        items.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return items;
        start = end + 1;
    }
}

}  // namespace

// Returns the control's handle, or an empty handle when the parent is unusable or the control is
// destroyed during its own setup; a control already created just returns its handle.
ControlHandle UiControl::CreateControl(ParentRef parent, std::int32_t left, std::int32_t top,
                                       std::int32_t width, std::int32_t height, std::int32_t kindId,
                                       std::string_view kindName, const ControlSettings& settings) {
    if (IsCreated()) return f_.handle;
    // What a failed attempt left behind goes first.
    if (f_.handle) Teardown();

    UiControl* parentControl = nullptr;
    UiWindow* window = nullptr;
    WindowId hwnd;
    // A parent control is refused when its handle no longer resolves, when it is this control, or
    // when its host window is gone; otherwise the parent's host window also hosts the new control.
    if (parent.control()) {
        parentControl = FromHandle(parent.control());
        if (!parentControl || parentControl == this || !IsWindow(parentControl->f_.hwnd)) return {};
        hwnd = parentControl->f_.hwnd;
        window = parentControl->Window();
    } else {
        hwnd = parent.window();
        window = UiWindow::FromHwnd(hwnd);
    }
    // A window without a window object has no tree to hold the control.
    if (!window || !IsWindow(hwnd)) return {};

    // An id of 0 means no cursor. The pressed cursor falls back to the normal cursor's id, so
    // cursorId 32649 with no downCursorId gives the same cursor for both states.
    const std::int32_t cursorId = settings.cursorId.value_or(0);
    f_.cursor = cursorId ? LoadCursorById(cursorId) : CursorId{};
    const std::int32_t downId = settings.downCursorId.value_or(cursorId);
    f_.downCursor = downId ? LoadCursorById(downId) : CursorId{};
    f_.hwnd = hwnd;
    // The handle is registered before Attach because messages sent while attaching look the
    // control up by its handle.
    f_.handle = ControlTable().Add(this);
    ControlTable().SetHost(f_.handle, hwnd);
    f_.kindId = kindId;

    // State bits are only ever added here; the record's defaults decide which bits start clear.
    if (!settings.visible.value_or(true)) f_.state |= kStateHidden;
    if (settings.focusable.value_or(true)) f_.state |= kStateFocusable;
    f_.tabStop = settings.tabStop.value_or(true);
    f_.tabStopIndex = settings.tabStopIndex.value_or(0);
    f_.drawTabStop = settings.drawTabStop.value_or(true);
    f_.mouseTrack = settings.mouseTrack.value_or(true);
    f_.alpha = 255;
    f_.animationInterval = settings.animationInterval.value_or(0);
    f_.animationFrames = settings.animationFrames.value_or(0);
    // Absent settings give animation type 1, with no interval and no frames.
    f_.animationType = settings.animationType.value_or(1);
    f_.kindName = UpperCase(kindName);

    f_.left = left;
    f_.top = top;
    f_.width = width;
    f_.height = height;
    // Right and bottom are exclusive far edges: left 10 and width 30 give right 40.
    f_.right = left + width;
    f_.bottom = top + height;
    // A font set before creation is kept; only an empty one takes the toolkit's font.
    if (!f_.font) f_.font = Toolkit().toolkitFont.Get();
    f_.eventTable = std::make_unique<EventTable>();
    f_.window = window->Fields().selfRef;
    // Left empty so that Attach's SetParent starts from a top-level, unlinked control.
    f_.parent = nullptr;

    // Attach and the first paint run handlers that may destroy this control; the saved handle lets
    // StillAlive tell whether this object is still the one registered under it.
    const ControlHandle self = f_.handle;
    Attach(hwnd, kindId, width, height, parentControl, Toolkit().textRenderingHint);
    if (!StillAlive(this, self)) return {};
    f_.created = 1;
    f_.composited = 1;
    // The dirty rectangle spans the whole control, so the first WM_PAINT draws every pixel of it.
    f_.dirtyRect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    ProcessMessage(WM_PAINT, 0, 0);
    return StillAlive(this, self) ? f_.handle : ControlHandle{};
}

// Returns the host window once the control is built. When Rect or ID is missing or malformed, or
// the host or parent does not resolve, it returns the control's present host and leaves the
// control untouched. It returns an empty id when the control is destroyed during setup.
winsys::WindowId UiControl::CreateFromProperties(winsys::WindowId hwnd, ControlHandle parent,
                                                 std::int32_t kindId, const std::vector<std::string>& names,
                                                 const std::vector<std::string>& values,
                                                 std::string_view kindName) {
    if (IsCreated()) return f_.hwnd;
    // Names match without regard to case and the first match wins; a name whose value is missing
    // yields an empty string, which ToInt turns into no number.
    auto find = [&](std::string_view name) -> std::optional<std::string_view> {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (EqualNoCase(names[i], name)) return i < values.size() ? std::string_view(values[i]) : "";
        return std::nullopt;
    };
    auto intOf = [&](std::string_view name) -> std::optional<std::int32_t> {
        const auto value = find(name);
        return value ? ToInt(*value) : std::nullopt;
    };
    const auto rectText = find("Rect");
    const auto id = intOf("ID");
    std::int32_t rect[4] = {};
    if (!rectText || !id) return f_.hwnd;
    // "10, 20, 100,30" splits into four parts that ToInt trims to left 10, top 20, width 100 and
    // height 30, so right becomes 110 and bottom 50. Parts after the fourth are ignored.
    const auto parts = Split(*rectText, ',');
    // A rectangle of fewer than four numbers cannot place the control.
    if (parts.size() < 4) return f_.hwnd;
    for (int i = 0; i < 4; ++i) {
        const auto number = ToInt(parts[i]);
        if (!number) return f_.hwnd;
        rect[i] = *number;
    }

    UiControl* parentControl = parent ? FromHandle(parent) : nullptr;
    UiWindow* window = UiWindow::FromHwnd(hwnd);
    if (!window || !IsWindow(hwnd) || (parent && !parentControl)) return f_.hwnd;
    // The old, failed attempt is torn down only after every check has passed, so a refused call
    // changes nothing.
    if (f_.handle) Teardown();

    f_.hwnd = hwnd;
    f_.handle = ControlTable().Add(this);
    ControlTable().SetHost(f_.handle, hwnd);
    f_.window = window->Fields().selfRef;
    f_.kindId = kindId;
    f_.id = *id;
    f_.animationType = 1;
    f_.kindName = UpperCase(kindName);
    f_.fromProperties = 1;
    if (!f_.font) f_.font = Toolkit().toolkitFont.Get();
    f_.left = rect[0];
    f_.top = rect[1];
    f_.width = rect[2];
    f_.height = rect[3];
    f_.right = f_.left + f_.width;
    f_.bottom = f_.top + f_.height;

    // Only a value that parses to 0 hides the control or makes it unfocusable; a missing or
    // non-numeric value leaves it shown and focusable.
    if (intOf("Visible").value_or(1) == 0) f_.state |= kStateHidden;
    if (intOf("Focusable").value_or(1) != 0) f_.state |= kStateFocusable;
    f_.tabStop = intOf("TabStop").value_or(1);
    f_.tabStopIndex = intOf("TabStopIndex").value_or(0);
    f_.drawTabStop = intOf("DrawTabStop").value_or(1);
    f_.mouseTrack = intOf("MouseTrack").value_or(1);
    // Takes four comma-separated items: the normal cursor, its file flag, the pressed cursor and
    // its flag. So "32512,0,hand.cur,1" takes a system cursor for the normal state and a file for
    // the pressed one. Fewer items leave both cursors as they are, and a file path cannot itself
    // contain a comma.
    if (const auto cursor = find("Cursor")) {
        const auto items = Split(*cursor, ',');
        if (items.size() >= 4) {
            // A nonzero flag makes the item a cursor file's path, else it is a system cursor id.
            auto load = [](std::string_view item, std::string_view isFile) {
                if (ToInt(isFile).value_or(0) != 0) return LoadCursorFromFile(std::string(item));
                const auto number = ToInt(item);
                return number ? LoadCursorById(*number) : CursorId{};
            };
            f_.cursor = load(items[0], items[1]);
            f_.downCursor = load(items[2], items[3]);
        }
    }
    f_.alpha = 255;
    f_.eventTable = std::make_unique<EventTable>();

    const ControlHandle self = f_.handle;
    // The class is initialised before any property reaches the runtime, and it may destroy the
    // control, as any handler can.
    CallClass(UIM_INIT_CLASS, 0, 0);
    if (!StillAlive(this, self)) return {};
    // A TextRenderingHint property overrides the toolkit's default for this control only.
    const std::int32_t hint = intOf("TextRenderingHint").value_or(Toolkit().textRenderingHint);
    // The runtime hears every property before and after the control joins the tree, so a kind can
    // take attributes of its own.
    auto applyProperties = [&](bool beforeAttach) {
        for (std::size_t i = 0; i < names.size() && StillAlive(this, self); ++i)
            DllApplyProperties(self.ToParam(), names[i], i < values.size() ? values[i] : std::string(),
                               beforeAttach);
    };
    applyProperties(true);
    if (!StillAlive(this, self)) return {};
    Attach(hwnd, kindId, f_.width, f_.height, parentControl, hint);
    if (!StillAlive(this, self)) return {};
    applyProperties(false);
    if (!StillAlive(this, self)) return {};
    f_.created = 1;
    f_.composited = 1;
    f_.dirtyRect = {0, 0, static_cast<float>(f_.width), static_cast<float>(f_.height)};
    ProcessMessage(WM_PAINT, 0, 0);
    if (!StillAlive(this, self)) return {};
    // Focus is taken only after the first paint, and only when SetFocus parses to a nonzero
    // number.
    if (intOf("SetFocus").value_or(0) != 0) SetFocus();
    return hwnd;
}

// The control must be in the tree before InSight runs, since InSight walks the parent chain that
// SetParent sets. The absolute edges are set before WM_CREATE so its handlers see the final
// position. WM_CREATE carries the properties flag as wParam and the packed width and height as
// lParam, and its result is returned.
std::intptr_t UiControl::Attach(winsys::WindowId hwnd, std::int32_t kindId, std::int32_t width,
                                std::int32_t height, UiControl* parent, std::int32_t textRenderingHint) {
    UiWindow* window = Window();
    if (parent) {
        // No redraw here, because the control is not yet created.
        SetParent(ParentRef(parent->f_.handle), false);
    } else if (window) {
        LinkLast(window->Record().firstControl, window->Record().lastControl);
    }
    InsertIntoTabChain();
    f_.textRenderingHint = textRenderingHint;
    // A window makes whole pages of controls hidden; each canvas made and painted now would cost
    // its memory and its paint before anyone could see it.
    f_.canvasPending = false;
    if (InSight()) {
        MakeCanvas(kindId, width, height);
    } else {
        RecreateCanvas(1, 1);
        f_.canvasPending = true;
    }
    // The absolute edges are kept alongside the parent-relative ones because HitTest compares
    // points against them.
    const gfx::Point offset = WindowOffset();
    f_.absLeft = offset.x;
    f_.absTop = offset.y;
    f_.absRight = f_.absLeft + f_.width;
    f_.absBottom = f_.absTop + f_.height;
    return ProcessMessage(WM_CREATE, static_cast<std::uintptr_t>(f_.fromProperties),
                          PackWords(width, height));
}

// A page gets a 1 x 1 canvas whatever its size.
void UiControl::MakeCanvas(std::int32_t kindId, std::int32_t width, std::int32_t height) {
    if (kindId == kPageKindId)
        RecreateCanvas(1, 1);
    else
        RecreateCanvas(width, height);
}

// True only when neither this control nor any ancestor is hidden or disabled.
bool UiControl::ShownAndEnabled() const {
    for (const UiControl* c = this; c; c = c->f_.parent)
        if (c->f_.state & (kStateHidden | kStateDisabled)) return false;
    return true;
}

// True when neither the control nor any ancestor is hidden, and some part of it survives each
// ancestor's clip and falls inside the window's area. With no window or no back buffer yet, there
// is nothing to clip against, so any shown control counts as in sight.
bool UiControl::InSight() const {
    // The part of the control its ancestors let through, in each one's parent's terms in turn.
    gfx::Rect seen{f_.left, f_.top, f_.width, f_.height};
    for (const UiControl* c = this; c; c = c->f_.parent) {
        if (c->f_.state & kStateHidden) return false;
        if (c == this) continue;
        // A control at 50,50 sized 100 x 100 inside a 120 x 120 parent placed at 10,10 keeps
        // 50,50,70,70 after the clip. The shift then turns this into 60,60,70,70 in the
        // grandparent's terms.
        seen = seen.Intersected({0, 0, c->f_.width, c->f_.height}).Translated(c->f_.left, c->f_.top);
    }
    // Below or beside the window's area (a panel parked under its edge) nothing shows either.
    const UiWindow* window = Window();
    if (!window || window->Fields().backBuffer.empty()) return true;
    const UiWindowRecord& w = window->Fields();
    // The content rectangle, cut to the back buffer and moved up and left by the shadow margins.
    const gfx::Rect area =
        gfx::Rect::FromEdges(w.contentRect.left, w.contentRect.top, w.contentRect.right, w.contentRect.bottom)
            .Intersected(w.backBuffer.bounds())
            .Translated(-w.shadowMargins.left, -w.shadowMargins.top);
    return !seen.Intersected(area).IsEmpty();
}

// Does nothing unless a canvas is pending; the whole control becomes dirty so the next paint fills
// the new canvas.
void UiControl::MakePendingCanvas() {
    if (!f_.canvasPending) return;
    // Cleared first, so the stand-in's own rule does not keep the new canvas from being made.
    f_.canvasPending = false;
    MakeCanvas(f_.kindId, f_.width, f_.height);
    f_.dirtyRect = {0, 0, static_cast<float>(f_.width), static_cast<float>(f_.height)};
}

// Saves the window's updatesEnabled, zeroes it for the paint, then restores it. The host is looked
// up again by its handle afterwards because the paint may destroy the window, and the restore is
// skipped when the window is gone.
void UiControl::PaintPendingCanvas() {
    if (!f_.canvasPending) return;
    UiWindow* window = Window();
    // The paint lands inside a composition: it composes nothing itself and starts no fade.
    const std::int32_t updates = window ? window->Fields().updatesEnabled : 0;
    if (window) window->Record().updatesEnabled = 0;
    const UiWindowHandle host = f_.window;
    MakePendingCanvas();
    ProcessMessage(WM_PAINT, 0, 0);
    if (UiWindow* still = UiWindow::FromHandle(host)) still->Record().updatesEnabled = updates;
}

// Any pending canvas is made and painted first, so a caller such as HitTest's alpha test reads
// painted pixels rather than the 1 x 1 canvas kept until then.
const gfx::Surface& UiControl::Canvas() {
    PaintPendingCanvas();
    return f_.canvas;
}

void UiControl::RecreateCanvas(std::int32_t width, std::int32_t height) {
    // A pending canvas is made at the size the control has when it is first painted.
    if (f_.canvasPending) return;
    // Always at least 1 x 1; a size beyond the surface caps keeps the smallest canvas. A canvas of
    // a panel's size goes on huge pages: its first paint (a frame round its edge is enough) would
    // otherwise stop for each of its hundreds of small pages; one never drawn on takes none.
    auto canvas =
        gfx::Surface::Create(std::max(width, 1), std::max(height, 1), gfx::SurfaceMemory::kHugePages);
    // The fallback uses ordinary memory.
    if (!canvas) canvas = gfx::Surface::Create(1, 1);
    f_.canvas = std::move(*canvas);
    // Every new canvas starts marked blank.
    f_.canvasBlank = true;
}

// Appends at the tail of the list whose ends are passed by reference; the control must not be in
// any sibling list when this is called.
void UiControl::LinkLast(UiControl*& first, UiControl*& last) {
    f_.prevSibling = last;
    f_.nextSibling = nullptr;
    if (last) last->f_.nextSibling = this;
    if (!first) first = this;
    last = this;
}

// Finds the list through f_.parent, so it has to run before the parent field changes. With no
// parent and no window, only the neighbours are relinked.
void UiControl::UnlinkControl() {
    UiControl* next = f_.nextSibling;
    UiControl* prev = f_.prevSibling;
    UiControl** first = nullptr;
    UiControl** last = nullptr;
    if (f_.parent) {
        first = &f_.parent->f_.firstChild;
        last = &f_.parent->f_.lastChild;
    } else if (UiWindow* window = Window()) {
        first = &window->Record().firstControl;
        last = &window->Record().lastControl;
    }
    if (first && *first == this) *first = next;
    if (last && *last == this) *last = prev;
    if (prev) prev->f_.nextSibling = next;
    if (next) next->f_.prevSibling = prev;
    f_.prevSibling = nullptr;
    f_.nextSibling = nullptr;
}

// Returns without change when the handle does not resolve or the parent is already the one asked
// for. A window reference for a control already at top level still moves it to the end of the
// window's list. Redraws only when redraw is set.
void UiControl::SetParent(ParentRef parent, bool redraw) {
    UiControl* newParent = parent.control() ? FromHandle(parent.control()) : nullptr;
    if (parent.control() && !newParent) return;
    if (newParent == f_.parent && (newParent || parent.IsNone())) return;
    // A control never goes inside itself or its own descendants, nor into another window.
    for (UiControl* c = newParent; c; c = c->f_.parent)
        if (c == this) return;
    if (newParent && newParent->f_.window != f_.window) return;
    UiWindow* window = Window();
    // Unlinks while f_.parent still names the old parent, since UnlinkControl picks the list by
    // it.
    UnlinkControl();
    if (newParent) {
        LinkLast(newParent->f_.firstChild, newParent->f_.lastChild);
    } else if (window) {
        LinkLast(window->Record().firstControl, window->Record().lastControl);
    }
    f_.parent = newParent;
    if (redraw) Update();
}

// The positions are: 2 to the end, 3 one place toward the front, 4 one place toward the end, 5
// second place, 6 just before the last, anything else to the front. HitTest searches from the end,
// so the end is hit first. In A B C D, moving C with 3 gives A C B D, and moving B with 4 also
// gives A C B D.
void UiControl::SetZOrder(int position) {
    UiWindow* window = Window();
    if (!window && !f_.parent) return;
    // These are references, not copies, so after UnlinkControl they already name the list's new
    // ends.
    UiControl*& first = f_.parent ? f_.parent->f_.firstChild : window->Record().firstControl;
    UiControl*& last = f_.parent ? f_.parent->f_.lastChild : window->Record().lastControl;
    UiControl* formerPrev = f_.prevSibling;
    UiControl* formerNext = f_.nextSibling;
    UnlinkControl();
    // Inserting before an existing control never changes the tail; a null target appends instead.
    auto insertBefore = [&](UiControl* before) {
        if (!before) {
            LinkLast(first, last);
            return;
        }
        f_.nextSibling = before;
        f_.prevSibling = before->f_.prevSibling;
        if (before->f_.prevSibling) before->f_.prevSibling->f_.nextSibling = this;
        before->f_.prevSibling = this;
        if (first == before) first = this;
    };
    switch (position) {
        case 2:
            insertBefore(nullptr);
            break;
        case 3:
            insertBefore(formerPrev ? formerPrev : first);
            break;
        case 4:
            insertBefore(formerNext ? formerNext->f_.nextSibling : nullptr);
            break;
        case 5:
            insertBefore(first ? first->f_.nextSibling : nullptr);
            break;
        case 6:
            insertBefore(last);
            break;
        default:
            insertBefore(first);
            break;
    }
    Update();
}

// Keeps the chain ordered by tabStopIndex, with equal indices in insertion order; removing first
// lets a control be re-inserted after its index changes. For a chain 0 2 2 5 and a new index 2,
// the tail's 5 is larger, so the walk passes both 2s and links after the second, giving 0 2 2 2 5.
// A new index 1 against a head of 3 still goes after the head.
void UiControl::InsertIntoTabChain() {
    UiWindow* window = Window();
    if (!window) return;
    RemoveFromTabChain();
    UiWindowRecord& w = window->Record();
    auto linkAfter = [&](UiControl* r) {
        UiControl* s = r->f_.nextInTabChain;
        f_.nextInTabChain = s;
        f_.prevInTabChain = r;
        r->f_.nextInTabChain = this;
        if (s)
            s->f_.prevInTabChain = this;
        else
            w.tabChainTail = this;
    };
    if (!w.tabChainHead) {
        w.tabChainHead = w.tabChainTail = this;
        return;
    }
    // The head keeps its place; a control goes after every control of an equal index.
    if (w.tabChainTail->f_.tabStopIndex <= f_.tabStopIndex) {
        linkAfter(w.tabChainTail);
        return;
    }
    UiControl* r = w.tabChainHead;
    while (r->f_.nextInTabChain && r->f_.nextInTabChain->f_.tabStopIndex <= f_.tabStopIndex)
        r = r->f_.nextInTabChain;
    linkAfter(r);
}

void UiControl::RemoveFromTabChain() {
    UiWindow* window = Window();
    if (!window) return;
    UiWindowRecord& w = window->Record();
    UiControl* prev = f_.prevInTabChain;
    UiControl* next = f_.nextInTabChain;
    if (!prev && w.tabChainHead != this) return;  // not in the chain
    // The window's head and tail are moved when the control sat at either end.
    if (prev)
        prev->f_.nextInTabChain = next;
    else
        w.tabChainHead = next;
    if (next)
        next->f_.prevInTabChain = prev;
    else
        w.tabChainTail = prev;
    f_.nextInTabChain = nullptr;
    f_.prevInTabChain = nullptr;
}

// Only a created control is destroyed; the result is whatever the WM_DESTROY handling returns.
std::intptr_t UiControl::Destroy() {
    if (!IsCreated()) return 0;
    return SendMessage(WM_DESTROY, 0, 0);
}

namespace {

// The run of siblings from `first`, each after its own descendants.
void ListDeepestFirst(UiControl* first, std::vector<ControlHandle>& out) {
    // Lists in post-order: A with children A1 and A2, followed by B, gives A1, A2, A, B, so every
    // child comes before its parent.
    for (UiControl* c = first; c; c = c->Fields().nextSibling) {
        if (c->Fields().firstChild) ListDeepestFirst(c->Fields().firstChild, out);
        out.push_back(c->GetHandle());
    }
}

}  // namespace

// The whole run is listed before any of it goes, as a destroyed control is unlinked and cleared.
void DestroyChildren(UiControl* first) {
    // Each handle is resolved again just before its turn, so a control destroyed by an earlier
    // step resolves to null.
    std::vector<ControlHandle> run;
    ListDeepestFirst(first, run);
    for (ControlHandle c : run) {
        UiControl* control = UiControl::FromHandle(c);
        // Read before WM_DESTROY, because the control's teardown resets its record and clears both
        // flags.
        const bool element = control && control->Fields().fromProperties && control->Fields().created;
        SendToControl(c, WM_DESTROY, 0, 0);
        // A control the runtime's element factory made for a property list goes with its element
        // (the runtime leaves alone what it did not make).
        if (element) DllDestroyObject(reinterpret_cast<OrvWord>(control));
    }
}

// Hides the control and redraws its area first so it vanishes from the window, then fires the
// user's destroy event, then the class handler, then tears down. Any of these may destroy the
// control, and each check stops at once if so.
std::intptr_t UiControl::ProcessDestroy() {
    if (!f_.handle || !f_.hwnd) return 0;
    const ControlHandle self = f_.handle;
    // Both flags are set before the redraw so the redraw leaves the control out.
    f_.composited = 0;
    f_.state |= kStateHidden;
    RedrawWindowRegion(f_.left, f_.top, f_.width, f_.height, true);
    if (!StillAlive(this, self)) return 0;
    DispatchEvent(WM_DESTROY);
    if (!StillAlive(this, self)) return 0;
    CallClass(WM_DESTROY, 0, 0);
    if (!StillAlive(this, self)) return 0;
    Teardown();
    return 0;
}

// Order matters: UnlinkControl reads the parent field, so the record is reset last, after
// children, links, tab chain entry, mnemonics, timers and the table entry are gone.
void UiControl::Teardown() {
    const ControlHandle self = f_.handle;
    // Dropping the table here is safe while a handler runs: the dispatch holds its handler.
    f_.eventTable.reset();
    // Destroying the children runs handlers that may destroy this control too, hence the check
    // that follows.
    if (f_.firstChild) DestroyChildren(f_.firstChild);
    if (!StillAlive(this, self)) return;
    if (UiWindow* window = Window()) {
        OnKillFocusCleanup(true, false, false);
        UnlinkControl();
        // Left in the tab chain, a destroyed control would cut off every control after it.
        RemoveFromTabChain();
        // Nor may a mnemonic name it afterwards.
        std::erase_if(window->Record().mnemonics, [this](const Mnemonic& m) { return m.control == this; });
    }
    if (f_.hwnd && IsWindow(f_.hwnd)) {
        // Both of the control's timers on the host window are stopped.
        KillTimer(f_.hwnd, TimerId());
        KillTimer(f_.hwnd, FadeTimerId());
    }
    ControlTable().Remove(f_.handle);
    // The record returns to its defaults, so a later creation starts from empty fields, font
    // included.
    f_ = UiControlRecord{};
}

// Searches from the last sibling backward, so later siblings win over earlier ones. Edges are
// exclusive: with absLeft 10 and absRight 40, only x from 10 to 39 hits. A nonzero WM_NCHITTEST
// makes the control pass hits to its children alone, and their result, even none, is returned
// without trying siblings below. Under alphaHitTest, a fully transparent pixel falls through to
// those siblings. Children are tried before the control, which is returned with the point in its
// own terms.
HitResult HitTest(UiControl* last, gfx::Point p) {
    for (UiControl* c = last; c; c = c->f_.prevSibling) {
        const UiControlRecord& r = c->f_;
        if (r.state & (kStateHidden | kStateDisabled)) continue;
        if (p.x < r.absLeft || p.y < r.absTop || p.x >= r.absRight || p.y >= r.absBottom) continue;
        const gfx::Point local{p.x - r.absLeft, p.y - r.absTop};
        if (c->ProcessMessage(WM_NCHITTEST, static_cast<std::uintptr_t>(local.x), local.y) != 0)
            return HitTest(c->f_.lastChild, p);
        if (r.alphaHitTest && gfx::AlphaOf(c->Canvas().Pixel(local.x, local.y)) == 0) continue;
        if (HitResult child = HitTest(r.lastChild, p)) return child;
        return {c, local};
    }
    return {};
}

}  // namespace orvane
