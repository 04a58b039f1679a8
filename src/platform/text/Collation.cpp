/*
 * Wraps an ICU collator behind a pointer to an implementation struct. A text goes from UTF-8 to
 * UTF-16 and then to a binary sort key, and Compare orders two texts by comparing their keys. When
 * the collator cannot be opened, the key is the raw bytes of the UTF-16 text, so the order becomes
 * a plain byte order.
 */
#include "platform/text/Collation.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <vector>

namespace orvane::text {

struct Collator::Impl {
    UCollator* collator = nullptr;
};

namespace {

std::u16string ToUtf16(std::string_view utf8) {
    // One UTF-16 unit per UTF-8 byte, plus one, is enough, because no UTF-8 sequence yields more
    // units than it has bytes.
    std::u16string out(utf8.size() + 1, u'\0');
    std::int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(out.data()), std::int32_t(out.size()), &length, utf8.data(),
                         std::int32_t(utf8.size()), 0xFFFD, nullptr, &status);
    // A conversion failure answers an empty text, which then gives the empty text's key.
    if (U_FAILURE(status)) return {};
    out.resize(std::size_t(length));
    return out;
}

}  // namespace

Collator::Collator(const char* locale) : impl_(std::make_unique<Impl>()) {
    UErrorCode status = U_ZERO_ERROR;
    impl_->collator = ucol_open(locale, &status);
    if (U_FAILURE(status)) {
        // A null collator is the sign SortKey checks to fall back to byte order.
        impl_->collator = nullptr;
        return;
    }
    ucol_setStrength(impl_->collator, UCOL_TERTIARY);
}

Collator::~Collator() {
    if (impl_->collator) ucol_close(impl_->collator);
}

std::string Collator::SortKey(std::string_view utf8) const {
    const std::u16string wide = ToUtf16(utf8);
    if (!impl_->collator) return std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * 2);
    // A first guess of four bytes per unit plus 16. ucol_getSortKey answers the full length it
    // needs even when the buffer is too small, so one second call at that size completes the key.
    std::string key(wide.size() * 4 + 16, '\0');
    const auto* source = reinterpret_cast<const UChar*>(wide.data());
    std::int32_t needed =
        ucol_getSortKey(impl_->collator, source, std::int32_t(wide.size()),
                        reinterpret_cast<std::uint8_t*>(key.data()), std::int32_t(key.size()));
    if (needed > std::int32_t(key.size())) {
        key.resize(std::size_t(needed));
        needed = ucol_getSortKey(impl_->collator, source, std::int32_t(wide.size()),
                                 reinterpret_cast<std::uint8_t*>(key.data()), std::int32_t(key.size()));
    }
    // The key ends with its zero byte, which every key shares.
    key.resize(needed > 0 ? std::size_t(needed) - 1 : 0);
    return key;
}

int Collator::Compare(std::string_view a, std::string_view b) const {
    const std::string ka = SortKey(a), kb = SortKey(b);
    // std::string compares characters as unsigned bytes, which matches the memcmp order ICU keys
    // are built for.
    return ka < kb ? -1 : ka == kb ? 0 : 1;
}

}  // namespace orvane::text
