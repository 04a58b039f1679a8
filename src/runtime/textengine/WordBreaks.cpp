/*
 * Wraps ICU's word break iterator for caret moves and selection within one text. Each call rebinds
 * a shared per-thread iterator to its text, then filters ICU's boundaries. Blanks are skipped,
 * while a CR or the unit right after it always counts as a stop. Without ICU, the moves fall to
 * the text's ends and every position counts as a boundary.
 */
#include "runtime/textengine/WordBreaks.h"

#include <memory>

#include "runtime/textengine/IcuLibrary.h"

namespace orvane::textengine {
namespace {

struct BreakIteratorClose {
    void operator()(UBreakIterator* iterator) const { LoadIcu()->breakClose(iterator); }
};

// One word iterator per thread (the engine lives on the UI thread; tests may use others), over the
// root locale's rules; null without ICU.
UBreakIterator* Words(std::u16string_view text) {
    const IcuLibrary* icu = LoadIcu();
    if (!icu) return nullptr;
    // The initializer runs once per thread, so a failed open leaves that thread without an
    // iterator for good.
    thread_local std::unique_ptr<UBreakIterator, BreakIteratorClose> iterator = [icu] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<UBreakIterator, BreakIteratorClose> it(
            icu->breakOpen(UBRK_WORD, "", nullptr, 0, &status));
        return U_SUCCESS(status) ? std::move(it) : nullptr;
    }();
    if (!iterator) return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    // Because the iterator is rebound on every call, a returned iterator is valid only for this
    // text until the next call on the same thread.
    icu->breakSetText(iterator.get(), reinterpret_cast<const UChar*>(text.data()), std::int32_t(text.size()),
                      &status);
    return U_SUCCESS(status) ? iterator.get() : nullptr;
}

bool IsBlank(std::u16string_view text, std::int32_t at) {
    if (at < 0 || at >= std::int32_t(text.size())) return true;
    return IsUnicodeWhiteSpace(text[at]) || text[at] == u'\r';
}

}  // namespace

std::int32_t NextWordStart(std::u16string_view text, std::int32_t at) {
    const IcuLibrary* icu = LoadIcu();
    UBreakIterator* it = Words(text);
    std::int32_t end = std::int32_t(text.size());
    if (!it || at >= end) return end;
    for (std::int32_t b = icu->breakFollowing(it, at); b != UBRK_DONE; b = icu->breakNext(it)) {
        // Example: in "ab  cd" from 0, the boundary at 2 is a space and is skipped; 4 starts "cd"
        // and is returned.
        if (b >= end || !IsBlank(text, b) || text[b] == u'\r' || (b > 0 && text[b - 1] == u'\r')) return b;
    }
    return end;
}

std::int32_t PreviousWordStart(std::u16string_view text, std::int32_t at) {
    const IcuLibrary* icu = LoadIcu();
    UBreakIterator* it = Words(text);
    if (!it || at <= 0) return 0;
    // The loop stops before 0, which is also the fallback answer. Example: in "ab  cd" from 4,
    // boundary 2 is blank and 0 ends the loop, giving 0.
    for (std::int32_t b = icu->breakPreceding(it, at); b != UBRK_DONE && b > 0; b = icu->breakPrevious(it)) {
        if (!IsBlank(text, b) || text[b - 1] == u'\r') return b;
    }
    return 0;
}

CharRange WordAround(std::u16string_view text, std::int32_t at) {
    const IcuLibrary* icu = LoadIcu();
    UBreakIterator* it = Words(text);
    std::int32_t end = std::int32_t(text.size());
    if (!it || end == 0) return {0, 0};
    // A position at or past the end takes the last unit's word, so a caret at the end selects the
    // last word.
    if (at >= end) at = end - 1;
    std::int32_t start = icu->breakIsBoundary(it, at) ? at : icu->breakPreceding(it, at);
    std::int32_t stop = icu->breakFollowing(it, at);
    if (start == UBRK_DONE) start = 0;
    if (stop == UBRK_DONE) stop = end;
    return {start, stop};
}

bool IsWordBoundary(std::u16string_view text, std::int32_t at) {
    if (at <= 0 || at >= std::int32_t(text.size())) return true;
    const IcuLibrary* icu = LoadIcu();
    UBreakIterator* it = Words(text);
    return !it || icu->breakIsBoundary(it, at);
}

}  // namespace orvane::textengine
