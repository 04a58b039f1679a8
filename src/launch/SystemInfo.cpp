/*
 * Answers each SystemInfo getter on Linux by calling a platform sysinfo helper at call time, with
 * no caching, and mapping anything missing onto fixed fallbacks: the text "0", the number 0,
 * false, or kEarliestDateTime. Most text answers pass through TextOrNone, memory figures go
 * through Kilobytes, and boot and CIM dates go through LocalDate, so those getters share the same
 * failure values. CimDateTimeToDate stands apart. It validates a fixed 25-character CIM datetime,
 * turns its fields into a UTC moment with timegm and the stated offset, then reads that moment on
 * the local clock.
 */
#include "launch/SystemInfo.h"

#include <ctime>

#include "platform/sysinfo/Arch.h"
#include "platform/sysinfo/Memory.h"
#include "platform/sysinfo/OsInfo.h"
#include "platform/sysinfo/Proc.h"
#include "platform/text/Numbers.h"

namespace orvane {
namespace {

// What a query with no answer gives.
const std::string kNoText = "0";
constexpr std::int64_t kNoNumber = 0;
constexpr bool kNoFlag = false;

// The operating-system type code of CIM for Linux (18 is Windows NT).
constexpr std::int64_t kOsTypeLinux = 36;
// Only IsWindowsNt compares against this. Since OSType always answers kOsTypeLinux, that test is
// always false.
constexpr std::int64_t kOsTypeWindowsNt = 18;
// UserName drops names of this many bytes or more, so the longest name it keeps is 255 bytes.
constexpr std::size_t kUserNameBuffer = 256;

// Strips only the space character, not tabs or newlines, and a text made only of spaces, or an
// empty one, becomes "". Example: "  Ubuntu 22.04 " gives "Ubuntu 22.04".
std::string TrimSpaces(std::string text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// An empty or all-space answer becomes kNoText. A caller therefore sees "0" both when the helper
// failed and when it really answered nothing.
std::string TextOrNone(std::string text) {
    text = TrimSpaces(std::move(text));
    return text.empty() ? kNoText : text;
}

// A missing meminfo field counts as 0 KB. In the sums of FreeVirtualMemory and
// TotalVirtualMemorySize, a missing part adds nothing rather than failing the whole figure.
std::int64_t Kilobytes(std::optional<std::int64_t> figure) {
    return figure.value_or(kNoNumber);
}

// False for an empty view, so a zero-length field never passes as a number.
bool AllDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The local date of a moment; the failure value when the clock cannot express it (a year
// beyond the calendar's range).
DateTimeValue LocalDate(std::time_t when) {
    // A month of 0 from LocalCalendarTime is taken as its failure mark, since a real month runs
    // from 1 to 12.
    DateTimeValue date = sysinfo::LocalCalendarTime(when);
    return date.month == 0 ? kEarliestDateTime : date;
}

// Parses `count` bytes starting at `at`, or answers 0 when ParseInt64 gives nothing.
// CimDateTimeToDate calls it only on ranges that AllDigits has already checked.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
    return text::ParseInt64(text.substr(at, count)).value_or(0);
}

}  // namespace

// The length test comes first, so every fixed index used below (14, 21, 22 to 24) is in range. Any
// text that departs from the layout yields kEarliestDateTime.
DateTimeValue CimDateTimeToDate(std::string_view cim) {
    // yyyymmddHHMMSS.mmmmmm+UUU
    if (cim.size() != 25 || !AllDigits(cim.substr(0, 14)) || cim[14] != '.' ||
        !AllDigits(cim.substr(15, 6)) || (cim[21] != '+' && cim[21] != '-') ||
        !AllDigits(cim.substr(22, 3))) {
        return kEarliestDateTime;
    }
    // Zero-filled, so fields that timegm reads but the text does not supply, such as tm_isdst,
    // start out defined.
    struct tm parts = {};
    // struct tm counts years from 1900 and months from 0. For example, "20240131..." gives tm_year
    // 124 and tm_mon 0.
    parts.tm_year = Digits(cim, 0, 4) - 1900;
    parts.tm_mon = Digits(cim, 4, 2) - 1;
    parts.tm_mday = Digits(cim, 6, 2);
    parts.tm_hour = Digits(cim, 8, 2);
    parts.tm_min = Digits(cim, 10, 2);
    parts.tm_sec = Digits(cim, 12, 2);
    // The year is not range-checked, and the day is checked against 31 for every month. Seconds
    // may be 60, for a leap second.
    if (parts.tm_mon < 0 || parts.tm_mon > 11 || parts.tm_mday < 1 || parts.tm_mday > 31 ||
        parts.tm_hour > 23 || parts.tm_min > 59 || parts.tm_sec > 60) {
        return kEarliestDateTime;
    }
    // The three digits are minutes, signed by the character at index 21: "+480" gives 480 and
    // "-300" gives -300.
    int offsetMinutes = Digits(cim, 22, 3) * (cim[21] == '-' ? -1 : 1);
    // timegm reads the fields as if they were UTC, so subtracting the offset yields the true UTC
    // moment. Example: 2024-01-31 08:30:05 with +480 becomes 00:30:05 UTC.
    std::time_t utc = ::timegm(&parts) - static_cast<std::time_t>(offsetMinutes) * 60;
    // The UTC moment is then shown on this machine's clock, whatever zone the text came from.
    return LocalDate(utc);
}

std::int64_t SystemInfo::BuildNumber() const {
    // A kernel without a readable build count answers 0.
    return sysinfo::KernelBuildNumber().value_or(kNoNumber);
}
std::string SystemInfo::BootDevice() const {
    return kNoText;
}
std::string SystemInfo::BuildType() const {
    return kNoText;
}
std::string SystemInfo::Caption() const {
    // PRETTY_NAME is preferred and NAME is the fallback. Both are read on each call, because
    // value_or's argument is evaluated first. If neither is present, the answer is "0".
    return TextOrNone(
        sysinfo::OsReleaseField("PRETTY_NAME").value_or(sysinfo::OsReleaseField("NAME").value_or("")));
}
std::string SystemInfo::CodeSet() const {
    return TextOrNone(sysinfo::LocaleText(sysinfo::LocaleItem::CodeSet));
}
std::string SystemInfo::CountryCode() const {
    return TextOrNone(sysinfo::LocaleText(sysinfo::LocaleItem::CallingCode));
}
std::string SystemInfo::CSDVersion() const {
    // Unlike the other unknown texts, this answers an empty string, not kNoText.
    return "";
}
std::string SystemInfo::CSName() const {
    return TextOrNone(sysinfo::HostName());
}
std::int64_t SystemInfo::CurrentTimeZone() const {
    // This is the offset in effect right now, so it changes across a daylight-saving switch.
    return sysinfo::UtcOffsetMinutes(std::time(nullptr));
}
bool SystemInfo::DataExecutionPrevention_Available() const {
    return kNoFlag;
}
bool SystemInfo::DataExecutionPrevention_32BitApplications() const {
    return kNoFlag;
}
bool SystemInfo::DataExecutionPrevention_Drivers() const {
    return kNoFlag;
}
std::int64_t SystemInfo::DataExecutionPrevention_SupportPolicy() const {
    return kNoNumber;
}
bool SystemInfo::Debug() const {
    return kNoFlag;
}
std::string SystemInfo::Description() const {
    return kNoText;
}
bool SystemInfo::Distributed() const {
    return kNoFlag;
}
std::int64_t SystemInfo::EncryptionLevel() const {
    return kNoNumber;
}
std::int64_t SystemInfo::ForegroundApplicationBoost() const {
    return kNoNumber;
}
std::int64_t SystemInfo::FreePhysicalMemory() const {
    return Kilobytes(sysinfo::ReadMeminfo().availableKB);
}
std::int64_t SystemInfo::FreeSpaceInPagingFiles() const {
    return Kilobytes(sysinfo::ReadMeminfo().swapFreeKB);
}
std::string SystemInfo::ProductCaption() const {
    return Caption();
}
std::int64_t SystemInfo::FreeVirtualMemory() const {
    auto mem = sysinfo::ReadMeminfo();
    // Both parts come from one meminfo read. Example: 2,000,000 KB available plus 500,000 KB of
    // free swap gives 2,500,000 KB.
    return Kilobytes(mem.availableKB) + Kilobytes(mem.swapFreeKB);
}
DateTimeValue SystemInfo::InstallDate() const {
    return kEarliestDateTime;
}
DateTimeValue SystemInfo::LastBootUpTime() const {
    auto boot = sysinfo::BootTime();
    // The seconds count from BootTime is converted to time_t. When there is no boot time, the
    // answer is kEarliestDateTime.
    return boot ? LocalDate(static_cast<std::time_t>(*boot)) : kEarliestDateTime;
}
DateTimeValue SystemInfo::LocalDateTime() const {
    // Returned as LocalCalendarTime gives it, without the month-0 check that LocalDate applies.
    return sysinfo::LocalCalendarTime(std::time(nullptr));
}
std::string SystemInfo::Locale() const {
    std::string language = sysinfo::LocaleText(sysinfo::LocaleItem::LanguageCode);
    std::string territory = sysinfo::LocaleText(sysinfo::LocaleItem::TerritoryCode);
    // With both parts present, "zh" and "CN" give "zh_CN". A missing territory gives the language
    // alone, and a missing language gives "", which becomes "0".
    return TextOrNone(territory.empty() || language.empty() ? language : language + "_" + territory);
}
std::string SystemInfo::Manufacturer() const {
    return kNoText;
}
std::int64_t SystemInfo::MaxNumberOfProcesses() const {
    return kNoNumber;
}
std::int64_t SystemInfo::MaxProcessMemorySize() const {
    // The byte figure is divided by 1024 and truncated, so 1,500 bytes would read as 1 KB.
    return static_cast<std::int64_t>(sysinfo::ProcessAddressSpace() / 1024);
}
int SystemInfo::MUILanguages(std::vector<std::string>& languages) const {
    std::vector<std::string> found = sysinfo::UserLanguages();
    // When no language is found, `languages` is left untouched.
    if (found.empty()) return -1;
    // Appends without clearing, so entries the caller already had stay in front.
    languages.insert(languages.end(), found.begin(), found.end());
    return static_cast<int>(found.size());
}
std::int64_t SystemInfo::NumberOfLicensedUsers() const {
    return kNoNumber;
}
std::int64_t SystemInfo::NumberOfProcesses() const {
    return sysinfo::ProcessCount();
}
std::int64_t SystemInfo::NumberOfUsers() const {
    return kNoNumber;
}
std::int64_t SystemInfo::OperatingSystemSKU() const {
    return kNoNumber;
}
std::string SystemInfo::Organization() const {
    return kNoText;
}
std::string SystemInfo::OSArchitecture() const {
    return sysinfo::IsSystem64Bit() ? "64-bit" : "32-bit";
}
std::int64_t SystemInfo::OSLanguage() const {
    return kNoNumber;
}
std::int64_t SystemInfo::OSProductSuite() const {
    return kNoNumber;
}
std::int64_t SystemInfo::OSType() const {
    return kOsTypeLinux;
}
bool SystemInfo::IsWindowsNt() const {
    // OSType is fixed at 36, so this is always false.
    return OSType() == kOsTypeWindowsNt;
}
std::string SystemInfo::OtherTypeDescription() const {
    return kNoText;
}
bool SystemInfo::PAEEnabled() const {
    return kNoFlag;
}
std::string SystemInfo::PlusProductID() const {
    return kNoText;
}
std::int64_t SystemInfo::PlusVersionNumber() const {
    return kNoNumber;
}
bool SystemInfo::PortableOperatingSystem() const {
    return kNoFlag;
}
bool SystemInfo::Primary() const {
    return kNoFlag;
}
// The product type (1 workstation, 2 domain controller, 3 server) has no Linux source; like a
// failed query it reads as 0, so none of the three tests holds.
bool SystemInfo::IsServer() const {
    return kNoFlag;
}
std::string SystemInfo::RegisteredUser() const {
    return kNoText;
}
std::string SystemInfo::SerialNumber() const {
    return kNoText;
}
std::int64_t SystemInfo::ServicePackMajorVersion() const {
    return kNoNumber;
}
std::int64_t SystemInfo::ServicePackMinorVersion() const {
    return kNoNumber;
}
std::int64_t SystemInfo::SizeStoredInPagingFiles() const {
    return Kilobytes(sysinfo::ReadMeminfo().swapTotalKB);
}
std::string SystemInfo::Status() const {
    return kNoText;
}
std::int64_t SystemInfo::SuiteMask() const {
    return kNoNumber;
}
std::string SystemInfo::SystemDevice() const {
    return kNoText;
}
std::string SystemInfo::SystemDirectory() const {
    return kNoText;
}
std::string SystemInfo::SystemDrive() const {
    return kNoText;
}
std::int64_t SystemInfo::TotalSwapSpaceSize() const {
    // This is the same figure as SizeStoredInPagingFiles: SwapTotal.
    return Kilobytes(sysinfo::ReadMeminfo().swapTotalKB);
}
std::int64_t SystemInfo::TotalVirtualMemorySize() const {
    auto mem = sysinfo::ReadMeminfo();
    // Example: MemTotal of 8,000,000 KB and SwapTotal of 2,000,000 KB give 10,000,000 KB.
    return Kilobytes(mem.totalKB) + Kilobytes(mem.swapTotalKB);
}
std::int64_t SystemInfo::TotalVisibleMemorySize() const {
    return Kilobytes(sysinfo::ReadMeminfo().totalKB);
}
std::string SystemInfo::Version() const {
    return TextOrNone(sysinfo::KernelRelease());
}
std::string SystemInfo::WindowsDirectory() const {
    return kNoText;
}
bool SystemInfo::IsDomainController() const {
    return kNoFlag;
}
bool SystemInfo::IsWorkstation() const {
    return kNoFlag;
}
std::string SystemInfo::UserName() const {
    std::string name = sysinfo::UserName();
    // A name of 256 bytes or more answers "" rather than a truncated name.
    return name.size() < kUserNameBuffer ? name : "";
}
std::string SystemInfo::TimeZoneName() const {
    // This getter and the locale getters below pass the helper's text through untrimmed and
    // without the "0" fallback.
    return sysinfo::StandardTimeZoneName();
}
std::string SystemInfo::CurrencySymbol() const {
    return sysinfo::LocaleText(sysinfo::LocaleItem::CurrencySymbol);
}
std::string SystemInfo::LongDateFormat() const {
    return sysinfo::LocaleText(sysinfo::LocaleItem::DateFormat);
}
std::string SystemInfo::TimeFormat() const {
    return sysinfo::LocaleText(sysinfo::LocaleItem::TimeFormat);
}

}  // namespace orvane
