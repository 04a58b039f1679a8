// The messages the host sends, other than input and formats.
#include <algorithm>
#include <cstring>

#include "runtime/textengine/TextCodec.h"
#include "runtime/textengine/TextServices.h"

namespace orvane::textengine {
namespace {

std::int32_t Low(std::uintptr_t v) {
    return std::int32_t(v & 0xFFFF);
}
std::int32_t High(std::uintptr_t v) {
    return std::int32_t((v >> 16) & 0xFFFF);
}

std::u16string FromUtf16Pointer(const char16_t* p) {
    return p ? std::u16string(p) : std::u16string();
}

std::intptr_t CopyOut(std::u16string_view text, char16_t* out) {
    if (!out) return 0;
    std::copy(text.begin(), text.end(), out);
    out[text.size()] = 0;
    return std::intptr_t(text.size());
}

}  // namespace

MessageResult TextServices::Dispatch(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    switch (message) {
        case WM_SETFOCUS:
            focused_ = true;
            caretHeight_ = 0;  // the host made a fresh caret: create ours again
            caretDirty_ = true;
            undo_.Seal();
            DirtyContent(view_->ParagraphBand(doc_.ParagraphOf(sel_.Min()), doc_.ParagraphOf(sel_.Max())));
            return {S_OK, 0};
        case WM_KILLFOCUS:
            focused_ = false;
            dragging_ = false;
            pendingHigh_ = 0;
            undo_.Seal();
            if (active_) host_.TxShowCaret(false);
            DirtyContent(view_->ParagraphBand(doc_.ParagraphOf(sel_.Min()), doc_.ParagraphOf(sel_.Max())));
            return {S_OK, 0};
        case WM_KEYDOWN:
            return KeyDown(int(wParam));
        case WM_KEYUP:
            return {S_FALSE, 0};
        case WM_CHAR:
            return Char(char16_t(wParam));
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            return Mouse(message, wParam, lParam);
        case WM_CUT:
            Cut();
            return {S_OK, 0};
        case WM_COPY:
            Copy();
            return {S_OK, 0};
        case WM_PASTE:
            Paste();
            return {S_OK, 0};
        case WM_CLEAR:
            if (!Is(TXTBIT_READONLY) && !sel_.Empty()) DeleteRange(sel_.Min(), sel_.Max(), UndoKind::kOther);
            return {S_OK, 0};
        case EM_CANPASTE:
            return {S_OK, host_.ClipboardHasText() ? 1 : 0};

        case WM_SETTEXT:
            SetText(FromUtf16Pointer(reinterpret_cast<const char16_t*>(lParam)), false);
            return {S_OK, 1};
        case WM_GETTEXT: {
            auto* out = reinterpret_cast<char16_t*>(lParam);
            if (!out || wParam == 0) return {S_OK, 0};
            std::u16string text = WithCrLf(doc_.Text());
            std::size_t n = std::min<std::size_t>(text.size(), wParam - 1);
            return {S_OK, CopyOut(std::u16string_view(text).substr(0, n), out)};
        }
        case WM_GETTEXTLENGTH:
            return {S_OK, TextLengthEx(nullptr)};
        case EM_GETTEXTLENGTHEX:
            return {S_OK, TextLengthEx(reinterpret_cast<const GetTextLengthEx*>(wParam))};
        case EM_SETTEXTEX: {
            const auto* how = reinterpret_cast<const SetTextEx*>(wParam);
            std::u16string text;
            if (how && how->codepage == kCodePageUtf16) {
                text = FromUtf16Pointer(reinterpret_cast<const char16_t*>(lParam));
            } else if (lParam) {
                text = FromUtf8(reinterpret_cast<const char*>(lParam));
            }
            std::uint32_t flags = how ? how->flags : 0;
            if (flags & ST_SELECTION) {
                InsertAtSelection(std::move(text), UndoKind::kOther, true, true);
                if (!(flags & ST_KEEPUNDO)) undo_.Clear();
            } else {
                SetText(std::move(text), flags & ST_KEEPUNDO);
            }
            return {S_OK, 1};
        }
        case EM_REPLACESEL:
            InsertAtSelection(FromUtf16Pointer(reinterpret_cast<const char16_t*>(lParam)), UndoKind::kOther,
                              wParam != 0, true);
            undo_.Seal();
            return {S_OK, 0};
        case EM_GETSELTEXT:
            return {S_OK, CopyOut(SelectedText(), reinterpret_cast<char16_t*>(lParam))};
        case EM_GETTEXTRANGE: {
            auto* range = reinterpret_cast<TextRangeRecord*>(lParam);
            if (!range) return {S_OK, 0};
            std::int32_t from = std::clamp(range->chrg.cpMin, 0, doc_.Length());
            std::int32_t to =
                range->chrg.cpMax < 0 ? doc_.Length() : std::min(range->chrg.cpMax, doc_.Length());
            if (to < from) to = from;
            return {S_OK,
                    CopyOut(std::u16string_view(doc_.Text()).substr(from, to - from), range->lpstrText)};
        }

        case EM_GETSEL: {
            std::int32_t a = sel_.Min(), b = sel_.Max();
            if (wParam) *reinterpret_cast<std::uint32_t*>(wParam) = std::uint32_t(a);
            if (lParam) *reinterpret_cast<std::uint32_t*>(lParam) = std::uint32_t(b);
            if (a > 0xFFFF || b > 0xFFFF) return {S_OK, -1};
            return {S_OK, std::intptr_t(std::uint32_t(a) | (std::uint32_t(b) << 16))};
        }
        case EM_SETSEL:
            return {S_OK, ExSetSel(std::int32_t(std::intptr_t(wParam)), std::int32_t(lParam))};
        case EM_EXGETSEL: {
            auto* range = reinterpret_cast<CharRange*>(lParam);
            if (range) *range = {sel_.Min(), sel_.Max()};
            return {S_OK, 0};
        }
        case EM_EXSETSEL: {
            const auto* range = reinterpret_cast<const CharRange*>(lParam);
            if (!range) return {S_OK, sel_.Max()};
            return {S_OK, ExSetSel(range->cpMin, range->cpMax)};
        }
        case EM_HIDESELECTION:
            selectionHidden_ = wParam != 0;
            DirtyAll();
            return {S_OK, 0};
        case EM_SCROLLCARET:
            caretIntoView_ = true;
            return {S_OK, 0};

        case EM_GETMODIFY:
            return {S_OK, modified_ ? 1 : 0};
        case EM_SETMODIFY:
            modified_ = wParam != 0;
            return {S_OK, 0};
        case EM_LIMITTEXT:
            limit_ = wParam == 0 ? kZeroLimit : std::int32_t(std::min<std::uintptr_t>(wParam, 0x7FFFFFFF));
            return {S_OK, 0};
        case EM_EXLIMITTEXT:
            limit_ = lParam <= 0 ? kZeroLimit : std::int32_t(std::min<std::intptr_t>(lParam, 0x7FFFFFFF));
            return {S_OK, 0};
        case EM_GETLIMITTEXT:
            return {S_OK, limit_};
        case EM_SETREADONLY:
            bits_ = wParam ? bits_ | TXTBIT_READONLY : bits_ & ~TXTBIT_READONLY;
            return {S_OK, 1};
        case EM_SETEVENTMASK: {
            std::uint32_t old = eventMask_;
            eventMask_ = std::uint32_t(lParam);
            return {S_OK, std::intptr_t(old)};
        }
        case EM_GETEVENTMASK:
            return {S_OK, std::intptr_t(eventMask_)};
        case EM_SETLANGOPTIONS:
            return {S_OK, 1};
        case EM_AUTOURLDETECT:
            if (autoUrl_ != (wParam != 0)) {
                autoUrl_ = wParam != 0;
                RebuildView();
            }
            return {S_OK, 0};

        case EM_CANUNDO:
            return {S_OK, undo_.CanUndo() ? 1 : 0};
        case EM_CANREDO:
            return {S_OK, undo_.CanRedo() ? 1 : 0};
        case EM_UNDO:
        case WM_UNDO:
            return {S_OK, Undo() ? 1 : 0};
        case EM_REDO:
            return {S_OK, Redo() ? 1 : 0};
        case EM_EMPTYUNDOBUFFER:
            undo_.Clear();
            return {S_OK, 0};
        case EM_SETUNDOLIMIT:
            return {S_OK, undo_.SetLimit(int(std::min<std::uintptr_t>(wParam, 0x7FFFFFFF)))};

        case WM_VSCROLL:
            return {S_OK, Scroll(SB_VERT, Low(wParam), High(wParam))};
        case WM_HSCROLL:
            return {S_OK, Scroll(SB_HORZ, Low(wParam), High(wParam))};
        case EM_SCROLL: {
            if (!Is(TXTBIT_MULTILINE)) return {S_OK, 0};
            int before = view_->LineAtY(scrollY_);
            Scroll(SB_VERT, int(wParam), 0);
            int moved = view_->LineAtY(scrollY_) - before;
            return {S_OK, std::intptr_t((std::uint32_t(moved) & 0xFFFF) | (1u << 16))};
        }
        case EM_LINESCROLL: {
            if (!Is(TXTBIT_MULTILINE)) return {S_OK, 0};
            int line =
                std::clamp(view_->LineAtY(scrollY_) + int(lParam), 0, std::max(0, view_->LineCount() - 1));
            scrollY_ = view_->LineTop(line);
            scrollX_ += int(std::intptr_t(wParam)) * 8;
            return {S_OK, 1};
        }
        case EM_GETFIRSTVISIBLELINE:
            if (!Is(TXTBIT_MULTILINE)) return {S_OK, view_->HitTest(doc_, scrollX_, 0)};
            return {S_OK, view_->LineAtY(scrollY_)};
        case EM_GETLINECOUNT:
            return {S_OK, std::max(1, view_->LineCount())};
        case EM_LINEINDEX: {
            int line = std::intptr_t(wParam) < 0 ? view_->LineOf(doc_, sel_.active) : int(wParam);
            if (!view_->HasLine(line)) return {S_OK, -1};
            return {S_OK, view_->LineStart(doc_, line)};
        }
        case EM_LINELENGTH: {
            std::int32_t cp = std::intptr_t(wParam) < 0 ? sel_.active : std::int32_t(wParam);
            if (cp > doc_.Length()) return {S_OK, 0};
            return {S_OK, view_->LineLength(doc_, view_->LineOf(doc_, cp))};
        }
        case EM_LINEFROMCHAR:
            return {S_OK, LineFromChar(std::int32_t(std::intptr_t(wParam)))};
        case EM_EXLINEFROMCHAR:
            return {S_OK, LineFromChar(std::int32_t(lParam))};
        case EM_GETLINE: {
            auto* out = reinterpret_cast<char16_t*>(lParam);
            int line = int(wParam);
            if (!out || !view_->HasLine(line)) return {S_OK, 0};
            std::uint16_t capacity = 0;
            std::memcpy(&capacity, out, sizeof capacity);
            std::int32_t start = view_->LineStart(doc_, line);
            std::int32_t n = std::min<std::int32_t>(view_->LineLength(doc_, line), capacity);
            std::copy_n(doc_.Text().data() + start, n, out);
            return {S_OK, n};
        }
        case EM_POSFROMCHAR: {
            CaretBox box =
                view_->CaretAt(doc_, std::clamp<std::int32_t>(std::int32_t(lParam), 0, doc_.Length()));
            if (auto* point = reinterpret_cast<std::int32_t*>(wParam)) {
                point[0] = OriginX() + box.x;
                point[1] = OriginY() + box.y;
            }
            return {S_OK, 0};
        }
        case EM_CHARFROMPOS: {
            const auto* point = reinterpret_cast<const std::int32_t*>(lParam);
            if (!point) return {S_OK, 0};
            return {S_OK, view_->HitTest(doc_, point[0] - OriginX(), point[1] - OriginY())};
        }

        case EM_SETCHARFORMAT:
            return {S_OK, SetCharFormat(std::uint32_t(wParam), reinterpret_cast<const CharFormat*>(lParam))};
        case EM_GETCHARFORMAT:
            return {S_OK, GetCharFormat(std::uint32_t(wParam), reinterpret_cast<CharFormat*>(lParam))};
        case EM_SETPARAFORMAT:
            return {S_OK, SetParaFormat(reinterpret_cast<const ParaFormat*>(lParam))};
        case EM_GETPARAFORMAT:
            return {S_OK, GetParaFormat(reinterpret_cast<ParaFormat*>(lParam))};
        case EM_STREAMIN:
            return {S_OK, StreamIn(std::uint32_t(wParam), reinterpret_cast<EditStream*>(lParam))};
        case EM_STREAMOUT:
            return {S_OK, StreamOut(std::uint32_t(wParam), reinterpret_cast<EditStream*>(lParam))};
        case EM_FINDTEXT: {
            const auto* find = reinterpret_cast<const FindTextRecord*>(lParam);
            if (!find || !find->lpstrText) return {S_OK, -1};
            return {S_OK, Find(std::uint32_t(wParam), find->chrg, FromUtf8(find->lpstrText))};
        }
        case EM_FINDTEXTW: {
            const auto* find = reinterpret_cast<const FindTextRecordW*>(lParam);
            if (!find || !find->lpstrText) return {S_OK, -1};
            return {S_OK, Find(std::uint32_t(wParam), find->chrg, find->lpstrText)};
        }
        default:
            return {S_FALSE, 0};
    }
}

std::intptr_t TextServices::ExSetSel(std::int32_t cpMin, std::int32_t cpMax) {
    std::int32_t end = doc_.Length();
    if (cpMin < 0) {
        // The rich-edit convention: a negative start collapses the selection at the end (the
        // place appended text goes).
        SetSelection(end, end);
    } else {
        if (cpMax < 0 || cpMax > end) cpMax = end;
        SetSelection(std::min(cpMin, end), cpMax);
    }
    goalX_ = -1;
    undo_.Seal();
    caretIntoView_ = true;
    return sel_.Max();
}

std::intptr_t TextServices::TextLengthEx(const GetTextLengthEx* how) const {
    // Counted as WM_GETTEXT writes the text (paragraph marks as CR LF), whatever the flags ask,
    // so a buffer of this many units plus one always holds the whole text.
    std::u16string_view text = doc_.Text();
    std::intptr_t units = std::intptr_t(text.size()) + doc_.ParagraphCount() - 1;
    if (!how || !(how->flags & GTL_NUMBYTES)) return units;
    if (how->codepage == kCodePageUtf16) return units * 2;
    return std::intptr_t(Utf8Length(text)) + doc_.ParagraphCount() - 1;
}

std::intptr_t TextServices::LineFromChar(std::int32_t cp) const {
    if (cp < 0) cp = sel_.Min();
    return view_->LineOf(doc_, std::min(cp, doc_.Length()));
}

std::intptr_t TextServices::Scroll(int bar, int request, int position) {
    int& offset = bar == SB_VERT ? scrollY_ : scrollX_;
    int page = bar == SB_VERT ? ViewHeight() : ViewWidth();
    int line = view_->LineHeight();
    if (bar == SB_HORZ) line = 8;
    switch (request) {
        case SB_LINEUP:
            offset -= line;
            break;
        case SB_LINEDOWN:
            offset += line;
            break;
        case SB_PAGEUP:
            offset -= std::max(line, page);
            break;
        case SB_PAGEDOWN:
            offset += std::max(line, page);
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            offset = position;
            break;
        case SB_TOP:
            offset = 0;
            break;
        case SB_BOTTOM:
            offset = 1 << 29;
            break;
        default:
            return 0;
    }
    if (bar == SB_VERT && request != SB_THUMBPOSITION && request != SB_THUMBTRACK && request != SB_BOTTOM &&
        request != SB_TOP) {
        // Line and page steps end on a line's top.
        ClampScroll();
        offset =
            view_->LineTopAtY(offset + (request == SB_LINEDOWN || request == SB_PAGEDOWN ? line - 1 : 0));
    }
    return 0;
}

bool TextServices::Undo() {
    auto unit = undo_.TakeUndo();
    if (!unit) return false;
    Fragment removed;
    ParagraphChange change =
        doc_.Replace(unit->cp, std::int32_t(unit->inserted.text.size()), unit->removed, &removed);
    view_->Splice(doc_, Config(), change);
    DirtyAll();
    SetSelection(unit->anchorBefore, unit->selectionBefore);
    modified_ = true;
    textChanged_ = true;
    caretIntoView_ = true;
    undo_.PushRedo(std::move(*unit));
    return true;
}

bool TextServices::Redo() {
    auto unit = undo_.TakeRedo();
    if (!unit) return false;
    Fragment removed;
    ParagraphChange change =
        doc_.Replace(unit->cp, std::int32_t(unit->removed.text.size()), unit->inserted, &removed);
    view_->Splice(doc_, Config(), change);
    DirtyAll();
    std::int32_t end = unit->cp + std::int32_t(unit->inserted.text.size());
    SetSelection(end, end);
    modified_ = true;
    textChanged_ = true;
    caretIntoView_ = true;
    undo_.PushUndoKeepingRedo(std::move(*unit));
    return true;
}

}  // namespace orvane::textengine
