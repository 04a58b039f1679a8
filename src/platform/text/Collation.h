// Locale-aware ordering of texts through ICU, for sorting what a person reads. The locale is
// fixed when the collator is made, never taken from the environment, so an order is the same on
// every machine.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace orvane::text {

class Collator {
  public:
    // Case-sensitive (tertiary) ordering for `locale`, e.g. "zh" (pinyin order for Han).
    explicit Collator(const char* locale = "zh");
    ~Collator();
    Collator(const Collator&) = delete;
    Collator& operator=(const Collator&) = delete;

    // The binary sort key of a UTF-8 text: keys compare with memcmp (std::string's <) in the
    // collator's order. Bad bytes count as U+FFFD.
    std::string SortKey(std::string_view utf8) const;
    // Negative, zero or positive as a orders before, with or after b.
    int Compare(std::string_view a, std::string_view b) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orvane::text
