/*
 * Tests memory figures, heap advice, boot time, CIM date parsing and host facts. The FakeProc
 * fixture points ORVANE_PROC_DIR at a temporary tree with stat, self/status, a meminfo written per
 * case, and process folders. The tests then check what SystemInfo and LauncherUtils derive from
 * those files. The other tests read the real machine or only the TZ and locale variables, each
 * restored by ScopedEnv.
 */
#include "launch/SystemInfo.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <optional>

#include "launch/MemoryStatus.h"
#include "launch/ScopedEnv.h"
#include "platform/fs/Files.h"

namespace orvane {
namespace {

using testing::ScopedEnv;

// A proc folder of the test's own: meminfo, stat and three process entries.
class FakeProc : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.valid());
        // Held in an optional so it is constructed only after temp_ is known valid; destruction
        // restores the previous value.
        env_.emplace("ORVANE_PROC_DIR", temp_.path());
        // Three numeric folders plus self; only the numeric ones count as processes.
        for (const char* pid : {"1", "42", "4711", "self"})
            ASSERT_TRUE(files::CreateFolders(temp_.path() + "/" + pid));
        ASSERT_TRUE(
            files::WriteFileAtomic(temp_.path() + "/stat", "cpu  1 2 3\nbtime 1700000000\nprocesses 9\n"));
        // VmSize of 102400 kB, which is 100 MB.
        ASSERT_TRUE(
            files::WriteFileAtomic(temp_.path() + "/self/status", "Name:\tx\nVmSize:\t  102400 kB\n"));
    }
    void Meminfo(long long totalKB, long long availableKB) {
        std::string text = "MemTotal:       " + std::to_string(totalKB) +
                           " kB\nMemFree:  1 kB\nMemAvailable:   " + std::to_string(availableKB) +
                           " kB\nSwapTotal:  2048 kB\nSwapFree:  1024 kB\nCommitted_AS:  1536 kB\n";
        // Each call replaces meminfo, so one fixture serves every case.
        ASSERT_TRUE(files::WriteFileAtomic(temp_.path() + "/meminfo", text));
    }

    files::ScopedTempFolder temp_;
    std::optional<ScopedEnv> env_;
};

TEST_F(FakeProc, HeapBands) {
    struct Case {
        const char* bits;
        long long freeMB;
        int heap;
    } cases[] = {
        {"64", 5121, 4096}, {"64", 5120, 2048}, {"64", 3073, 2048}, {"64", 3072, 0},    {"64", 2500, 0},
        {"64", 2048, 0},    {"64", 2047, 1024}, {"64", 1800, 1024}, {"64", 1537, 1024}, {"64", 1536, 0},
        {"64", 1024, 0},    {"64", 1023, 512},  {"64", 900, 512},   {"64", 769, 512},   {"64", 768, 0},
        {"32", 2000, 1433}, {"32", 1946, 1433}, {"32", 1945, 1024}, {"32", 1537, 1024}, {"32", 1536, 0},
        {"32", 1200, 0},    {"32", 1023, 512},  {"32", 768, 0},     {"32", 511, 256},   {"32", 400, 256},
        {"32", 361, 256},   {"32", 360, 0},     {"", 8000, 0},      {"x64", 8000, 0},
    };
    // 64-bit bands: above 5120 MB free gives 4096, 3073 to 5120 gives 2048, 1537 to 2047 gives
    // 1024, 769 to 1023 gives 512. The gaps between, and 768 or below, give 0. 32-bit bands: 1946
    // up gives 1433, 1537 to 1945 gives 1024, 1023 gives 512, 361 to 511 gives 256. Other bit
    // strings always give 0.
    for (const auto& c : cases) {
        // The fraction of a megabyte is dropped: 1023 KB more changes nothing.
        Meminfo(16384 * 1024, c.freeMB * 1024 + 1023);
        // figures is an out-parameter filled from meminfo in whole megabytes.
        MemoryFigures figures;
        EXPECT_EQ(LauncherUtils::RecommendedHeap(c.bits, figures), c.heap) << c.bits << " " << c.freeMB;
        EXPECT_EQ(figures.totalMB, 16384);
        EXPECT_EQ(figures.freeMB, c.freeMB);
    }
}

TEST_F(FakeProc, MemoryFiguresAndFailures) {
    Meminfo(1536, 1525);  // 1.5 MB and 1.49 MB
    // Unlike the truncated free figure above, these round to the nearest megabyte: 1536 KB gives
    // 2, 1525 KB gives 1.
    EXPECT_EQ(LauncherUtils::MemoryStatusMB(kTotalPhysical), 2);
    EXPECT_EQ(LauncherUtils::MemoryStatusMB(kAvailablePhysical), 1);
    EXPECT_EQ(LauncherUtils::MemoryStatusMB(kTotalPageFile), 4);      // 1536 + 2048 KB
    EXPECT_EQ(LauncherUtils::MemoryStatusMB(kAvailablePageFile), 2);  // less 1536 KB committed
    // Total minus available virtual equals the 100 MB VmSize from self/status.
    EXPECT_EQ(LauncherUtils::MemoryStatusMB(kTotalVirtual) - LauncherUtils::MemoryStatusMB(kAvailableVirtual),
              100);
    // Selectors outside the known ones give 0.
    EXPECT_EQ(LauncherUtils::MemoryStatusMB(6), 0);
    EXPECT_EQ(LauncherUtils::MemoryStatusMB(-1), 0);

    SystemInfo info;
    EXPECT_EQ(info.TotalVisibleMemorySize(), 1536);
    EXPECT_EQ(info.FreePhysicalMemory(), 1525);
    EXPECT_EQ(info.SizeStoredInPagingFiles(), 2048);
    EXPECT_EQ(info.FreeSpaceInPagingFiles(), 1024);
    EXPECT_EQ(info.TotalVirtualMemorySize(), 1536 + 2048);
    EXPECT_EQ(info.FreeVirtualMemory(), 1525 + 1024);
    // Counts 1, 42 and 4711 but not self.
    EXPECT_EQ(info.NumberOfProcesses(), 3);

    ASSERT_TRUE(files::RemoveTree(temp_.path() + "/meminfo"));
    // Starts non-zero to show that a missing meminfo resets both figures to 0.
    MemoryFigures figures{7, 7};
    EXPECT_EQ(LauncherUtils::RecommendedHeap("64", figures), 0);
    EXPECT_EQ(figures.totalMB, 0);
    EXPECT_EQ(figures.freeMB, 0);
    EXPECT_EQ(LauncherUtils::MemoryStatusMB(kTotalPhysical), 0);
    EXPECT_EQ(info.FreePhysicalMemory(), 0);

    // Figures no memory can have (beyond bytes in 64 bits) read as unknown, not as overflowed sums.
    const std::string huge = " 9223372036854775807 kB\n";
    // Each value alone fits in 64 bits, but as bytes it does not, so every figure derived from it
    // reads 0.
    ASSERT_TRUE(files::WriteFileAtomic(
        temp_.path() + "/meminfo",
        "MemTotal:" + huge + "MemAvailable:" + huge + "SwapTotal:" + huge + "SwapFree:" + huge));
    EXPECT_EQ(info.TotalVisibleMemorySize(), 0);
    EXPECT_EQ(info.TotalVirtualMemorySize(), 0);
    EXPECT_EQ(info.FreeVirtualMemory(), 0);
    EXPECT_EQ(LauncherUtils::MemoryStatusMB(kTotalPageFile), 0);
}

TEST_F(FakeProc, BootTimeOnTheLocalClock) {
    ScopedEnv tz("TZ", "CST-8");
    // btime 1700000000 is 22:13:20 UTC; at UTC+8 that is 06:13:20 the next day.
    EXPECT_EQ(SystemInfo().LastBootUpTime(), (DateTimeValue{2023, 11, 15, 6, 13, 20}));
    ASSERT_TRUE(files::WriteFileAtomic(temp_.path() + "/stat", "cpu 1\n"));
    // Without a btime line the earliest date comes back.
    EXPECT_EQ(SystemInfo().LastBootUpTime(), kEarliestDateTime);
    ASSERT_TRUE(files::WriteFileAtomic(temp_.path() + "/stat", "btime 99999999999999999\n"));
    EXPECT_EQ(SystemInfo().LastBootUpTime(), kEarliestDateTime);  // beyond any calendar year
}

TEST(SystemInfo, CimDateTimes) {
    ScopedEnv tz("TZ", "UTC");
    struct Case {
        const char* cim;
        DateTimeValue local;
    } cases[] = {
        {"20240131083005.000000+480", {2024, 1, 31, 0, 30, 5}},
        {"20240131083005.000000-060", {2024, 1, 31, 9, 30, 5}},
        {"20240101000000.500000+000", {2024, 1, 1, 0, 0, 0}},
        {"20241331083005.000000+480", kEarliestDateTime},
        {"2024013108300.000000+480", kEarliestDateTime},
        {"20240131083005.000000*480", kEarliestDateTime},
        {"0", kEarliestDateTime},
        {"", kEarliestDateTime},
    };
    for (const auto& c : cases) EXPECT_EQ(CimDateTimeToDate(c.cim), c.local) << c.cim;
    ScopedEnv china("TZ", "CST-8");
    EXPECT_EQ(CimDateTimeToDate("20240131083005.000000+480"), (DateTimeValue{2024, 1, 31, 8, 30, 5}));
    // The zone offset is reported in minutes east, matching the CIM offset.
    EXPECT_EQ(SystemInfo().CurrentTimeZone(), 480);
    EXPECT_EQ(SystemInfo().TimeZoneName(), "CST");
}

TEST(SystemInfo, FactsOfThisMachine) {
    SystemInfo info;
    EXPECT_EQ(info.Caption(), info.ProductCaption());
    if (files::Exists("/etc/os-release")) {
        EXPECT_NE(info.Caption(), "0");
    }
    struct utsname name;
    ASSERT_EQ(::uname(&name), 0);
    // Version is the kernel release from uname.
    EXPECT_EQ(info.Version(), name.release);
    char host[256] = {};
    // One byte is held back so the buffer stays NUL-terminated even if the name is truncated.
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    EXPECT_EQ(info.CSName(), host);
    if (const struct passwd* user = ::getpwuid(::geteuid())) {
        EXPECT_EQ(info.UserName(), user->pw_name);
    }
    EXPECT_GT(info.NumberOfProcesses(), 0);
    EXPECT_GT(info.TotalVisibleMemorySize(), 0);
    // A fixed type code on this platform, with all Windows role flags false.
    EXPECT_EQ(info.OSType(), 36);
    EXPECT_FALSE(info.IsWindowsNt());
    EXPECT_FALSE(info.IsServer() || info.IsDomainController() || info.IsWorkstation());
    // Nothing that identifies the owner or the licence is collected.
    EXPECT_EQ(info.SerialNumber(), "0");
    // These report "0", the same placeholder Caption is compared against above.
    EXPECT_EQ(info.RegisteredUser(), "0");
    EXPECT_EQ(info.Organization(), "0");
    EXPECT_EQ(info.CSDVersion(), "");
    EXPECT_EQ(info.InstallDate(), kEarliestDateTime);
}

TEST(SystemInfo, LocaleFacts) {
    ScopedEnv all("LC_ALL", "C.UTF-8");
    ScopedEnv language("LANGUAGE", "zh_CN.UTF-8:en");
    SystemInfo info;
    // Under C.UTF-8 the formats are the C locale's own.
    EXPECT_EQ(info.CodeSet(), "UTF-8");
    EXPECT_EQ(info.TimeFormat(), "%H:%M:%S");
    EXPECT_EQ(info.LongDateFormat(), "%m/%d/%y");
    std::vector<std::string> languages{"old"};
    // Entries of LANGUAGE are appended after the existing contents, with the codeset dropped and
    // the underscore turned into a hyphen; the count added is returned.
    EXPECT_EQ(info.MUILanguages(languages), 2);
    EXPECT_EQ(languages, (std::vector<std::string>{"old", "zh-CN", "en"}));

    ScopedEnv none("LANGUAGE", std::nullopt);
    // With LANGUAGE unset, -1 is returned and nothing is appended.
    EXPECT_EQ(info.MUILanguages(languages), -1);  // the C locale names no language
    EXPECT_EQ(languages.size(), 3u);
    EXPECT_EQ(info.Locale(), "0");
}

}  // namespace
}  // namespace orvane
