#include "runtime/textengine/WordBreaks.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>

namespace orvane::textengine {
namespace {

// One word iterator per thread (the engine lives on the UI thread; tests may use others).
icu::BreakIterator* Words(std::u16string_view text, icu::UnicodeString& holder) {
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> it(
            icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(it) : nullptr;
    }();
    if (!iterator) return nullptr;
    holder.setTo(false, reinterpret_cast<const UChar*>(text.data()), std::int32_t(text.size()));
    iterator->setText(holder);
    return iterator.get();
}

bool IsBlank(std::u16string_view text, std::int32_t at) {
    if (at < 0 || at >= std::int32_t(text.size())) return true;
    return u_isUWhiteSpace(text[at]) || text[at] == u'\r';
}

}  // namespace

std::int32_t NextWordStart(std::u16string_view text, std::int32_t at) {
    icu::UnicodeString holder;
    icu::BreakIterator* it = Words(text, holder);
    std::int32_t end = std::int32_t(text.size());
    if (!it || at >= end) return end;
    for (std::int32_t b = it->following(at); b != icu::BreakIterator::DONE; b = it->next()) {
        if (b >= end || !IsBlank(text, b) || text[b] == u'\r' || (b > 0 && text[b - 1] == u'\r')) return b;
    }
    return end;
}

std::int32_t PreviousWordStart(std::u16string_view text, std::int32_t at) {
    icu::UnicodeString holder;
    icu::BreakIterator* it = Words(text, holder);
    if (!it || at <= 0) return 0;
    for (std::int32_t b = it->preceding(at); b != icu::BreakIterator::DONE && b > 0; b = it->previous()) {
        if (!IsBlank(text, b) || text[b - 1] == u'\r') return b;
    }
    return 0;
}

CharRange WordAround(std::u16string_view text, std::int32_t at) {
    icu::UnicodeString holder;
    icu::BreakIterator* it = Words(text, holder);
    std::int32_t end = std::int32_t(text.size());
    if (!it || end == 0) return {0, 0};
    if (at >= end) at = end - 1;
    std::int32_t start = it->isBoundary(at) ? at : it->preceding(at);
    std::int32_t stop = it->following(at);
    if (start == icu::BreakIterator::DONE) start = 0;
    if (stop == icu::BreakIterator::DONE) stop = end;
    return {start, stop};
}

bool IsWordBoundary(std::u16string_view text, std::int32_t at) {
    if (at <= 0 || at >= std::int32_t(text.size())) return true;
    icu::UnicodeString holder;
    icu::BreakIterator* it = Words(text, holder);
    return !it || it->isBoundary(at);
}

}  // namespace orvane::textengine
