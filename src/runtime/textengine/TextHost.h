// What the text engine asks of the control that hosts it. The engine has no window: it draws
// over the host's pixels, reports its caret and scroll state through these calls, and reaches
// the program (clipboard, key state) only through them. Every call arrives on the UI thread
// from inside a call the host made into the engine; the engine's state is final before it
// calls TxInvalidateRect, TxViewChange, TxSetCaretPos or TxNotify, so the host may paint or
// call back into the engine from inside them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/textengine/Records.h"

namespace orvane::textengine {

class TextHost {
  public:
    virtual ~TextHost() = default;

    virtual bool TxShowScrollBar(int bar, bool show) = 0;
    virtual bool TxEnableScrollBar(int bar, int arrows) = 0;
    virtual bool TxSetScrollRange(int bar, int minimum, int maximum, bool redraw) = 0;
    virtual bool TxSetScrollPos(int bar, int position, bool redraw) = 0;
    // `rect` none: the whole client rectangle.
    virtual void TxInvalidateRect(const Rect* rect, bool mode) = 0;
    // The view scrolled: everything in the client rectangle is to be painted again, at once when
    // `update` is set. The engine calls it instead of TxInvalidateRect when the view moved.
    virtual void TxViewChange(bool update) = 0;
    virtual bool TxCreateCaret(int width, int height) = 0;
    virtual bool TxShowCaret(bool show) = 0;
    virtual bool TxSetCaretPos(int x, int y) = 0;

    virtual Rect TxGetClientRect() = 0;
    virtual Rect TxGetViewInset() = 0;  // HIMETRIC
    virtual Size TxGetExtent() = 0;     // HIMETRIC
    virtual CharFormat TxGetCharFormat() = 0;
    virtual ParaFormat TxGetParaFormat() = 0;
    virtual std::uint32_t TxGetSysColor(int index) = 0;  // COLORREF
    // None: the host keeps the engine's own limit.
    virtual std::optional<std::int32_t> TxGetMaxLength() = 0;
    virtual std::uint32_t TxGetScrollBars() = 0;
    virtual char16_t TxGetPasswordChar() = 0;
    virtual std::uint32_t TxGetPropertyBits(std::uint32_t mask) = 0;
    virtual std::int32_t TxNotify(std::uint32_t code, void* data) = 0;

    // The program's services. `vk` is VK_SHIFT or VK_CONTROL.
    virtual bool IsKeyDown(int vk) = 0;
    virtual bool SetClipboardText(std::u16string_view text) = 0;
    virtual std::optional<std::u16string> ClipboardText() = 0;
    virtual bool ClipboardHasText() = 0;
};

}  // namespace orvane::textengine
