// The Edit as the text engine's host: the host object the engine calls through, the answers it
// gets, the scroll bars kept in step with it and the caret the Edit draws itself.
#include <algorithm>

#include "platform/gfx/Painter.h"
#include "platform/text/Encoding.h"
#include "platform/winsys/Constants.h"
#include "platform/winsys/Input.h"
#include "platform/winsys/Timer.h"
#include "runtime/textengine/TextHostAbi.h"
#include "ui/controls/Edit.h"
#include "ui/core/UiWindow.h"

namespace orvane {

namespace te = textengine;

namespace {

// Index that TxGetSysColor answers with the window colour; the other indices it serves come from
// the engine's own constants.
constexpr int kColorWindow = 5;
// What a host answers for a call it does not serve.
constexpr std::int32_t kNotImplemented = std::int32_t(0x80000008u);

// Drops alpha and swaps the red and blue bytes into the engine's colour order: 0xFF3399FF gives
// red 0x33, green 0x99, blue 0xFF and so 0xFF9933.
std::uint32_t ToColorRef(gfx::Argb color) {
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

}  // namespace

// The object the engine holds: its first word is the host class, the second the Edit.
struct Edit::HostObject {
    // Must stay the first member: the engine is handed this object's address and reads the class
    // table from its first word.
    const OrvTextHostClass* hostClass;
    Edit* edit;

    // Turns the word the engine passes back into the owning Edit; the host object must still be
    // alive, which holds while hostObject_ owns it.
    static Edit& Of(OrvTextWord host) { return *reinterpret_cast<HostObject*>(host)->edit; }
    static const OrvTextHostClass kClass;
};

// Each entry turns the engine's integer flags into bools and forwards to the Edit member of the
// same name; entries that do not forward answer fixed values.
const OrvTextHostClass Edit::HostObject::kClass = {
    .TxGetDC = [](OrvTextWord) -> OrvTextWord { return 0; },
    .TxReleaseDC = [](OrvTextWord, OrvTextWord) -> std::int32_t { return 1; },
    .TxShowScrollBar = [](OrvTextWord h, std::int32_t bar, std::int32_t show) -> std::int32_t {
        return Of(h).TxShowScrollBar(bar, show != 0);
    },
    .TxEnableScrollBar = [](OrvTextWord h, std::int32_t which, std::int32_t arrows) -> std::int32_t {
        return Of(h).TxEnableScrollBar(which, arrows);
    },
    .TxSetScrollRange = [](OrvTextWord h, std::int32_t bar, std::int32_t minimum, std::int32_t maximum,
                           std::int32_t redraw) -> std::int32_t {
        return Of(h).TxSetScrollRange(bar, minimum, maximum, redraw != 0);
    },
    .TxSetScrollPos = [](OrvTextWord h, std::int32_t bar, std::int32_t position, std::int32_t redraw)
        -> std::int32_t { return Of(h).TxSetScrollPos(bar, position, redraw != 0); },
    .TxInvalidateRect =
        [](OrvTextWord h, const OrvTextRect* rect, std::int32_t mode) {
            // A null rectangle still causes a repaint but leaves the control's dirty rectangle as
            // it stands.
            if (!rect) return Of(h).TxInvalidateRect(nullptr, mode != 0);
            const te::Rect r{rect->left, rect->top, rect->right, rect->bottom};
            Of(h).TxInvalidateRect(&r, mode != 0);
        },
    .TxViewChange = [](OrvTextWord h, std::int32_t update) { Of(h).TxViewChange(update != 0); },
    .TxCreateCaret = [](OrvTextWord h, OrvTextWord, std::int32_t width, std::int32_t height) -> std::int32_t {
        return Of(h).TxCreateCaret(width, height);
    },
    .TxShowCaret = [](OrvTextWord h, std::int32_t show) -> std::int32_t {
        return Of(h).TxShowCaret(show != 0);
    },
    .TxSetCaretPos = [](OrvTextWord h, std::int32_t x, std::int32_t y) -> std::int32_t {
        return Of(h).TxSetCaretPos(x, y);
    },
    // The engine gets no timers, capture, focus, cursor or screen conversion from the host.
    .TxSetTimer = [](OrvTextWord, std::uint32_t, std::uint32_t) -> std::int32_t { return 0; },
    .TxKillTimer = [](OrvTextWord, std::uint32_t) {},
    .TxScrollWindowEx = [](OrvTextWord, std::int32_t, std::int32_t, const OrvTextRect*, const OrvTextRect*,
                           OrvTextWord, OrvTextRect*, std::uint32_t) {},
    .TxSetCapture = [](OrvTextWord, std::int32_t) {},
    .TxSetFocus = [](OrvTextWord) {},
    .TxSetCursor = [](OrvTextWord, OrvTextWord, std::int32_t) {},
    .TxScreenToClient = [](OrvTextWord, std::int32_t*) -> std::int32_t { return 0; },
    .TxClientToScreen = [](OrvTextWord, std::int32_t*) -> std::int32_t { return 0; },
    .TxActivate = [](OrvTextWord, std::int32_t*) -> std::int32_t { return kNotImplemented; },
    .TxDeactivate = [](OrvTextWord, std::int32_t) -> std::int32_t { return kNotImplemented; },
    .TxGetClientRect = [](OrvTextWord h, OrvTextRect* rect) -> std::int32_t {
        const te::Rect r = Of(h).TxGetClientRect();
        // A null out-pointer is tolerated and the call still reports S_OK; the getters below
        // follow the same pattern.
        if (rect) *rect = {r.left, r.top, r.right, r.bottom};
        return te::S_OK;
    },
    .TxGetViewInset = [](OrvTextWord h, OrvTextRect* rect) -> std::int32_t {
        const te::Rect r = Of(h).TxGetViewInset();
        if (rect) *rect = {r.left, r.top, r.right, r.bottom};
        return te::S_OK;
    },
    .TxGetCharFormat = [](OrvTextWord h, const void** format) -> std::int32_t {
        if (format) *format = &Of(h).TxGetCharFormat();
        return te::S_OK;
    },
    .TxGetParaFormat = [](OrvTextWord h, const void** format) -> std::int32_t {
        if (format) *format = &Of(h).TxGetParaFormat();
        return te::S_OK;
    },
    .TxGetSysColor = [](OrvTextWord h, std::int32_t index) -> std::uint32_t {
        return Of(h).TxGetSysColor(index);
    },
    .TxGetBackStyle = [](OrvTextWord, std::int32_t* style) -> std::int32_t {
        if (style) *style = 0;  // transparent
        return te::S_OK;
    },
    // The limit is set with EM_LIMITTEXT; the engine keeps its own.
    .TxGetMaxLength = [](OrvTextWord, std::uint32_t*) -> std::int32_t { return te::S_OK; },
    .TxGetScrollBars = [](OrvTextWord h, std::uint32_t* bars) -> std::int32_t {
        if (bars) *bars = Of(h).TxGetScrollBars();
        return te::S_OK;
    },
    .TxGetPasswordChar = [](OrvTextWord h, std::uint16_t* character) -> std::int32_t {
        if (character) *character = Of(h).TxGetPasswordChar();
        return te::S_OK;
    },
    .TxGetAcceleratorPos = [](OrvTextWord, std::int32_t* position) -> std::int32_t {
        if (position) *position = -1;
        return te::S_OK;
    },
    .TxGetExtent = [](OrvTextWord h, std::int32_t* size) -> std::int32_t {
        const te::Size s = Of(h).TxGetExtent();
        // The extent is written as two integers, width then height.
        if (size) size[0] = s.cx, size[1] = s.cy;
        return te::S_OK;
    },
    .OnTxCharFormatChange = [](OrvTextWord, const void*) -> std::int32_t { return kNotImplemented; },
    .OnTxParaFormatChange = [](OrvTextWord, const void*) -> std::int32_t { return kNotImplemented; },
    .TxGetPropertyBits = [](OrvTextWord h, std::uint32_t mask, std::uint32_t* bits) -> std::int32_t {
        if (bits) *bits = Of(h).TxGetPropertyBits(mask);
        return te::S_OK;
    },
    .TxNotify = [](OrvTextWord h, std::uint32_t code, void* data) -> std::int32_t {
        return Of(h).TxNotify(code, data);
    },
    .TxImmGetContext = [](OrvTextWord) -> OrvTextWord { return 0; },
    .TxImmReleaseContext = [](OrvTextWord, OrvTextWord) {},
    .TxGetSelectionBarWidth = [](OrvTextWord, std::int32_t* width) -> std::int32_t {
        if (width) *width = 0;
        return te::S_OK;
    },
    .IsKeyDown = [](OrvTextWord, std::int32_t vk) -> std::int32_t { return winsys::GetKeyState(vk) < 0; },
    .SetClipboardText = [](OrvTextWord, const std::uint16_t* text, std::int64_t length) -> std::int32_t {
        // A null text or negative length fails with 0 and leaves the clipboard alone.
        if (!text || length < 0) return 0;
        return winsys::SetClipboardText(text::Utf16ToUtf8(
            std::u16string_view(reinterpret_cast<const char16_t*>(text), std::size_t(length))));
    },
    .GetClipboardText = [](OrvTextWord, std::uint16_t* buffer, std::int64_t capacity) -> std::int64_t {
        const std::optional<std::string> text = winsys::GetClipboardText();
        // -1 tells the engine there is no clipboard text.
        if (!text) return -1;
        const std::u16string wide = text::Utf8ToUtf16(*text);
        // Copies at most capacity code units and adds no terminator, but always answers the full
        // length, so a caller can see truncation: five units with capacity 3 copy three and answer
        // 5.
        if (buffer && capacity > 0)
            std::copy_n(wide.data(), std::min<std::int64_t>(capacity, std::int64_t(wide.size())),
                        reinterpret_cast<char16_t*>(buffer));
        return std::int64_t(wide.size());
    },
};

Edit::Edit() = default;

// Dropped without its WM_DESTROY, the field still gives its engine back.
Edit::~Edit() {
    // The in-place deactivate step ReleaseHost takes is skipped here; after ReleaseHost,
    // HasTextServices is false, so the engine is not given back twice.
    if (HasTextServices() && releaseTextServices_) releaseTextServices_(textServices_);
}

bool Edit::MakeHost() {
    // The host object is made first because the engine is created with its address; it lives on
    // the heap so that address stays fixed.
    hostObject_ = std::make_unique<HostObject>(HostObject{&HostObject::kClass, this});
    std::optional<EngineBinding> made = MakeTextServices(reinterpret_cast<std::intptr_t>(hostObject_.get()));
    // A binding without a text services object counts as failure; the host object is dropped so no
    // engine keeps its address.
    if (!made || !made->host.textServices) {
        hostObject_.reset();
        return false;
    }
    textServices_ = made->host;
    releaseTextServices_ = std::move(made->release);
    return true;
}

void Edit::ReleaseHost() {
    if (HasTextServices()) {
        // The engine is deactivated before it is released, and the host object it points at is
        // destroyed only after the engine is gone.
        ServicesClass().OnTxInPlaceDeactivate(textServices_.textServices);
        if (releaseTextServices_) releaseTextServices_(textServices_);
    }
    textServices_ = {};
    releaseTextServices_ = nullptr;
    hostObject_.reset();
}

// The default binding creates through DllCreateTextHost and gives the engine back with
// DllReleaseTextHost; subclasses may supply another.
std::optional<Edit::EngineBinding> Edit::MakeTextServices(std::intptr_t hostObject) {
    const std::optional<TextHost> made = DllCreateTextHost(hostObject);
    if (!made) return std::nullopt;
    return EngineBinding{*made, [](const TextHost& host) { DllReleaseTextHost(host); }};
}

const OrvTextServicesClass& Edit::ServicesClass() const {
    // The services object's first word points at its class table, the same layout HostObject gives
    // the engine.
    return **reinterpret_cast<const OrvTextServicesClass* const*>(textServices_.textServices);
}

std::int32_t Edit::SendTextMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam,
                                   std::intptr_t* result) {
    if (!HasTextServices()) return -1;
    std::intptr_t answer = 0;
    // answer starts at 0 and is copied to result whatever the engine's HRESULT says.
    const std::int32_t hr =
        ServicesClass().TxSendMessage(textServices_.textServices, message, wParam, lParam, &answer);
    if (result) *result = answer;
    return hr;
}

void Edit::OnPropertyBitsChange(std::uint32_t mask, std::uint32_t bits) {
    // Without text services the change is dropped; the bits are asked for again through
    // TxGetPropertyBits when the engine queries.
    if (HasTextServices()) ServicesClass().OnTxPropertyBitsChange(textServices_.textServices, mask, bits);
}

// ---- Answers ----

std::uint32_t Edit::TxGetSysColor(int index) const {
    // Colours the Edit keeps answer for the window, text, selection back and selected text; a
    // change to them reaches the engine only when it asks again.
    switch (index) {
        case kColorWindow:
            return ToColorRef(windowColor_);
        case te::COLOR_WINDOWTEXT:
            return ToColorRef(textColor_);
        case te::COLOR_HIGHLIGHT:
            return ToColorRef(selectionBackColor_);
        case te::COLOR_HIGHLIGHTTEXT:
            return ToColorRef(selectedTextColor_);
        default:
            // The desktop has no system colour table here: the classic light scheme's grey.
            return 0xC0C0C0;
    }
}

std::uint32_t Edit::TxGetScrollBars() const {
    // Auto-scroll in both directions and the disable-when-not-needed flag are always set;
    // scrollBars_ 1 adds the horizontal bar, 2 the vertical, 3 both, and any other value neither.
    std::uint32_t bars = te::ES_AUTOVSCROLL | te::ES_AUTOHSCROLL | te::ES_DISABLENOSCROLL;
    if (scrollBars_ == 1 || scrollBars_ == 3) bars |= te::WS_HSCROLL;
    if (scrollBars_ == 2 || scrollBars_ == 3) bars |= te::WS_VSCROLL;
    return bars & 0x3020C0;
}

std::uint32_t EditPropertyBits(bool richText, bool multiline, std::int32_t scrollBars, std::int32_t style,
                               bool hideSelection) {
    std::uint32_t bits = 0;
    if (richText) bits |= te::TXTBIT_RICHTEXT;
    // Word wrap needs a multiline field with only the vertical bar (2); with both bars (3) lines
    // do not wrap.
    if (multiline) {
        bits |= te::TXTBIT_MULTILINE;
        if (scrollBars == 2) bits |= te::TXTBIT_WORDWRAP;
    }
    // Style is compared whole, so a value combining read-only and password sets neither bit.
    if (style == kEditStyleReadOnly) bits |= te::TXTBIT_READONLY;
    if (style == kEditStylePassword) bits |= te::TXTBIT_USEPASSWORD;
    if (hideSelection) bits |= te::TXTBIT_HIDESELECTION;
    // Save the selection, allow the beep, no dragging.
    return bits | 0x40 | 0x800 | 0x1000;
}

std::uint32_t Edit::TxGetPropertyBits(std::uint32_t mask) const {
    // Only the bits the engine asks about in mask are answered.
    return EditPropertyBits(richText_, multiline_, scrollBars_, style_, hideSelection_) & mask;
}

std::int32_t Edit::TxNotify(std::uint32_t code, void* data) {
    switch (code) {
        case te::EN_SELCHANGE: {
            const auto* change = static_cast<const te::SelChange*>(data);
            // A non-empty selection suppresses the drawn caret and an empty one lets it return;
            // the event is dispatched even when the engine passes no data.
            if (change) SetCaretSuppressed(change->chrg.cpMin != change->chrg.cpMax);
            DispatchEvent(UIN_EDIT_SELCHANGE);
            break;
        }
        case te::EN_CHANGE:
            DispatchEvent(UIN_EDIT_CHANGE);
            break;
        case te::EN_LINK:
            // A link event is raised only when the engine supplies its link record.
            if (const auto* link = static_cast<const te::EnLink*>(data))
                DispatchEvent(UIN_EDIT_LINK, {std::intptr_t(link->msg), std::intptr_t(link->wParam),
                                              link->lParam, link->chrg.cpMin, link->chrg.cpMax});
            break;
        default:
            break;
    }
    // Every notification, handled or not, answers S_OK.
    return te::S_OK;
}

void Edit::TxInvalidateRect(const te::Rect* rect, bool) {
    // Edges become x, y, width, height: left 10, top 5, right 30, bottom 25 give {10, 5, 20, 20}.
    if (rect)
        Record().dirtyRect = {float(rect->left), float(rect->top), float(rect->right - rect->left),
                              float(rect->bottom - rect->top)};
    SendToControl(GetHandle(), winsys::WM_PAINT, 0);
}

void Edit::TxViewChange(bool update) {
    // Only a view change that asks for an update repaints, with 1 where invalidation sends 0.
    if (update) SendToControl(GetHandle(), winsys::WM_PAINT, 1);
}

// ---- The scroll bars ----

bool Edit::TxSetScrollRange(int bar, int minimum, int maximum, bool redraw) {
    ScrollBar& target = BarFor(bar);
    // A bar that was never created still reports success so the engine carries on.
    if (!target.IsCreated()) return true;
    // The minimum is set without redraw so the pair causes at most one repaint, through the
    // maximum.
    target.Minimum(minimum, false);
    target.Maximum(maximum, redraw);
    return true;
}

bool Edit::TxSetScrollPos(int bar, int position, bool redraw) {
    // While the guard is up OnBarChanged returns early, so a position the engine sets is not sent
    // back to it as a scroll, and a scroll the Edit forwards does not bounce back onto the bar.
    if (scrollGuard_) return true;
    ScrollBar& target = BarFor(bar);
    if (!target.IsCreated()) return true;
    scrollGuard_ = true;
    target.Position(position, redraw);
    scrollGuard_ = false;
    return true;
}

bool Edit::TxShowScrollBar(int bar, bool show) {
    // Hiding a bar only sets its maximum to 0; a request to show it changes nothing here.
    if (!show && BarFor(bar).IsCreated()) BarFor(bar).Maximum(0);
    return true;
}

bool Edit::TxEnableScrollBar(int which, int arrows) {
    if (arrows != te::ESB_DISABLE_BOTH) return true;
    // Only a request to disable both arrows acts; for SB_VERT on a field with both bars,
    // horizontal is true but skipped by the SB_VERT test and only the vertical maximum drops to 0.
    const bool horizontal = which == te::SB_BOTH || scrollBars_ == 1 || scrollBars_ == 3;
    const bool vertical = which == te::SB_BOTH || scrollBars_ == 2 || scrollBars_ == 3;
    if (which != te::SB_VERT && horizontal && horizontalBar_.IsCreated()) horizontalBar_.Maximum(0);
    if (which != te::SB_HORZ && vertical && verticalBar_.IsCreated()) verticalBar_.Maximum(0);
    return true;
}

void Edit::OnBarChanged(bool vertical, std::int32_t position) {
    if (scrollGuard_) return;
    scrollGuard_ = true;
    // Request 5 (the thumb's position) with the position in the high word.
    const std::uintptr_t wParam = std::uintptr_t(PackWords(5, position)) & 0xFFFFFFFFu;
    SendTextMessage(vertical ? te::WM_VSCROLL : te::WM_HSCROLL, wParam, 1);
    scrollGuard_ = false;
}

// ---- The caret ----

bool Edit::TxCreateCaret(int, int height) {
    // The image is at least 1x1 and uses the width from CaretStyle, not the engine's; it is filled
    // once, so a later colour change needs a new caret.
    caretImage_ = gfx::Surface::Create(std::max(caretWidth_, 1), std::max(height, 1));
    if (caretImage_) caretImage_->Fill(gfx::Premultiply(caretColor_));
    // A non-positive height leaves no image, so CaretRect gives height 0 and the caret is never
    // shown.
    if (caretImage_ && height <= 0) caretImage_.reset();
    return true;
}

bool Edit::TxSetCaretPos(int x, int y) {
    // The engine gives control-relative positions; the stored caret is in window coordinates.
    const gfx::Point offset = WindowOffset();
    caretX_ = x + offset.x;
    caretY_ = y + offset.y;
    const te::CharRange selection = SelectionRange();
    // With a selection the caret moves one pixel right.
    if (selection.cpMin != selection.cpMax) caretX_ += 1;
    if (!winsys::SetCaretPos({caretX_, caretY_})) {
        // Without a system caret the input method still learns where the text goes.
        winsys::CreateCaret(GetHwnd(), {caretWidth_, 12});
        winsys::SetCaretPos({caretX_, caretY_});
        winsys::DestroyCaret();
    }
    return true;
}

bool Edit::TxShowCaret(bool show) {
    // While suppressed the engine's show and hide requests are ignored; a show restarts the blink
    // so the caret appears at once.
    if (!caretSuppressed_) DrawCaret(show, true);
    return true;
}

void Edit::SetCaretSuppressed(bool suppressed) {
    caretSuppressed_ = suppressed;
    // Suppressing erases the caret now; lifting it draws nothing until the next tick or show
    // request.
    if (suppressed) DrawCaret(false, false);
}

gfx::Rect Edit::CaretRect() const {
    int height = caretImage_ ? caretImage_->height() : 0;
    // Clipped to the client height and never negative: an image 20 high in a 14-high field gives
    // 14.
    height = std::min(height, clientRect_.bottom - clientRect_.top);
    return {caretX_, caretY_, caretWidth_, std::max(height, 0)};
}

void Edit::OnCaretTick() {
    // Focus loss is noticed on the tick: the timer stops, the engine is told, the caret is erased,
    // the system caret destroyed and the field repainted.
    if (!IsFocused()) {
        winsys::KillTimer(GetHwnd(), TimerId());
        SendTextMessage(winsys::WM_KILLFOCUS, 0, 0);
        caretSuppressed_ = true;
        DrawCaret(false, false);
        winsys::DestroyCaret();
        Paint(0);
        return;
    }
    // The phase parity picks the state: after a show the phase is 2, the next tick hides and drops
    // it to 1, the one after shows and raises it to 2 again.
    if (!caretSuppressed_) DrawCaret(caretPhase_ % 2 != 0, false);
}

void Edit::DrawCaret(bool show, bool restart) {
    const UiControlRecord& f = Fields();
    // These early returns leave the phase unchanged.
    if (!IsCreated() || (f.state & kStateHidden) || !IsFocused() || f.width <= 0 || f.height <= 0) return;
    UiWindow* window = Window();
    if (!window) return;
    const gfx::Rect rect = CaretRect();
    if (show && rect.height == 0) return;
    if (!show || caretSuppressed_) {
        --caretPhase_;
        // Hiding recomposes the window's region under the caret instead of drawing over it.
        window->ComposeRegion(rect, true);
        return;
    }
    if (restart) caretPhase_ = 1;
    ++caretPhase_;
    // The phase has already advanced here, so a frozen window or missing image still keeps the
    // blink cycle going.
    if (!window->UpdatesEnabled() || !caretImage_) return;
    // Only inside the field's text rectangle: a caret the view scrolled away stays unseen.
    const gfx::Point offset = WindowOffset();
    const gfx::Rect text = gfx::Rect::FromEdges(clientRect_.left + offset.x, clientRect_.top + offset.y,
                                                clientRect_.right + offset.x, clientRect_.bottom + offset.y);
    // The caret goes straight into the window's back buffer, clipped to the text rectangle and
    // buffer bounds, and only that part is presented.
    gfx::Surface& target = window->Record().backBuffer;
    const gfx::Rect shown = rect.Intersected(text).Intersected(target.bounds());
    if (shown.IsEmpty()) return;
    {
        gfx::Painter painter(target);
        painter.SetClip(gfx::RectF{float(shown.x), float(shown.y), float(shown.width), float(shown.height)});
        // The source is the image's top-left part the size of the rectangle, which may be shorter
        // than the image after CaretRect's clipping.
        painter.DrawSurface(*caretImage_, {0, 0, float(rect.width), float(rect.height)},
                            {float(rect.x), float(rect.y), float(rect.width), float(rect.height)});
    }
    window->PresentWindow(shown);
}

}  // namespace orvane
