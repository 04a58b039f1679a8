/*
 * Opens ICU's common library at run time and resolves its entry points into an IcuLibrary table,
 * once per process. Load opens the library whose file name carries the major version the headers
 * were built against. It then looks up each symbol under the same versioned names, and a single
 * missing symbol discards the whole table. LoadIcu keeps the result in a function-local static, so
 * the first call does the work and later calls only test it. The three character helpers use ICU
 * when the table exists and fall back to ASCII rules otherwise.
 */
#include "runtime/textengine/IcuLibrary.h"

#include <optional>

#include "platform/process/LibrarySymbols.h"

// ICU's headers rename every entry point after the library's version (ubrk_open becomes
// ubrk_open_72); the names are spelled through the same macros, so they follow the headers.
#define ORVANE_ICU_STRING(text) #text
// Two levels are needed so the argument is macro-expanded before it is stringized.
// ORVANE_ICU_NAME(ubrk_open) yields the header's renamed symbol, not the literal text ubrk_open.
#define ORVANE_ICU_NAME(function) ORVANE_ICU_STRING(function)

namespace orvane::textengine {

namespace {

std::optional<IcuLibrary> Load() {
    // Never closed: converters and break iterators stay cached for the process.
    void* library = dlopen("libicuuc.so." ORVANE_ICU_NAME(U_ICU_VERSION_MAJOR_NUM), RTLD_NOW | RTLD_LOCAL);
    // A missing library is not reported here; callers get null from LoadIcu and use their
    // fallbacks.
    if (!library) return std::nullopt;
    using process::ResolveSymbol;
    IcuLibrary icu{};
    // The && chain stops at the first symbol that does not resolve, and the partly filled table is
    // then thrown away.
    const bool complete = ResolveSymbol(library, ORVANE_ICU_NAME(u_isUWhiteSpace), icu.isUWhiteSpace) &&
                          ResolveSymbol(library, ORVANE_ICU_NAME(u_isalnum), icu.isAlnum) &&
                          ResolveSymbol(library, ORVANE_ICU_NAME(u_foldCase), icu.foldCase) &&
                          ResolveSymbol(library, ORVANE_ICU_NAME(u_strFromUTF8WithSub), icu.strFromUtf8) &&
                          ResolveSymbol(library, ORVANE_ICU_NAME(u_strToUTF8WithSub), icu.strToUtf8) &&
                          ResolveSymbol(library, ORVANE_ICU_NAME(ucnv_open), icu.converterOpen) &&
                          ResolveSymbol(library, ORVANE_ICU_NAME(ucnv_close), icu.converterClose) &&
                          ResolveSymbol(library, ORVANE_ICU_NAME(ucnv_toUChars), icu.converterToUChars) &&
                          ResolveSymbol(library, ORVANE_ICU_NAME(ubrk_open), icu.breakOpen) &&
                          ResolveSymbol(library, ORVANE_ICU_NAME(ubrk_close), icu.breakClose) &&
                          ResolveSymbol(library, ORVANE_ICU_NAME(ubrk_setText), icu.breakSetText) &&
                          ResolveSymbol(library, ORVANE_ICU_NAME(ubrk_following), icu.breakFollowing) &&
                          ResolveSymbol(library, ORVANE_ICU_NAME(ubrk_preceding), icu.breakPreceding) &&
                          ResolveSymbol(library, ORVANE_ICU_NAME(ubrk_next), icu.breakNext) &&
                          ResolveSymbol(library, ORVANE_ICU_NAME(ubrk_previous), icu.breakPrevious) &&
                          ResolveSymbol(library, ORVANE_ICU_NAME(ubrk_isBoundary), icu.breakIsBoundary);
    if (!complete) return std::nullopt;
    return icu;
}

}  // namespace

const IcuLibrary* LoadIcu() {
    // Initialised on the first call only. A failed load is cached as well, so it is not retried.
    static const std::optional<IcuLibrary> icu = Load();
    return icu ? &*icu : nullptr;
}

bool IsUnicodeWhiteSpace(char32_t c) {
    if (const IcuLibrary* icu = LoadIcu()) return icu->isUWhiteSpace(UChar32(c));
    // The ASCII fallback accepts the space and the control range from tab through carriage return:
    // tab, line feed, vertical tab, form feed and carriage return.
    return c == U' ' || (c >= U'\t' && c <= U'\r');
}

bool IsAlphanumeric(char32_t c) {
    if (const IcuLibrary* icu = LoadIcu()) return icu->isAlnum(UChar32(c));
    return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

char32_t FoldCase(char32_t c) {
    if (const IcuLibrary* icu = LoadIcu()) return char32_t(icu->foldCase(UChar32(c), U_FOLD_CASE_DEFAULT));
    // Without ICU only A to Z fold; every other character, including non-ASCII capitals, comes
    // back unchanged.
    return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c;
}

}  // namespace orvane::textengine
