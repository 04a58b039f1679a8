/*
 * Runs the text engine for one host. It keeps the document, the selection, the undo history, the
 * scroll position and a laid-out TextView, and turns host calls and messages into changes to them.
 * Each entry point saves the selection, raises depth_, does its work and, at the outermost level,
 * calls Commit. Commit turns the flags and dirty rectangle left behind into scrolling, scroll-bar
 * reports, invalidation, caret placement and notifications. Edits go through Replace, which
 * splices the view, marks the changed band and records or clears history; TxDraw paints the
 * current state onto a cairo context.
 */
#include "runtime/textengine/TextServices.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "runtime/textengine/EngineFonts.h"
#include "runtime/textengine/FormatConvert.h"
#include "runtime/textengine/TextCodec.h"

namespace orvane::textengine {
namespace {

// The property bits kept in bits_; any other bit in the host's answers and change masks is
// ignored.
constexpr std::uint32_t kStateBits = TXTBIT_RICHTEXT | TXTBIT_MULTILINE | TXTBIT_READONLY |
                                     TXTBIT_USEPASSWORD | TXTBIT_HIDESELECTION | TXTBIT_WORDWRAP;

// 2540 HIMETRIC make one inch of 96 pixels; for example, 1000 gives 37.8, which rounds to 38.
int HimetricToPixels(std::int32_t himetric) {
    return int(std::lround(double(himetric) * 96.0 / 2540.0));
}

// Rectangles that are disjoint, or that only touch, give the empty Rect{}.
Rect Intersect(Rect a, Rect b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (r.right <= r.left || r.bottom <= r.top) return {};
    return r;
}

bool IsEmpty(const Rect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

}  // namespace

TextServices::TextServices(TextHost& host, PangoFontMap* fonts)
    : host_(host), view_(std::make_unique<TextView>(fonts ? fonts : EngineFonts())) {
    // Read before the formats, because ReadDefaultFormats checks the rich-text bit.
    bits_ = host_.TxGetPropertyBits(0xFFFFFFFFu) & kStateBits;
    passwordChar_ = host_.TxGetPasswordChar();
    // A positive host limit is kept and zero or negative becomes kZeroLimit; with no answer,
    // limit_ keeps its initial value.
    if (auto limit = host_.TxGetMaxLength()) limit_ = *limit > 0 ? *limit : kZeroLimit;
    ReadDefaultFormats(true, true);
    insertStyle_ = defaultStyle_;
    // Puts the whole document into the default run and paragraph style before the first layout.
    doc_.Restyle(defaultStyle_, defaultPara_);
    RebuildView();
}

TextServices::~TextServices() {
    // Typed text (passwords among it) does not outlive the engine in its history.
    undo_.Clear();
}

ViewConfig TextServices::Config() const {
    ViewConfig c;
    c.rich = Is(TXTBIT_RICHTEXT);
    c.multiline = Is(TXTBIT_MULTILINE);
    // Word wrap counts only in multiline mode, and the password character is 0 when the password
    // bit is off.
    c.wordWrap = Is(TXTBIT_WORDWRAP) && c.multiline;
    c.passwordChar = Is(TXTBIT_USEPASSWORD) ? passwordChar_ : 0;
    c.detectUrls = autoUrl_;
    c.plainStyle = defaultStyle_;
    c.plainPara = defaultPara_;
    c.zoom = zoom_;
    return c;
}

void TextServices::RebuildView() {
    // The wrap width is 0 when wrapping is off; a wrapping view narrower than a pixel still gets
    // width 1.
    view_->SetWrapWidth(Is(TXTBIT_WORDWRAP) && Is(TXTBIT_MULTILINE) ? std::max(1, ViewWidth()) : 0);
    view_->SetAlignWidth(ViewWidth());
    view_->Rebuild(doc_, Config());
    DirtyAll();
}

void TextServices::ReadGeometry() {
    client_ = host_.TxGetClientRect();
    Rect inset = host_.TxGetViewInset();
    inset_ = {HimetricToPixels(inset.left), HimetricToPixels(inset.top), HimetricToPixels(inset.right),
              HimetricToPixels(inset.bottom)};
    // The view zooms by the client rectangle's height over the extent's (both in pixels, so a
    // host that answers its client size in rounded HIMETRIC gets exactly 1).
    Size extent = host_.TxGetExtent();
    int extentHeight = HimetricToPixels(extent.cy);
    int clientHeight = client_.bottom - client_.top;
    // Example: a client 200 pixels high and an extent of 2646 HIMETRIC (100 pixels) give zoom 2. A
    // missing or non-positive height gives 1, and the ratio is held between 1/64 and 64.
    zoom_ = extent.cy > 0 && extentHeight > 0 && clientHeight > 0
                ? std::clamp(double(clientHeight) / extentHeight, 1.0 / 64, 64.0)
                : 1.0;
}

void TextServices::ReadDefaultFormats(bool charFormat, bool paraFormat) {
    if (charFormat) {
        RunStyle old = defaultStyle_;
        RunStyle base;
        // Starts from automatic colour; the host's CHARFORMAT is applied over it.
        base.effects = CFE_AUTOCOLOR;
        defaultStyle_ = ApplyCharFormat(base, host_.TxGetCharFormat());
        if (Is(TXTBIT_RICHTEXT)) {
            // Text that carries the old default follows the new one; formatted text keeps its format.
            doc_.ChangeStyles(0, doc_.Length(), [&](RunStyle& s) {
                if (s == old) s = defaultStyle_;
            });
            if (insertStyle_ == old) insertStyle_ = defaultStyle_;
        } else {
            insertStyle_ = defaultStyle_;
        }
    }
    if (paraFormat) {
        ParaStyle old = defaultPara_;
        defaultPara_ = ApplyParaFormat(ParaStyle{}, host_.TxGetParaFormat());
        // Paragraphs are indexed 0 to ParagraphCount() - 1. Plain text takes the new default
        // everywhere, rich text only where a paragraph still had the old default.
        doc_.ChangeParas(0, doc_.ParagraphCount() - 1, [&](ParaStyle& p) {
            if (!Is(TXTBIT_RICHTEXT) || p == old) p = defaultPara_;
        });
    }
}

std::int32_t TextServices::OnTxInPlaceActivate(const Rect* client) {
    Selection before = sel_;
    // Only the outermost entry commits. Calls that arrive from host callbacks during Commit find
    // depth_ back at 0 and commit their own changes.
    ++depth_;
    active_ = true;
    ReadGeometry();
    // A client rectangle passed here overrides the one the host answered.
    if (client) client_ = *client;
    RebuildView();
    --depth_;
    if (depth_ == 0) Commit(before);
    return S_OK;
}

std::int32_t TextServices::OnTxInPlaceDeactivate() {
    // While inactive, Commit sends no scroll-bar reports, invalidation or caret placement; nothing
    // else changes.
    active_ = false;
    focused_ = false;
    return S_OK;
}

std::int32_t TextServices::OnTxPropertyBitsChange(std::uint32_t mask, std::uint32_t bits) {
    Selection before = sel_;
    ++depth_;
    std::uint32_t old = bits_;
    // Only bits that are both in mask and in kStateBits change. Example: bits_ MULTILINE|WORDWRAP
    // with mask WORDWRAP and bits 0 leaves MULTILINE.
    bits_ = (bits_ & ~(mask & kStateBits)) | (bits & mask & kStateBits);
    bool rebuild = bits_ != old;
    // The password character is read again whenever the password bit is named and set, even if it
    // was already set.
    if ((mask & TXTBIT_USEPASSWORD) && Is(TXTBIT_USEPASSWORD)) {
        passwordChar_ = host_.TxGetPasswordChar();
        rebuild = true;
    }
    // Leaving rich-text mode replaces all formatting with the defaults; entering it leaves the
    // text as it is.
    if ((old ^ bits_) & TXTBIT_RICHTEXT && !Is(TXTBIT_RICHTEXT)) doc_.Restyle(defaultStyle_, defaultPara_);
    if (mask & (TXTBIT_CHARFORMATCHANGE | TXTBIT_PARAFORMATCHANGE)) {
        ReadDefaultFormats(mask & TXTBIT_CHARFORMATCHANGE, mask & TXTBIT_PARAFORMATCHANGE);
        rebuild = true;
    }
    if (mask & (TXTBIT_VIEWINSETCHANGE | TXTBIT_EXTENTCHANGE | TXTBIT_CLIENTRECTCHANGE)) {
        ReadGeometry();
        rebuild = true;
    }
    if (mask & TXTBIT_MAXLENGTHCHANGE) {
        if (auto limit = host_.TxGetMaxLength()) limit_ = *limit > 0 ? *limit : kZeroLimit;
    }
    // Forgets what the bars were last told, so the next report compares against the reset state.
    if (mask & TXTBIT_SCROLLBARCHANGE) reportedH_ = reportedV_ = {};
    if (rebuild) {
        RebuildView();
        caretIntoView_ = true;
    }
    --depth_;
    if (depth_ == 0) Commit(before);
    return S_OK;
}

MessageResult TextServices::TxSendMessage(std::uint32_t message, std::uintptr_t wParam,
                                          std::intptr_t lParam) {
    Selection before = sel_;
    ++depth_;
    // Dispatch may make several edits; their effects pile up in the flags and dirty rectangle
    // until Commit.
    MessageResult r = Dispatch(message, wParam, lParam);
    --depth_;
    if (depth_ == 0) Commit(before);
    return r;
}

void TextServices::DirtyContent(Rect band) {
    // The dirty area is one bounding rectangle, and each band widens it to cover both.
    if (IsEmpty(dirty_)) {
        dirty_ = band;
    } else {
        dirty_ = {std::min(dirty_.left, band.left), std::min(dirty_.top, band.top),
                  std::max(dirty_.right, band.right), std::max(dirty_.bottom, band.bottom)};
    }
}

std::int32_t TextServices::SnapOutOfPair(std::int32_t cp) const {
    const std::u16string& t = doc_.Text();
    // A position between the two halves of a surrogate pair moves back before the pair. Example:
    // with "a" followed by a pair at 1 and 2, cp 2 becomes 1.
    if (cp > 0 && cp < doc_.Length() && t[cp] >= 0xDC00 && t[cp] <= 0xDFFF && t[cp - 1] >= 0xD800 &&
        t[cp - 1] <= 0xDBFF)
        return cp - 1;
    return cp;
}

void TextServices::SetSelection(std::int32_t anchor, std::int32_t active) {
    anchor = SnapOutOfPair(std::clamp(anchor, 0, doc_.Length()));
    active = SnapOutOfPair(std::clamp(active, 0, doc_.Length()));
    sel_ = {anchor, active};
    std::int32_t at = sel_.Min();
    // Typing takes the style of the character before the selection, or of the first character when
    // the selection starts at 0. An empty rich document keeps the current insert style, and an
    // empty plain one resets to the default.
    insertStyle_ = doc_.Length() == 0 ? (Is(TXTBIT_RICHTEXT) ? insertStyle_ : defaultStyle_)
                                      : doc_.StyleAt(at > 0 ? at - 1 : 0, defaultStyle_);
}

void TextServices::Replace(std::int32_t cp, std::int32_t length, const Fragment& with, UndoKind kind,
                           bool undoable) {
    Selection before = sel_;
    int oldHeight = view_->ContentHeight();
    Fragment removed;
    ParagraphChange change = doc_.Replace(cp, length, with, undoable ? &removed : nullptr);
    view_->Splice(doc_, Config(), change);
    // When the paragraph count or the content height changes, everything below moves, so the band
    // runs to the end (-1); otherwise only the changed paragraphs are repainted.
    bool shifted = change.inserted != change.removed || view_->ContentHeight() != oldHeight;
    DirtyContent(view_->ParagraphBand(change.first, shifted ? -1 : change.first + change.inserted - 1));
    if (undoable) {
        UndoUnit unit;
        unit.kind = kind;
        unit.cp = cp;
        unit.removed = std::move(removed);
        unit.inserted = with;
        // The selection from before the edit is stored so that undo can restore it.
        unit.anchorBefore = before.anchor;
        unit.selectionBefore = before.active;
        undo_.Record(std::move(unit));
    } else {
        // History recorded before a change it does not know would put text back in wrong places.
        undo_.Clear();
    }
    modified_ = true;
    textChanged_ = true;
    caretIntoView_ = true;
    std::int32_t end = cp + std::int32_t(with.text.size());
    // The caret lands after the inserted text, with the selection collapsed.
    SetSelection(end, end);
}

bool TextServices::InsertAtSelection(std::u16string text, UndoKind kind, bool undoable, bool limited) {
    text = NormalizeBreaks(text, !Is(TXTBIT_MULTILINE));
    if (limited) {
        // The rich-edit convention: what does not fit under the limit is cut off, and the host
        // hears EN_MAXTEXT.
        std::int32_t room = limit_ - (doc_.Length() - (sel_.Max() - sel_.Min()));
        if (room < std::int32_t(text.size())) {
            maxText_ = true;
            if (room <= 0) return false;
            std::size_t keep = std::size_t(room);
            // If the cut would leave a high surrogate without its partner, that surrogate is
            // dropped too.
            if (text[keep - 1] >= 0xD800 && text[keep - 1] <= 0xDBFF) --keep;
            if (keep == 0) return false;
            text.resize(keep);
        }
    }
    // Empty text over an empty selection changes nothing and answers false.
    if (text.empty() && sel_.Empty()) return false;
    Fragment f =
        Fragment::Plain(std::move(text), Is(TXTBIT_RICHTEXT) ? insertStyle_ : defaultStyle_,
                        Is(TXTBIT_RICHTEXT) ? doc_.Para(doc_.ParagraphOf(sel_.Min())) : defaultPara_);
    Replace(sel_.Min(), sel_.Max() - sel_.Min(), f, kind, undoable);
    return true;
}

void TextServices::SetText(std::u16string text, bool keepUndo) {
    text = NormalizeBreaks(text, !Is(TXTBIT_MULTILINE));
    Fragment f = Fragment::Plain(std::move(text), defaultStyle_, defaultPara_);
    Replace(0, doc_.Length(), f, UndoKind::kOther, keepUndo);
    if (!keepUndo) {
        // The rich-edit convention: a new text starts with no history and unmodified.
        undo_.Clear();
        modified_ = false;
    }
    SetSelection(0, 0);
    // The view returns to its top-left corner.
    scrollX_ = scrollY_ = 0;
    DirtyAll();
}

std::u16string TextServices::SelectedText() const {
    return doc_.Text().substr(sel_.Min(), sel_.Max() - sel_.Min());
}

void TextServices::ClampScroll() {
    // The extra pixel leaves room for the one-pixel caret after the widest line;
    // ScrollCaretIntoView and the horizontal bar use the same +1.
    int maxX = std::max(0, view_->ContentWidth() + 1 - ViewWidth());
    int maxY = std::max(0, view_->ContentHeight() - ViewHeight());
    // Wrapped multiline text never scrolls sideways, and single-line text never scrolls
    // vertically.
    if (Is(TXTBIT_MULTILINE) && Is(TXTBIT_WORDWRAP)) maxX = 0;
    if (!Is(TXTBIT_MULTILINE)) maxY = 0;
    scrollX_ = std::clamp(scrollX_, 0, maxX);
    scrollY_ = std::clamp(scrollY_, 0, maxY);
}

void TextServices::ScrollCaretIntoView() {
    CaretBox caret = view_->CaretAt(doc_, sel_.active);
    int w = ViewWidth(), h = ViewHeight();
    if (w > 0) {
        // Scrolls the least distance that brings the caret's column into view.
        if (caret.x < scrollX_) scrollX_ = caret.x;
        if (caret.x + 1 > scrollX_ + w) scrollX_ = caret.x + 1 - w;
    }
    if (h > 0 && Is(TXTBIT_MULTILINE)) {
        // The top test runs second, so a caret taller than the view shows its top.
        if (caret.y + caret.height > scrollY_ + h) scrollY_ = caret.y + caret.height - h;
        if (caret.y < scrollY_) scrollY_ = caret.y;
    }
}

void TextServices::ReportScrollBars() {
    // While inactive, the bars are left alone.
    if (!active_) return;
    std::uint32_t bars = host_.TxGetScrollBars();
    auto report = [&](int bar, bool has, int content, int view, int position, ReportedBar& last) {
        if (!has) return;
        // The host is called only for what differs from the last report, and a bar disabled
        // earlier is enabled again.
        if (content > view) {
            if (last.maximum != content || last.disabled) host_.TxSetScrollRange(bar, 0, content, true);
            if (last.disabled) host_.TxEnableScrollBar(bar, ESB_ENABLE_BOTH);
            if (last.position != position || last.maximum != content)
                host_.TxSetScrollPos(bar, position, true);
            last = {content, position, false};
        } else if (!last.disabled) {
            // Nothing to scroll: the bar stays and is disabled, or goes.
            if (bars & ES_DISABLENOSCROLL) {
                host_.TxEnableScrollBar(bar, ESB_DISABLE_BOTH);
            } else {
                host_.TxShowScrollBar(bar, false);
            }
            last = {-1, -1, true};
        }
    };
    // The vertical bar is reported only in multiline mode; the horizontal content size includes
    // the caret's extra pixel.
    report(SB_VERT, (bars & WS_VSCROLL) && Is(TXTBIT_MULTILINE), view_->ContentHeight(), ViewHeight(),
           scrollY_, reportedV_);
    report(SB_HORZ, (bars & WS_HSCROLL) != 0, view_->ContentWidth() + 1, ViewWidth(), scrollX_, reportedH_);
}

void TextServices::PlaceCaret() {
    CaretBox caret = view_->CaretAt(doc_, sel_.active);
    // A new caret is made only when the caret height changes; it is always one pixel wide.
    if (caret.height != caretHeight_) {
        caretHeight_ = caret.height;
        host_.TxCreateCaret(1, caret.height);
    }
    int x = OriginX() + caret.x, y = OriginY() + caret.y;
    host_.TxSetCaretPos(x, y);
    bool inside =
        x >= client_.left && x < client_.right && y + caret.height > client_.top && y < client_.bottom;
    // The caret shows only for a collapsed selection whose caret lies at least partly inside the
    // client rectangle.
    host_.TxShowCaret(sel_.Empty() && inside);
}

void TextServices::Notify(std::uint32_t code, void* data) {
    host_.TxNotify(code, data);
}

void TextServices::Commit(const Selection& before) {
    // Take what this message changed, so that messages sent from the callbacks below report
    // their own changes.
    bool textChanged = textChanged_;
    bool intoView = caretIntoView_;
    bool maxText = maxText_;
    textChanged_ = caretIntoView_ = maxText_ = false;
    bool selectionChanged = !(sel_ == before);
    if (selectionChanged) {
        // Both the old and the new selection's paragraph bands are repainted, which clears the old
        // highlight and draws the new one.
        auto band = [&](const Selection& s) {
            std::int32_t a = std::min(s.Min(), doc_.Length()), b = std::min(s.Max(), doc_.Length());
            return view_->ParagraphBand(doc_.ParagraphOf(a), doc_.ParagraphOf(b));
        };
        DirtyContent(band(before));
        DirtyContent(band(sel_));
    }
    // The caret is brought into view before clamping, so both adjustments feed the comparison with
    // what the host was last shown.
    if (intoView) ScrollCaretIntoView();
    ClampScroll();
    // However it scrolled (caret, bars, messages), the view the host shows has moved.
    bool viewMoved = scrollX_ != shownScrollX_ || scrollY_ != shownScrollY_;
    shownScrollX_ = scrollX_;
    shownScrollY_ = scrollY_;
    bool all = dirtyAll_;
    Rect dirty = dirty_;
    // Only a message that changed something moves the caret: a read from inside the caret
    // callback must not call it again.
    bool moveCaret = caretDirty_ || all || viewMoved || !IsEmpty(dirty) || selectionChanged || textChanged;
    caretDirty_ = false;
    dirtyAll_ = false;
    dirty_ = {};
    if (active_) {
        ReportScrollBars();
        // A moved view repaints everything through TxViewChange, so no rectangle is invalidated as
        // well; a full dirty flag invalidates the whole client rectangle.
        if (viewMoved) {
            host_.TxViewChange(true);
        } else if (all) {
            host_.TxInvalidateRect(nullptr, false);
        } else if (!IsEmpty(dirty)) {
            // The origin is added in 64 bits and held within ±2^29, so extreme offsets cannot
            // overflow int.
            auto clampAdd = [](int v, int d) {
                return int(std::clamp<long long>(1LL * v + d, -(1 << 29), 1 << 29));
            };
            Rect r{clampAdd(dirty.left, OriginX()), clampAdd(dirty.top, OriginY()),
                   clampAdd(dirty.right, OriginX()), clampAdd(dirty.bottom, OriginY())};
            // Only the part inside the client rectangle is invalidated.
            r = Intersect(r, client_);
            if (!IsEmpty(r)) host_.TxInvalidateRect(&r, false);
        }
        if (focused_ && moveCaret) PlaceCaret();
    }
    // Not under the event mask: rich edit reports a full field always.
    if (maxText) Notify(EN_MAXTEXT, nullptr);
    if (selectionChanged && (eventMask_ & ENM_SELCHANGE)) {
        // The selection type is 0 for an empty selection and 1 for selected text.
        SelChange data{{sel_.Min(), sel_.Max()}, std::uint16_t(sel_.Empty() ? 0 : 1)};
        Notify(EN_SELCHANGE, &data);
    }
    // A change made by an EN_CHANGE handler raises no EN_CHANGE of its own: a handler that sets
    // the text would otherwise call itself without end.
    if (textChanged && (eventMask_ & ENM_CHANGE) && inChangeNotification_ == 0) {
        ++inChangeNotification_;
        Notify(EN_CHANGE, nullptr);
        --inChangeNotification_;
    }
}

void TextServices::TxDraw(cairo_t* cr, const Rect* update) {
    // The update rectangle is cut to the client rectangle; nothing is drawn when the two do not
    // overlap.
    Rect clip = update ? Intersect(*update, client_) : client_;
    if (IsEmpty(clip)) return;
    TextView::DrawState state;
    state.originX = OriginX();
    state.originY = OriginY();
    state.clip = clip;
    // The selection is drawn unless it is hidden outright; without focus it is drawn only when the
    // host does not ask to hide it.
    bool showSelection = !selectionHidden_ && (focused_ || !Is(TXTBIT_HIDESELECTION));
    if (showSelection && !sel_.Empty())
        state.selection = {sel_.Min(), sel_.Max()};
    else
        state.selection = {-1, -2};
    state.colors = {host_.TxGetSysColor(COLOR_WINDOWTEXT), host_.TxGetSysColor(COLOR_HIGHLIGHT),
                    host_.TxGetSysColor(COLOR_HIGHLIGHTTEXT)};
    // Plain text whose default has an explicit colour draws in that colour instead of the system
    // text colour.
    if (!Is(TXTBIT_RICHTEXT) && !(defaultStyle_.effects & CFE_AUTOCOLOR))
        state.colors.text = defaultStyle_.color;
    view_->Draw(cr, doc_, state);
}

}  // namespace orvane::textengine
