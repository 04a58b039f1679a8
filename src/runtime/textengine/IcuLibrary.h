// ICU's common library, loaded when the text engine first needs it instead of with the runtime:
// with its data it is the costliest library the runtime would bring, and a window reaches its first
// frame without any text service.
#pragma once

#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>

namespace orvane::textengine {

struct IcuLibrary {
    decltype(&u_isUWhiteSpace) isUWhiteSpace;
    decltype(&u_isalnum) isAlnum;
    decltype(&u_foldCase) foldCase;
    decltype(&u_strFromUTF8WithSub) strFromUtf8;
    decltype(&u_strToUTF8WithSub) strToUtf8;
    decltype(&ucnv_open) converterOpen;
    decltype(&ucnv_close) converterClose;
    decltype(&ucnv_toUChars) converterToUChars;
    decltype(&ubrk_open) breakOpen;
    decltype(&ubrk_close) breakClose;
    decltype(&ubrk_setText) breakSetText;
    decltype(&ubrk_following) breakFollowing;
    decltype(&ubrk_preceding) breakPreceding;
    decltype(&ubrk_next) breakNext;
    decltype(&ubrk_previous) breakPrevious;
    decltype(&ubrk_isBoundary) breakIsBoundary;
};

// The entry points, loaded on the first call and kept for the process; null when the ICU the
// engine was built against is not installed or lacks one of them.
const IcuLibrary* LoadIcu();

// ICU's character properties; without ICU, those of ASCII.
bool IsUnicodeWhiteSpace(char32_t c);
bool IsAlphanumeric(char32_t c);
char32_t FoldCase(char32_t c);

}  // namespace orvane::textengine
