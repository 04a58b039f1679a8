// Facts about the operating system, one getter each, read anew at every call. The getters keep
// the names and result kinds of the operating-system information object the launcher was built
// around; on Linux they read os-release, uname, the host and user names, the proc folder's
// meminfo, stat and process entries, the time zone and the user's locale. A fact Linux has no
// source for answers what a failed query answers: the text "0", the number 0, false, or the
// earliest date. Serial numbers and registered owner names are never collected.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sysinfo/LocaleInfo.h"

namespace orvane {

using DateTimeValue = sysinfo::CalendarTime;

// The earliest date-time value, 100-01-01 00:00:00: the answer for a date that is unknown.
inline constexpr DateTimeValue kEarliestDateTime{100, 1, 1, 0, 0, 0};

// A CIM datetime text ("20240131083005.000000+480": local date and time, then the offset from
// UTC in minutes) as a date-time on the local clock; the earliest value for any other text.
DateTimeValue CimDateTimeToDate(std::string_view cimText);

class SystemInfo {
  public:
    SystemInfo CopyInstance() const { return SystemInfo(); }

    std::int64_t BuildNumber() const;  // the kernel's build count (uname's "#N")
    std::string BootDevice() const;
    std::string BuildType() const;
    std::string Caption() const;           // os-release PRETTY_NAME
    std::string CodeSet() const;           // the locale's character set
    std::string CountryCode() const;       // the locale's international calling code
    std::string CSDVersion() const;        // no service packs: empty
    std::string CSName() const;            // host name
    std::int64_t CurrentTimeZone() const;  // minutes east of UTC
    bool DataExecutionPrevention_Available() const;
    bool DataExecutionPrevention_32BitApplications() const;
    bool DataExecutionPrevention_Drivers() const;
    std::int64_t DataExecutionPrevention_SupportPolicy() const;
    bool Debug() const;
    std::string Description() const;
    bool Distributed() const;
    std::int64_t EncryptionLevel() const;
    std::int64_t ForegroundApplicationBoost() const;
    std::int64_t FreePhysicalMemory() const;      // KB, MemAvailable
    std::int64_t FreeSpaceInPagingFiles() const;  // KB, SwapFree
    std::string ProductCaption() const;           // the same as Caption
    std::int64_t FreeVirtualMemory() const;       // KB, MemAvailable + SwapFree
    DateTimeValue InstallDate() const;
    DateTimeValue LastBootUpTime() const;
    DateTimeValue LocalDateTime() const;
    std::string Locale() const;  // "zh_CN"
    std::string Manufacturer() const;
    std::int64_t MaxNumberOfProcesses() const;
    std::int64_t MaxProcessMemorySize() const;  // KB of the process's address space
    // Appends the user's languages ("zh-CN") and answers their count; -1 when none is known.
    int MUILanguages(std::vector<std::string>& languages) const;
    std::int64_t NumberOfLicensedUsers() const;
    std::int64_t NumberOfProcesses() const;
    std::int64_t NumberOfUsers() const;
    std::int64_t OperatingSystemSKU() const;
    std::string Organization() const;
    std::string OSArchitecture() const;  // "64-bit" or "32-bit"
    std::int64_t OSLanguage() const;
    std::int64_t OSProductSuite() const;
    std::int64_t OSType() const;  // 36, the CIM code for Linux
    bool IsWindowsNt() const;
    std::string OtherTypeDescription() const;
    bool PAEEnabled() const;
    std::string PlusProductID() const;
    std::int64_t PlusVersionNumber() const;
    bool PortableOperatingSystem() const;
    bool Primary() const;
    bool IsServer() const;
    std::string RegisteredUser() const;
    std::string SerialNumber() const;
    std::int64_t ServicePackMajorVersion() const;
    std::int64_t ServicePackMinorVersion() const;
    std::int64_t SizeStoredInPagingFiles() const;  // KB, SwapTotal
    std::string Status() const;
    std::int64_t SuiteMask() const;
    std::string SystemDevice() const;
    std::string SystemDirectory() const;
    std::string SystemDrive() const;
    std::int64_t TotalSwapSpaceSize() const;      // KB, SwapTotal
    std::int64_t TotalVirtualMemorySize() const;  // KB, MemTotal + SwapTotal
    std::int64_t TotalVisibleMemorySize() const;  // KB, MemTotal
    std::string Version() const;                  // kernel release
    std::string WindowsDirectory() const;
    bool IsDomainController() const;
    bool IsWorkstation() const;
    std::string UserName() const;        // empty when longer than 255 bytes
    std::string TimeZoneName() const;    // the standard-time abbreviation ("CST")
    std::string CurrencySymbol() const;  // of the user's locale
    std::string LongDateFormat() const;  // strftime form of the user's locale
    std::string TimeFormat() const;      // strftime form of the user's locale
};

}  // namespace orvane
