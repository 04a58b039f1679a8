// The windowless text engine: the text services an Edit control hosts. The host forwards its
// messages to TxSendMessage, lets the engine draw with TxDraw and reports property changes;
// the engine answers through the TextHost it was made with.
//
// Every message runs to completion before the engine tells the host anything: the host's
// invalidation, caret and notification callbacks come last, so a handler may send messages
// back (EM_EXGETSEL from the caret callback, WM_SETTEXT from EN_CHANGE, ...).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/textengine/Document.h"
#include "runtime/textengine/Records.h"
#include "runtime/textengine/TextHost.h"
#include "runtime/textengine/TextView.h"
#include "runtime/textengine/UndoStack.h"

typedef struct _cairo cairo_t;

namespace orvane::textengine {

struct MessageResult {
    std::int32_t hr = S_OK;  // S_FALSE: the engine does not handle the message
    std::intptr_t value = 0;
};

class TextServices {
  public:
    // The rich-edit convention: the limit until one is set, and what a limit of 0 stands for.
    static constexpr std::int32_t kInitialLimit = 32767;
    static constexpr std::int32_t kZeroLimit = 64000;

    // `fonts` none: EngineFonts(), the system's fonts with the program's aliases at 96 DPI.
    explicit TextServices(TextHost& host, PangoFontMap* fonts = nullptr);
    ~TextServices();
    TextServices(const TextServices&) = delete;
    TextServices& operator=(const TextServices&) = delete;

    MessageResult TxSendMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
    // Draws the text over the target's pixels; `update` (client coordinates) none: the whole
    // client rectangle. The target's origin is the client coordinates' origin.
    void TxDraw(cairo_t* cr, const Rect* update);
    std::int32_t OnTxPropertyBitsChange(std::uint32_t mask, std::uint32_t bits);
    std::int32_t OnTxInPlaceActivate(const Rect* client);
    std::int32_t OnTxInPlaceDeactivate();
    std::int32_t OnTxUIActivate() { return S_OK; }
    std::int32_t OnTxUIDeactivate() { return S_OK; }

  private:
    friend class MessageScope;
    struct Selection {
        std::int32_t anchor = 0;
        std::int32_t active = 0;
        std::int32_t Min() const { return std::min(anchor, active); }
        std::int32_t Max() const { return std::max(anchor, active); }
        bool Empty() const { return anchor == active; }
        bool operator==(const Selection&) const = default;
    };

    // Core (TextServices.cpp).
    bool Is(std::uint32_t bit) const { return (bits_ & bit) != 0; }
    ViewConfig Config() const;
    void ReadGeometry();
    void ReadDefaultFormats(bool charFormat, bool paraFormat);
    void RebuildView();
    // Replaces units and keeps view, undo and flags in step; the caret goes after the new text.
    void Replace(std::int32_t cp, std::int32_t length, const Fragment& with, UndoKind kind, bool undoable);
    // Replaces the selection with typed or pasted text within the limit; false when nothing fits.
    bool InsertAtSelection(std::u16string text, UndoKind kind, bool undoable, bool limited);
    void SetSelection(std::int32_t anchor, std::int32_t active);
    std::int32_t SnapOutOfPair(std::int32_t cp) const;
    void DirtyContent(Rect band);
    void DirtyAll() { dirtyAll_ = true; }
    void Commit(const Selection& before);
    void ScrollCaretIntoView();
    void ClampScroll();
    void ReportScrollBars();
    void PlaceCaret();
    int ViewWidth() const { return std::max(0, client_.right - client_.left - inset_.left - inset_.right); }
    int ViewHeight() const { return std::max(0, client_.bottom - client_.top - inset_.top - inset_.bottom); }
    int OriginX() const { return client_.left + inset_.left - scrollX_; }
    int OriginY() const { return client_.top + inset_.top - scrollY_; }
    void Notify(std::uint32_t code, void* data);
    std::u16string SelectedText() const;
    void SetText(std::u16string text, bool keepUndo);

    // Messages (TextServicesMessages.cpp).
    MessageResult Dispatch(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
    std::intptr_t ExSetSel(std::int32_t cpMin, std::int32_t cpMax);
    std::intptr_t TextLengthEx(const GetTextLengthEx* how) const;
    std::intptr_t Scroll(int bar, int request, int position);
    std::intptr_t LineFromChar(std::int32_t cp) const;
    bool Undo();
    bool Redo();

    // Input (TextServicesInput.cpp).
    MessageResult KeyDown(int vk);
    MessageResult Char(char16_t unit);
    MessageResult Mouse(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
    std::int32_t PreviousPosition(std::int32_t cp) const;
    std::int32_t NextPosition(std::int32_t cp) const;
    std::int32_t LineEndPosition(std::int32_t cp) const;
    std::int32_t VerticalMove(std::int32_t cp, int lines);
    void MoveTo(std::int32_t cp, bool extend);
    void DeleteRange(std::int32_t from, std::int32_t to, UndoKind kind);
    bool Copy();
    bool Cut();
    bool Paste();

    // Formats, streams and search (TextServicesFormats.cpp).
    std::intptr_t SetCharFormat(std::uint32_t which, const CharFormat* format);
    std::intptr_t GetCharFormat(std::uint32_t which, CharFormat* format) const;
    std::intptr_t SetParaFormat(const ParaFormat* format);
    std::intptr_t GetParaFormat(ParaFormat* format) const;
    std::intptr_t StreamIn(std::uint32_t flags, EditStream* stream);
    std::intptr_t StreamOut(std::uint32_t flags, EditStream* stream);
    std::intptr_t Find(std::uint32_t flags, CharRange range, std::u16string_view what) const;

    TextHost& host_;
    Document doc_;
    std::unique_ptr<TextView> view_;
    UndoStack undo_;
    Selection sel_;
    RunStyle defaultStyle_;
    ParaStyle defaultPara_;
    RunStyle insertStyle_;
    std::uint32_t bits_ = 0;
    std::uint32_t eventMask_ = 0;
    std::int32_t limit_ = kInitialLimit;
    char16_t passwordChar_ = 0;
    bool modified_ = false;
    bool active_ = false;
    bool focused_ = false;
    bool autoUrl_ = false;
    bool selectionHidden_ = false;
    bool dragging_ = false;
    char16_t pendingHigh_ = 0;
    int goalX_ = -1;
    Rect client_;
    Rect inset_;  // pixels
    double zoom_ = 1;
    int scrollX_ = 0;
    int scrollY_ = 0;
    int shownScrollX_ = 0;  // the scroll position the host last heard of
    int shownScrollY_ = 0;
    int caretHeight_ = 0;

    // What the current message changed, reported when it ends.
    int depth_ = 0;
    bool textChanged_ = false;
    bool maxText_ = false;  // typed or pasted text met the limit
    bool dirtyAll_ = false;
    bool caretIntoView_ = false;
    bool caretDirty_ = false;
    Rect dirty_;  // content coordinates; empty when right <= left
    int inChangeNotification_ = 0;

    struct ReportedBar {
        int maximum = -1;
        int position = -1;
        bool disabled = false;
    };
    ReportedBar reportedH_, reportedV_;
};

}  // namespace orvane::textengine
