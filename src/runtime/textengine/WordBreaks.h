// Word boundaries by ICU's word rules (Chinese words by its dictionary), for Ctrl+arrow moves,
// double-click selection and whole-word search.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/textengine/Records.h"

namespace orvane::textengine {

// The start of the next word after `at` (spaces and punctuation skipped), or the text's end.
std::int32_t NextWordStart(std::u16string_view text, std::int32_t at);
// The start of the word before `at`, or 0.
std::int32_t PreviousWordStart(std::u16string_view text, std::int32_t at);
// The word (or the run of spaces or the punctuation mark) that holds `at`.
CharRange WordAround(std::u16string_view text, std::int32_t at);
bool IsWordBoundary(std::u16string_view text, std::int32_t at);

}  // namespace orvane::textengine
