/*
 * Reads locale items and the user's language list through a locale object built from the
 * environment, and reads local calendar time, UTC offset and the standard zone name through the C
 * library. Each LocaleText call builds and frees its own locale object. UserLanguages prefers the
 * LANGUAGE variable and only asks the locale when that yields no tag. The time zone lookup is the
 * one place with shared state, and a lock guards it.
 */
#include "platform/sysinfo/LocaleInfo.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <memory>
#include <mutex>

namespace orvane::sysinfo {
namespace {

struct LocaleDeleter {
    void operator()(locale_t locale) const { ::freelocale(locale); }
};
using LocaleHandle = std::unique_ptr<std::remove_pointer_t<locale_t>, LocaleDeleter>;

LocaleHandle UserLocale() {
    // An empty name makes newlocale take LANG and LC_* from the environment; when they name a
    // locale that is not installed, the C locale is loaded instead.
    locale_t locale = ::newlocale(LC_ALL_MASK, "", nullptr);
    if (!locale) locale = ::newlocale(LC_ALL_MASK, "C", nullptr);
    return LocaleHandle(locale);
}

// Maps each item onto its nl_langinfo code; the telephone and address codes are glibc extensions.
// A value outside the listed enumerators answers the code set.
nl_item ItemCode(LocaleItem item) {
    switch (item) {
        case LocaleItem::CodeSet:
            return CODESET;
        case LocaleItem::CurrencySymbol:
            return CURRENCY_SYMBOL;
        case LocaleItem::DateFormat:
            return D_FMT;
        case LocaleItem::TimeFormat:
            return T_FMT;
        case LocaleItem::CallingCode:
            return _NL_TELEPHONE_INT_PREFIX;
        case LocaleItem::LanguageCode:
            return _NL_ADDRESS_LANG_AB;
        case LocaleItem::TerritoryCode:
            return _NL_ADDRESS_COUNTRY_AB2;
    }
    return CODESET;
}

// "zh_CN.UTF-8@modifier" -> "zh-CN".
std::string LanguageTag(std::string name) {
    // find_first_of answers npos when there is no '.' or '@', and substr then keeps the whole
    // name.
    name = name.substr(0, name.find_first_of(".@"));
    for (char& c : name) {
        if (c == '_') c = '-';
    }
    return name;
}

}  // namespace

std::string LocaleText(LocaleItem item) {
    LocaleHandle locale = UserLocale();
    if (!locale) return "";
    const char* text = ::nl_langinfo_l(ItemCode(item), locale.get());
    return text ? text : "";
}

std::vector<std::string> UserLanguages() {
    std::vector<std::string> languages;
    // A LANGUAGE that is set but empty counts as unset.
    if (const char* list = std::getenv("LANGUAGE"); list && *list) {
        std::string_view rest(list);
        while (!rest.empty()) {
            std::size_t colon = rest.find(':');
            std::string tag = LanguageTag(std::string(rest.substr(0, colon)));
            // Empty entries, as in "zh_CN::en", are skipped.
            if (!tag.empty()) languages.push_back(tag);
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
        // A LANGUAGE made only of colons yields no tags and falls through to the locale.
        if (!languages.empty()) return languages;
    }
    std::string language = LocaleText(LocaleItem::LanguageCode);
    if (language.empty()) return languages;
    std::string territory = LocaleText(LocaleItem::TerritoryCode);
    // "zh" with "CN" gives "zh-CN"; with no territory the result is just "zh".
    languages.push_back(territory.empty() ? language : language + "-" + territory);
    return languages;
}

CalendarTime LocalCalendarTime(std::time_t when) {
    struct tm parts = {};
    if (!::localtime_r(&when, &parts)) return {};
    // tm counts years from 1900 and months from 0, so both are shifted; a failed conversion
    // answers all zeros.
    return CalendarTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                        parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

int UtcOffsetMinutes(std::time_t when) {
    struct tm parts = {};
    if (!::localtime_r(&when, &parts)) return 0;
    // tm_gmtoff is in seconds east of UTC, so 28800 becomes 480.
    return static_cast<int>(parts.tm_gmtoff / 60);
}

std::string StandardTimeZoneName() {
    // tzset and tzname are process-wide; the lock keeps two readers from racing on them.
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    ::tzset();
    // tzset first refreshes tzname from TZ; tzname[0] is the standard-time abbreviation.
    return tzname[0] ? tzname[0] : "";
}

}  // namespace orvane::sysinfo
