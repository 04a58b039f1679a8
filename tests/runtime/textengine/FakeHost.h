// A host for the text engine that answers from fields and records what the engine tells it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/textengine/Records.h"
#include "runtime/textengine/TextHost.h"
#include "runtime/textengine/TextServices.h"

namespace orvane::textengine::testing {

// Builds the default character format that every layout test relies on: one fixed face name,
// black, no effects in the mask's sense, and a height of pixels × 15. For the default 12 px that
// is 180, which is 12 px at 96 DPI counted in twips (1440 per inch). The layout tests rely on this
// face giving every character the same advance.
inline CharFormat PinnedFont(int pixels = 12) {
    CharFormat f;
    // The mask names every attribute the host supplies, so the engine takes face, size, colour and
    // all four effects from this record rather than keeping its own.
    f.dwMask = CFM_FACE | CFM_SIZE | CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
    f.yHeight = pixels * 15;
    f.crTextColor = 0;
    std::u16string face = u"DejaVu Sans Mono";
    std::copy(face.begin(), face.end(), f.szFaceName);
    return f;
}

// Tests drive the engine through this host by setting public fields and then, where the engine
// caches a value, calling OnTxPropertyBitsChange so it reads the field again. Each engine callback
// either answers from a field or appends to the records below.
class FakeHost : public TextHost {
  public:
    // Matches Field's default client rectangle; Field overwrites it before the engine is created.
    Rect client{0, 0, 200, 30};
    Rect insetHimetric{};
    CharFormat charFormat = PinnedFont();
    ParaFormat paraFormat{};
    // TxGetPropertyBits returns only the bits inside the asked mask; Field ORs its own bits on top
    // of these.
    std::uint32_t bits = 0x40 | 0x800 | 0x1000;
    std::uint32_t scrollBars = ES_AUTOHSCROLL | ES_AUTOVSCROLL | ES_DISABLENOSCROLL;
    // Returned as-is by TxGetPasswordChar.
    char16_t passwordChar = u'\u25CF';
    // Indexed through TxGetSysColor with index & 31, so any index lands in one of the 32 slots;
    // slots the constructor does not set read as 0.
    std::uint32_t colors[32] = {};
    // Read only through IsKeyDown; Field::Key sets them for one key press and then clears both.
    bool shift = false;
    bool control = false;
    // An empty optional means the clipboard holds no text, and ClipboardHasText reports exactly
    // that.
    std::optional<std::u16string> clipboard;

    // Records.
    std::vector<std::uint32_t> notifications;
    // The chrg of each EN_SELCHANGE, in arrival order.
    std::vector<CharRange> selChanges;
    std::vector<EnLink> links;
    // Counts TxInvalidateRect calls; tests zero it themselves before the step they measure.
    int invalidations = 0;
    int viewChanges = 0;
    std::optional<Rect> lastInvalid;  // none: the whole client rectangle
    // Mirror the latest TxSetCaretPos and TxCreateCaret calls.
    int caretX = 0, caretY = 0, caretHeight = 0;
    bool caretShown = false;
    // The state of one scroll bar as set through the four scroll-bar callbacks; Of picks which of
    // the two a call updates.
    struct Bar {
        int minimum = 0, maximum = 0, position = 0;
        bool disabled = false, hidden = false;
    } hBar, vBar;
    // Called from TxNotify after recording.
    std::function<void(std::uint32_t)> onNotify;
    // Runs after each caret position has been stored, so a test can look at the host at every
    // caret move.
    std::function<void()> onCaret;

    // Sets the three colours that the selection drawing test depends on, and a paragraph format
    // with only alignment (left) in its mask.
    FakeHost() {
        colors[COLOR_WINDOWTEXT] = 0x000000;
        colors[COLOR_HIGHLIGHT] = 0xFF9933;  // 0x3399FF as a COLORREF
        colors[COLOR_HIGHLIGHTTEXT] = 0xFFFFFF;
        paraFormat.dwMask = PFM_ALIGNMENT;
        paraFormat.wAlignment = PFA_LEFT;
    }

    // The host stores hidden as the inverse of show.
    bool TxShowScrollBar(int bar, bool show) override {
        Of(bar).hidden = !show;
        return true;
    }
    bool TxEnableScrollBar(int bar, int arrows) override {
        // Only ESB_DISABLE_BOTH marks the bar disabled; any other arrows value enables it again.
        Of(bar).disabled = arrows == ESB_DISABLE_BOTH;
        return true;
    }
    // The trailing redraw flag is ignored, here and in TxSetScrollPos.
    bool TxSetScrollRange(int bar, int minimum, int maximum, bool) override {
        Of(bar).minimum = minimum;
        Of(bar).maximum = maximum;
        return true;
    }
    bool TxSetScrollPos(int bar, int position, bool) override {
        Of(bar).position = position;
        return true;
    }
    // A null rectangle means the whole client area and is stored as nullopt, which is how tests
    // tell the two cases apart.
    void TxInvalidateRect(const Rect* rect, bool) override {
        ++invalidations;
        lastInvalid = rect ? std::optional<Rect>(*rect) : std::nullopt;
    }
    // An updating view change also resets lastInvalid to "whole client area", so a later check
    // cannot see a stale partial rectangle.
    void TxViewChange(bool update) override {
        ++viewChanges;
        if (update) lastInvalid = std::nullopt;
    }
    // The caret width is ignored; only the height is kept.
    bool TxCreateCaret(int, int height) override {
        caretHeight = height;
        return true;
    }
    bool TxShowCaret(bool show) override {
        caretShown = show;
        return true;
    }
    bool TxSetCaretPos(int x, int y) override {
        caretX = x;
        caretY = y;
        if (onCaret) onCaret();
        return true;
    }
    Rect TxGetClientRect() override { return client; }
    Rect TxGetViewInset() override { return insetHimetric; }
    std::optional<Size> extent;  // none: the client rectangle's size
    // Without an override, the client size is converted from pixels to HIMETRIC at 96 DPI with
    // integer division. For example, 200 px × 2540 / 96 = 5291 and 30 px gives 793. The zoom test
    // halves these values to double the scale.
    Size TxGetExtent() override {
        if (extent) return *extent;
        return {(client.right - client.left) * 2540 / 96, (client.bottom - client.top) * 2540 / 96};
    }
    CharFormat TxGetCharFormat() override { return charFormat; }
    ParaFormat TxGetParaFormat() override { return paraFormat; }
    std::uint32_t TxGetSysColor(int index) override { return colors[index & 31]; }
    // The host sets no maximum length.
    std::optional<std::int32_t> TxGetMaxLength() override { return std::nullopt; }
    std::uint32_t TxGetScrollBars() override { return scrollBars; }
    char16_t TxGetPasswordChar() override { return passwordChar; }
    std::uint32_t TxGetPropertyBits(std::uint32_t mask) override { return bits & mask; }
    // Records the code first. The payload is then cast only for EN_SELCHANGE and EN_LINK, so no
    // other code's data is ever read. The test hook runs last, and the result is always S_OK.
    std::int32_t TxNotify(std::uint32_t code, void* data) override {
        notifications.push_back(code);
        if (code == EN_SELCHANGE) selChanges.push_back(static_cast<SelChange*>(data)->chrg);
        if (code == EN_LINK) links.push_back(*static_cast<EnLink*>(data));
        if (onNotify) onNotify(code);
        return S_OK;
    }
    // Only Shift and Control are reported; every other key reads as up.
    bool IsKeyDown(int vk) override { return vk == VK_SHIFT ? shift : (vk == VK_CONTROL ? control : false); }
    bool SetClipboardText(std::u16string_view text) override {
        clipboard = std::u16string(text);
        return true;
    }
    std::optional<std::u16string> ClipboardText() override { return clipboard; }
    bool ClipboardHasText() override { return clipboard.has_value(); }

    // Any bar other than SB_HORZ maps to the vertical bar.
    Bar& Of(int bar) { return bar == SB_HORZ ? hBar : vBar; }
    // How many times a notification code has been recorded since the last clear.
    int Count(std::uint32_t code) const {
        return int(std::count(notifications.begin(), notifications.end(), code));
    }
};

// An engine with its fake host, in place and focused, with the Edit's event mask.
struct Field {
    FakeHost host;
    std::unique_ptr<TextServices> engine;

    // The order matters: bits and client are set before the engine exists, so it reads them when
    // it is created. Activation, the event mask (so change, selection and link notices reach
    // TxNotify) and the focus follow. Only notifications and selChanges are then cleared; counters
    // such as invalidations keep what setup produced.
    explicit Field(std::uint32_t bits = 0, Rect client = {0, 0, 200, 30}) {
        host.bits |= bits;
        host.client = client;
        engine = std::make_unique<TextServices>(host);
        engine->OnTxInPlaceActivate(nullptr);
        Send(EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_SELCHANGE | ENM_LINK);
        Send(WM_SETFOCUS, 0, 0);
        host.notifications.clear();
        host.selChanges.clear();
    }

    // The host asks for a vertical scroll bar from now on.
    void AddVerticalBar() {
        // Changing the field alone is not enough; the property-bits notice makes the engine ask
        // TxGetScrollBars again.
        host.scrollBars |= WS_VSCROLL;
        engine->OnTxPropertyBitsChange(TXTBIT_SCROLLBARCHANGE, TXTBIT_SCROLLBARCHANGE);
    }

    // Returns only the value part of the engine's result record.
    std::intptr_t Send(std::uint32_t message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0) {
        return engine->TxSendMessage(message, wParam, lParam).value;
    }
    // Copies the view into a std::u16string so that c_str gives a terminated buffer that lives
    // until the send returns.
    std::intptr_t SetText(std::u16string_view text) {
        std::u16string copy(text);
        return Send(WM_SETTEXT, 0, reinterpret_cast<std::intptr_t>(copy.c_str()));
    }
    // Asks for the precise length, allocates one more unit for the terminator, and trims to the
    // count WM_GETTEXT reports. For example, "abc" gives n = 3, a buffer of 4, got = 3, and the
    // result "abc".
    std::u16string Text() {
        GetTextLengthEx how{GTL_PRECISE, 0};
        std::intptr_t n = Send(EM_GETTEXTLENGTHEX, reinterpret_cast<std::uintptr_t>(&how));
        std::u16string buffer(std::size_t(n) + 1, u'\0');
        std::intptr_t got = Send(WM_GETTEXT, buffer.size(), reinterpret_cast<std::intptr_t>(buffer.data()));
        buffer.resize(std::size_t(got));
        return buffer;
    }
    CharRange Selection() {
        CharRange r;
        Send(EM_EXGETSEL, 0, reinterpret_cast<std::intptr_t>(&r));
        return r;
    }
    std::intptr_t Select(std::int32_t from, std::int32_t to) {
        CharRange r{from, to};
        return Send(EM_EXSETSEL, 0, reinterpret_cast<std::intptr_t>(&r));
    }
    // One WM_CHAR per UTF-16 unit, with lParam 1, so a surrogate pair arrives as two messages.
    void Type(std::u16string_view text) {
        for (char16_t c : text) Send(WM_CHAR, c, 1);
    }
    // The modifiers are visible to IsKeyDown only during this one WM_KEYDOWN, and both are reset
    // afterwards even if only one was set.
    void Key(int vk, bool shift = false, bool control = false) {
        host.shift = shift;
        host.control = control;
        Send(WM_KEYDOWN, std::uintptr_t(vk), 0);
        host.shift = host.control = false;
    }
    // wParam 1 asks for an undoable replacement and 0 for one that is not; the copy keeps the text
    // terminated.
    void Replace(std::u16string_view text, bool undoable = true) {
        std::u16string copy(text);
        Send(EM_REPLACESEL, undoable ? 1 : 0, reinterpret_cast<std::intptr_t>(copy.c_str()));
    }
    // Packs x into the low 16 bits and y into the high 16 bits, the layout of a mouse message's
    // lParam. For example, (10, 40) becomes 0x0028000A; a negative x is cut to its low 16 bits.
    static std::intptr_t Point(int x, int y) {
        return std::intptr_t((std::uint32_t(y) << 16) | (std::uint32_t(x) & 0xFFFF));
    }
};

}  // namespace orvane::textengine::testing
