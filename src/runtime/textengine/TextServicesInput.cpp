// Keyboard, mouse and clipboard input.
#include <algorithm>

#include "runtime/textengine/TextCodec.h"
#include "runtime/textengine/TextServices.h"
#include "runtime/textengine/WordBreaks.h"

namespace orvane::textengine {
namespace {

bool IsHigh(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLow(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

}  // namespace

std::int32_t TextServices::PreviousPosition(std::int32_t cp) const {
    if (cp <= 0) return 0;
    const std::u16string& t = doc_.Text();
    if (cp >= 2 && IsLow(t[cp - 1]) && IsHigh(t[cp - 2])) return cp - 2;
    return cp - 1;
}

std::int32_t TextServices::NextPosition(std::int32_t cp) const {
    if (cp >= doc_.Length()) return doc_.Length();
    const std::u16string& t = doc_.Text();
    if (cp + 1 < doc_.Length() && IsHigh(t[cp]) && IsLow(t[cp + 1])) return cp + 2;
    return cp + 1;
}

std::int32_t TextServices::LineEndPosition(std::int32_t cp) const {
    int line = view_->LineOf(doc_, cp);
    std::int32_t start = view_->LineStart(doc_, line);
    std::int32_t end = start + view_->LineLength(doc_, line);
    int paragraph = doc_.ParagraphOf(cp);
    // A wrapped line ends before the blank it broke at; that position belongs to the next line.
    if (end < doc_.ParagraphEnd(paragraph) && end > start) end = PreviousPosition(end);
    return end;
}

std::int32_t TextServices::VerticalMove(std::int32_t cp, int lines) {
    CaretBox caret = view_->CaretAt(doc_, cp);
    if (goalX_ < 0) goalX_ = caret.x;
    int line = view_->LineOf(doc_, cp) + lines;
    if (line < 0) return 0;
    if (!view_->HasLine(line)) return doc_.Length();
    return view_->HitTest(doc_, goalX_, view_->LineTop(line) + 1);
}

void TextServices::MoveTo(std::int32_t cp, bool extend) {
    SetSelection(extend ? sel_.anchor : cp, cp);
    caretIntoView_ = true;
    undo_.Seal();
}

void TextServices::DeleteRange(std::int32_t from, std::int32_t to, UndoKind kind) {
    if (to <= from) return;
    Replace(from, to - from, Fragment{}, kind, true);
}

bool TextServices::Copy() {
    // A password never leaves the field.
    if (Is(TXTBIT_USEPASSWORD) || sel_.Empty()) return false;
    return host_.SetClipboardText(WithCrLf(SelectedText()));
}

bool TextServices::Cut() {
    if (Is(TXTBIT_READONLY) || Is(TXTBIT_USEPASSWORD) || sel_.Empty()) return false;
    if (!Copy()) return false;
    DeleteRange(sel_.Min(), sel_.Max(), UndoKind::kOther);
    undo_.Seal();
    return true;
}

bool TextServices::Paste() {
    if (Is(TXTBIT_READONLY)) return false;
    auto text = host_.ClipboardText();
    if (!text) return false;
    bool done = InsertAtSelection(std::move(*text), UndoKind::kOther, true, true);
    undo_.Seal();
    return done;
}

MessageResult TextServices::KeyDown(int vk) {
    bool shift = host_.IsKeyDown(VK_SHIFT);
    bool control = host_.IsKeyDown(VK_CONTROL);
    bool multiline = Is(TXTBIT_MULTILINE);
    bool readOnly = Is(TXTBIT_READONLY);
    const std::u16string& text = doc_.Text();
    if (vk != VK_UP && vk != VK_DOWN && vk != VK_PRIOR && vk != VK_NEXT) goalX_ = -1;
    switch (vk) {
        case VK_LEFT:
            if (!shift && !sel_.Empty() && !control) {
                MoveTo(sel_.Min(), false);
            } else {
                MoveTo(control ? PreviousWordStart(text, sel_.active) : PreviousPosition(sel_.active), shift);
            }
            return {S_OK, 0};
        case VK_RIGHT:
            if (!shift && !sel_.Empty() && !control) {
                MoveTo(sel_.Max(), false);
            } else {
                MoveTo(control ? NextWordStart(text, sel_.active) : NextPosition(sel_.active), shift);
            }
            return {S_OK, 0};
        case VK_UP:
        case VK_DOWN: {
            int lines = vk == VK_UP ? -1 : 1;
            if (!multiline) {
                MoveTo(vk == VK_UP ? PreviousPosition(sel_.active) : NextPosition(sel_.active), shift);
            } else {
                int goal = goalX_;
                MoveTo(VerticalMove(sel_.active, lines), shift);
                goalX_ = goal < 0 ? goalX_ : goal;
            }
            return {S_OK, 0};
        }
        case VK_PRIOR:
        case VK_NEXT: {
            if (!multiline) {
                MoveTo(vk == VK_PRIOR ? 0 : doc_.Length(), shift);
                return {S_OK, 0};
            }
            CaretBox caret = view_->CaretAt(doc_, sel_.active);
            int height = std::max(1, caret.height);
            int pageLines = std::max(1, ViewHeight() / height);
            int goal = goalX_;
            MoveTo(VerticalMove(sel_.active, vk == VK_PRIOR ? -pageLines : pageLines), shift);
            goalX_ = goal < 0 ? goalX_ : goal;
            return {S_OK, 0};
        }
        case VK_HOME:
            MoveTo(control ? 0 : view_->LineStart(doc_, view_->LineOf(doc_, sel_.active)), shift);
            return {S_OK, 0};
        case VK_END:
            MoveTo(control ? doc_.Length() : LineEndPosition(sel_.active), shift);
            return {S_OK, 0};
        case VK_DELETE:
            if (readOnly) return {S_OK, 0};
            if (shift) {
                Cut();
            } else if (!sel_.Empty()) {
                DeleteRange(sel_.Min(), sel_.Max(), UndoKind::kOther);
                undo_.Seal();
            } else if (control) {
                DeleteRange(sel_.active, NextWordStart(text, sel_.active), UndoKind::kOther);
                undo_.Seal();
            } else {
                DeleteRange(sel_.active, NextPosition(sel_.active), UndoKind::kDelete);
            }
            return {S_OK, 0};
        case VK_INSERT:
            if (control)
                Copy();
            else if (shift)
                Paste();
            return {S_OK, 0};
        default:
            break;
    }
    if (control && !shift) {
        switch (vk) {
            case 'A':
                SetSelection(0, doc_.Length());
                undo_.Seal();
                return {S_OK, 0};
            case 'C':
                Copy();
                return {S_OK, 0};
            case 'X':
                Cut();
                return {S_OK, 0};
            case 'V':
                Paste();
                return {S_OK, 0};
            case 'Z':
                if (!readOnly) Undo();
                return {S_OK, 0};
            case 'Y':
                if (!readOnly) Redo();
                return {S_OK, 0};
            default:
                break;
        }
    }
    return {S_FALSE, 0};
}

MessageResult TextServices::Char(char16_t unit) {
    bool control = host_.IsKeyDown(VK_CONTROL);
    char16_t high = pendingHigh_;
    pendingHigh_ = 0;
    if (Is(TXTBIT_READONLY)) return {S_OK, 0};
    if (unit == VK_BACK || unit == 0x7F) {
        if (!sel_.Empty()) {
            DeleteRange(sel_.Min(), sel_.Max(), UndoKind::kOther);
            undo_.Seal();
        } else if (control || unit == 0x7F) {
            DeleteRange(PreviousWordStart(doc_.Text(), sel_.active), sel_.active, UndoKind::kOther);
            undo_.Seal();
        } else {
            DeleteRange(PreviousPosition(sel_.active), sel_.active, UndoKind::kBackspace);
        }
        return {S_OK, 0};
    }
    std::u16string typed;
    if (IsHigh(unit)) {
        pendingHigh_ = unit;
        return {S_OK, 0};
    }
    if (IsLow(unit)) {
        if (!high) return {S_OK, 0};
        typed = {high, unit};
    } else if (unit == u'\r' || unit == u'\n') {
        if (!Is(TXTBIT_MULTILINE)) return {S_OK, 0};
        typed = u"\r";
    } else if (unit < 0x20 && unit != u'\t') {
        // Control characters (Ctrl+letter among them) insert nothing.
        return {S_OK, 0};
    } else {
        typed = {unit};
    }
    InsertAtSelection(std::move(typed), UndoKind::kTyping, true, true);
    return {S_OK, 0};
}

MessageResult TextServices::Mouse(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    int x = std::int16_t(lParam & 0xFFFF), y = std::int16_t((lParam >> 16) & 0xFFFF);
    std::int32_t cp = view_->HitTest(doc_, x - OriginX(), y - OriginY());
    if (autoUrl_ && (eventMask_ & ENM_LINK)) {
        CharRange link;
        // The point must lie on the link's text, not only nearest to it.
        std::int32_t under = view_->HitTest(doc_, x - OriginX(), y - OriginY());
        CaretBox box = view_->CaretAt(doc_, under);
        std::int32_t probe = under > 0 && x - OriginX() < box.x ? under - 1 : under;
        if (view_->LinkAt(doc_, probe, &link)) {
            EnLink data{message, wParam, lParam, link};
            Notify(EN_LINK, &data);
        }
    }
    switch (message) {
        case WM_LBUTTONDOWN:
            dragging_ = true;
            goalX_ = -1;
            // Shift from the key state, as the keys read it: the window's routing hands every
            // press on with wParam 1, whatever modifiers are down.
            MoveTo(cp, host_.IsKeyDown(VK_SHIFT));
            return {S_OK, 0};
        case WM_MOUSEMOVE:
            if (dragging_ && (wParam & MK_LBUTTON)) {
                SetSelection(sel_.anchor, cp);
                caretIntoView_ = true;
            }
            return {S_OK, 0};
        case WM_LBUTTONUP:
            dragging_ = false;
            return {S_OK, 0};
        case WM_LBUTTONDBLCLK: {
            int paragraph = doc_.ParagraphOf(cp);
            std::int32_t start = doc_.ParagraphStart(paragraph);
            std::u16string_view text(doc_.Text().data() + start,
                                     std::size_t(doc_.ParagraphEnd(paragraph) - start));
            CharRange word = WordAround(text, cp - start);
            SetSelection(start + word.cpMin, start + word.cpMax);
            dragging_ = false;
            undo_.Seal();
            return {S_OK, 0};
        }
        case WM_RBUTTONDOWN:
            // The rich-edit convention: a right click inside the selection keeps it (for the
            // context menu); elsewhere it moves the caret.
            if (sel_.Empty() || cp < sel_.Min() || cp >= sel_.Max()) MoveTo(cp, false);
            return {S_OK, 0};
        default:
            return {S_OK, 0};
    }
}

}  // namespace orvane::textengine
