/*
 * Tests RollingLogFile's level names, record format and file rolling against an injected clock.
 * The fixture forces TZ to UTC and fixes now_, so file names and timestamps are exact. Moving now_
 * forward drives both the record stamps and the roll decisions. A final test checks
 * ChineseDateTime, which drops trailing zero fields.
 */
#include "launch/RollingLogFile.h"

#include <gtest/gtest.h>

#include "launch/FolderRoutines.h"
#include "platform/fs/Files.h"

namespace orvane {
namespace {

using Clock = std::chrono::system_clock;

class RollingLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // File names and stamps are rendered in local time; UTC makes them independent of the
        // host's zone.
        setenv("TZ", "UTC", 1);
        tzset();
        now_ = Clock::from_time_t(1700000000);  // 2023-11-14 22:13:20 UTC
    }
    void TearDown() override {
        unsetenv("TZ");
        tzset();
    }
    RollingLogFile::Clock clock() {
        // The clock reads now_ on every call, so changing now_ mid-test changes the time the log
        // sees.
        return [this] { return now_; };
    }
    TextArray Files() {
        TextArray names;
        // Lists bare file names, so they can be compared with literals.
        ListFiles(folder_.path(), "*.*", names, false, true);
        return names;
    }
    files::ScopedTempFolder folder_{"orvane-log"};
    Clock::time_point now_;
};

TEST_F(RollingLogTest, LevelsAndRecords) {
    struct Case {
        int level;
        const char* name;
    } cases[] = {{1, "跟踪(TRACE)"}, {2, "调试(DEBUG)"}, {3, "调试(DEBUG)"},  {4, "信息(INFO)"},
                 {7, "信息(INFO)"},  {8, "警告(WARN)"},  {16, "错误(ERROR)"}, {63, "严重(FATAL)"},
                 {64, nullptr},      {0, nullptr},       {-4, nullptr}};
    for (const auto& c : cases) {
        const char* name = RollingLogFile::LevelName(c.level);
        EXPECT_STREQ(name ? name : "", c.name ? c.name : "") << c.level;
    }
    RollingLogFile log(clock());
    // Writing before Open fails.
    EXPECT_FALSE(log.Write(4, "closed"));
    ASSERT_TRUE(log.Open(folder_.path(), "game", "log"));
    const std::string first = log.currentFileName();
    // The name is prefix, open time as YYYYMMDDhhmmss, then the extension.
    EXPECT_EQ(first, folder_.path() + "/game.20231114221320.log");
    EXPECT_TRUE(log.Open(folder_.path(), "other", "log"));  // already open: nothing changes
    EXPECT_EQ(log.currentFileName(), first);
    now_ += std::chrono::milliseconds(2500);
    EXPECT_TRUE(log.Write(2, "hello\n"));
    // A level with no name is refused and nothing is written.
    EXPECT_FALSE(log.Write(64, "refused\n"));
    // Level 5 is written under the info name.
    EXPECT_TRUE(log.Write(5, "err"));
    EXPECT_EQ(files::ReadFile(first),
              "2023/11/14-22:13:22.000025 调试(DEBUG) hello\n2023/11/14-22:13:22.000025 信息(INFO) err");
    log.Close();
    EXPECT_FALSE(log.Write(4, "after close"));
    RollingLogFile bad(clock());
    // A prefix that climbs out of the folder is refused.
    EXPECT_FALSE(bad.Open(folder_.path(), "../escape", "log"));
    EXPECT_TRUE(bad.Open(folder_.path(), "fine", "log"));  // opened once: answers true
    EXPECT_FALSE(bad.Write(4, "x"));
}

TEST_F(RollingLogTest, RollsBySizeAndPeriod) {
    RollingLogFile log(clock());
    // Roll period 3600 seconds and size limit 100 bytes.
    ASSERT_TRUE(log.Open(folder_.path(), "game", "log", 3600, 100));
    const std::string record(60, 'x');
    // The size check happens before writing, so the record that crosses the limit still goes into
    // the current file.
    EXPECT_TRUE(log.Write(4, record));  // 60 + header, past the limit: still in the first file
    EXPECT_EQ(Files(), (TextArray{"game.20231114221320.log"}));
    // A roll takes its name from the current second, which equals the open second, so the same
    // file keeps growing.
    EXPECT_TRUE(log.Write(4, record));  // the same second: the "new" file is the same file
    EXPECT_EQ(Files().size(), 1u);
    now_ += std::chrono::seconds(1);
    log.SetDeleteOldOnRoll(true);
    // One second later the roll gets a new name; with delete-on-roll the previous file is removed,
    // leaving one file.
    EXPECT_TRUE(log.Write(4, "a"));  // limit reached before: a new file, the old one deleted
    EXPECT_EQ(Files(), (TextArray{"game.20231114221321.log"}));
    log.SetDeleteOldOnRoll(false);
    now_ += std::chrono::seconds(60);
    EXPECT_TRUE(log.Write(4, "b"));  // under the limit, same hour: no roll
    EXPECT_EQ(Files().size(), 1u);
    // 1700002800 is 23:00:00 UTC, the start of the next hourly period, so the log rolls even
    // though the file is under the limit.
    now_ = Clock::from_time_t(1700002800);  // 23:00:00, the next hour's period
    EXPECT_TRUE(log.Write(4, "c"));
    EXPECT_EQ(Files(), (TextArray{"game.20231114221321.log", "game.20231114230000.log"}));
    EXPECT_EQ(log.currentFileName(), folder_.path() + "/game.20231114230000.log");
}

TEST(ChineseDateTime, Forms) {
    setenv("TZ", "UTC", 1);
    tzset();
    // 1597655107 is 09:05:07 UTC; each following case zeroes one more field, and that unit
    // disappears from the text.
    EXPECT_EQ(ChineseDateTime(1597655107), "2020年8月17日9时5分7秒");
    EXPECT_EQ(ChineseDateTime(1597655100), "2020年8月17日9时5分");
    EXPECT_EQ(ChineseDateTime(1597654800), "2020年8月17日9时");
    EXPECT_EQ(ChineseDateTime(1597622400), "2020年8月17日");
    unsetenv("TZ");
    tzset();
}

}  // namespace
}  // namespace orvane
