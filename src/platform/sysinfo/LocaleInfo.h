// The user's locale (from LANG / LC_* as the environment sets them) and the local time zone.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace orvane::sysinfo {

enum class LocaleItem {
    CodeSet,         // "UTF-8"
    CurrencySymbol,  // "¥"
    DateFormat,      // strftime form: "%Y年%m月%d日"
    TimeFormat,      // strftime form: "%H时%M分%S秒"
    CallingCode,     // the international telephone prefix: "86"
    LanguageCode,    // "zh"
    TerritoryCode,   // "CN"
};

// The item for the user's locale; the C locale's answer when the user's cannot be loaded.
std::string LocaleText(LocaleItem item);
// The user's languages in preference order as language tags ("zh-CN"): the LANGUAGE list when
// set, else the locale's language and territory; empty when neither names one.
std::vector<std::string> UserLanguages();

// A date and a time of day on the local clock.
struct CalendarTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    friend bool operator==(const CalendarTime&, const CalendarTime&) = default;
};
CalendarTime LocalCalendarTime(std::time_t when);
// The local zone's offset from UTC in minutes at the time given (east positive).
int UtcOffsetMinutes(std::time_t when);
// The abbreviation of the local zone's standard time ("CST", "UTC").
std::string StandardTimeZoneName();

}  // namespace orvane::sysinfo
